/*
 * Composes postal address blocks and customer display names, and reads and writes the database
 * rows behind them. Anschriftsblock and Kundenanzeige only put text together; Anschriftstext and
 * KundenanzeigeAktualisieren fetch the stored fields and pass them to these two. The delivery
 * address functions work on a table of their own and signal failure by an empty optional.
 */
#include "database/Anschrift.h"

#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

const QString kZeilenende = QStringLiteral("\n");

// An empty line is dropped together with its break, so the block gets no gaps.
void ZeileAnhaengen(QString& text, const QString& zeile) {
    if (!zeile.isEmpty()) text += zeile + kZeilenende;
}

}  // namespace

QString Anschriftsblock(const Anschriftsfelder& felder) {
    QString text;
    ZeileAnhaengen(text, felder.Anrede);
    ZeileAnhaengen(text, felder.Firma);
    ZeileAnhaengen(text, felder.Zusatz);

    // Each part but the last name brings the blank that separates it from the
    // next, so a name without last name ends in a blank.
    QString name;
    // "Frau", no title and "Petra" before the last name "Lindner" give "Frau Petra Lindner": an
    // empty part brings no blank of its own.
    for (const QString* teil : {&felder.KontaktAnrede, &felder.Titel, &felder.Vorname})
        if (!teil->isEmpty()) name += *teil + QLatin1Char(' ');
    name += felder.Zuname;
    ZeileAnhaengen(text, name);

    // Street and town bypass ZeileAnhaengen: the street line stays even when empty, and the town
    // must not end in a break.
    text += felder.Strasse + kZeilenende;
    text += felder.PLZ + QLatin1Char(' ') + felder.Ort;
    return text;
}

QString Anschriftstext(quint64 apid) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return {};
    const auto satz = datenbank->SQLSelect(
        QStringLiteral("select * from Ansprechpartner join Kunden using(KnNummer) where APID=?"),
        {qint64(apid)});
    if (!satz || satz->AtEnd()) return {};
    auto feld = [&satz](const char* name) {
        return satz->Field(QLatin1String(name)).StringValue();
    };
    // The order must match the members of Anschriftsfelder. All ten are texts, so the compiler
    // would not notice two that were swapped.
    return Anschriftsblock({feld("KnAnrede"), feld("KnFirma"), feld("KnZusatz"), feld("APAnrede"),
                            feld("APTitel"), feld("APVorname"), feld("APZuname"), feld("KnStrasse"),
                            feld("KnPLZ"), feld("KnOrt")});
}

std::optional<qint64> LieferanschriftHinzufuegen(const QString& kundennummer,
                                                 const QString& inhalt) {
    qint64 laid = 0;
    const bool gespeichert = Arbeitseinheit([&] {
        DatabaseRecord zeile;
        zeile.Column(QStringLiteral("KnNummer"), kundennummer);
        zeile.Column(QStringLiteral("LAInhalt"), inhalt);
        // Key 0 stands for a new row; the key it was stored under comes back in laid, which is
        // read only after the unit of work has succeeded.
        return DatensatzSchreiben(*Datenbank(), QStringLiteral("Lieferanschrift"),
                                  QStringLiteral("LAID"), qint64(0), zeile, laid);
    });
    if (!gespeichert) return std::nullopt;
    return laid;
}

std::optional<std::vector<Lieferanschrifteintrag>> LieferanschriftenDesKunden(
    const QString& kundennummer) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return std::nullopt;
    // LikeLiteral has to mask with the same character that the escape clause names, a single
    // backslash once the C++ literal is read.
    const auto satz = datenbank->SQLSelect(
        QStringLiteral(
            "Select LAID, LAInhalt from Lieferanschrift where KnNummer like ? escape '\\'"),
        {LikeLiteral(kundennummer)});
    if (!satz) return std::nullopt;
    std::vector<Lieferanschrifteintrag> anschriften;
    // IdxField counts columns from 1, in the order of the select list.
    for (; !satz->AtEnd(); satz->MoveNext())
        anschriften.push_back({satz->IdxField(1).IntegerValue(), satz->IdxField(2).StringValue()});
    satz->Close();
    // Asked after the loop, so that an error while reading gives nothing rather than a partial
    // list.
    if (datenbank->Error()) return std::nullopt;
    return anschriften;
}

QString Kundenanzeige(const QString& firma, const QString& zuname, const QString& vorname) {
    if (!firma.isEmpty()) return firma;
    if (vorname.isEmpty()) return zuname;
    return zuname + QStringLiteral(", ") + vorname;
}

void KundenanzeigeAktualisieren(const QString& kundennummer) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return;
    const SqlWerte nummer{kundennummer};

    QString firma;
    if (const auto kunde = datenbank->SQLSelect(
            QStringLiteral("Select KnFirma from Kunden where KnNummer = ? collate nocase"), nummer);
        kunde && !kunde->AtEnd()) {
        firma = kunde->IdxField(1).StringValue();
    }
    QString zuname;
    QString vorname;
    // The contact is read only when there is no company name, since Kundenanzeige would ignore it
    // otherwise.
    if (firma.isEmpty()) {
        const auto kontakt = datenbank->SQLSelect(
            QStringLiteral("Select APZuname, APVorname from Ansprechpartner where KnNummer = ? "
                           "collate nocase and APMain=1"),
            nummer);
        if (kontakt && !kontakt->AtEnd()) {
            zuname = kontakt->IdxField(1).StringValue();
            vorname = kontakt->IdxField(2).StringValue();
        }
    }
    // Without a company and a main contact all three texts are empty, and the stored display name
    // is emptied too.
    const QString anzeige = Kundenanzeige(firma, zuname, vorname);
    // Compares the number without regard to case, like both queries above, so the row written is
    // the one that was read.
    datenbank->SQLExecute(
        QStringLiteral("Update Kunden set KnAnzeige=? where KnNummer = ? collate nocase"),
        {anzeige, nummer.first()});
}

}  // namespace merix::Merixmodul
