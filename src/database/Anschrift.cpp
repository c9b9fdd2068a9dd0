#include "database/Anschrift.h"

#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

namespace {

const QString kZeilenende = QStringLiteral("\n");

void ZeileAnhaengen(QString& text, const QString& zeile) {
    if (!zeile.isEmpty()) text += zeile + kZeilenende;
}

}  // namespace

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

    QString text;
    ZeileAnhaengen(text, feld("KnAnrede"));
    ZeileAnhaengen(text, feld("KnFirma"));
    ZeileAnhaengen(text, feld("KnZusatz"));

    // Each part but the last name brings the blank that separates it from the
    // next, so a name without last name ends in a blank.
    QString name;
    for (const char* teil : {"APAnrede", "APTitel", "APVorname"}) {
        const QString wert = feld(teil);
        if (!wert.isEmpty()) name += wert + QLatin1Char(' ');
    }
    name += feld("APZuname");
    ZeileAnhaengen(text, name);

    text += feld("KnStrasse") + kZeilenende;
    text += feld("KnPLZ") + QLatin1Char(' ') + feld("KnOrt");
    return text;
}

QString Kundenanzeige(const QString& firma, const QString& zuname, const QString& vorname) {
    if (!firma.isEmpty()) return firma;
    if (vorname.isEmpty()) return zuname;
    return zuname + QStringLiteral(", ") + vorname;
}

void KundenanzeigeAktualisieren(const QString& kundennummer) {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) return;
    const SqlWerte nummer{LikeLiteral(kundennummer)};

    QString firma;
    if (const auto kunde = datenbank->SQLSelect(
            QStringLiteral("Select KnFirma from Kunden where KnNummer like ? escape '\\'"), nummer);
        kunde && !kunde->AtEnd()) {
        firma = kunde->IdxField(1).StringValue();
    }
    QString zuname;
    QString vorname;
    if (firma.isEmpty()) {
        const auto kontakt = datenbank->SQLSelect(
            QStringLiteral("Select APZuname, APVorname from Ansprechpartner where KnNummer like ? "
                           "escape '\\' and APMain=1"),
            nummer);
        if (kontakt && !kontakt->AtEnd()) {
            zuname = kontakt->IdxField(1).StringValue();
            vorname = kontakt->IdxField(2).StringValue();
        }
    }
    const QString anzeige = Kundenanzeige(firma, zuname, vorname);
    datenbank->SQLExecute(
        QStringLiteral("Update Kunden set KnAnzeige=? where KnNummer like ? escape '\\'"),
        {anzeige, nummer.first()});
}

}  // namespace merix::Merixmodul
