/*
 * Prices a toner job from its sheets, colours, paper and machine. Inputs come from the stored XML
 * or the setters; Berechnungsaenderung turns them into four click counters, and the click cost
 * methods multiply those counters, so their results are only as fresh as its last run. Time cost
 * is instead worked out at each call from prints and speed. Gesamtpreis adds clicks, time, paper
 * and set-up fee, and Preishindernis explains a total that has no number for want of a speed.
 */
#include "costing/Kalkulationsklasse.h"

#include <algorithm>
#include <cmath>

#include "costing/Kalkulationsfenster.h"
#include "costing/Kalkulationshilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {

const QString kWurzel = QStringLiteral("DigitaldruckKalkulation");
const QString kAeltereWurzel = QStringLiteral("DruckElement");

// The colour words of the older form: the front is never unprinted.
qint64 Schoenfarben(const QString& wort) {
    // Any word other than "Farbe", an empty one included, counts as one colour.
    return wort.compare(QLatin1String("Farbe"), Qt::CaseInsensitive) == 0 ? 4 : 1;
}

// A missing word falls through to one colour; only "Keine" leaves the back unprinted.
qint64 Widerfarben(const QString& wort) {
    if (wort.compare(QLatin1String("Keine"), Qt::CaseInsensitive) == 0) return 0;
    return Schoenfarben(wort);
}

}  // namespace

Kalkulationsklasse::Kalkulationsklasse(const QString& xml, Kalkulationsfenster* fenster,
                                       std::shared_ptr<Maschinenklasse> fenstermaschine) {
    SetEPverwenden(true);
    Bezeichnung = QStringLiteral("Digitaldruck");
    Autonutzenverwenden = true;
    SetAuflage(1);
    SetUmfang(1);
    const bool gelesen = !xml.isEmpty();
    // The defaults above stay in force when the text is of another kind, since SetXML then changes
    // nothing.
    if (gelesen) SetXML(XmlDocument(xml));
    if (fenster) {
        // Attached after reading, so that the window's machine replaces any that was loaded by the
        // stored ID. From here on the recalculation below also redraws the window.
        MeinEditor = fenster;
        mMaschine = std::move(fenstermaschine);
    }
    // A black-and-white machine prints four colours as black.
    if (mMaschine && gelesen && !mMaschine->Farbe) {
        // Four colours become 1, while 0 stays 0, so an unprinted side gains no clicks.
        SetSchoendruck(std::min<qint64>(Schoendruck(), 1));
        SetWiderdruck(std::min<qint64>(Widerdruck(), 1));
    }
    Berechnungsaenderung();
}

quint32 Kalkulationsklasse::MaschinenID() const {
    return mMaschine ? quint32(mMaschine->ID) : 0;
}

void Kalkulationsklasse::SetMaschinenID(quint32 id) {
    // The same ID keeps the object, which may be the one shared with the window; a new ID gives
    // the model a record of its own.
    if (mMaschine && mMaschine->ID == id) return;
    mMaschine = std::make_shared<Maschinenklasse>(quint64(id));
}

QString Kalkulationsklasse::Maschinenname() const {
    return mMaschine ? mMaschine->Name : QString();
}

void Kalkulationsklasse::Berechnungsaenderung() {
    const qint64 blaetter = Blattzahl();
    // Counting starts from zero, or repeated runs would add up.
    A3Farbe = A3SW = A4Farbe = A4SW = 0;
    const bool a4 = IstA4();
    // Only 4 and 1 colours are counted; another number, such as 0 for an unprinted side, adds no
    // click. 500 double-sided A4 sheets with 4 colours in front and 1 on the back give A4Farbe 500
    // and A4SW 500; with 4 on both sides, A4Farbe is 1000.
    const auto seite = [&](qint64 farben) {
        qint64* zaehler = farben == 4   ? (a4 ? &A4Farbe : &A3Farbe)
                          : farben == 1 ? (a4 ? &A4SW : &A3SW)
                                        : nullptr;
        if (zaehler) *zaehler = BegrenzteSumme(*zaehler, blaetter);
    };
    seite(Schoendruck());
    if (IstDoppelseitig()) seite(Widerdruck());
    if (MeinEditor) MeinEditor->Basisanzeige();
}

double Kalkulationsklasse::Einrichtungspauschale() const {
    return EPverwenden() && mMaschine ? mMaschine->Einrichtungspauschale : 0;
}

double Kalkulationsklasse::Gesamtklickkosten(bool ohneMarge) const {
    return KostenA3Farbe(ohneMarge) + KostenA4Farbe(ohneMarge) + KostenA3SW(ohneMarge) +
           KostenA4SW(ohneMarge);
}

double Kalkulationsklasse::Gesamtpreis(bool ohneMarge) {
    // Zeitkosten is NaN when the needed speed is missing, and then the whole sum is NaN rather
    // than a price that is too low.
    double preis = Gesamtklickkosten(ohneMarge) + Zeitkosten(ohneMarge) + Papierkosten(ohneMarge);
    // The set-up fee carries no margin, and the cost price leaves it out.
    if (!ohneMarge) preis += Einrichtungspauschale();
    return preis;
}

bool Kalkulationsklasse::IstA4() const {
    if (!Papier) return true;
    const Rechteck& format = *Papier->Format;
    // Sorting the sides makes 297 × 210 count like 210 × 297. Both limits are exclusive, so a
    // short side of exactly 215 is already billed as A3.
    const double kurz = std::min(format.Breite, format.Hoehe);
    const double lang = std::max(format.Breite, format.Hoehe);
    return kurz < 215 && lang < 305;
}

double Kalkulationsklasse::KostenA3Farbe(bool ohneMarge) const {
    return mMaschine ? mMaschine->FarbklickA3 * double(A3Farbe) * Aufschlag(ohneMarge) : 0;
}

double Kalkulationsklasse::KostenA3SW(bool ohneMarge) const {
    return mMaschine ? mMaschine->SWklickA3 * double(A3SW) * Aufschlag(ohneMarge) : 0;
}

double Kalkulationsklasse::KostenA4Farbe(bool ohneMarge) const {
    return mMaschine ? mMaschine->FarbklickA4 * double(A4Farbe) * Aufschlag(ohneMarge) : 0;
}

double Kalkulationsklasse::KostenA4SW(bool ohneMarge) const {
    return mMaschine ? mMaschine->SWklickA4 * double(A4SW) * Aufschlag(ohneMarge) : 0;
}

QString Kalkulationsklasse::Preishindernis() const {
    // These conditions have to match those in Zeitkosten, so that the text appears when a missing
    // speed leaves the time cost without a number.
    if (!mMaschine || mMaschine->Stundenpreis == 0 || !std::isnan(Stunden())) return {};
    const QString gewicht = Str(Grammatur()) + QStringLiteral(" g/m²");
    return Leistungshindernis(
        mMaschine->Name, QStringLiteral("für Papier von ") + gewicht,
        QStringLiteral("Tragen Sie unter Einstellungen › Maschinen auf der Seite „Geschwindigkeit“ "
                       "die Seiten pro Stunde ab einer Grammatur von höchstens ") +
            gewicht + QStringLiteral(" ein."));
}

qint64 Kalkulationsklasse::Grammatur() const {
    return Papier ? Papier->Grammatur : 100;
}

double Kalkulationsklasse::Stunden() const {
    if (!mMaschine) return 0;
    return Laufzeit(double(Druckzahl()), Stundenleistung());
}

qint64 Kalkulationsklasse::Stundenleistung() const {
    if (!mMaschine) return 0;
    qint64 leistung = mMaschine->DruckProStunde(Grammatur());
    // Halving a speed of one print an hour would leave the machine none.
    if (!IstA4() && leistung > 1) leistung /= 2;
    return std::max<qint64>(leistung, 0);
}

// The early return is needed because 0 times NaN would still be NaN.
double Kalkulationsklasse::Zeitkosten(bool ohneMarge) const {
    // Time that costs nothing needs no speed to be priced.
    if (!mMaschine || mMaschine->Stundenpreis == 0) return 0;
    return mMaschine->Stundenpreis * Stunden() * Aufschlag(ohneMarge);
}

XmlDocument Kalkulationsklasse::XML() const {
    return DokumentSchreiben(kWurzel);
}

void Kalkulationsklasse::SetXML(const XmlDocument& dokument) {
    if (dokument.IsNull()) return;
    const XmlNode wurzel = dokument.DocumentElement();
    if (Merixmodul::XMLNameIst(wurzel, kAeltereWurzel)) {
        AeltereFormLesen(wurzel);
        return;
    }
    if (!Merixmodul::XMLNameIst(wurzel, kWurzel)) return;
    AttributeLesen(Merixmodul::XMLKnotenLesen(wurzel));
    for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        TextLesen(kind);
}

void Kalkulationsklasse::AeltereFormLesen(const XmlNode& wurzel) {
    const Dictionary<QString> werte = Merixmodul::XMLKnotenLesen(wurzel);
    // A missing attribute reads as the empty text.
    const auto text = [&werte](const char* name) { return werte.Lookup(QLatin1String(name)); };
    const auto ganzzahl = [&werte](const char* name) {
        return Ganzzahl(werte, QLatin1String(name));
    };
    SetAuflage(ganzzahl("Auflage"));
    // Trim, marks and the layout text are not taken from the older form; they are reset so that
    // nothing stays from earlier inputs.
    SetBeschnittzugabe(0);
    Bezeichnung = text("Bezeichnung");
    SetEndbreite(Zahlwert(werte, QStringLiteral("Endbreite"), 0));
    SetEndhoehe(Zahlwert(werte, QStringLiteral("Endhoehe"), 0));
    SetMarge(Zahlwert(werte, QStringLiteral("Marge"), 0));
    SetMarkenzugabe(0);
    SetMaschinenID(quint32(ganzzahl("MaschinenID")));
    Nutzenberechnung.clear();
    SetPapierID(quint32(ganzzahl("MaterialID")));
    SetSchoendruck(Schoenfarben(text("Schoendruck")));
    SetWiderdruck(Widerfarben(text("Widerdruck")));
    SetUmfang(ganzzahl("Umfang"));
    // Set last, so that nothing later in this method can replace the stored pages per sheet.
    SetSeitenProBlatt(ganzzahl("Nutzen"));
}

}  // namespace merix
