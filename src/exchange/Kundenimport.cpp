#include "exchange/Kundenimport.h"

#include <memory>
#include <optional>

#include "database/Loeschen.h"
#include "database/Nummernvorlagen.h"
#include "exchange/Feldzuordnungsdatei.h"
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

// The record's rows as one unit of work: with `ersetzen` the stored customer
// of the number goes first, in the same unit, so that it stays when the new
// rows cannot be stored. Without, `belegung` is what the number held when it
// was found free. False, rolled back, when a statement failed.
bool Speichern(SQLiteDatabase& datenbank, const Datensatz& datensatz, const QString& nummer,
               const Date& laufbeginn, bool ersetzen, const Kundenklasse::Belegung& belegung,
               QString& fehler) {
    if (datenbank.InTransaction() && !datenbank.Commit()) {
        fehler = datenbank.ErrorMessage();
        return false;
    }
    Transaktionsrahmen rahmen(datenbank);
    std::vector<quint64> kontakte;
    // Replaced, the number holds nothing more: the customer is a new one.
    const bool gelungen = (!ersetzen || Merixmodul::KundenzeilenLoeschen(datenbank, nummer)) &&
                          datensatz.Kunde.NeuEinfuegen(
                              datenbank, nummer, ersetzen ? Kundenklasse::Belegung{} : belegung,
                              datensatz.Anlagedatum.value_or(laufbeginn), laufbeginn, kontakte);
    if (gelungen && rahmen.Commit()) return true;
    fehler = datenbank.ErrorMessage();
    rahmen.Verwerfen();
    return false;
}

}  // namespace

Importergebnis KundenImportieren(const std::vector<QString>& ziele,
                                 const std::vector<QStringList>& datensaetze, bool ersetzen,
                                 const Fortschritt& fortschritt) {
    Importergebnis ergebnis;
    std::vector<const Ziel*> plan;
    qsizetype nummernspalte = -1;
    for (const QString& name : ziele) {
        plan.push_back(ZielVon(name));
        if (plan.back() && plan.back()->Wirkung == Art::Nummer)
            nummernspalte = qsizetype(plan.size()) - 1;
    }
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (nummernspalte < 0 || !datenbank) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Import nicht möglich, da kein Identifikationsfeld angegeben wurde! "
                           "Weisen Sie der Spalte mit der Kundennummer das Feld „KnNummer“ zu."));
        return ergebnis;
    }

    const auto fehlschlag = [&ergebnis](const QString& fehler) {
        if (ergebnis.Fehlgeschlagen++ == 0) ergebnis.ErsterFehler = fehler;
    };
    const Date laufbeginn;
    for (std::size_t i = 0; i < datensaetze.size(); ++i) {
        if (fortschritt) fortschritt(int(i));
        ++ergebnis.Bearbeitet;
        const QStringList& felder = datensaetze[i];
        const QString nummer = nummernspalte < felder.size() ? felder[nummernspalte] : QString();
        if (nummer.isEmpty()) {
            ++ergebnis.OhneNummer;
            continue;
        }
        Kundenklasse::Belegung belegung;
        if (!ersetzen) {
            const auto gelesen = Kundenklasse::NummerBelegung(*datenbank, nummer);
            if (!gelesen) {
                fehlschlag(datenbank->ErrorMessage());
                continue;
            }
            if (gelesen->Kunde) continue;
            belegung = *gelesen;
        }
        // A new customer made without reading: one by number would look up
        // the contacts stored under the empty number, once per record. The
        // record's contact is a new one of its own; the customer row carries
        // its display name from the start.
        Datensatz datensatz{Kundenklasse(XmlElement()), std::nullopt};
        datensatz.Kunde.Ansprechpartner = {std::make_shared<Ansprechpartnerklasse>(nummer)};
        Uebernehmen(datensatz, plan, felder);
        QString fehler;
        if (Speichern(*datenbank, datensatz, nummer, laufbeginn, ersetzen, belegung, fehler))
            ++ergebnis.Importiert;
        else
            fehlschlag(fehler);
    }
    if (fortschritt) fortschritt(int(datensaetze.size()));
    Dialogs::Current().MsgBox(Zusammenfassung(ergebnis));
    return ergebnis;
}

QString Zusammenfassung(const Importergebnis& ergebnis) {
    QString text = QStringLiteral("%1 Datensätze bearbeitet, %2 davon wurden importiert.")
                       .arg(ergebnis.Bearbeitet)
                       .arg(ergebnis.Importiert);
    if (ergebnis.OhneNummer > 0)
        text += QStringLiteral(" %1 Datensätze ohne Kundennummer übersprungen.")
                    .arg(ergebnis.OhneNummer);
    if (ergebnis.Fehlgeschlagen > 0) {
        text += QStringLiteral(" %1 Datensätze konnten nicht gespeichert werden.")
                    .arg(ergebnis.Fehlgeschlagen);
        if (!ergebnis.ErsterFehler.isEmpty())
            text += QStringLiteral("\n\nMeldung der Datenbank: ") + ergebnis.ErsterFehler;
    }
    return text;
}

}  // namespace merix::Kundenimport
