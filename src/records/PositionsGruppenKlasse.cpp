/*
 * Keeps a group of positions with its texts and totals, and moves it between database, XML and the
 * print variables. Each way of filling a group raises mIsLoading, sets the texts and the
 * statistics group, appends the positions, lowers mIsLoading and then calls Summieren once. Totals
 * and the change flag travel upwards: the group passes both on to the list it belongs to. Writing
 * is split in two: InDatenbankSchreiben inserts rows without touching the group, and Gespeichert
 * afterwards takes over the key and lowers the flags.
 */
#include "records/PositionsGruppenKlasse.h"

#include <stdexcept>
#include <utility>

#include "database/Anwendungswerte.h"
#include "database/Datenbankhilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "records/Druckvariable.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"

namespace merix {

namespace {

const QString kElementname = QStringLiteral("Positionsgruppe");

}  // namespace

PositionsGruppenKlasse::PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste)
    : Parent(&liste) {
    // Goes through the setter, so a fresh group raises its change flag and, with it, that of the
    // list.
    SetName(QStringLiteral("Neue Gruppe"));
    SetAnzeige(
        Prefs::PrefGetString(QStringLiteral("StandardgruppenAnzeige"), QString(), true, false));
}

// The copy gets positions of its own, built from those of the source with this group as their
// parent. The source's key is not taken over, so the copy is not tied to its row.
PositionsGruppenKlasse::PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste,
                                               const PositionsGruppenKlasse& quelle)
    : Parent(&liste) {
    // While this is set Summieren returns at once, so neither the group nor the list is summed
    // over a half-filled set of positions.
    mIsLoading = true;
    SetName(QStringLiteral("Kopie von ") + quelle.Name());
    SetBeschreibung(quelle.Beschreibung());
    SetAnzeige(quelle.Anzeige());
    // Set while Positionen is still empty. Done after the loop, it would give the group's value to
    // copied positions that have none of their own.
    SetStatistikgruppe(quelle.Statistikgruppe());
    Positionen.reserve(quelle.Positionen.size());
    for (const auto& position : quelle.Positionen)
        Positionen.push_back(std::make_shared<PositionsKlasse>(*this, *position));
    // Must be lowered before Summieren, which would otherwise do nothing.
    mIsLoading = false;
    Summieren();
}

PositionsGruppenKlasse::PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste,
                                               RecordSet& zeile)
    : Parent(&liste) {
    mIsLoading = true;
    const auto feld = [&zeile](const char* spalte) { return zeile.Field(QLatin1String(spalte)); };
    SetAnmerkung(feld("GrpAnmerkung").StringValue());
    SetAnzeige(feld("GrpAnzeigeName").StringValue());
    // An empty display name is replaced by the preset one in memory only; the row keeps its empty
    // text until the group is saved.
    if (mAnzeige.isEmpty())
        SetAnzeige(
            Prefs::PrefGetString(QStringLiteral("StandardgruppenAnzeige"), QString(), true, false));
    SetBeschreibung(feld("GrpBeschreibung").StringValue());
    SetName(feld("GrpName").StringValue());
    SetStatistikgruppe(quint64(feld("stgID").IntegerValue()));
    Kennung = quint64(feld("GrpID").IntegerValue());

    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    // PosNr restores the order in which the positions were written, as InDatenbankSchreiben hands
    // each one its index.
    const auto zeilen = datenbank.SQLSelect(
        QStringLiteral("Select * from Positionen where GrpID=? order by PosNr"), {qint64(Kennung)});
    // No record set means the query failed, whereas a group without positions gives a set that is
    // at its end straight away. Throwing keeps a failed read from passing as an empty group.
    if (!zeilen)
        throw std::runtime_error(QStringLiteral("Positionen der Gruppe %1: %2: %3")
                                     .arg(Kennung)
                                     .arg(datenbank.ErrorCode())
                                     .arg(datenbank.ErrorMessage())
                                     .toStdString());
    for (; !zeilen->AtEnd(); zeilen->MoveNext())
        Positionen.push_back(std::make_shared<PositionsKlasse>(*this, *zeilen));
    // Takes back what the setters raised while loading. Only the group's own flag goes down; the
    // list looks after its own.
    mGeaendert = false;
    mIsLoading = false;
    Summieren();
}

PositionsGruppenKlasse::PositionsGruppenKlasse(PositionsGruppenListenKlasse& liste,
                                               const XmlElement& element)
    : Parent(&liste) {
    ReadXML(element);
}

// Inserts a new row on every call and does not look at Kennung. After a failure the rows inserted
// so far are still there, so the caller has to run this inside a unit of work and roll it back.
// kennung is set only when the group and its positions have all been written.
bool PositionsGruppenKlasse::InDatenbankSchreiben(const Gruppenbeleg::Schluessel* beleg,
                                                  qint64 nummer, quint64& kennung) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    DatabaseRecord zeile;
    zeile.Column(QStringLiteral("GrpName"), mName);
    zeile.Column(QStringLiteral("GrpBeschreibung"), mBeschreibung);
    zeile.Column(QStringLiteral("GrpAnzeigeName"), mAnzeige);
    zeile.Column(QStringLiteral("GrpAnmerkung"), mAnmerkung);
    zeile.IntegerColumn(QStringLiteral("stgID"), qint64(mStatistikgruppe));
    // nummer counts from 0, the column from 1: the first group is stored as 1.
    zeile.IntegerColumn(QStringLiteral("GrpNummer"), nummer + 1);
    // A group belongs to an offer or to an order: an offer fills AngID and empties AufNummer, an
    // order sets AngID to 0 and fills AufNummer. Without a beleg neither column is written.
    if (beleg) {
        zeile.Int64Column(QStringLiteral("AngID"), beleg->Angebot ? qint64(beleg->AngebotsID) : 0);
        zeile.Column(QStringLiteral("AufNummer"),
                     beleg->Angebot ? QStringLiteral("") : beleg->Auftragsnummer);
    }
    const qint64 schluessel = Merixmodul::MaxWertAusTabelle(datenbank, QStringLiteral("PosGruppen"),
                                                            QStringLiteral("GrpID"));
    // A failed search for the highest key gives 1, which another group holds.
    if (datenbank.Error()) return false;
    zeile.Int64Column(QStringLiteral("GrpID"), schluessel);
    if (!datenbank.InsertRecord(QStringLiteral("PosGruppen"), zeile)) return false;
    // An empty slot is skipped but still counts: of three slots with the middle one empty, the
    // positions are written with the indexes 0 and 2.
    for (std::size_t i = 0; i < Positionen.size(); ++i) {
        if (Positionen[i] && !Positionen[i]->InDatenbankSchreiben(quint64(schluessel), qint64(i)))
            return false;
    }
    kennung = quint64(schluessel);
    return true;
}

// To be called once the rows are stored for good. Until then the flags stay up, so a failed save
// leaves the group marked as changed.
void PositionsGruppenKlasse::Gespeichert(quint64 kennung) {
    Kennung = kennung;
    for (const auto& position : Positionen)
        if (position) position->SetGeaendert(false);
    SetGeaendert(false);
}

XmlDocument PositionsGruppenKlasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XMLement(dokument.DocumentNode());
    return dokument;
}

// Appends the group below any node, so the same code serves a document of its own and a larger
// one. The key is not written, so a group read back does not know its row.
XmlElement PositionsGruppenKlasse::XMLement(XmlNode eltern) const {
    XmlElement element = eltern.AppendElement(kElementname);
    element.SetAttribute(QStringLiteral("Statistikgruppe"), QString::number(mStatistikgruppe));
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Name"), mName, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Beschreibung"), mBeschreibung, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("AnzeigeName"), mAnzeige, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Anmerkung"), mAnmerkung, true);
    for (const auto& position : Positionen)
        if (position) position->XMLement(element);
    return element;
}

// Replaces the positions, while a missing Statistikgruppe attribute leaves that value as it was.
// An element of another name changes nothing, but the totals are still formed anew.
void PositionsGruppenKlasse::ReadXML(const XmlElement& element) {
    mIsLoading = true;
    if (Merixmodul::XMLNameIst(element, kElementname)) {
        const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
        // Cleared before the statistics group is set, so its value does not reach the old
        // positions; the new ones follow later and keep what they bring along.
        Positionen.clear();
        if (const QString* text = attribute.Find(QStringLiteral("Statistikgruppe")))
            SetStatistikgruppe(Merixmodul::SchluesselAusText(*text));
        using Setter = void (PositionsGruppenKlasse::*)(const QString&);
        // The names must match those XMLement writes. Going through the setters keeps the change
        // flag in step with the texts.
        static const std::pair<QString, Setter> kTexte[] = {
            {QStringLiteral("Name"), &PositionsGruppenKlasse::SetName},
            {QStringLiteral("Beschreibung"), &PositionsGruppenKlasse::SetBeschreibung},
            {QStringLiteral("AnzeigeName"), &PositionsGruppenKlasse::SetAnzeige},
            {QStringLiteral("Anmerkung"), &PositionsGruppenKlasse::SetAnmerkung},
        };
        for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
            if (Merixmodul::XMLNameIst(kind, QStringLiteral("Position")))
                Positionen.push_back(std::make_shared<PositionsKlasse>(*this, kind));
        Merixmodul::XMLTextwerteLesen(element, *this, kTexte);
    }
    mIsLoading = false;
    Summieren();
}

// Reads the totals as the last Summieren left them and computes nothing itself. nummer is passed
// on as given, without the 1 that InDatenbankSchreiben adds.
void PositionsGruppenKlasse::SetDictionaryValues(Dictionary<QVariant>& werte, qint64 nummer) const {
    using Merixmodul::FormatierteDruckvariable;
    Merixmodul::DruckvariablenSetzen(
        {
            {QStringLiteral("gnm"), mName},
            {QStringLiteral("gbs"), mBeschreibung},
            FormatierteDruckvariable(QStringLiteral("gnr"), nummer),
            FormatierteDruckvariable(QStringLiteral("ggw"), Gesamtnetto),
            FormatierteDruckvariable(QStringLiteral("gbr"), Gesamtbrutto),
            FormatierteDruckvariable(QStringLiteral("gus"), GesamtSteuer),
            FormatierteDruckvariable(QStringLiteral("gfa"), NettoSummen[0]),
            FormatierteDruckvariable(QStringLiteral("gfb"), Steuersummen[0]),
            FormatierteDruckvariable(QStringLiteral("gta"), NettoSummen[1]),
            FormatierteDruckvariable(QStringLiteral("gtb"), Steuersummen[1]),
            {QStringLiteral("grm"), mAnmerkung},
        },
        werte);
}

PositionsGruppenKlasse::~PositionsGruppenKlasse() {
    // A line that someone still holds must not reach a group that is gone.
    for (const auto& position : Positionen)
        if (position->Parent == this) position->Parent = nullptr;
}

// True for a group without positions; one position with statistics group 0 makes it false.
bool PositionsGruppenKlasse::AllesDefiniert() const {
    for (const auto& position : Positionen)
        if (position->Statistikgruppe() == 0) return false;
    return true;
}

template <typename Betraege>
void PositionsGruppenKlasse::Aufaddieren(Steuerklassensummen& summen, Betraege betraege) const {
    // Zeroing first lets the same object be summed again and again without doubling its amounts.
    summen.Nullsetzen();
    for (const auto& position : Positionen) {
        // One callback returns a reference to the position itself, the other a temporary; bound to
        // a const reference, the temporary lives until the end of this pass.
        const Positionsbetraege& b = betraege(*position);
        summen.KlasseHinzufuegen(position->Steuerklasse(), b.GesamtpreisNettoRabattiert,
                                 b.GesamtsteuerRabattiert, b.GesamtpreisBruttoRabattiert);
        summen.Einkaufspreis += b.GesamtEK;
    }
    summen.GesamtsummenBilden();
}

void PositionsGruppenKlasse::Summieren() {
    if (mIsLoading) return;
    // The group is itself the target of the sums. The return type is spelt out because a deduced
    // one would copy the whole position on each pass.
    Aufaddieren(*this, [](const PositionsKlasse& position) -> const Positionsbetraege& {
        return position;
    });
    // Called after the group's own sums are done, so that the list finds them up to date.
    if (Parent) Parent->Summieren();
}

// Works out the totals for other tax rates in a separate object; the group's own totals and the
// list stay as they are.
Steuerklassensummen PositionsGruppenKlasse::SummenBei(const Steuersaetze& saetze) const {
    Steuerklassensummen summen;
    Aufaddieren(summen, [&saetze](const PositionsKlasse& position) {
        return position.BetraegeBei(saetze);
    });
    return summen;
}

// Gives a text only when all positions share one discount: 5 and 5 give the text for 5, while 5
// and 10 give an empty string, as does a group without positions.
QString PositionsGruppenKlasse::Rabattstring() const {
    if (Positionen.empty()) return QString();
    const double rabatt = Positionen.front()->Rabatt();
    for (const auto& position : Positionen)
        if (position->Rabatt() != rabatt) return QString();
    // The discount dialog reads its field in the regional number form.
    return StrRegional(rabatt);
}

// Only a raise is passed to the list, since other groups in it may still be changed when this one
// is lowered. A group already flagged does not tell the list again.
void PositionsGruppenKlasse::SetGeaendert(bool value) {
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (value && Parent) Parent->SetGeaendert(true);
}

void PositionsGruppenKlasse::Setzen(QString& feld, const QString& value) {
    // Letter case is ignored: setting "ABC" over "abc" keeps "abc" and raises no flag.
    if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
    feld = value;
    SetGeaendert(true);
}

void PositionsGruppenKlasse::SetAnmerkung(const QString& value) {
    Setzen(mAnmerkung, value);
}
void PositionsGruppenKlasse::SetAnzeige(const QString& value) {
    Setzen(mAnzeige, value);
}
// Fills in a display name only where there is none, and writes the member directly, so the group
// does not count as changed by it.
void PositionsGruppenKlasse::AnzeigeVorgeben(const QString& value) {
    if (mAnzeige.isEmpty()) mAnzeige = value;
}
void PositionsGruppenKlasse::SetBeschreibung(const QString& value) {
    Setzen(mBeschreibung, value);
}
void PositionsGruppenKlasse::SetName(const QString& value) {
    Setzen(mName, value);
}

// Hands the value down only to positions that have none: with a new value of 3, positions at 0 and
// 7 end up at 3 and 7. Setting the present value again ends at once and reaches no position.
void PositionsGruppenKlasse::SetStatistikgruppe(quint64 value) {
    if (mStatistikgruppe == value) return;
    mStatistikgruppe = value;
    for (const auto& position : Positionen)
        if (position->Statistikgruppe() == 0) position->SetStatistikgruppe(value);
    SetGeaendert(true);
}

}  // namespace merix
