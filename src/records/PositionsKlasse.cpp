/*
 * Keeps one line of a position group: the entered values, and the amounts priced from them, which
 * it inherits from Positionsbetraege. Rows, XML, a costing text and another line all come in
 * through the setters, which fall into two kinds: Setzen stores and marks, PreisSetzen also
 * reprices. A repricing runs from Preisberechnung through BetraegeBei and ends in the group's
 * Summieren, while the changed mark climbs through SetGeaendert. Since each price setter prices at
 * once with the values present so far, the order of the setter calls matters wherever a line is
 * filled. The costing text in mDruckHist is parsed anew whenever its machine or sheet format is
 * printed.
 */
#include "records/PositionsKlasse.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "database/Kalkulationsmodelle.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "records/Artikelklasse.h"
#include "records/Druckvariable.h"
#include "records/EinheitenListenKlasse.h"
#include "records/Kalkulationsbasis.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/Rechteck.h"

namespace merix {

namespace {

// The costing model that the text's root element names, built without a
// window; none for a root of no known costing. Throws XmlException for text
// that is not well-formed.
std::unique_ptr<Kalkulationsbasis> Kalkulation(const QString& text) {
    // The text is parsed here just to learn its root element's name; the factory found by that
    // name then receives the whole text.
    const XmlDocument dokument(text);
    const Merixmodul::Kalkulationsfabrik fabrik =
        Merixmodul::KalkulationsmodellFabrik(dokument.DocumentElement().Name());
    if (!fabrik) return nullptr;
    std::unique_ptr<Merixmodul::Kalkulationsmodell> modell = fabrik(text);
    // A model that is no Kalkulationsbasis has no price to offer; it is destroyed with `modell` on
    // the early return.
    auto* kalkulation = dynamic_cast<Kalkulationsbasis*>(modell.get());
    if (!kalkulation) return nullptr;
    // Ownership is given up only after the cast has succeeded, and the same object then goes into
    // the returned pointer, so it has exactly one owner throughout.
    modell.release();
    return std::unique_ptr<Kalkulationsbasis>(kalkulation);
}

// The whole pieces of a quantity, cut toward zero; a quantity beyond the
// range asks for the nearest end of it, one that is no number for none.
qint64 Stueckzahl(double menge) {
    // The limit lies a little below 2^63 (about 9.223e18), because converting a double outside the
    // range of qint64 is undefined. NaN is tested first, as it would fail both comparisons and
    // reach the conversion. Within the limits 2.9 gives 2 and -2.9 gives -2.
    constexpr double kGrenze = 9.2e18;
    if (std::isnan(menge)) return 0;
    if (menge >= kGrenze) return std::numeric_limits<qint64>::max();
    if (menge <= -kGrenze) return std::numeric_limits<qint64>::min();
    return qint64(menge);
}

const QString kElementname = QStringLiteral("Position");

// The flags of the element read "true" in any letter case; every other text
// is false.
bool Wahrheitswert(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe) : Parent(&gruppe) {
    // The name goes through the setter instead of straight into the field, so that the changed
    // mark reaches the group.
    SetBezeichnung(QStringLiteral("Neue Position"));
}

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe, const PositionsKlasse& quelle)
    : Parent(&gruppe) {
    // Only the entered values are copied; the amounts are priced afresh at the current tax rates
    // as the price setters run. The copy therefore shows other tax amounts than the source if the
    // rates have changed since the source was priced.
    SetAnmerkung(quelle.Anmerkung());
    SetArtikel(quelle.Artikel());
    SetBerechnen(quelle.Berechnen());
    SetBeschreibung(quelle.Beschreibung());
    SetBezeichnung(quelle.Bezeichnung());
    SetDruckHist(quelle.DruckHist());
    SetEinheit(quelle.Einheit());
    SetEinzelpreis(quelle.Einzelpreis());
    SetMenge(quelle.Menge());
    SetZeigen(quelle.Zeigen());
    SetStatistikgruppe(quelle.Statistikgruppe());
    SetSteuerklasse(quelle.Steuerklasse());
    SetRabatt(quelle.Rabatt());
    SetEinkaufspreis(quelle.Einkaufspreis());
    SetLieferant(quelle.Lieferant());
    // Preisrechner comes last on purpose: switched on earlier, the next price setter would replace
    // the copied unit price by the article's present one.
    SetPreisrechner(quelle.Preisrechner());
}

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe, const QString& kalkulation,
                                 double rabatt, quint64 statistikgruppe)
    : Parent(&gruppe) {
    // Text that is not well-formed makes the constructor throw. Well-formed text without a known
    // costing leaves the line with its initial values and no changed mark.
    const std::unique_ptr<Kalkulationsbasis> modell = Kalkulation(kalkulation);
    if (!modell) return;
    SetArtikel(0);
    SetBerechnen(true);
    SetBeschreibung(modell->Beschreibung());
    SetBezeichnung(modell->Bezeichnung);
    // The name of a given statistics group takes precedence over the model's own name; an id that
    // is 0 or negative as a signed number keeps the model's.
    if (qint64(statistikgruppe) > 0)
        SetBezeichnung(Merixmodul::Statistikgruppenname(statistikgruppe));
    // The complete costing is kept with the line, because Maschinenbezeichnung and Bogenformat
    // rebuild the model from it later.
    SetDruckHist(kalkulation);
    // The same calculation serves both prices: false gives the unit price of the line, true its
    // purchase price.
    SetEinzelpreis(modell->Einzelpreis(false));
    SetEinkaufspreis(modell->Einzelpreis(true));
    SetLieferant(QString());
    SetEinheit(Prefs::PrefGetInteger(QStringLiteral("StandardEinheitenID"), 0, true, false));
    // Without a preferred unit the one called "Exemplar" is looked up by its word; if there is no
    // unit list either, the unit stays 0.
    if (mEinheit == 0) {
        const auto einheiten = Merixmodul::Einheitenliste();
        if (einheiten) SetEinheit(einheiten->GetIDForWord(QStringLiteral("Exemplar")));
    }
    SetMenge(double(modell->Auflage()));
    SetZeigen(true);
    SetSteuerklasse(0);
    // This is the last of the price inputs, so the pricing it may start sees the quantity, both
    // prices and the tax class already in place.
    SetRabatt(rabatt);
    SetStatistikgruppe(statistikgruppe);
}

QString PositionsKlasse::Kalkulationshindernis(const QString& kalkulation) {
    // An empty answer has two sources: the model reports no obstacle, or the text names no known
    // costing. It does not prove that a line can be filled from the text. Text that is not
    // well-formed throws, as in the constructor.
    const std::unique_ptr<Kalkulationsbasis> modell = Kalkulation(kalkulation);
    return modell ? modell->Preishindernis() : QString();
}

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe, RecordSet& zeile)
    : Parent(&gruppe) {
    const auto feld = [&zeile](const char* spalte) { return zeile.Field(QLatin1String(spalte)); };
    // The order matters: each price input prices the line with the values
    // read so far, and Preisrechner comes last, so the amounts rest on the
    // stored unit price rather than on today's article price.
    SetAnmerkung(feld("PosAnmerkung").StringValue());
    SetArtikel(quint64(feld("ArtID").IntegerValue()));
    SetBerechnen(feld("PosBerechnung").BooleanValue());
    SetBeschreibung(feld("PosBeschreibung").StringValue());
    SetBezeichnung(feld("PosBezeichnung").StringValue());
    SetDruckHist(feld("PosDruckHist").StringValue());
    SetEinheit(feld("EinID").IntegerValue());
    SetEinzelpreis(feld("PosEinzelpreis").DoubleValue());
    SetMenge(feld("PosMenge").DoubleValue());
    SetZeigen(feld("PosAnzeige").BooleanValue());
    SetStatistikgruppe(quint64(feld("stgID").IntegerValue()));
    // The conversion keeps the low eight bits, so a stored 256 would arrive as class 0.
    SetSteuerklasse(quint8(feld("PosRedTax").IntegerValue()));
    SetRabatt(feld("PosRabatt").DoubleValue());
    SetEinkaufspreis(feld("PosEinkaufspreis").DoubleValue());
    SetLieferant(feld("PosLieferant").StringValue());
    SetPreisrechner(feld("PosArtikelrechner").BooleanValue());
    // A loaded line is as stored. Left marked, it would pass no later edit
    // on to its group: a mark travels only when the flag turns true.
    mGeaendert = false;
}

PositionsKlasse::PositionsKlasse(PositionsGruppenKlasse& gruppe, const XmlElement& element)
    : Parent(&gruppe) {
    // No mark is cleared afterwards, unlike for a line loaded from a row: a line read from XML
    // counts as changed as soon as one value differs from its initial one.
    ReadXML(element);
}

bool PositionsKlasse::InDatenbankSchreiben(quint64 gruppenID, qint64 index) const {
    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    DatabaseRecord zeile;
    zeile.IntegerColumn(QStringLiteral("EinID"), mEinheit);
    zeile.DoubleColumn(QStringLiteral("PosEinzelpreis"), mEinzelpreis);
    // The net total is written along with the inputs but not read back: a loaded line prices
    // itself again from unit price, quantity and discount.
    zeile.DoubleColumn(QStringLiteral("PosGesamtpreis"), GesamtpreisNetto);
    zeile.DoubleColumn(QStringLiteral("PosMenge"), mMenge);
    // The index counts from 0 and the stored number from 1, so the first line of a group gets
    // PosNr 1. The group loads its lines in the order of these numbers.
    zeile.IntegerColumn(QStringLiteral("PosNr"), index + 1);
    zeile.Column(QStringLiteral("PosBezeichnung"), mBezeichnung);
    zeile.Column(QStringLiteral("PosBeschreibung"), mBeschreibung);
    zeile.Column(QStringLiteral("PosAnmerkung"), mAnmerkung);
    zeile.Int64Column(QStringLiteral("GrpID"), qint64(gruppenID));
    // The costing stays text although the column is declared Blob.
    zeile.Column(QStringLiteral("PosDruckHist"), mDruckHist);
    zeile.IntegerColumn(QStringLiteral("ArtID"), qint64(mArtikel));
    zeile.IntegerColumn(QStringLiteral("stgID"), qint64(mStatistikgruppe));
    zeile.IntegerColumn(QStringLiteral("PosRedTax"), mSteuerklasse);
    zeile.DoubleColumn(QStringLiteral("PosRabatt"), mRabatt);
    zeile.BooleanColumn(QStringLiteral("PosAnzeige"), mZeigen);
    zeile.BooleanColumn(QStringLiteral("PosBerechnung"), mBerechnen);
    zeile.DoubleColumn(QStringLiteral("PosEinkaufspreis"), mEinkaufspreis);
    zeile.Column(QStringLiteral("PosLieferant"), mLieferant);
    zeile.BooleanColumn(QStringLiteral("PosArtikelrechner"), mPreisrechner);
    // The result of the insert goes straight to the caller, whose unit of work has to be abandoned
    // on false; nothing in the line changes either way.
    return datenbank.InsertRecord(QStringLiteral("Positionen"), zeile);
}

XmlDocument PositionsKlasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(Merixmodul::ZeichensatzUTF8);
    XMLement(dokument.DocumentNode());
    return dokument;
}

XmlElement PositionsKlasse::XMLement(XmlNode eltern) const {
    XmlElement element = eltern.AppendElement(kElementname);
    // Names written here must match those looked up in ReadXML; a name changed on one side alone
    // would silently fall back to the default or the present value.
    element.SetAttribute(QStringLiteral("Einzelpreis"), Str(mEinzelpreis));
    element.SetAttribute(QStringLiteral("Menge"), Str(mMenge));
    element.SetAttribute(QStringLiteral("Artikel"), QString::number(mArtikel));
    element.SetAttribute(QStringLiteral("Zeigen"), Merixmodul::BoolText(mZeigen));
    element.SetAttribute(QStringLiteral("Berechnen"), Merixmodul::BoolText(mBerechnen));
    element.SetAttribute(QStringLiteral("Einheit"), QString::number(mEinheit));
    element.SetAttribute(QStringLiteral("Statistikgruppe"), QString::number(mStatistikgruppe));
    element.SetAttribute(QStringLiteral("Steuerklasse"), QString::number(mSteuerklasse));
    element.SetAttribute(QStringLiteral("Rabatt"), Str(mRabatt));
    element.SetAttribute(QStringLiteral("Einkaufspreis"), Str(mEinkaufspreis));
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Bezeichnung"), mBezeichnung, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Beschreibung"), mBeschreibung, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Anmerkung"), mAnmerkung, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("DruckHist"), mDruckHist, true);
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Lieferant"), mLieferant, true);
    // Stored files carry this flag capitalised, unlike the other two.
    element.SetAttribute(QStringLiteral("Preisrechner"),
                         mPreisrechner ? QStringLiteral("True") : QStringLiteral("False"));
    return element;
}

void PositionsKlasse::ReadXML(const XmlElement& element) {
    // Another element leaves the line exactly as it is, defaults included.
    if (!Merixmodul::XMLNameIst(element, kElementname)) return;
    const Dictionary<QString> attribute = Merixmodul::XMLKnotenLesen(element);
    // The lookup gives a pointer into `attribute`, null for an attribute that is absent, so
    // `attribute` has to outlive every use of it below.
    const auto wert = [&attribute](const char* name) {
        return attribute.Find(QLatin1String(name));
    };
    const auto ganzzahl = [](const QString& text) { return Merixmodul::GanzzahlAusText(text); };
    if (const QString* text = wert("Einzelpreis")) SetEinzelpreis(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("Einkaufspreis"))
        SetEinkaufspreis(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("Menge")) SetMenge(Merixmodul::ZahlAusText(*text));
    if (const QString* text = wert("Artikel")) SetArtikel(quint64(ganzzahl(*text)));
    const QString* zeigen = wert("Zeigen");
    // A missing flag means true here and for Berechnen, so that an element without them still
    // gives a shown and priced line. A flag that is present must read "true": Zeigen="1" gives
    // false.
    SetZeigen(!zeigen || Wahrheitswert(*zeigen));
    const QString* berechnen = wert("Berechnen");
    SetBerechnen(!berechnen || Wahrheitswert(*berechnen));
    if (const QString* text = wert("Einheit")) SetEinheit(ganzzahl(*text));
    if (const QString* text = wert("Statistikgruppe")) SetStatistikgruppe(quint64(ganzzahl(*text)));
    const QString* klasse = wert("Steuerklasse");
    // Tax class and discount fall back to 0 when absent, whereas prices, quantity, article, unit
    // and statistics group keep the value the line already has.
    SetSteuerklasse(klasse ? quint8(ganzzahl(*klasse)) : quint8(0));
    const QString* rabatt = wert("Rabatt");
    SetRabatt(rabatt ? Merixmodul::ZahlAusText(*rabatt) : 0);
    const QString* preisrechner = wert("Preisrechner");
    // Read after all price inputs, so that a line whose Preisrechner was off keeps the unit price
    // of the element. Without the attribute the flag is switched off.
    SetPreisrechner(preisrechner && Wahrheitswert(*preisrechner));

    using Setter = void (PositionsKlasse::*)(const QString&);
    // Each text is paired with its setter instead of its field, so reading it compares and marks
    // like any other edit. The table is built once and shared by all lines, as it holds member
    // pointers and no object.
    static const std::pair<QString, Setter> kTexte[] = {
        {QStringLiteral("Bezeichnung"), &PositionsKlasse::SetBezeichnung},
        {QStringLiteral("Beschreibung"), &PositionsKlasse::SetBeschreibung},
        {QStringLiteral("Anmerkung"), &PositionsKlasse::SetAnmerkung},
        {QStringLiteral("DruckHist"), &PositionsKlasse::SetDruckHist},
        {QStringLiteral("Lieferant"), &PositionsKlasse::SetLieferant},
    };
    Merixmodul::XMLTextwerteLesen(element, *this, kTexte);
}

void PositionsKlasse::SetDictionaryValues(Dictionary<QVariant>& werte, qint64 nummer) const {
    using Merixmodul::FormatierteDruckvariable;
    using Merixmodul::Stueckpreisvariable;
    std::vector<Druckvariable> variablen;
    // A quantity of 0 makes the line a text line; a negative one is still printed with prices.
    // Both branches must fill the same nine codes, since the dictionary may still hold the values
    // of the line printed before: a code added to one belongs in the other too.
    if (mMenge != 0) {
        const auto einheiten = Merixmodul::Einheitenliste();
        variablen = {
            Stueckpreisvariable(QStringLiteral("pep"), EinzelpreisNettoRabattiert, mMenge,
                                GesamtpreisNettoRabattiert),
            FormatierteDruckvariable(QStringLiteral("pgp"), GesamtpreisNettoRabattiert),
            // The quantity takes the decimals of its unit, not the catalogue's format.
            {QStringLiteral("pmg"),
             einheiten ? einheiten->Formatted(mMenge, mEinheit) : Str(mMenge)},
            {QStringLiteral("peh"),
             einheiten ? einheiten->SelectedUnit(mMenge, mEinheit) : QString()},
            FormatierteDruckvariable(QStringLiteral("pup"), Steuersatz),
            Stueckpreisvariable(QStringLiteral("peu"), EinzelsteuerRabattiert, mMenge,
                                GesamtsteuerRabattiert),
            Stueckpreisvariable(QStringLiteral("pes"), EinzelBruttoRabattiert, mMenge,
                                GesamtpreisBruttoRabattiert),
            FormatierteDruckvariable(QStringLiteral("pgu"), GesamtsteuerRabattiert),
            FormatierteDruckvariable(QStringLiteral("pgs"), GesamtpreisBruttoRabattiert),
        };
    } else {
        // A text line: none of the line before may show through.
        for (const char* code : {"peh", "pep", "pgp", "pmg", "pup", "pes", "peu", "pgu", "pgs"})
            variablen.push_back({QLatin1String(code), QString()});
    }
    // Number, texts, machine and sheet format are set for text lines as well.
    variablen.push_back(FormatierteDruckvariable(QStringLiteral("pnr"), nummer));
    variablen.push_back({QStringLiteral("pbz"), mBezeichnung});
    variablen.push_back({QStringLiteral("pbs"), mBeschreibung});
    variablen.push_back({QStringLiteral("prm"), mAnmerkung});
    variablen.push_back({QStringLiteral("pms"), Maschinenbezeichnung()});
    variablen.push_back({QStringLiteral("ppf"), Bogenformat()});
    Merixmodul::DruckvariablenSetzen(variablen, werte);
}

void PositionsKlasse::Preisberechnung() {
    // The article is read afresh each time, so that a changed price table
    // reaches the next change of the line. Its price goes straight into the
    // field: it is no edit of the user's and starts no second pricing.
    if (mPreisrechner && qint64(mArtikel) > 0)
        mEinzelpreis = Artikelklasse(mArtikel, nullptr).Stueckpreis(Stueckzahl(mMenge));
    // The assignment replaces the inherited amounts in one go and leaves the entered values alone.
    // BetraegeBei has finished before it, so the calculation still sees the old tax rate.
    static_cast<Positionsbetraege&>(*this) = BetraegeBei(Steuersaetze::Aktuell());
    // The group adds up the amounts as they stand, so it must be called after they are replaced. A
    // group that is loading ignores the call.
    if (Parent) Parent->Summieren();
}

Positionsbetraege PositionsKlasse::BetraegeBei(const Steuersaetze& saetze) const {
    // The calculation works on a copy of the inputs and stores nothing, so a line can be priced at
    // other rates without losing its own amounts. The article price is not fetched here; the unit
    // price is taken as it was last set.
    Preiseingaben eingaben;
    eingaben.Menge = mMenge;
    eingaben.Einzelpreis = mEinzelpreis;
    eingaben.Rabatt = mRabatt;
    eingaben.Einkaufspreis = mEinkaufspreis;
    eingaben.Steuerklasse = mSteuerklasse;
    eingaben.Berechnen = mBerechnen;
    // The rate of the last pricing is handed in beside the new rates, which makes it the one input
    // here that is itself a result.
    eingaben.BisherigerSteuersatz = Steuersatz;
    return Merixmodul::PositionsbetraegeBerechnen(eingaben, saetze);
}

QString PositionsKlasse::Maschinenbezeichnung() const {
    if (mDruckHist.isEmpty()) return QString();
    QString name;
    try {
        if (const auto modell = Kalkulation(mDruckHist)) name = modell->Maschinenname();
    } catch (const XmlException&) {
        // A damaged stored costing prints without its machine.
    }
    // The text brings its own separator for printing behind another text: a machine "M1" gives " -
    // (M1)", while no machine gives nothing instead of empty brackets.
    return name.isEmpty() ? QString() : QStringLiteral(" - (") + name + QStringLiteral(")");
}

QString PositionsKlasse::Bogenformat() const {
    Rechteck format;
    if (!mDruckHist.isEmpty()) {
        const auto modell = Kalkulation(mDruckHist);
        // A costing may lack the paper, and the paper its format, so each is tested before use. If
        // any is missing, the result is the text of a default Rechteck.
        if (modell && modell->Papier && modell->Papier->Format) format = *modell->Papier->Format;
    }
    return format.Bezeichnung();
}

QString PositionsKlasse::Einheitsstring() const {
    const auto einheiten = Merixmodul::Einheitenliste();
    if (!einheiten) return QString();
    return einheiten->SelectedUnit(mMenge, mEinheit);
}

void PositionsKlasse::SetGeaendert(bool value) {
    // The mark is passed on only when it turns true, so a line that is already marked stays
    // silent. Line and group therefore have to be cleared together after a save.
    if (mGeaendert == value) return;
    mGeaendert = value;
    if (value && Parent) Parent->SetGeaendert(true);
}

void PositionsKlasse::Setzen(QString& feld, const QString& value) {
    // A text that differs only in upper and lower case counts as the same and is not stored:
    // "papier" over "Papier" leaves "Papier" and sets no mark.
    if (feld.compare(value, Qt::CaseInsensitive) == 0) return;
    feld = value;
    SetGeaendert(true);
}

// For texts the overload above is chosen, because a plain function wins over an equally good
// template. Numbers and flags come here and are compared exactly.
template <typename T>
void PositionsKlasse::Setzen(T& feld, T value) {
    if (feld == value) return;
    feld = value;
    SetGeaendert(true);
}

template <typename T>
void PositionsKlasse::PreisSetzen(T& feld, T value) {
    if (feld == value) return;
    feld = value;
    // Pricing comes before marking, so whoever is told of the change already finds the new amounts
    // and sums. An equal value returns before this step and fetches no new article price either.
    Preisberechnung();
    SetGeaendert(true);
}

void PositionsKlasse::SetAnmerkung(const QString& value) {
    Setzen(mAnmerkung, value);
}
void PositionsKlasse::SetArtikel(quint64 value) {
    // A new article does not reprice the line by itself; its price arrives with the next price
    // input that changes while Preisrechner is on.
    Setzen(mArtikel, value);
}
void PositionsKlasse::SetBerechnen(bool value) {
    // Berechnen is an input of the calculation and not just a display flag, so switching it
    // reprices the line and sums the group.
    PreisSetzen(mBerechnen, value);
}
void PositionsKlasse::SetBeschreibung(const QString& value) {
    Setzen(mBeschreibung, value);
}
void PositionsKlasse::SetBezeichnung(const QString& value) {
    Setzen(mBezeichnung, value);
}
void PositionsKlasse::SetDruckHist(const QString& value) {
    Setzen(mDruckHist, value);
}
void PositionsKlasse::SetEinheit(qint64 value) {
    Setzen(mEinheit, value);
}
void PositionsKlasse::SetEinkaufspreis(double value) {
    PreisSetzen(mEinkaufspreis, value);
}
void PositionsKlasse::SetEinzelpreis(double value) {
    // With Preisrechner on and an article set, the price given here is replaced by the article's
    // within the same call. A price of one's own needs Preisrechner off first.
    PreisSetzen(mEinzelpreis, value);
}
void PositionsKlasse::SetLieferant(const QString& value) {
    Setzen(mLieferant, value);
}
void PositionsKlasse::SetMenge(double value) {
    PreisSetzen(mMenge, value);
}
void PositionsKlasse::SetPreisrechner(bool value) {
    // Switching this on leaves the present price as it is until the next price input changes,
    // which is what lets the constructors set it last.
    Setzen(mPreisrechner, value);
}
void PositionsKlasse::SetRabatt(double value) {
    PreisSetzen(mRabatt, value);
}
void PositionsKlasse::SetStatistikgruppe(quint64 value) {
    Setzen(mStatistikgruppe, value);
}
void PositionsKlasse::SetSteuerklasse(quint8 value) {
    PreisSetzen(mSteuerklasse, value);
}
void PositionsKlasse::SetZeigen(bool value) {
    // Zeigen does not enter BetraegeBei, so hiding a line leaves its amounts unchanged.
    Setzen(mZeigen, value);
}

}  // namespace merix
