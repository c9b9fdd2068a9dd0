/*
 * Keeps one contact with its phone numbers, reads it from the tables Ansprechpartner and Nummern
 * or from XML, and turns it into print variables. It can save itself in a unit of work of its own,
 * or write its rows as part of a larger one through InDatenbankSchreiben. Edits are found by
 * comparison rather than by a flag: SetOldValues copies the fields into their Alt counterparts,
 * and Changed compares the two sets.
 */
#include "records/Ansprechpartnerklasse.h"

#include <algorithm>
#include <limits>

#include "database/Anwendungswerte.h"
#include "database/Arbeitseinheit.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "database/Zeilenzugriff.h"
#include "documents/Variablenformate.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Druckvariable.h"

namespace merix {

using Merixmodul::TextGleich;
using Merixmodul::XMLNameIst;

namespace {

const QString kElementname = QStringLiteral("Ansprechpartnerklasse");

// The text properties of the XML form, in the order they are written.
struct Textelement {
    // The pointer to member lets ReadXML and XML run over the same table, so a text property added
    // to it is both written and read without further code.
    const char* Name;
    QString Ansprechpartnerklasse::*Feld;
};
constexpr Textelement kTextelemente[] = {
    {"Abteilung", &Ansprechpartnerklasse::Abteilung},
    {"Anmerkung", &Ansprechpartnerklasse::Anmerkung},
    {"Anrede", &Ansprechpartnerklasse::Anrede},
    {"Kunde", &Ansprechpartnerklasse::Kunde},
    {"Position", &Ansprechpartnerklasse::Position},
    {"Titel", &Ansprechpartnerklasse::Titel},
    {"Vorname", &Ansprechpartnerklasse::Vorname},
    {"Zuname", &Ansprechpartnerklasse::Zuname},
};

// "Telefon: 0123 / Telefax: 0456": every number with its kind.
QString Nummernliste(const Ansprechpartnerklasse& kontakt, const QString& trenner) {
    // Stays empty for a contact without numbers; the separator goes only between entries.
    QString liste;
    for (const auto& nummer : kontakt.Nummern) {
        if (!liste.isEmpty()) liste += trenner;
        liste += nummer->Typ + QStringLiteral(": ") + nummer->Nummer;
    }
    return liste;
}

// The letter salutation without its first letter: the form writes "S" or
// "s" in front of it, as its sentence needs.
QString Briefanrede(const Ansprechpartnerklasse& kontakt) {
    // Both surname and salutation are needed for a personal form. First name and position are not
    // used.
    if (kontakt.Zuname.isEmpty() || kontakt.Anrede.isEmpty())
        return QStringLiteral("ehr geehrte Damen und Herren");
    // Only "Herr", in any letter case, takes the ending "-er". Anrede "Herr", Titel "Dr." and
    // Zuname "Muster" give "ehr geehrter Herr Dr. Muster"; with "Frau" and no title it is "ehr
    // geehrte Frau Muster".
    QString anrede = kontakt.Anrede.compare(QLatin1String("Herr"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("ehr geehrter ")
                         : QStringLiteral("ehr geehrte ");
    anrede += kontakt.Anrede + QLatin1Char(' ');
    if (!kontakt.Titel.isEmpty()) anrede += kontakt.Titel + QLatin1Char(' ');
    return anrede + kontakt.Zuname;
}

// Some codes carry a second text beside the value, such as the short date for agd or the
// comma-separated numbers for anl. A missing birthday gives two empty texts, as the optional must
// not be dereferenced then.
std::vector<Druckvariable> Druckvariablen(const Ansprechpartnerklasse& kontakt) {
    const DateOrNone& geburtsdatum = kontakt.Geburtsdatum;
    return {
        {QStringLiteral("aaa"), kontakt.Anrede},
        {QStringLiteral("att"), kontakt.Titel},
        {QStringLiteral("arm"), kontakt.Anmerkung},
        {QStringLiteral("abt"), kontakt.Abteilung},
        {QStringLiteral("aps"), kontakt.Position},
        {QStringLiteral("agd"),
         geburtsdatum ? Merixmodul::VariablenwertFormatieren(QVariant::fromValue(*geburtsdatum),
                                                             QStringLiteral("agd"))
                      : QString(),
         geburtsdatum ? geburtsdatum->ShortDate() : QString()},
        {QStringLiteral("avn"), kontakt.Vorname},
        {QStringLiteral("azn"), kontakt.Zuname},
        {QStringLiteral("anz"), kontakt.Namenszeile()},
        {QStringLiteral("anl"), Nummernliste(kontakt, QStringLiteral(" / ")),
         Nummernliste(kontakt, QStringLiteral(", "))},
        {QStringLiteral("asg"), Briefanrede(kontakt), QString()},
    };
}

}  // namespace

// Expects the record set to stand on a contact's row and neither moves nor closes it, so a caller
// can loop over several contacts. The row comes first because NummernLaden searches by the ID it
// sets.
Ansprechpartnerklasse::Ansprechpartnerklasse(RecordSet& zeile) {
    ZeileLesen(zeile);
    NummernLaden();
}

Ansprechpartnerklasse::Ansprechpartnerklasse(const QString& kundennummer) : Kunde(kundennummer) {}

// Key 0 gives an empty contact without asking the database. Without an open database, or without a
// row under the key, the fields keep their initial values too.
Ansprechpartnerklasse::Ansprechpartnerklasse(quint64 key) {
    if (key == 0) return;
    if (SQLiteDatabase* datenbank = Merixmodul::Datenbank()) {
        if (const auto zeile = Merixmodul::ZeileNachSchluessel(
                *datenbank, QStringLiteral("Ansprechpartner"), QStringLiteral("APID"), key)) {
            ZeileLesen(*zeile);
            zeile->Close();
        }
    }
    NummernLaden();
}

Ansprechpartnerklasse::Ansprechpartnerklasse(const XmlElement& element) {
    ReadXML(element);
}

// Fills the current fields only; the phone numbers and the Alt values stay untouched.
void Ansprechpartnerklasse::ZeileLesen(RecordSet& zeile) {
    const auto text = [&zeile](const char* spalte) {
        return zeile.Field(QLatin1String(spalte)).StringValue();
    };
    Abteilung = text("APAbteilung");
    Anmerkung = text("APAnmerkung");
    Anrede = text("APAnrede");
    Position = text("APPosition");
    Titel = text("APTitel");
    Vorname = text("APVorname");
    Zuname = text("APZuname");
    Kunde = text("KnNummer");
    Geburtsdatum = Merixmodul::FeldDatum(zeile.Field(QStringLiteral("APGeburtsdatum")));
    ID = quint64(zeile.Field(QStringLiteral("APID")).IntegerValue());
    Folge = int(zeile.Field(QStringLiteral("APFolge")).IntegerValue());
}

// Appends to Nummern without clearing it, so a second call on the same contact would double the
// list.
void Ansprechpartnerklasse::NummernLaden() {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return;
    const QString was = QStringLiteral("Nummern des Ansprechpartners %1").arg(ID);
    // SQLite does not return an implicit rowid with "*", so it is named in the query.
    const auto zeilen = datenbank->SQLSelect(
        QStringLiteral("Select rowid,* from Nummern where APID=? order by NrFolge"), {qint64(ID)});
    // Must not return: the loop below dereferences the record set without another test.
    if (!zeilen) Merixmodul::Lesefehler(*datenbank, was);
    for (; !zeilen->AtEnd(); zeilen->MoveNext())
        Nummern.push_back(std::make_shared<Rufnummernklasse>(*zeilen));
    // An error partway through must not pass for the end of the list. A save deletes all of the
    // contact's numbers and writes back those in memory, so a list cut short would lose the rest.
    Merixmodul::LesefehlerPruefen(*datenbank, was);
    zeilen->Close();
}

// Kunde and Folge take no part in the comparison; a contact that was only moved within its
// customer's list does not count as changed.
bool Ansprechpartnerklasse::Changed() const {
    if (!TextGleich(Abteilung, AltAbteilung) || !TextGleich(Anmerkung, AltAnmerkung) ||
        !TextGleich(Anrede, AltAnrede))
        return true;
    // Without an old birthday, any present one is a change; with an old one, DatumGleich decides,
    // also when the birthday has been removed.
    if (AltGeburtsdatum ? !Merixmodul::DatumGleich(*AltGeburtsdatum, Geburtsdatum)
                        : Geburtsdatum.has_value())
        return true;
    if (ID != AltID) return true;
    if (!TextGleich(Position, AltPosition) || !TextGleich(Titel, AltTitel) ||
        !TextGleich(Vorname, AltVorname) || !TextGleich(Zuname, AltZuname))
        return true;
    // The old count is kept as the last index: three numbers give 2, an empty list -1. The cast to
    // signed comes before the subtraction, which would otherwise wrap for an empty list.
    if (qint64(Nummern.size()) - 1 != AltNummerncount) return true;
    for (const auto& nummer : Nummern)
        if (nummer->Changed()) return true;
    return false;
}

void Ansprechpartnerklasse::ReadXML(const XmlElement& element) {
    // Happens before the element is checked, so a foreign or null element empties the number list
    // but leaves the other fields alone.
    Nummern.clear();
    if (element.IsNull() || !element.IsElement() || !XMLNameIst(element, kElementname)) return;

    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    for (qint64 i = 0; i < element.ChildCount(); ++i) {
        const XmlElement kind = element.Child(i);
        if (!kind.IsElement()) continue;
        if (XMLNameIst(kind, QStringLiteral("Rufnummernklasse"))) {
            // Numbers keep the order of their elements, which is also the order a save stores.
            Nummern.push_back(std::make_shared<Rufnummernklasse>(kind));
            continue;
        }
        // A child whose name is not in the table is skipped, and a property without a child keeps
        // its value.
        for (const auto& [name, feld] : kTextelemente) {
            if (XMLNameIst(kind, QLatin1String(name))) {
                this->*feld = Merixmodul::XMLTextwert(kind);
                break;
            }
        }
    }

    if (const QString* datum = attribute.Find(QStringLiteral("Geburtsdatum")))
        Geburtsdatum = Merixmodul::DatumAusSQLText(*datum);
    // XML writes the key under the same name, KennID, not ID. Without the attribute the contact
    // keeps the key it has.
    if (const QString* kennung = attribute.Find(QStringLiteral("KennID")))
        ID = Merixmodul::SchluesselAusText(*kennung);
    // Read whole, not cut to eight bits: a list longer than 256 contacts
    // keeps its order.
    if (const QString* folge = attribute.Find(QStringLiteral("Folge")))
        Folge = int(std::clamp<qint64>(Merixmodul::GanzzahlAusText(*folge),
                                       std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max()));
}

bool Ansprechpartnerklasse::SaveToDatabase() {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return false;
    // Works on a copy, so a new contact whose save fails still has ID 0 and asks for a fresh key
    // next time.
    quint64 id = ID;
    // Saved on its own, the contact replaces its row itself; a customer's
    // save removes the rows of all its contacts first.
    if (!Merixmodul::Arbeitseinheit([&] {
            if (id == 0) {
                id = quint64(Merixmodul::MaxWertAusTabelle(
                    *datenbank, QStringLiteral("Ansprechpartner"), QStringLiteral("APID")));
                // A failed search for the highest key gives 1, and the new
                // contact would replace the one stored under it.
                if (datenbank->Error()) return false;
            }
            return datenbank->SQLExecute(QStringLiteral("Delete from Ansprechpartner where APID=?"),
                                         {qint64(id)}) &&
                   InDatenbankSchreiben(*datenbank, id, Kunde, Folge);
        }))
        return false;
    // Has to come before SetOldValues, which copies ID into AltID; the other way round, a contact
    // just stored would at once count as changed.
    ID = id;
    SetOldValues();
    return true;
}

// Key, customer and position come from the caller and may differ from the members, which this
// const method leaves as they are. The contact's old row must already be gone, and a failure
// partway relies on the caller's unit of work to undo what was written.
bool Ansprechpartnerklasse::InDatenbankSchreiben(SQLiteDatabase& datenbank, quint64 id,
                                                 const QString& kunde, int folge,
                                                 bool hauptkontakt) const {
    DatabaseRecord zeile;
    zeile.IntegerColumn(QStringLiteral("APID"), qint64(id));
    zeile.Column(QStringLiteral("APZuname"), Zuname);
    zeile.Column(QStringLiteral("APVorname"), Vorname);
    zeile.Column(QStringLiteral("APAnrede"), Anrede);
    zeile.Column(QStringLiteral("APTitel"), Titel);
    zeile.Column(QStringLiteral("APAnmerkung"), Anmerkung);
    zeile.Column(QStringLiteral("APAbteilung"), Abteilung);
    zeile.Column(QStringLiteral("APPosition"), Position);
    // Without a birthday the column stays NULL rather than holding the zero date.
    if (Geburtsdatum) zeile.DateColumn(QStringLiteral("APGeburtsdatum"), Geburtsdatum);
    zeile.Column(QStringLiteral("KnNummer"), kunde);
    zeile.IntegerColumn(QStringLiteral("APFolge"), folge);
    // For other contacts the column is left out of the insert rather than set to 0.
    if (hauptkontakt) zeile.IntegerColumn(QStringLiteral("APMain"), 1);
    if (!datenbank.InsertRecord(QStringLiteral("Ansprechpartner"), zeile)) return false;

    // Numbers are replaced as a whole, so one removed from the list also disappears from the
    // table.
    if (!datenbank.SQLExecute(QStringLiteral("Delete from Nummern where APID=?"), {qint64(id)}))
        return false;
    // Positions count from 1 in list order: the first entry gets 1, the second 2.
    for (std::size_t i = 0; i < Nummern.size(); ++i) {
        if (!Nummern[i]->ZeileEinfuegen(datenbank, qint64(i) + 1, id)) return false;
    }
    return true;
}

// Empty parts add no blank: "Frau", no title, "Eva" and "Muster" give "Frau Eva Muster". Only when
// all four are empty does the position decide, with "Firmen-Grunddaten" for Folge 0 and "-" for
// the rest.
QString Ansprechpartnerklasse::Namenszeile() const {
    QString zeile = Anrede;
    for (const QString* teil : {&Titel, &Vorname, &Zuname}) {
        if (!teil->isEmpty()) zeile += QLatin1Char(' ') + *teil;
    }
    if (!zeile.isEmpty()) return zeile;
    return Folge == 0 ? QStringLiteral("Firmen-Grunddaten") : QStringLiteral("-");
}

// Declares the present state the stored one, so it belongs after a successful commit; called
// earlier, it would hide edits that never reached the database.
void Ansprechpartnerklasse::SetOldValues() {
    AltAbteilung = Abteilung;
    AltAnmerkung = Anmerkung;
    AltAnrede = Anrede;
    AltPosition = Position;
    AltTitel = Titel;
    AltVorname = Vorname;
    AltZuname = Zuname;
    AltGeburtsdatum = Merixmodul::DatumKopie(Geburtsdatum);
    AltID = ID;
    // Uses the same last-index form as the comparison in Changed; the two have to be altered
    // together.
    AltNummerncount = qint64(Nummern.size()) - 1;
    for (const auto& nummer : Nummern) nummer->SetOldValues();
}

// Writes the current fields, not the Alt values, so a contact read back from it brings unsaved
// edits along.
XmlDocument Ansprechpartnerklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XmlElement wurzel = dokument.AppendElement(kElementname);
    Merixmodul::SQLDatumZeit(wurzel, QStringLiteral("Geburtsdatum"), Geburtsdatum);
    wurzel.SetAttribute(QStringLiteral("KennID"), QString::number(ID));
    wurzel.SetAttribute(QStringLiteral("Folge"), QString::number(Folge));
    for (const auto& [name, feld] : kTextelemente)
        Merixmodul::XMLWertSetzen(wurzel, QLatin1String(name), this->*feld, true);
    for (const auto& nummer : Nummern) wurzel.AppendCopy(nummer->XML().DocumentElement());
    return dokument;
}

// Builds the same variable list as PrintXML, afresh from the current fields, so a code added to
// Druckvariablen reaches both outputs.
void Ansprechpartnerklasse::SetDictionaryValues(Dictionary<QVariant>& werte) const {
    Merixmodul::DruckvariablenSetzen(Druckvariablen(*this), werte);
}

XmlDocument Ansprechpartnerklasse::PrintXML() const {
    return Merixmodul::DruckvariablenXML(kElementname, Druckvariablen(*this));
}

}  // namespace merix
