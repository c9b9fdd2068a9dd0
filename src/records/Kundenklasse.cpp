/*
 * Keeps a customer together with its contacts: reads both from the database or from XML, tells
 * whether they were edited, and writes them to tables, files and print variables. A load ends in
 * SetOldValues, and Changed compares with those copies. SaveToDatabase asks for a missing number,
 * then checks the stored stamp and writes customer and contacts in one unit of work; only after
 * that has succeeded does Gespeichert put the new number, keys and stamp into the object. The
 * field tables below drive the loops for columns and XML elements.
 */
#include "records/Kundenklasse.h"

#include <QFileInfo>
#include <algorithm>

#include "database/Anschrift.h"
#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Dateitypen.h"
#include "database/Datenbankhilfen.h"
#include "database/Nummernvorlagen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenstand.h"
#include "documents/Variablenformate.h"
#include "platform/Dateiersatz.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "records/Druckvariable.h"

namespace merix {

using Merixmodul::TextGleich;

namespace {

// The text columns of Kunden and the properties that hold them.
struct Textspalte {
    const char* Spalte;
    // A pointer to member, so that this->*feld reaches the field in whichever customer the loop
    // works on.
    QString Kundenklasse::*Feld;
};
// The constructor, the update in InDatenbankSchreiben and ZeileEinfuegen loop over this table, so
// an entry added here is loaded, updated and inserted alike. Changed and SetOldValues name their
// fields one by one and need the addition separately. KnNummer is left out because the number is
// the search key and is written only when a row is inserted.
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

// The text properties of the XML form, in the order they are written.
struct Textelement {
    const char* Name;
    QString Kundenklasse::*Feld;
};
// ReadXML and XML share this table, so an element that is written is also read back. It includes
// Nummer, which the column table leaves out.
constexpr Textelement kTextelemente[] = {
    {"Anrede", &Kundenklasse::Anrede},
    {"Bank", &Kundenklasse::Bank},
    {"BankBLZ", &Kundenklasse::BankBLZ},
    {"BankInhaber", &Kundenklasse::BankInhaber},
    {"BankKonto", &Kundenklasse::BankKonto},
    {"BankOrt", &Kundenklasse::BankOrt},
    {"Bemerkungen", &Kundenklasse::Bemerkungen},
    {"Firma", &Kundenklasse::Firma},
    {"Nummer", &Kundenklasse::Nummer},
    {"Ort", &Kundenklasse::Ort},
    {"PLZ", &Kundenklasse::PLZ},
    {"Land", &Kundenklasse::Land},
    {"Strasse", &Kundenklasse::Strasse},
    {"Zahlungsziel", &Kundenklasse::Zahlungsziel},
    {"Zusatz", &Kundenklasse::Zusatz},
};

const QString kElementname = QStringLiteral("Kundenklasse");

// The condition that finds a customer's rows by its number.
const QString kNummerGleich = QStringLiteral(" where KnNummer = ? collate nocase");

// Older versions wrote the direct-debit flag as "ja".
bool Bankeinzug(const DatabaseField& feld) {
    // Either form counts as set. The write paths store a number, so a row that still holds the
    // word loses it at its next save.
    return feld.BooleanValue() ||
           feld.StringValue().compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0;
}

// The result is never empty: where FeldDatum finds no date, a default-constructed Date takes its
// place, so a customer loaded from a row has both its dates.
DateOrNone DatumOderJetzt(const DatabaseField& feld) {
    DateOrNone datum = Merixmodul::FeldDatum(feld);
    if (!datum) datum = Date();
    return datum;
}

// SetDictionaryValues and PrintXML both take their values from this list, so a code added here
// reaches both. The creation date and the discount come as a formatted value followed by a second
// text of the same value. A missing creation date gives an empty text, since the empty optional
// must not be dereferenced.
std::vector<Druckvariable> Druckvariablen(const Kundenklasse& kunde) {
    const DateOrNone& anlagedatum = kunde.Anlagedatum;
    return {
        {QStringLiteral("knr"), kunde.Nummer},
        {QStringLiteral("kan"), kunde.Anrede},
        {QStringLiteral("kfi"), kunde.Firma},
        {QStringLiteral("kst"), kunde.Strasse},
        {QStringLiteral("kpl"), kunde.PLZ},
        {QStringLiteral("kor"), kunde.Ort},
        {QStringLiteral("kzs"), kunde.Zusatz},
        {QStringLiteral("krm"), kunde.Bemerkungen},
        {QStringLiteral("kba"), kunde.Bank},
        {QStringLiteral("kbo"), kunde.BankOrt},
        {QStringLiteral("kbb"), kunde.BankBLZ},
        {QStringLiteral("kbk"), kunde.BankKonto},
        {QStringLiteral("kbi"), kunde.BankInhaber},
        {QStringLiteral("kad"),
         anlagedatum ? Merixmodul::VariablenwertFormatieren(QVariant::fromValue(*anlagedatum),
                                                            QStringLiteral("kad"))
                     : QString(),
         Merixmodul::DatumUndZeitText(anlagedatum)},
        {QStringLiteral("kzz"), kunde.Zahlungsziel},
        {QStringLiteral("krb"),
         Merixmodul::VariablenwertFormatieren(kunde.Rabatt, QStringLiteral("krb")),
         Str(kunde.Rabatt)},
        // The record has no field for a cash discount; forms may still name
        // the code.
        {QStringLiteral("ksk"), QString(), QString()},
        {QStringLiteral("kaz"), kunde.Anzeige()},
        {QStringLiteral("kld"), kunde.Land},
    };
}

}  // namespace

// Without a database the customer gets just its number and one contact. With one, the customer's
// row is read first and the contacts by a query of their own, so contacts are found even when the
// customer has no row.
Kundenklasse::Kundenklasse(const QString& nummer, bool kopie) : Nummer(nummer) {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    const SqlWerte schluessel{Nummer};
    if (datenbank && !Nummer.isEmpty()) {
        const auto zeile = datenbank->SQLSelect(
            QStringLiteral("Select * from Kunden") + kNummerGleich, schluessel);
        // The next statement dereferences zeile, so this relies on Lesefehler not returning.
        if (!zeile) Merixmodul::Lesefehler(*datenbank, QStringLiteral("Kunde ") + Nummer);
        if (!zeile->AtEnd()) {
            Anlagedatum = DatumOderJetzt(zeile->Field(QStringLiteral("KnAnlagedatum")));
            Lastchange = DatumOderJetzt(zeile->Field(QStringLiteral("KnLastChange")));
            for (const auto& [spalte, feld] : kTextspalten)
                this->*feld = zeile->Field(QLatin1String(spalte)).StringValue();
            BankEinzug = Bankeinzug(zeile->Field(QStringLiteral("KnBankeinzug")));
            Rabatt = zeile->Field(QStringLiteral("KnRabatt")).DoubleValue();
            // Keeps the text of KnLastChange as the row holds it, apart from Lastchange;
            // StandPruefen later checks the row against this text.
            mGespeichert = Merixmodul::Zeilenstand{
                true, QString(), zeile->Field(QStringLiteral("KnLastChange")).StringValue()};
        } else {
            // An empty stand is not the same as none: with this one StandPruefen still queries the
            // table, while without one it passes at once.
            mGespeichert = Merixmodul::Zeilenstand{};
        }
        zeile->Close();
    }
    if (datenbank) {
        const QString was = QStringLiteral("Ansprechpartner des Kunden ") + Nummer;
        const auto zeilen =
            datenbank->SQLSelect(QStringLiteral("Select * from Ansprechpartner") + kNummerGleich +
                                     QStringLiteral(" order by APFolge"),
                                 schluessel);
        if (!zeilen) Merixmodul::Lesefehler(*datenbank, was);
        for (; !zeilen->AtEnd(); zeilen->MoveNext())
            Ansprechpartner.push_back(std::make_shared<Ansprechpartnerklasse>(*zeilen));
        // A step that fails midway could otherwise pass for the end of the rows. The shortened
        // list would then be dangerous, because the next save deletes the number's stored contacts
        // and writes back just those in the list.
        Merixmodul::LesefehlerPruefen(*datenbank, was);
        zeilen->Close();
    }
    if (Ansprechpartner.empty())
        Ansprechpartner.push_back(std::make_shared<Ansprechpartnerklasse>(Nummer));
    // Comes after the default contact was added, so that this contact is part of the copied state
    // and does not count as an edit.
    SetOldValues();

    // After the copies: the duplicate still remembers the source's number and
    // keys, so it reports its changes and its first save stores it anew.
    if (kopie) {
        // Each reset steers the later save. Without a stand, StandPruefen does not look at the
        // source's row; the empty number makes SaveToDatabase ask for a new one; and contacts with
        // ID 0 get fresh keys in KontakteSchreiben, where the old keys would collide with the
        // source's contacts.
        mGespeichert.reset();
        Nummer.clear();
        for (const auto& kontakt : Ansprechpartner) kontakt->ID = 0;
    }
}

// Takes no copies, unlike the constructor that loads from the database, so Changed measures what
// was read against the initial values of the Alt members.
Kundenklasse::Kundenklasse(const XmlElement& element) {
    ReadXML(element);
}

// Gives null for text that does not begin with the XML declaration, even if just a blank precedes
// it, and for text that cannot be parsed or has no root. A root of another name still gives a
// customer, but one without contacts, as ReadXML then returns early.
std::shared_ptr<Kundenklasse> Kundenklasse::AusSchnappschuss(const QString& text) {
    if (!text.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) return nullptr;
    try {
        const XmlDocument dokument(text);
        const XmlElement wurzel = dokument.DocumentElement();
        if (wurzel.IsNull()) return nullptr;
        return std::make_shared<Kundenklasse>(wurzel);
    } catch (const XmlException&) {
        return nullptr;
    }
}

// Only the first contact counts for the label, so reordering the contacts can change it. Saving
// stores the result in KnAnzeige, which therefore follows the company and the first contact only
// from one save to the next.
QString Kundenklasse::Anzeige() const {
    const Ansprechpartnerklasse* erster =
        Ansprechpartner.empty() ? nullptr : Ansprechpartner.front().get();
    return Merixmodul::Kundenanzeige(Firma, erster ? erster->Zuname : QString(),
                                     erster ? erster->Vorname : QString());
}

bool Kundenklasse::Changed() const {
    // Where a date was copied, the present one must equal it; where none was copied, having a date
    // now is the change.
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
    // AltAPCount holds the size less one. The size is made signed before the subtraction, so an
    // empty list gives -1 instead of wrapping round. This finds added and removed contacts; edits
    // within a contact are left to its own Changed below.
    if (qint64(Ansprechpartner.size()) - 1 != AltAPCount) return true;
    if (Rabatt != AltRabatt) return true;
    for (const auto& kontakt : Ansprechpartner)
        if (kontakt->Changed()) return true;
    return false;
}

void Kundenklasse::ReadXML(const XmlElement& element) {
    // Happens before the element is checked, so an element of another name empties the contact
    // list while the other fields keep their values. Clearing also keeps a second read from
    // appending the contacts again.
    Ansprechpartner.clear();
    if (element.IsNull() || !element.IsElement() || !Merixmodul::XMLNameIst(element, kElementname))
        return;

    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Ansprechpartnerklasse"))) {
            Ansprechpartner.push_back(std::make_shared<Ansprechpartnerklasse>(kind));
            continue;
        }
        // An element whose name is not in the table is passed over, and a field whose element is
        // absent keeps its value.
        for (const auto& [name, feld] : kTextelemente) {
            if (Merixmodul::XMLNameIst(kind, QLatin1String(name))) {
                this->*feld = Merixmodul::XMLTextwert(kind);
                break;
            }
        }
    }

    if (const QString* datum = attribute.Find(QStringLiteral("Anlagedatum")))
        Anlagedatum = Merixmodul::DatumAusSQLText(*datum);
    const QString* bankeinzug = attribute.Find(QStringLiteral("BankEinzug"));
    // A missing attribute sets the flag to false, whereas missing dates or a missing discount
    // leave their members as they were.
    BankEinzug = bankeinzug && bankeinzug->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (const QString* datum = attribute.Find(QStringLiteral("Lastchange")))
        Lastchange = Merixmodul::DatumAusSQLText(*datum);
    if (const QString* rabatt = attribute.Find(QStringLiteral("Rabatt")))
        Rabatt = Merixmodul::ZahlAusText(*rabatt);
}

// Number, stamp and contact keys are gathered in locals and reach the object only through
// Gespeichert, after the unit of work has succeeded. A save that fails or is cancelled at the
// number prompt thus leaves the customer as it was, ready for another try.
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

    // Both flags are set inside the unit of work and read after it to choose the message, so no
    // dialog opens within the transaction. A failure that sets neither returns false without a
    // message from here.
    bool vergeben = false;
    bool veraltet = false;
    // One moment serves the whole save, so that KnLastChange in the row and the stand kept by
    // Gespeichert come from the same value.
    const Date jetzt = Speicherzeitpunkt();
    std::vector<quint64> kontaktIDs;
    const bool gespeichert = Merixmodul::Arbeitseinheit([&] {
        // The number was free when the user gave it; a customer stored under
        // it since must not be overwritten.
        if (erfragt) {
            vergeben = Merixmodul::KundennummerVorhanden(nummer);
            // A failed query could look like a free number, so the error state is tested as well.
            if (vergeben || datenbank->Error()) return false;
        }
        // The stamp is checked first, and a stale or unreadable row stops the save before anything
        // is written. Check and write share one unit of work.
        return StandPruefen(veraltet) && InDatenbankSchreiben(nummer, jetzt, kontaktIDs);
    });
    if (!gespeichert) {
        if (vergeben) Dialogs::Current().MsgBox(QStringLiteral("Diese Nummer existiert bereits!"));
        if (veraltet) Merixmodul::VeraltetMelden(QStringLiteral("Der Kunde „%1“").arg(AltNummer));
        return false;
    }

    Gespeichert(nummer, jetzt, kontaktIDs);
    Merixmodul::ListeAktualisieren(Merixmodul::Dokumentliste::Kunden);
    return true;
}

void Kundenklasse::Gespeichert(const QString& nummer, const Date& jetzt,
                               const std::vector<quint64>& kontaktIDs) {
    Nummer = nummer;
    // Keys are matched to contacts by position, so the list must not be reordered between writing
    // and this call. The second bound covers a key list shorter than the contacts.
    for (std::size_t i = 0; i < Ansprechpartner.size() && i < kontaktIDs.size(); ++i) {
        Ansprechpartnerklasse& kontakt = *Ansprechpartner[i];
        kontakt.ID = kontaktIDs[i];
        kontakt.Kunde = nummer;
        kontakt.Folge = int(i);
    }
    // The next save compares the row with this stand, so Stempeltext has to give the text that the
    // column now holds; otherwise the customer's own save would look like someone else's change.
    mGespeichert = Merixmodul::Zeilenstand{true, QString(), Merixmodul::Stempeltext(jetzt)};
    // Comes last so that the copies include the number just assigned; taken earlier, they would
    // make a newly numbered customer report a change right after its save.
    SetOldValues();
}

// Two saves with an equal stamp would look the same to StandPruefen, so the stamp is derived from
// the clock and the last known stand together.
Date Kundenklasse::Speicherzeitpunkt() const {
    return Merixmodul::Folgestempel(Date::Now(), mGespeichert);
}

// True means the write may go ahead. False with veraltet set means the row no longer matches the
// stand; false without it means that the check itself could not be made, and SaveToDatabase shows
// the outdated message only for the former.
bool Kundenklasse::StandPruefen(bool& veraltet) const {
    veraltet = false;
    if (!mGespeichert) return true;
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    // Searches by AltNummer, the number at the last load or save, because Nummer may have been
    // edited since.
    const auto unveraendert = Merixmodul::ZeilenstandPruefen(
        *datenbank, QStringLiteral("Select '', KnLastChange from Kunden") + kNummerGleich,
        {AltNummer}, *mGespeichert);
    if (!unveraendert) return false;
    veraltet = !*unveraendert;
    return !veraltet;
}

bool Kundenklasse::InDatenbankSchreiben(const QString& nummer, const Date& jetzt,
                                        std::vector<quint64>& kontaktIDs) const {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    const SqlWerte schluessel{nummer};

    const bool vorhanden = Merixmodul::KundennummerVorhanden(nummer);
    if (datenbank->Error()) return false;
    if (!vorhanden) {
        // The moment of saving becomes both the creation date and the change stamp; Anlagedatum is
        // not consulted here.
        if (!ZeileEinfuegen(*datenbank, nummer, jetzt, jetzt)) return false;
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
            // The label is derived, so it has to be written again with each update to keep up with
            // the fields it is built from.
            zeile->Field(QStringLiteral("KnAnzeige")).SetStringValue(Anzeige());
            zeile->Field(QStringLiteral("KnLastChange")).SetDateValue(jetzt);
            if (!zeile->Update()) return false;
        }
        zeile->Close();
    }
    // Old contacts are deleted first on this path, also after an insert, since contacts may be
    // stored under a number that had no customer row. No contact is singled out as the main one.
    return KontakteSchreiben(*datenbank, nummer, true, false, kontaktIDs);
}

// One query answers for both tables, and ?1 stands in it twice so that a single bound value serves
// both. The select yields one row whatever the tables hold, so no row means failure: an empty
// result says the query failed, not that the number is free. The columns are counted from 1.
std::optional<Kundenklasse::Belegung> Kundenklasse::NummerBelegung(SQLiteDatabase& datenbank,
                                                                   const QString& nummer) {
    const auto zeile = datenbank.SQLSelect(
        QStringLiteral("Select exists(Select 1 from Kunden where KnNummer = ?1 collate nocase), "
                       "exists(Select 1 from Ansprechpartner where KnNummer = ?1 collate "
                       "nocase)"),
        {nummer});
    if (!zeile || zeile->AtEnd()) return std::nullopt;
    return Belegung{zeile->IdxField(1).IntegerValue() != 0, zeile->IdxField(2).IntegerValue() != 0};
}

bool Kundenklasse::NeuEinfuegen(SQLiteDatabase& datenbank, const QString& nummer,
                                const Belegung& belegung, const Date& anlagedatum,
                                const Date& jetzt, std::vector<quint64>& kontaktIDs) const {
    // Refuses a taken number instead of updating its row as InDatenbankSchreiben does. The
    // caller's belegung is relied on without a new query, so it must belong to this number and
    // still hold. It also decides whether old contacts need deleting, and here the first contact
    // is written as the main one.
    if (belegung.Kunde) return false;
    return ZeileEinfuegen(datenbank, nummer, anlagedatum, jetzt) &&
           KontakteSchreiben(datenbank, nummer, belegung.Kontakte, true, kontaktIDs);
}

bool Kundenklasse::ZeileEinfuegen(SQLiteDatabase& datenbank, const QString& nummer,
                                  const Date& anlagedatum, const Date& jetzt) const {
    DatabaseRecord zeile;
    // The number comes from the parameter, not from the Nummer field, which may still be empty for
    // a customer that is being stored for the first time.
    zeile.Column(QStringLiteral("KnNummer"), nummer);
    for (const auto& [spalte, feld] : kTextspalten)
        zeile.Column(QLatin1String(spalte), this->*feld);
    zeile.DateColumn(QStringLiteral("KnAnlagedatum"), anlagedatum);
    zeile.IntegerColumn(QStringLiteral("KnBankeinzug"), Merixmodul::BoolAlsZahl(BankEinzug));
    zeile.DoubleColumn(QStringLiteral("KnRabatt"), Rabatt);
    zeile.Column(QStringLiteral("KnAnzeige"), Anzeige());
    zeile.DateColumn(QStringLiteral("KnLastChange"), jetzt);
    return datenbank.InsertRecord(QStringLiteral("Kunden"), zeile);
}

bool Kundenklasse::KontakteSchreiben(SQLiteDatabase& datenbank, const QString& nummer,
                                     bool alteLoeschen, bool hauptkontakt,
                                     std::vector<quint64>& kontaktIDs) const {
    // Each contact written replaces its own numbers; those of a contact the
    // user removed would otherwise stay behind under a key no row has.
    const SqlWerte schluessel{nummer};
    // The order matters: the first statement finds the contacts' keys through their rows in
    // Ansprechpartner, so deleting those rows first would leave it nothing to match. If it fails,
    // the second statement is not run.
    if (alteLoeschen &&
        (!datenbank.SQLExecute(QStringLiteral("Delete from Nummern where APID in (Select APID "
                                              "from Ansprechpartner") +
                                   kNummerGleich + QStringLiteral(")"),
                               schluessel) ||
         !datenbank.SQLExecute(QStringLiteral("Delete from Ansprechpartner") + kNummerGleich,
                               schluessel)))
        return false;
    // New contacts get keys above every stored key and above every key in
    // the list: a new contact placed before the one with the highest key
    // would otherwise take that key before its owner is written again.
    qint64 naechste = Merixmodul::MaxWertAusTabelle(datenbank, QStringLiteral("Ansprechpartner"),
                                                    QStringLiteral("APID"));
    // A failed search for the highest key gives 1, which another contact holds.
    if (datenbank.Error()) return false;
    // Suppose the contacts 8 and 9 were just deleted and the table now gives 6 as the next key.
    // For a list of a new contact, 9 and 8, the loop raises naechste to 10, and the new contact
    // gets 10. A contact with ID 0 contributes just 1.
    for (const auto& kontakt : Ansprechpartner)
        naechste = std::max(naechste, qint64(kontakt->ID) + 1);
    kontaktIDs.clear();
    for (std::size_t i = 0; i < Ansprechpartner.size(); ++i) {
        const Ansprechpartnerklasse& kontakt = *Ansprechpartner[i];
        const quint64 id = kontakt.ID != 0 ? kontakt.ID : quint64(naechste++);
        // The list index is stored as the contact's place, which is the order the constructor
        // reads them back in. A failure here leaves earlier contacts written and kontaktIDs
        // incomplete, so the caller must undo the whole unit of work.
        if (!kontakt.InDatenbankSchreiben(datenbank, id, nummer, int(i), hauptkontakt && i == 0))
            return false;
        kontaktIDs.push_back(id);
    }
    return true;
}

// Each property that Changed compares needs its copy here. Lastchange has none, so a difference
// there alone is no edit. The contacts take their own copies in the same call, which settles the
// whole customer at once.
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
    XmlDocument dokument;
    // The declared encoding has to agree with SaveToFile, which turns the text into UTF-8 bytes.
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    Merixmodul::SQLDatumZeit(wurzel, QStringLiteral("Anlagedatum"), Anlagedatum);
    wurzel.SetAttribute(QStringLiteral("BankEinzug"), Merixmodul::BoolText(BankEinzug));
    Merixmodul::SQLDatumZeit(wurzel, QStringLiteral("Lastchange"), Lastchange);
    wurzel.SetAttribute(QStringLiteral("Rabatt"), Str(Rabatt));
    for (const auto& [name, feld] : kTextelemente)
        Merixmodul::XMLWertSetzen(wurzel, QLatin1String(name), this->*feld, true);
    // Each contact builds a document of its own, and a copy of its root is appended here; ReadXML
    // picks these elements out by name before it tries the text fields.
    for (const auto& kontakt : Ansprechpartner) wurzel.AppendCopy(kontakt->XML().DocumentElement());
    return dokument;
}

bool Kundenklasse::SaveToFile(const QString& datei) const {
    // A path given by the caller wins over SaveFile. With neither, the method returns false
    // without a message, and the path used is not remembered.
    const QString ziel = datei.isEmpty() ? SaveFile : datei;
    if (ziel.isEmpty()) return false;
    // The final name is known before anything is written, so the old file
    // under it stays until the new one is complete.
    const QString pfad = MitErweiterung(ziel, Dateitypen::DateitypKundendatei());
    const QByteArray inhalt = XML().ToString().toUtf8();

    const auto grund = DateiSchreiben(pfad, inhalt);
    // The result holds a reason only on failure, so an empty one means the file was written.
    if (!grund) return true;
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Kundendatei „%1“ konnte nicht geschrieben werden: %2")
            .arg(QFileInfo(pfad).fileName(), *grund));
    return false;
}

void Kundenklasse::SetDictionaryValues(Dictionary<QVariant>& werte) const {
    Merixmodul::DruckvariablenSetzen(Druckvariablen(*this), werte);
}

XmlDocument Kundenklasse::PrintXML() const {
    return Merixmodul::DruckvariablenXML(kElementname, Druckvariablen(*this));
}

}  // namespace merix
