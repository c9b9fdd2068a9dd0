#include "records/Kundenklasse.h"

#include <algorithm>

#include "database/Anschrift.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Nummernvorlagen.h"
#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

using Merixmodul::TextGleich;

namespace {

// The text columns of Kunden and the properties that hold them.
struct Textspalte {
    const char* Spalte;
    QString Kundenklasse::*Feld;
};
constexpr Textspalte kTextspalten[] = {
    {"KnAnrede", &Kundenklasse::Anrede},
    {"KnFirma", &Kundenklasse::Firma},
    {"KnStrasse", &Kundenklasse::Strasse},
    {"KnPLZ", &Kundenklasse::PLZ},
    {"KnOrt", &Kundenklasse::Ort},
    {"KnZusatz", &Kundenklasse::Zusatz},
    {"KnBemerkung", &Kundenklasse::Bemerkungen},
    {"KnBank", &Kundenklasse::Bank},
    {"KnBankOrt", &Kundenklasse::BankOrt},
    {"KnBankBLZ", &Kundenklasse::BankBLZ},
    {"KnBankKonto", &Kundenklasse::BankKonto},
    {"KnLand", &Kundenklasse::Land},
    {"KnBankInhaber", &Kundenklasse::BankInhaber},
    {"KnZahlungsziel", &Kundenklasse::Zahlungsziel},
};

// The condition that finds a customer's rows by its number.
const QString kNummerGleich = QStringLiteral(" where KnNummer like ? escape '\\'");

// Older versions wrote the direct-debit flag as "ja".
bool Bankeinzug(const DatabaseField& feld) {
    return feld.BooleanValue() ||
           feld.StringValue().compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0;
}

DateOrNone DatumOderJetzt(const DatabaseField& feld) {
    DateOrNone datum = Merixmodul::FeldDatum(feld);
    if (!datum) datum = Date();
    return datum;
}

}  // namespace

Kundenklasse::Kundenklasse(const QString& nummer, bool kopie) : Nummer(nummer) {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    const SqlWerte schluessel{LikeLiteral(Nummer)};
    if (datenbank && !Nummer.isEmpty()) {
        if (const auto zeile = datenbank->SQLSelect(
                QStringLiteral("Select * from Kunden") + kNummerGleich, schluessel)) {
            if (!zeile->AtEnd()) {
                Anlagedatum = DatumOderJetzt(zeile->Field(QStringLiteral("KnAnlagedatum")));
                Lastchange = DatumOderJetzt(zeile->Field(QStringLiteral("KnLastChange")));
                for (const auto& [spalte, feld] : kTextspalten)
                    this->*feld = zeile->Field(QLatin1String(spalte)).StringValue();
                BankEinzug = Bankeinzug(zeile->Field(QStringLiteral("KnBankeinzug")));
                Rabatt = zeile->Field(QStringLiteral("KnRabatt")).DoubleValue();
            }
            zeile->Close();
        }
    }
    if (datenbank) {
        if (const auto zeilen =
                datenbank->SQLSelect(QStringLiteral("Select * from Ansprechpartner") +
                                         kNummerGleich + QStringLiteral(" order by APFolge"),
                                     schluessel)) {
            for (; !zeilen->AtEnd(); zeilen->MoveNext())
                Ansprechpartner.push_back(std::make_shared<Ansprechpartnerklasse>(*zeilen));
            zeilen->Close();
        }
    }
    if (Ansprechpartner.empty())
        Ansprechpartner.push_back(std::make_shared<Ansprechpartnerklasse>(Nummer));
    SetOldValues();

    // After the copies: the duplicate still remembers the source's number and
    // keys, so it reports its changes and its first save stores it anew.
    if (kopie) {
        Nummer.clear();
        for (const auto& kontakt : Ansprechpartner) kontakt->ID = 0;
    }
}

Kundenklasse::Kundenklasse(const XmlElement& element) {
    ReadXML(element);
}

QString Kundenklasse::Anzeige() const {
    const Ansprechpartnerklasse* erster =
        Ansprechpartner.empty() ? nullptr : Ansprechpartner.front().get();
    return Merixmodul::Kundenanzeige(Firma, erster ? erster->Zuname : QString(),
                                     erster ? erster->Vorname : QString());
}

bool Kundenklasse::Changed() const {
    if (AltAnlagedatum ? !Merixmodul::DatumGleich(*AltAnlagedatum, Anlagedatum)
                       : Anlagedatum.has_value())
        return true;
    if (!TextGleich(Anrede, AltAnrede) || !TextGleich(Bank, AltBank) ||
        !TextGleich(BankBLZ, AltBankBLZ))
        return true;
    if (BankEinzug != AltBankeinzug) return true;
    if (!TextGleich(BankInhaber, AltBankinhaber) || !TextGleich(BankKonto, AltBankkonto) ||
        !TextGleich(BankOrt, AltBankort) || !TextGleich(Bemerkungen, AltBemerkungen) ||
        !TextGleich(Firma, AltFirma) || !TextGleich(Nummer, AltNummer) ||
        !TextGleich(Ort, AltOrt) || !TextGleich(PLZ, AltPLZ) || !TextGleich(Land, AltLand) ||
        !TextGleich(Strasse, AltStrasse) || !TextGleich(Zahlungsziel, AltZahlungsziel) ||
        !TextGleich(Zusatz, AltZusatz))
        return true;
    if (qint64(Ansprechpartner.size()) - 1 != AltAPCount) return true;
    if (Rabatt != AltRabatt) return true;
    for (const auto& kontakt : Ansprechpartner)
        if (kontakt->Changed()) return true;
    return false;
}

void Kundenklasse::ReadXML(const XmlElement&) {}

bool Kundenklasse::SaveToDatabase() {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;

    // The user is asked before the unit of work begins: no transaction stays
    // open while a dialog waits.
    QString nummer = Nummer;
    const bool erfragt = nummer.isEmpty();
    if (erfragt) {
        const auto antwort = Merixmodul::KundennummerErfragen();
        if (!antwort) return false;
        nummer = *antwort;
    }

    bool vergeben = false;
    std::vector<quint64> kontaktIDs;
    const bool gespeichert = Merixmodul::Arbeitseinheit([&] {
        // The number was free when the user gave it; a customer stored under
        // it since must not be overwritten.
        if (erfragt) {
            vergeben = Merixmodul::KundennummerVorhanden(nummer);
            if (vergeben || datenbank->Error()) return false;
        }
        return InDatenbankSchreiben(nummer, kontaktIDs);
    });
    if (!gespeichert) {
        if (vergeben) Dialogs::Current().MsgBox(QStringLiteral("Diese Nummer existiert bereits!"));
        return false;
    }

    Nummer = nummer;
    for (std::size_t i = 0; i < Ansprechpartner.size(); ++i) {
        Ansprechpartnerklasse& kontakt = *Ansprechpartner[i];
        kontakt.ID = kontaktIDs[i];
        kontakt.Kunde = nummer;
        kontakt.Folge = int(i);
    }
    SetOldValues();
    return true;
}

bool Kundenklasse::InDatenbankSchreiben(const QString& nummer,
                                        std::vector<quint64>& kontaktIDs) const {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    const SqlWerte schluessel{LikeLiteral(nummer)};
    const Date jetzt;

    const bool vorhanden = Merixmodul::KundennummerVorhanden(nummer);
    if (datenbank->Error()) return false;
    if (!vorhanden) {
        DatabaseRecord zeile;
        zeile.Column(QStringLiteral("KnNummer"), nummer);
        for (const auto& [spalte, feld] : kTextspalten)
            zeile.Column(QLatin1String(spalte), this->*feld);
        zeile.DateColumn(QStringLiteral("KnAnlagedatum"), jetzt);
        zeile.IntegerColumn(QStringLiteral("KnBankeinzug"), Merixmodul::BoolAlsZahl(BankEinzug));
        zeile.DoubleColumn(QStringLiteral("KnRabatt"), Rabatt);
        zeile.Column(QStringLiteral("KnAnzeige"), Anzeige());
        zeile.DateColumn(QStringLiteral("KnLastChange"), jetzt);
        if (!datenbank->InsertRecord(QStringLiteral("Kunden"), zeile)) return false;
    } else {
        // Only the first of several rows of the number is written; its number
        // and creation date stay as stored.
        const auto zeile = datenbank->SQLSelect(
            QStringLiteral("Select rowid,* from Kunden") + kNummerGleich, schluessel);
        if (!zeile) return false;
        if (!zeile->AtEnd()) {
            zeile->Edit();
            for (const auto& [spalte, feld] : kTextspalten)
                zeile->Field(QLatin1String(spalte)).SetStringValue(this->*feld);
            zeile->Field(QStringLiteral("KnBankeinzug"))
                .SetIntegerValue(Merixmodul::BoolAlsZahl(BankEinzug));
            zeile->Field(QStringLiteral("KnRabatt")).SetDoubleValue(Rabatt);
            zeile->Field(QStringLiteral("KnAnzeige")).SetStringValue(Anzeige());
            zeile->Field(QStringLiteral("KnLastChange")).SetDateValue(jetzt);
            if (!zeile->Update()) return false;
        }
        zeile->Close();
    }

    if (!datenbank->SQLExecute(QStringLiteral("Delete from Ansprechpartner") + kNummerGleich,
                               schluessel))
        return false;
    // New contacts get keys above every stored key and above every key in
    // the list: a new contact placed before the one with the highest key
    // would otherwise take that key before its owner is written again.
    qint64 naechste = Merixmodul::MaxWertAusTabelle(*datenbank, QStringLiteral("Ansprechpartner"),
                                                    QStringLiteral("APID"));
    for (const auto& kontakt : Ansprechpartner)
        naechste = std::max(naechste, qint64(kontakt->ID) + 1);
    kontaktIDs.clear();
    for (std::size_t i = 0; i < Ansprechpartner.size(); ++i) {
        const Ansprechpartnerklasse& kontakt = *Ansprechpartner[i];
        const quint64 id = kontakt.ID != 0 ? kontakt.ID : quint64(naechste++);
        if (!kontakt.InDatenbankSchreiben(id, nummer, int(i))) return false;
        kontaktIDs.push_back(id);
    }
    return true;
}

void Kundenklasse::SetOldValues() {
    AltAnlagedatum = Merixmodul::DatumKopie(Anlagedatum);
    AltNummer = Nummer;
    AltAnrede = Anrede;
    AltFirma = Firma;
    AltZusatz = Zusatz;
    AltStrasse = Strasse;
    AltPLZ = PLZ;
    AltOrt = Ort;
    AltLand = Land;
    AltBemerkungen = Bemerkungen;
    AltBank = Bank;
    AltBankort = BankOrt;
    AltBankBLZ = BankBLZ;
    AltBankkonto = BankKonto;
    AltBankinhaber = BankInhaber;
    AltZahlungsziel = Zahlungsziel;
    AltBankeinzug = BankEinzug;
    AltRabatt = Rabatt;
    AltAPCount = qint64(Ansprechpartner.size()) - 1;
    for (const auto& kontakt : Ansprechpartner) kontakt->SetOldValues();
}

XmlDocument Kundenklasse::XML() const {
    return XmlDocument::Null();
}

}  // namespace merix
