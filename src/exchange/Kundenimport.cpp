#include "exchange/Kundenimport.h"

#include <QHash>
#include <memory>
#include <optional>

#include "database/Anwendungswerte.h"
#include "database/Loeschen.h"
#include "database/Nummernvorlagen.h"
#include "exchange/Feldzuordnungsdatei.h"
#include "exchange/Lesetransaktion.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"
#include "records/Ansprechpartnerklasse.h"
#include "records/Kundenklasse.h"
#include "records/Rufnummernklasse.h"

namespace merix::Kundenimport {

namespace {

enum class Art {
    Nummer,
    Kundentext,
    Rabatt,
    Anlagedatum,
    Bankeinzug,
    Kontakttext,
    Geburtsdatum,
    Rufnummer,
};

struct Ziel {
    const char* Name;
    Art Wirkung;
    QString Kundenklasse::*Kunde = nullptr;
    QString Ansprechpartnerklasse::*Kontakt = nullptr;
    // The kind of a number entry (NrArt).
    const char* Typ = nullptr;
};

const Ziel kZiele[] = {
    {"KnNummer", Art::Nummer},
    {"KnAnrede", Art::Kundentext, &Kundenklasse::Anrede},
    {"KnFirma", Art::Kundentext, &Kundenklasse::Firma},
    {"KnStrasse", Art::Kundentext, &Kundenklasse::Strasse},
    {"KnPLZ", Art::Kundentext, &Kundenklasse::PLZ},
    {"KnOrt", Art::Kundentext, &Kundenklasse::Ort},
    {"KnZusatz", Art::Kundentext, &Kundenklasse::Zusatz},
    {"KnBemerkung", Art::Kundentext, &Kundenklasse::Bemerkungen},
    {"KnBank", Art::Kundentext, &Kundenklasse::Bank},
    {"KnBankOrt", Art::Kundentext, &Kundenklasse::BankOrt},
    {"KnBankBLZ", Art::Kundentext, &Kundenklasse::BankBLZ},
    {"KnBankKonto", Art::Kundentext, &Kundenklasse::BankKonto},
    {"KnBankInhaber", Art::Kundentext, &Kundenklasse::BankInhaber},
    {"KnAnlagedatum", Art::Anlagedatum},
    {"KnBankeinzug", Art::Bankeinzug},
    {"KnZahlungsziel", Art::Kundentext, &Kundenklasse::Zahlungsziel},
    {"KnRabatt", Art::Rabatt},
    {"APZuname", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Zuname},
    {"APVorname", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Vorname},
    {"APAnrede", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Anrede},
    {"APTitel", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Titel},
    {"APAnmerkung", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Anmerkung},
    {"APAbteilung", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Abteilung},
    {"APPosition", Art::Kontakttext, nullptr, &Ansprechpartnerklasse::Position},
    {"APGeburtsdatum", Art::Geburtsdatum},
    {"Nummern:Telefon", Art::Rufnummer, nullptr, nullptr, "Telefon"},
    {"Nummern:Telefax", Art::Rufnummer, nullptr, nullptr, "Telefax"},
    {"Nummern:Email", Art::Rufnummer, nullptr, nullptr, "Email"},
};

// Only the program's own fields: a name from elsewhere never reaches a
// column.
const Ziel* ZielVon(const QString& name) {
    if (name.isEmpty() || !Zielfeld(name)) return nullptr;
    for (const Ziel& ziel : kZiele)
        if (name.compare(QLatin1String(ziel.Name), Qt::CaseInsensitive) == 0) return &ziel;
    return nullptr;
}

// The user's short date form first, then the SQL forms that other programs
// export.
std::optional<Date> DatumLesen(const QString& text) {
    if (auto datum = Date::ParseDate(text)) return datum;
    Date datum;
    if (datum.SetSQLDateTime(text) || datum.SetSQLDate(text)) return datum;
    return std::nullopt;
}

bool Wahrheitswert(const QString& text) {
    for (const char* ja : {"ja", "yes", "true"})
        if (text.compare(QLatin1String(ja), Qt::CaseInsensitive) == 0) return true;
    return Val(text) > 0;
}

struct Datensatz {
    Kundenklasse Kunde;
    std::optional<Date> Anlagedatum;
};

// The customer of one record, its main contact first and only.
void Uebernehmen(Datensatz& datensatz, const std::vector<const Ziel*>& plan,
                 const QStringList& felder) {
    Kundenklasse& kunde = datensatz.Kunde;
    Ansprechpartnerklasse& kontakt = *kunde.Ansprechpartner.front();
    for (qsizetype j = 0; j < qsizetype(plan.size()) && j < felder.size(); ++j) {
        const Ziel* ziel = plan[std::size_t(j)];
        const QString& wert = felder[j];
        if (!ziel || wert.isEmpty()) continue;
        switch (ziel->Wirkung) {
            case Art::Nummer:
                break;
            case Art::Kundentext:
                kunde.*(ziel->Kunde) = wert;
                break;
            case Art::Rabatt:
                kunde.Rabatt = CDbl(wert);
                break;
            case Art::Anlagedatum:
                datensatz.Anlagedatum = DatumLesen(wert).value_or(Date());
                break;
            case Art::Bankeinzug:
                kunde.BankEinzug = Wahrheitswert(wert);
                break;
            case Art::Kontakttext:
                kontakt.*(ziel->Kontakt) = wert;
                break;
            case Art::Geburtsdatum:
                kontakt.Geburtsdatum = DatumLesen(wert);
                break;
            case Art::Rufnummer: {
                auto nummer = std::make_shared<Rufnummernklasse>(QLatin1String(ziel->Typ), 0);
                nummer->Nummer = wert;
                kontakt.Nummern.push_back(std::move(nummer));
                break;
            }
        }
    }
}

// SQLite's code of a row that the file's rules refuse (a trigger's abort, a
// conflicting key): the record is at fault, not the disk.
constexpr int kZeileAbgelehnt = 19;

// Records the summary names one by one; past them it counts. A repeated run
// skips every customer of the file, and a box of 10,000 lines helps nobody.
constexpr std::size_t kGenannteAuslassungen = 30;

QString Vergeben() {
    return QStringLiteral("Die Kundennummer ist schon vergeben.");
}

// One record's rows, inside the run's transaction: with `ersetzen` the
// stored customer of the number goes first, so that it stays when the new
// rows cannot be stored. Without, `belegung` is what the number held when it
// was found free.
bool Schreiben(SQLiteDatabase& datenbank, const Datensatz& datensatz, const QString& nummer,
               const Date& laufbeginn, bool ersetzen, const Kundenklasse::Belegung& belegung) {
    std::vector<quint64> kontakte;
    // Replaced, the number holds nothing more: the customer is a new one.
    return (!ersetzen || Merixmodul::KundenzeilenLoeschen(datenbank, nummer)) &&
           datensatz.Kunde.NeuEinfuegen(
               datenbank, nummer, ersetzen ? Kundenklasse::Belegung{} : belegung,
               datensatz.Anlagedatum.value_or(laufbeginn), laufbeginn, kontakte);
}

// Runs the records inside the open transaction; false, with the reason in
// `ergebnis.Fehler`, at a failure that takes back the whole run.
bool Durchlaufen(SQLiteDatabase& datenbank, const std::vector<const Ziel*>& plan,
                 std::size_t nummernspalte, const std::vector<QStringList>& datensaetze,
                 bool ersetzen, const Fortschritt& fortschritt, Importergebnis& ergebnis) {
    const auto weglassen = [&ergebnis](std::size_t i, const QString& nummer, const QString& grund) {
        ergebnis.Ausgelassen.push_back({int(i) + 1, nummer, grund});
    };
    const auto abbrechen = [&](const QString& fehler) {
        ergebnis.Fehler = fehler;
        return false;
    };
    // The record that imported each number, so that a number the file holds
    // twice is told as such rather than as one stored before.
    QHash<QString, int> importiert;
    const Date laufbeginn;
    for (std::size_t i = 0; i < datensaetze.size(); ++i) {
        if (fortschritt) fortschritt(int(i));
        ++ergebnis.Bearbeitet;
        const QStringList& felder = datensaetze[i];
        const QString nummer =
            qsizetype(nummernspalte) < felder.size() ? felder[qsizetype(nummernspalte)] : QString();
        if (nummer.isEmpty()) {
            weglassen(i, nummer, QStringLiteral("Er hat keine Kundennummer."));
            continue;
        }
        Kundenklasse::Belegung belegung;
        if (!ersetzen) {
            const auto gelesen = Kundenklasse::NummerBelegung(datenbank, nummer);
            if (!gelesen) return abbrechen(datenbank.Fehlermeldung());
            if (gelesen->Kunde) {
                const int frueher = importiert.value(LikeSchluessel(nummer));
                weglassen(i, nummer,
                          frueher > 0 ? QStringLiteral("Die Kundennummer steht schon in "
                                                       "Datensatz %1 der Datei.")
                                            .arg(frueher)
                                      : Vergeben());
                continue;
            }
            belegung = *gelesen;
        }
        // A new customer made without reading: one by number would look up
        // the contacts stored under the empty number, once per record. The
        // record's contact is a new one of its own; the customer row carries
        // its display name from the start.
        Datensatz datensatz{Kundenklasse(XmlElement()), std::nullopt};
        datensatz.Kunde.Ansprechpartner = {std::make_shared<Ansprechpartnerklasse>(nummer)};
        Uebernehmen(datensatz, plan, felder);
        if (!datenbank.SQLExecute(QStringLiteral("Savepoint Datensatz")))
            return abbrechen(datenbank.Fehlermeldung());
        if (Schreiben(datenbank, datensatz, nummer, laufbeginn, ersetzen, belegung)) {
            if (!datenbank.SQLExecute(QStringLiteral("Release Datensatz")))
                return abbrechen(datenbank.Fehlermeldung());
            ++ergebnis.Importiert;
            importiert.insert(LikeSchluessel(nummer), int(i) + 1);
            continue;
        }
        // A failing disk may have taken the whole transaction back already;
        // then nothing of the run may be committed.
        if (datenbank.ErrorCode() != kZeileAbgelehnt || !datenbank.InTransaction())
            return abbrechen(datenbank.Fehlermeldung());
        const QString grund = datenbank.ErrorMessage();
        if (!datenbank.SQLExecute(QStringLiteral("Rollback to Datensatz")) ||
            !datenbank.SQLExecute(QStringLiteral("Release Datensatz")))
            return abbrechen(datenbank.Fehlermeldung());
        weglassen(i, nummer, QStringLiteral("Die Datenbank nimmt ihn nicht an (%1).").arg(grund));
    }
    if (fortschritt) fortschritt(int(datensaetze.size()));
    return true;
}

}  // namespace

std::optional<std::size_t> Nummernspalte(const std::vector<QString>& ziele) {
    std::optional<std::size_t> spalte;
    for (std::size_t j = 0; j < ziele.size(); ++j)
        if (const Ziel* ziel = ZielVon(ziele[j]); ziel && ziel->Wirkung == Art::Nummer) spalte = j;
    return spalte;
}

QString OhneNummernspalteMeldung() {
    return QStringLiteral(
        "Import nicht möglich, da kein Identifikationsfeld angegeben wurde! Weisen Sie der "
        "Spalte mit der Kundennummer das Feld „KnNummer“ zu.");
}

Importergebnis ImportierenIn(const QString& datenbankdatei, const std::vector<QString>& ziele,
                             const std::vector<QStringList>& datensaetze, bool ersetzen,
                             const Fortschritt& fortschritt) {
    Importergebnis ergebnis;
    const std::optional<std::size_t> nummernspalte = Nummernspalte(ziele);
    if (!nummernspalte) {
        ergebnis.Fehler = OhneNummernspalteMeldung();
        return ergebnis;
    }
    std::vector<const Ziel*> plan;
    for (const QString& name : ziele) plan.push_back(ZielVon(name));

    SQLiteDatabase datenbank(datenbankdatei);
    // Written pages stay in memory until the commit: spilled into the file
    // before, they would need the lock that keeps every other connection
    // from reading, and the program's windows would wait for the whole run.
    if (!datenbank.Connect() || !datenbank.SQLExecute(QStringLiteral("PRAGMA cache_spill=OFF"))) {
        ergebnis.Fehler = datenbank.Fehlermeldung();
        return ergebnis;
    }
    Transaktionsrahmen rahmen(datenbank);
    // The write lock from the start: a run that cannot have it stops before
    // its first record, and its reads see no other writer's half.
    const bool gelungen =
        datenbank.SQLExecute(QStringLiteral("Begin immediate")) &&
        Durchlaufen(datenbank, plan, *nummernspalte, datensaetze, ersetzen, fortschritt, ergebnis);
    if (gelungen && rahmen.Commit()) return ergebnis;
    // Told before the rollback, which clears the connection's error.
    if (ergebnis.Fehler.isEmpty()) ergebnis.Fehler = datenbank.Fehlermeldung();
    rahmen.Verwerfen();
    ergebnis.Importiert = 0;
    return ergebnis;
}

Importergebnis KundenImportieren(const std::vector<QString>& ziele,
                                 const std::vector<QStringList>& datensaetze, bool ersetzen,
                                 const Fortschritt& fortschritt) {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!Nummernspalte(ziele) || !datenbank) {
        Dialogs::Current().MsgBox(OhneNummernspalteMeldung());
        return {};
    }
    Importergebnis ergebnis;
    if (const std::optional<QString> offen = OffenesFestschreiben(*datenbank))
        ergebnis.Fehler = *offen;
    else
        ergebnis =
            ImportierenIn(datenbank->DatabaseFile(), ziele, datensaetze, ersetzen, fortschritt);
    ImportMelden(ergebnis);
    return ergebnis;
}

void ImportMelden(const Importergebnis& ergebnis) {
    // Committed on a connection of its own: the lists learn of it here, once.
    if (ergebnis.Importiert > 0) Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Kunden);
    Dialogs::Current().MsgBox(Zusammenfassung(ergebnis));
}

QString Zusammenfassung(const Importergebnis& ergebnis) {
    if (!ergebnis.Fehler.isEmpty())
        return QStringLiteral(
                   "Der Import ist fehlgeschlagen; es wurde kein Kunde gespeichert.\n\n") +
               ergebnis.Fehler;
    QString text = QStringLiteral("%1 Datensätze bearbeitet, %2 davon wurden importiert.")
                       .arg(ergebnis.Bearbeitet)
                       .arg(ergebnis.Importiert);
    if (ergebnis.Ausgelassen.empty()) return text;
    text += QStringLiteral("\n\nNicht importiert:");
    bool vergeben = false;
    for (std::size_t k = 0; k < ergebnis.Ausgelassen.size(); ++k) {
        const Auslassung& auslassung = ergebnis.Ausgelassen[k];
        vergeben = vergeben || auslassung.Grund == Vergeben();
        if (k >= kGenannteAuslassungen) continue;
        text += QStringLiteral("\nDatensatz %1").arg(auslassung.Datensatz);
        if (!auslassung.Nummer.isEmpty())
            text += QStringLiteral(" (Kundennummer „%1“)").arg(auslassung.Nummer);
        text += QStringLiteral(": ") + auslassung.Grund;
    }
    if (ergebnis.Ausgelassen.size() > kGenannteAuslassungen)
        text += QStringLiteral("\n… und %1 weitere Datensätze.")
                    .arg(ergebnis.Ausgelassen.size() - kGenannteAuslassungen);
    if (vergeben)
        text += QStringLiteral(
            "\n\nMit „Vorhandene ersetzen“ ersetzt der Import vorhandene Kunden durch die der "
            "Datei.");
    return text;
}

}  // namespace merix::Kundenimport
