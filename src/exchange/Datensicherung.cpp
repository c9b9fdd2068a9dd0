#include "exchange/Datensicherung.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "database/Datenbankhilfen.h"
#include "database/Datenbankschema.h"
#include "database/Mehrzeileneinfuegung.h"
#include "database/Versionsleser.h"
#include "exchange/Bausteinpruefung.h"
#include "exchange/Einspielpruefung.h"
#include "exchange/Lesetransaktion.h"
#include "platform/Binaerstrom.h"
#include "platform/Date.h"
#include "platform/Dateiersatz.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"

namespace merix::Datensicherung {

namespace {

constexpr int kGroessteAnzahl = std::numeric_limits<qint16>::max();

struct Spalte {
    QString Name;
    int Typ = 0;
};

std::optional<QString> Lesefehler(SQLiteDatabase& datenbank, const QString& tabelle) {
    return QStringLiteral("Die Tabelle „%1“ ließ sich nicht lesen. %2")
        .arg(tabelle, datenbank.Fehlermeldung());
}

// How SQLite stores a value in a column of the declared type: what the
// restore binds must come out as the stored value of the backup did.
enum class Affinitaet { Text, Zahl, Keine };

Affinitaet AffinitaetVon(const QString& typ) {
    const QString gross = typ.toUpper();
    if (gross.contains(QLatin1String("INT"))) return Affinitaet::Zahl;
    if (gross.contains(QLatin1String("CHAR")) || gross.contains(QLatin1String("CLOB")) ||
        gross.contains(QLatin1String("TEXT")))
        return Affinitaet::Text;
    if (gross.isEmpty() || gross.contains(QLatin1String("BLOB"))) return Affinitaet::Keine;
    return Affinitaet::Zahl;
}

// Adds the value of the file's bytes to the row. A number goes back as a
// number only when its bytes are exactly the form the backup writes for one,
// so a text that merely looks like a number in a text column stays a text,
// and a double comes back bit for bit. The file cannot tell NULL from the
// empty text: outside text columns an empty value is NULL, since an empty
// text there sorts above every number (and breaks the next free key).
void WertAnfuegen(Merixmodul::Mehrzeileneinfuegung& einfuegen, QByteArrayView bytes,
                  Affinitaet affinitaet) {
    if (bytes.isEmpty()) {
        if (affinitaet == Affinitaet::Text)
            einfuegen.Text(bytes);
        else
            einfuegen.Null();
        return;
    }
    if (affinitaet == Affinitaet::Zahl) {
        qint64 zahl = 0;
        const char* ende = bytes.data() + bytes.size();
        const auto gelesen = std::from_chars(bytes.data(), ende, zahl);
        if (gelesen.ec == std::errc() && gelesen.ptr == ende) {
            char ziffern[24];
            const char* ziffernende = std::to_chars(ziffern, ziffern + sizeof ziffern, zahl).ptr;
            if (QByteArrayView(ziffern, ziffernende - ziffern) == bytes) {
                einfuegen.Ganzzahl(zahl);
                return;
            }
        }
        bool gleitkomma = false;
        const double wert = bytes.toDouble(&gleitkomma);
        if (gleitkomma && std::isfinite(wert) &&
            QByteArray::number(wert, 'g', QLocale::FloatingPointShortest) == bytes) {
            einfuegen.Zahl(wert);
            return;
        }
    }
    einfuegen.TextOderBlob(bytes);
}

// Copies the bytes into `ziel`, keeping its room for the next value.
void Uebernehmen(QByteArray& ziel, QByteArrayView bytes) {
    ziel.resize(bytes.size());
    if (!bytes.isEmpty()) std::memcpy(ziel.data(), bytes.data(), size_t(bytes.size()));
}

}  // namespace

std::optional<QString> Schreiben(SQLiteDatabase& datenbank, Binaerstrom& ziel,
                                 Fortschritt* fortschritt) {
    Fortschritt still;
    Fortschritt& melden = fortschritt ? *fortschritt : still;

    const Lesetransaktion lesen(datenbank);
    if (lesen.Fehler) return lesen.Fehler;

    const QStringList tabellen = datenbank.TableNames();
    if (datenbank.Error())
        return QStringLiteral("Die Tabellenliste ließ sich nicht lesen. %1")
            .arg(datenbank.Fehlermeldung());
    if (tabellen.size() > kGroessteAnzahl)
        return QStringLiteral("Die Datenbank hat zu viele Tabellen.");

    std::vector<std::vector<Spalte>> spalten;
    for (const QString& tabelle : tabellen) {
        auto schema = datenbank.FieldSchema(tabelle);
        if (!schema) return Lesefehler(datenbank, tabelle);
        std::vector<Spalte> liste;
        for (; !schema->AtEnd(); schema->MoveNext())
            liste.push_back({schema->IdxField(1).StringValue(),
                             int(schema->Field(QStringLiteral("FieldTypeCode")).IntegerValue())});
        if (liste.size() >= size_t(kGroessteAnzahl))
            return QStringLiteral("Die Tabelle „%1“ hat zu viele Spalten.").arg(tabelle);
        spalten.push_back(std::move(liste));
    }

    const int letzte = int(tabellen.size()) - 1;
    ziel.Int16Schreiben(qint16(letzte));
    melden.Tabellen(letzte);
    for (int index = 0; index <= letzte; ++index) {
        const QString& tabelle = tabellen[index];
        melden.Tabelle(index, tabelle);
        ziel.PStringSchreiben(tabelle.toUtf8());
        ziel.Int16Schreiben(qint16(spalten[index].size() - 1));
        for (const Spalte& spalte : spalten[index]) {
            ziel.PStringSchreiben(spalte.Name.toUtf8());
            ziel.Int16Schreiben(qint16(spalte.Typ));
        }

        const QVariant anzahl =
            datenbank.SelectValue(QStringLiteral("Select count(*) from ") + SqlName(tabelle));
        if (datenbank.Error()) return Lesefehler(datenbank, tabelle);
        auto zeilen =
            datenbank.SQLSelect(QStringLiteral("Select RowID,* from ") + SqlName(tabelle));
        if (!zeilen) return Lesefehler(datenbank, tabelle);
        const int felder = zeilen->FieldCount();
        std::vector<QByteArray> namen;
        for (int feld = 1; feld <= felder; ++feld)
            namen.push_back(zeilen->IdxField(feld).Name().toUtf8());
        const quint64 zeilenzahl = anzahl.toULongLong();
        ziel.Int16Schreiben(qint16(felder));
        ziel.UInt64Schreiben(zeilenzahl);
        melden.Zeilen(zeilenzahl);

        quint64 geschrieben = 0;
        for (; !zeilen->AtEnd(); zeilen->MoveNext()) {
            melden.Zeile(++geschrieben);
            for (int feld = 1; feld <= felder; ++feld) {
                ziel.PStringSchreiben(namen[size_t(feld - 1)]);
                TransferStringSchreiben(ziel, zeilen->IdxField(feld).Textbytes());
            }
            if (ziel.Fehler()) break;
        }
        zeilen->Close();
        if (datenbank.Error()) return Lesefehler(datenbank, tabelle);
        if (ziel.Fehler()) break;
        if (geschrieben != zeilenzahl)
            return QStringLiteral("Die Tabelle „%1“ hat sich beim Lesen verändert.").arg(tabelle);
    }
    if (!ziel.Leeren()) return QStringLiteral("Die Datei ließ sich nicht schreiben.");
    return std::nullopt;
}

bool DateiSchreiben(const QString& pfad, Fortschritt* fortschritt) {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    if (std::optional<QString> offen = OffenesFestschreiben(*datenbank))
        return SicherungMelden(pfad, offen);
    return SicherungMelden(pfad, DateiSchreibenAus(datenbank->DatabaseFile(), pfad, fortschritt));
}

std::optional<QString> DateiSchreibenAus(const QString& datenbankdatei, const QString& pfad,
                                         Fortschritt* fortschritt) {
    SQLiteDatabase datenbank(datenbankdatei);
    if (!datenbank.Connect())
        return QStringLiteral("Die Datenbank ließ sich nicht öffnen. %1")
            .arg(datenbank.Fehlermeldung());
    return DateiErsetzen(
        pfad, [&](Binaerstrom& strom) { return Schreiben(datenbank, strom, fortschritt); });
}

bool SicherungMelden(const QString& pfad, const std::optional<QString>& fehler) {
    if (!fehler) {
        Dialogs::Current().MsgBox(Gespeichertmeldung(QStringLiteral("Die Datensicherung"), pfad));
        return true;
    }
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Datensicherung „%1“ konnte nicht geschrieben werden: %2\n\nEine "
                       "vorhandene Datei dieses Namens ist unverändert.")
            .arg(QFileInfo(pfad).fileName(), *fehler));
    return false;
}

Pruefung Pruefen(Binaerstrom& quelle) {
    Pruefung pruefung;
    auto unvollstaendig = [&pruefung](const QString& grund) {
        pruefung.Fehler = grund;
        return pruefung;
    };
    const QString kAbgebrochen = QStringLiteral("Die Datei ist abgeschnitten.");

    const int letzte = quelle.Int16Lesen();
    if (quelle.Fehler() || letzte < -1) return unvollstaendig(kAbgebrochen);
    // Restored, it would change nothing and yet be reported as restored.
    if (letzte == -1) return unvollstaendig(QStringLiteral("Sie enthält keine Tabelle."));
    QSet<QString> gesehen;
    bool vorgabeGesehen = false;
    Merixmodul::Versionsleser versionen;
    for (int index = 0; index <= letzte; ++index) {
        const QString tabelle = QString::fromUtf8(quelle.PStringLesen());
        const int letzteSpalte = quelle.Int16Lesen();
        if (quelle.Fehler()) return unvollstaendig(kAbgebrochen);
        if (tabelle.isEmpty() || letzteSpalte < 0)
            return unvollstaendig(
                QStringLiteral("Eine Tabelle hat keinen Namen oder keine Spalten."));
        // A second block of a table would empty it again and lose the first.
        if (gesehen.contains(tabelle.toLower()))
            return unvollstaendig(
                QStringLiteral("Die Tabelle „%1“ steht zweimal in der Datei.").arg(tabelle));
        gesehen.insert(tabelle.toLower());
        QSet<QString> spalten;
        for (int spalte = 0; spalte <= letzteSpalte; ++spalte) {
            const QString name = QString::fromUtf8(quelle.PStringLesen());
            quelle.Int16Lesen();
            if (quelle.Fehler()) return unvollstaendig(kAbgebrochen);
            if (name.isEmpty())
                return unvollstaendig(
                    QStringLiteral("Eine Spalte der Tabelle „%1“ hat keinen Namen.").arg(tabelle));
            spalten.insert(name.toLower());
        }
        const int felder = quelle.Int16Lesen();
        const quint64 zeilen = quelle.UInt64Lesen();
        if (quelle.Fehler()) return unvollstaendig(kAbgebrochen);
        if (felder < 0 || felder > letzteSpalte + 2 || (felder == 0 && zeilen > 0))
            return unvollstaendig(
                QStringLiteral("Die Zeilen der Tabelle „%1“ passen nicht zu ihren Spalten.")
                    .arg(tabelle));
        if (tabelle.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) != 0 &&
            Merixmodul::SchemaSpalten(tabelle).isEmpty())
            pruefung.Fremdtabellen << tabelle;
        const bool vorgabe = tabelle.compare(QLatin1String("Vorgabe"), Qt::CaseInsensitive) == 0;
        vorgabeGesehen = vorgabeGesehen || vorgabe;
        // Every row costs at least a name byte and a count per field, so a
        // count beyond the file ends at the file's end, not in a long loop.
        // The names of the last row, found good: rows of a table name the
        // same fields, so a name is looked up only where it differs.
        std::vector<QByteArray> gepruefteNamen(size_t(std::max(felder, 0)));
        Bausteinpruefung bausteine(tabelle);
        for (quint64 zeile = 0; zeile < zeilen; ++zeile) {
            // The settings' values as the restore stores them: a field named
            // twice is set from its first, and the first field is the row id
            // whatever its name.
            std::optional<QByteArray> kennung;
            std::optional<QByteArray> inhalt;
            std::optional<QByteArray> benutzer;
            for (int feld = 0; feld < felder; ++feld) {
                const QByteArrayView name = quelle.PStringAnsehen();
                if (quelle.Fehler()) return unvollstaendig(kAbgebrochen);
                bausteine.Spalte(name);
                QByteArray& geprueft = gepruefteNamen[size_t(feld)];
                if (feld > 0 && (geprueft.isEmpty() || geprueft != name)) {
                    const QString spalte = QString::fromUtf8(name);
                    if (!spalten.contains(spalte.toLower()))
                        return unvollstaendig(
                            QStringLiteral("Die Tabelle „%1“ hat keine Spalte „%2“.")
                                .arg(tabelle, spalte));
                    geprueft = name.toByteArray();
                }
                std::optional<QByteArray>* einstellung = nullptr;
                if (vorgabe && feld > 0) {
                    const QString spalte = QString::fromUtf8(name).toLower();
                    if (spalte == QLatin1String("vorkennung")) einstellung = &kennung;
                    if (spalte == QLatin1String("vorinhalt")) einstellung = &inhalt;
                    if (spalte == QLatin1String("voruser")) einstellung = &benutzer;
                }
                // `name` may move with the next read; the checked copy holds.
                if (quelle.LStringLaenge() > kGroessterEinspielwert)
                    return unvollstaendig(ZuGrosserEinspielwert(
                        tabelle, feld > 0 ? QString::fromUtf8(geprueft) : QStringLiteral("rowid")));
                const QByteArrayView wert = quelle.LStringAnsehen();
                if (quelle.Fehler()) return unvollstaendig(kAbgebrochen);
                bausteine.Wert(wert);
                if (feld == 0) {
                    bool zahl = false;
                    [[maybe_unused]] const qlonglong nummer = wert.toLongLong(&zahl);
                    if (!zahl)
                        return unvollstaendig(
                            QStringLiteral("Eine Zeile der Tabelle „%1“ hat keine Zeilennummer.")
                                .arg(tabelle));
                }
                if (einstellung && !*einstellung) *einstellung = wert.toByteArray();
            }
            if (const auto zuGross = bausteine.Zeile()) return unvollstaendig(*zuGross);
            if (vorgabe)
                versionen.Zeile(kennung.value_or(QByteArray()), inhalt.value_or(QByteArray()),
                                benutzer.value_or(QByteArray()));
        }
    }
    if (!quelle.AmEnde())
        return unvollstaendig(QStringLiteral("Nach der letzten Tabelle folgen weitere Daten."));
    // Restored with a second version row, the next start would read one of
    // them and refuse the client file; without its version, the settings
    // would send it through every step of the upgrade again, over the data.
    const Merixmodul::Datenbankversion version = versionen.Ergebnis();
    if (version.Fehler) return unvollstaendig(*version.Fehler);
    pruefung.Version = version.Nummer;
    if (vorgabeGesehen && pruefung.Version < 0)
        return unvollstaendig(QStringLiteral("Die Datei nennt keine gültige Datenbankversion."));
    return pruefung;
}

namespace {

// The columns of a table as the database declares them, by name in small
// letters.
std::optional<QHash<QString, QString>> Spaltentypen(SQLiteDatabase& datenbank,
                                                    const QString& tabelle) {
    auto schema = datenbank.FieldSchema(tabelle);
    if (!schema) return std::nullopt;
    QHash<QString, QString> typen;
    for (; !schema->AtEnd(); schema->MoveNext())
        typen.insert(schema->IdxField(1).StringValue().toLower(),
                     schema->IdxField(2).StringValue());
    return typen;
}

// One table block of the file into the database, inside the caller's unit
// of work. False at the first failed statement (the connection holds the
// error) or read (the stream has failed).
bool TabelleEinspielen(SQLiteDatabase& datenbank, Binaerstrom& quelle, const QString& tabelle,
                       const QStringList& vorhandene, Fortschritt& melden) {
    const int letzteSpalte = quelle.Int16Lesen();
    std::vector<Spalte> dateispalten;
    for (int spalte = 0; spalte <= letzteSpalte && !quelle.Fehler(); ++spalte) {
        Spalte eintrag;
        eintrag.Name = QString::fromUtf8(quelle.PStringLesen());
        eintrag.Typ = quelle.Int16Lesen();
        dateispalten.push_back(eintrag);
    }
    const int felder = quelle.Int16Lesen();
    const quint64 zeilen = quelle.UInt64Lesen();
    if (quelle.Fehler()) return false;

    // Only the tables of the client schema are written, and a missing one is
    // made from the schema's own definition: names and types from a file
    // never decide which tables the client database has or what their keys
    // are.
    QString name;
    for (const QString& vorhanden : vorhandene)
        if (vorhanden.compare(tabelle, Qt::CaseInsensitive) == 0) name = vorhanden;
    if (name.isEmpty()) {
        for (const QString& schema : Merixmodul::SchemaTabellen())
            if (schema.compare(tabelle, Qt::CaseInsensitive) == 0) name = schema;
        if (!datenbank.SQLExecute(QStringLiteral("Create Table ") + SqlName(name) +
                                  QLatin1Char('(') + Merixmodul::SchemaSpalten(name) +
                                  QLatin1Char(')')))
            return false;
    } else if (!datenbank.SQLExecute(QStringLiteral("Delete from ") + SqlName(name))) {
        return false;
    }
    auto typen = Spaltentypen(datenbank, name);
    if (!typen) return false;
    for (const Spalte& spalte : dateispalten) {
        if (typen->contains(spalte.Name.toLower())) continue;
        const QString typ = Typname(spalte.Typ);
        QString sql = QStringLiteral("Alter Table ") + SqlName(name) +
                      QStringLiteral(" add column ") + SqlName(spalte.Name);
        if (!typ.isEmpty()) sql += QLatin1Char(' ') + typ;
        if (!datenbank.SQLExecute(sql)) return false;
        typen->insert(spalte.Name.toLower(), typ);
    }

    melden.Zeilen(zeilen);
    // The statement of the last row's fields; rows of one table name the
    // same fields, so it is built once per table.
    std::vector<QByteArray> letzteNamen(size_t(std::max(felder, 0)));
    std::vector<QByteArray> werte(size_t(std::max(felder, 0)));
    std::optional<Merixmodul::Mehrzeileneinfuegung> einfuegen;
    std::vector<Affinitaet> affinitaeten;
    std::vector<int> stellen;
    for (quint64 zeile = 1; zeile <= zeilen; ++zeile) {
        melden.Zeile(zeile);
        bool andereNamen = zeile == 1;
        for (int feld = 0; feld < felder; ++feld) {
            const QByteArrayView name = quelle.PStringAnsehen();
            if (letzteNamen[size_t(feld)] != name) {
                letzteNamen[size_t(feld)] = name.toByteArray();
                andereNamen = true;
            }
            Uebernehmen(werte[size_t(feld)], quelle.LStringAnsehen());
        }
        if (quelle.Fehler()) return false;
        if (andereNamen) {
            if (einfuegen && !einfuegen->Abschliessen()) return false;
            // The row id first; a field named twice (the row id reported under
            // the name of the key column) is set once.
            QStringList spalten{QStringLiteral("rowid")};
            affinitaeten = {Affinitaet::Zahl};
            stellen = {0};
            QSet<QString> gesetzt{QStringLiteral("rowid")};
            for (int feld = 1; feld < felder; ++feld) {
                const QString spalte = QString::fromUtf8(letzteNamen[size_t(feld)]);
                if (gesetzt.contains(spalte.toLower())) continue;
                gesetzt.insert(spalte.toLower());
                spalten << SqlName(spalte);
                affinitaeten.push_back(AffinitaetVon(typen->value(spalte.toLower())));
                stellen.push_back(feld);
            }
            einfuegen.emplace(datenbank, SqlName(name), spalten);
        }
        if (felder == 0) continue;
        for (size_t i = 0; i < stellen.size(); ++i)
            WertAnfuegen(*einfuegen, werte[size_t(stellen[i])], affinitaeten[i]);
        if (!einfuegen->ZeileFertig()) return false;
    }
    return !einfuegen || einfuegen->Abschliessen();
}

// The restore replaces what was entered since the backup was made: the user
// confirms the client and the backup's date before anything changes.
bool WiederherstellenBestaetigt(const QString& pfad, const SQLiteDatabase& datenbank) {
    const Date gesichert = Date::FromQDateTime(QFileInfo(pfad).lastModified());
    Question frage;
    frage.Title = QStringLiteral("Datensicherung wiederherstellen");
    // The client by its file, found without the preferences: nothing but
    // the restore itself reads or writes a database on the way.
    const QFileInfo mandant(datenbank.DatabaseFile());
    frage.Message =
        QStringLiteral(
            "Die Datensicherung „%1“ vom %2, %3 Uhr ersetzt die Daten des Mandanten "
            "„%4“ (%5).")
            .arg(QFileInfo(pfad).fileName(), gesichert.ShortDate(), gesichert.ShortTime(),
                 mandant.completeBaseName(), QDir::toNativeSeparators(mandant.absoluteFilePath()));
    frage.Explanation = QStringLiteral(
        "Was seit der Datensicherung eingegeben wurde, geht verloren. Möchten Sie die "
        "Datensicherung wiederherstellen?");
    frage.ActionButton = QStringLiteral("Wiederherstellen");
    frage.CancelButton = QStringLiteral("Abbrechen");
    return Dialogs::Current().Ask(frage) == QuestionAnswer::Action;
}

// Reads past a block of a table the restore does not write.
void TabelleUebergehen(Binaerstrom& quelle) {
    const int letzteSpalte = quelle.Int16Lesen();
    for (int spalte = 0; spalte <= letzteSpalte && !quelle.Fehler(); ++spalte) {
        quelle.PStringLesen();
        quelle.Int16Lesen();
    }
    const int felder = quelle.Int16Lesen();
    const quint64 zeilen = quelle.UInt64Lesen();
    for (quint64 zeile = 0; zeile < zeilen && !quelle.Fehler(); ++zeile)
        for (int feld = 0; feld < felder; ++feld) {
            quelle.PStringAnsehen();
            quelle.LStringAnsehen();
        }
}

}  // namespace

namespace {

// The tables of the file into the database, inside the caller's unit of
// work. False at the first failure; `lesefehler` tells that the file failed
// or changed since its check (then the connection holds no error).
bool TabellenEinspielen(SQLiteDatabase& datenbank, QIODevice& geprueft, const Pruefung& pruefung,
                        Fortschritt& melden, bool& lesefehler) {
    Binaerstrom quelle(geprueft);
    const QStringList vorhandene = datenbank.TableNames();
    if (datenbank.Error()) return false;
    const int letzte = quelle.Int16Lesen();
    melden.Tabellen(letzte);
    for (int index = 0; index <= letzte; ++index) {
        const QString tabelle = QString::fromUtf8(quelle.PStringLesen());
        melden.Tabelle(index, tabelle);
        if (pruefung.Fremdtabellen.contains(tabelle) ||
            tabelle.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0) {
            TabelleUebergehen(quelle);
        } else if (!TabelleEinspielen(datenbank, quelle, tabelle, vorhandene, melden)) {
            lesefehler = quelle.Fehler();
            return false;
        }
        if (quelle.Fehler()) {
            lesefehler = true;
            return false;
        }
    }
    return true;
}

QString Erfolgsmeldung(const QString& dateiname, const Pruefung& pruefung) {
    QString meldung =
        QStringLiteral("Die Datensicherung „%1“ wurde wiederhergestellt.").arg(dateiname);
    if (!pruefung.Fremdtabellen.isEmpty())
        meldung += QStringLiteral(
                       "\n\nDiese Tabellen der Datei gehören nicht zur Datenbank und "
                       "wurden übergangen: %1")
                       .arg(pruefung.Fremdtabellen.join(QStringLiteral(", ")));
    return meldung;
}

}  // namespace

Dateipruefung DateiPruefen(const QString& pfad) {
    Wiederherstellung wiederherstellung{pfad, {}, {}};
    QFile datei(pfad);
    if (std::optional<QString> abgelehnt = merix::DateiPruefen(
            datei, &Pruefen,
            {QStringLiteral("Datensicherung"), QStringLiteral("wiederhergestellt")},
            wiederherstellung.Geprueft, wiederherstellung.Summen))
        return {std::nullopt, *abgelehnt};
    return {std::move(wiederherstellung), QString()};
}

bool WiederherstellungBestaetigen(const Wiederherstellung& wiederherstellung,
                                  const std::function<bool()>& vorDemEinspielen) {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    if (!WiederherstellenBestaetigt(wiederherstellung.Pfad, *datenbank)) return false;
    return !vorDemEinspielen || vorDemEinspielen();
}

std::optional<Wiederherstellung> WiederherstellenVorbereiten(
    const QString& pfad, const std::function<bool()>& vorDemEinspielen) {
    Dateipruefung pruefung = DateiPruefen(pfad);
    if (!pruefung.Geprueft) {
        Dialogs::Current().MsgBox(pruefung.Abgelehnt);
        return std::nullopt;
    }
    if (!WiederherstellungBestaetigen(*pruefung.Geprueft, vorDemEinspielen)) return std::nullopt;
    return pruefung.Geprueft;
}

Einspielergebnis EinspielenIn(const QString& datenbankdatei, Wiederherstellung wiederherstellung,
                              Fortschritt* fortschritt) {
    Fortschritt still;
    Fortschritt& melden = fortschritt ? *fortschritt : still;
    const QString dateiname = QFileInfo(wiederherstellung.Pfad).fileName();
    SQLiteDatabase datenbank(datenbankdatei);
    if (!datenbank.Connect()) return {false, datenbank.Fehlermeldung()};
    QFile datei(wiederherstellung.Pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {false, NichtEingelesenText(dateiname, false)};
    Pruefsummenleser geprueft(datei, wiederherstellung.Summen, Pruefsummenleser::Art::Vergleichen);
    bool lesefehler = false;
    Transaktionsrahmen rahmen(datenbank);
    if (TabellenEinspielen(datenbank, geprueft, wiederherstellung.Geprueft, melden, lesefehler) &&
        rahmen.Commit())
        return {true, Erfolgsmeldung(dateiname, wiederherstellung.Geprueft)};
    // Told before the rollback, which clears the connection's error.
    Einspielergebnis ergebnis;
    if (lesefehler)
        ergebnis.Meldung = NichtEingelesenText(dateiname, geprueft.Veraendert());
    else
        ergebnis.Meldung = datenbank.Fehlermeldung();
    rahmen.Verwerfen();
    return ergebnis;
}

bool Wiederherstellen(const QString& pfad, Fortschritt* fortschritt,
                      const std::function<bool()>& vorDemEinspielen) {
    std::optional<Wiederherstellung> wiederherstellung =
        WiederherstellenVorbereiten(pfad, vorDemEinspielen);
    if (!wiederherstellung) return false;
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    // The restore writes through a connection of its own, as the backup
    // window runs it: what this one has pending is committed first.
    if (datenbank->InTransaction() && !datenbank->Commit()) {
        Merixmodul::DatenbankFehlerMelden();
        return false;
    }
    const Einspielergebnis ergebnis =
        EinspielenIn(datenbank->DatabaseFile(), std::move(*wiederherstellung), fortschritt);
    if (!ergebnis.Meldung.isEmpty()) Dialogs::Current().MsgBox(ergebnis.Meldung);
    return ergebnis.Eingespielt;
}

}  // namespace merix::Datensicherung
