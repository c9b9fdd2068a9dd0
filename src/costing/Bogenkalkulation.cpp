/*
 * Holds the inputs common to sheet-based costings and derives sheets, prints and paper costs from
 * them on each call. A setter stores its value and then calls Berechnungsaenderung of the concrete
 * costing, the window's geometry, or both. The sheet count is the base for prints and paper costs
 * alike. The XML form is written from the fields but read back through the setters, so reading a
 * document recalculates and redraws along the way.
 */
#include "costing/Bogenkalkulation.h"

#include <algorithm>

#include "costing/Kalkulationsfenster.h"
#include "costing/Kalkulationshilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"
#include "records/Formatverzeichnis.h"

namespace merix {

void Bogenkalkulation::SetAuflage(qint64 wert) {
    // Limited before the comparison, so repeating an entry beyond the limit counts as unchanged.
    wert = Stueckzahlbegrenzt(wert);
    if (wert == AltAuflage) return;
    // Both values are stored before the recalculation, so a nested call with the same number
    // returns at once.
    mAuflage = AltAuflage = wert;
    Berechnungsaenderung();
}

// Starts no recalculation of its own; Autonutzen reads the bleed when it is next called.
void Bogenkalkulation::SetBeschnittzugabe(double wert) {
    mBeschnittzugabe = wert;
    FensterGeometrie();
}

void Bogenkalkulation::SetEndbreite(double wert) {
    mEndbreite = wert;
    FensterGeometrie();
    EndformatGeaendert();
}

void Bogenkalkulation::SetEndhoehe(double wert) {
    mEndhoehe = wert;
    FensterGeometrie();
    EndformatGeaendert();
}

void Bogenkalkulation::SetEPverwenden(bool wert) {
    if (wert == AltEPVerwenden) return;
    mEpverwenden = AltEPVerwenden = wert;
    Berechnungsaenderung();
}

void Bogenkalkulation::SetMarge(double wert) {
    // Compared with the field itself, so setting the initial 35 on a new object recalculates
    // nothing, whereas SetAuflage(1) does because AltAuflage starts at 0.
    if (wert == mMarge) return;
    mMarge = wert;
    Berechnungsaenderung();
}

void Bogenkalkulation::SetMarkenzugabe(double wert) {
    mMarkenzugabe = wert;
    FensterGeometrie();
}

quint32 Bogenkalkulation::PapierID() const {
    return Papier ? Papier->ID : 0;
}

void Bogenkalkulation::SetPapierID(quint32 id) {
    if (id == 0) {
        Papier.reset();
        return;
    }
    if (Papier && Papier->ID == id) return;
    Papier = std::make_shared<Papierklasse>(qint64(id));
}

void Bogenkalkulation::SetSchoendruck(qint64 wert) {
    if (wert == AltSchoendruck) return;
    mSchoendruck = AltSchoendruck = wert;
    Berechnungsaenderung();
}

void Bogenkalkulation::SetSeitenProBlatt(qint64 wert) {
    if (wert == AltSeitenProBlatt) return;
    mSeitenproblatt = AltSeitenProBlatt = std::max<qint64>(wert, 1);
    Berechnungsaenderung();
}

void Bogenkalkulation::SetUmfang(qint64 wert) {
    wert = Stueckzahlbegrenzt(wert);
    if (wert == AltUmfang) return;
    mUmfang = AltUmfang = wert;
    Berechnungsaenderung();
}

void Bogenkalkulation::SetWiderdruck(qint64 wert) {
    if (wert == AltWiderdruck) return;
    mWiderdruck = AltWiderdruck = wert;
    // The back colours decide IstDoppelseitig, so the window redoes its geometry here, which a
    // change of the front colours does not ask for.
    FensterGeometrie();
    Berechnungsaenderung();
}

void Bogenkalkulation::FensterGeometrie() {
    if (MeinEditor) MeinEditor->Geometrieberechnung();
}

qint64 Bogenkalkulation::Autonutzen() const {
    if (!Papier) return 1;
    const Rechteck& bogen = *Papier->Format;
    // Marks come off and bleed goes on at both edges, hence the factor 2. A 450 x 320 sheet with
    // marks of 5 leaves 440 x 310; an end size of 210 x 297 with bleed 3 takes 216 x 303, so 2 fit
    // side by side (432 wide).
    const qint64 nutzen = std::max<qint64>(
        Stueckzahl(bogen.Breite - 2 * mMarkenzugabe, bogen.Hoehe - 2 * mMarkenzugabe,
                   mEndbreite + 2 * mBeschnittzugabe, mEndhoehe + 2 * mBeschnittzugabe),
        1);
    // Doubled after the lower limit, so the 2 of one side become 4, and a size that does not fit
    // at all still gives 2 when both sides count.
    return NutzenBeidseitig() ? BegrenztesProdukt(2, nutzen) : nutzen;
}

qint64 Bogenkalkulation::Blattzahl() const {
    return Blattbedarf(mUmfang, mSeitenproblatt, mAuflage);
}

qint64 Bogenkalkulation::Druckzahl() const {
    const qint64 blaetter = Blattzahl();
    // 500 sheets printed 4/0 make 500 prints, printed 4/4 they make 1000; the number of colours
    // plays no part.
    return IstDoppelseitig() ? BegrenztesProdukt(2, blaetter) : blaetter;
}

double Bogenkalkulation::PapierpreisProBlatt(bool ohneMarge) const {
    return Papier ? Blattpreis(*Papier, Aufschlag(ohneMarge)) : 0;
}

// The margin enters as a factor, 1.35 for a margin of 35, and as 1 when ohneMarge is set.
double Bogenkalkulation::Papierkosten(bool ohneMarge) const {
    return Papier ? Bogenpapierkosten(*Papier, Blattzahl(), Aufschlag(ohneMarge)) : 0;
}

QString Bogenkalkulation::Beschreibung() const {
    // Grammage and name come from the paper, so without one there is no description at all, not a
    // partial one. The colours appear as front/back, such as "4/0-farbig".
    if (!Papier) return QString();
    return Str(mUmfang) + QStringLiteral(" Seiten ") +
           Merixmodul::Formatbeschreibung(mEndbreite, mEndhoehe) + QLatin1Char(' ') +
           Str(mSchoendruck) + QLatin1Char('/') + Str(mWiderdruck) +
           QStringLiteral("-farbig gedruckt auf ") + Str(Papier->Grammatur) +
           QStringLiteral(" g/m² ") + Papier->Name;
}

double Bogenkalkulation::Einzelpreis(bool ohneMarge) {
    // A run length of 0 would divide by zero. Otherwise a total of 250 for 1000 copies gives 0.25.
    if (mAuflage == 0) return 0;
    return Gesamtpreis(ohneMarge) / double(mAuflage);
}

// The attribute names must stay the same as in DruckfarbeLesen, which finds the values by name.
void Bogenkalkulation::DruckfarbeSchreiben(XmlNode& wurzel, const Druckfarbe& farbe) {
    XmlNode element = wurzel.AppendElement(QStringLiteral("Druckfarbe"));
    element.SetAttribute(QStringLiteral("SchoenID"), Str(farbe.SchoenID));
    element.SetAttribute(QStringLiteral("Schoendeckung"), Str(farbe.Schoendeckung));
    element.SetAttribute(QStringLiteral("Nummer"), Str(farbe.Nummer));
    element.SetAttribute(QStringLiteral("WiderID"), Str(farbe.WiderID));
    element.SetAttribute(QStringLiteral("Widerdeckung"), Str(farbe.Widerdeckung));
}

std::optional<Bogenkalkulation::Druckfarbe> Bogenkalkulation::DruckfarbeLesen(const XmlNode& kind) {
    if (!Merixmodul::XMLNameIst(kind, QStringLiteral("Druckfarbe"))) return std::nullopt;
    const Dictionary<QString> werte = Merixmodul::XMLKnotenLesen(kind);
    // Filled by position, so the order here follows the struct's members and not the order in
    // which the attributes are written.
    return Druckfarbe{Ganzzahl(werte, QStringLiteral("Nummer")),
                      Ganzzahl(werte, QStringLiteral("SchoenID")),
                      Ganzzahl(werte, QStringLiteral("Schoendeckung")),
                      Ganzzahl(werte, QStringLiteral("WiderID")),
                      Ganzzahl(werte, QStringLiteral("Widerdeckung"))};
}

XmlDocument Bogenkalkulation::DokumentSchreiben(const QString& wurzelname, bool farbzahlen) const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlNode wurzel = dokument.AppendElement(wurzelname);
    wurzel.SetAttribute(QStringLiteral("Auflage"), Str(mAuflage));
    wurzel.SetAttribute(QStringLiteral("Beschnittzugabe"), Str(mBeschnittzugabe));
    wurzel.SetAttribute(QStringLiteral("Endbreite"), Str(mEndbreite));
    wurzel.SetAttribute(QStringLiteral("Endhoehe"), Str(mEndhoehe));
    wurzel.SetAttribute(QStringLiteral("Marge"), Str(mMarge));
    wurzel.SetAttribute(QStringLiteral("Markenzugabe"), Str(mMarkenzugabe));
    // Machine and paper are written as keys only, 0 for none; reading loads the objects again
    // unless they are already held.
    wurzel.SetAttribute(QStringLiteral("Maschine"), Str(qint64(MaschinenID())));
    wurzel.SetAttribute(QStringLiteral("Papier"), Str(qint64(PapierID())));
    // When the counts are left out, AttributeLesen takes its defaults and reads 1/0, so such a
    // model has to set its counts after reading.
    if (farbzahlen) {
        wurzel.SetAttribute(QStringLiteral("Schoendruck"), Str(mSchoendruck));
        wurzel.SetAttribute(QStringLiteral("Widerdruck"), Str(mWiderdruck));
    }
    wurzel.SetAttribute(QStringLiteral("SeitenProBlatt"), Str(mSeitenproblatt));
    ZusatzattributeSchreiben(wurzel);
    wurzel.SetAttribute(QStringLiteral("Umfang"), Str(mUmfang));
    wurzel.SetAttribute(QStringLiteral("EPverwenden"), Merixmodul::JaNein(mEpverwenden));
    wurzel.SetAttribute(QStringLiteral("Autonutzen"), Merixmodul::JaNein(Autonutzenverwenden));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Bezeichnung"), Bezeichnung, true);
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Nutzenberechnung"), Nutzenberechnung, true);
    return dokument;
}

void Bogenkalkulation::AttributeLesen(const Dictionary<QString>& werte) {
    // The flag first: the setters below have a window show the costing, and a
    // window that still computed the pages per sheet would overwrite the
    // typed count read here.
    Autonutzenverwenden = Jawert(werte, QStringLiteral("Autonutzen"), true);
    // The keys keep the low 32 bits of their whole part, as they always did.
    SetMaschinenID(quint32(Ganzzahl(werte, QStringLiteral("Maschine"), 0)));
    SetPapierID(quint32(Ganzzahl(werte, QStringLiteral("Papier"), 0)));
    // Setters that recalculate do so with the inputs read so far and the old ones for the rest, so
    // results are settled only after the last one. The defaults describe a 210 x 297 job with a
    // run of 1, one page, margin 35 and printing 1/0.
    SetAuflage(Ganzzahl(werte, QStringLiteral("Auflage"), 1));
    SetBeschnittzugabe(Zahlwert(werte, QStringLiteral("Beschnittzugabe"), 0));
    SetEndbreite(Zahlwert(werte, QStringLiteral("Endbreite"), 210));
    SetEndhoehe(Zahlwert(werte, QStringLiteral("Endhoehe"), 297));
    SetMarge(Zahlwert(werte, QStringLiteral("Marge"), 35));
    SetMarkenzugabe(Zahlwert(werte, QStringLiteral("Markenzugabe"), 0));
    SetSchoendruck(Ganzzahl(werte, QStringLiteral("Schoendruck"), 1));
    SetWiderdruck(Ganzzahl(werte, QStringLiteral("Widerdruck"), 0));
    SetSeitenProBlatt(Ganzzahl(werte, QStringLiteral("SeitenProBlatt"), 1));
    SetUmfang(Ganzzahl(werte, QStringLiteral("Umfang"), 1));
    SetEPverwenden(Jawert(werte, QStringLiteral("EPverwenden"), true));
}

// Since empty texts are not written, a missing child leaves the field with what it held before.
bool Bogenkalkulation::TextLesen(const XmlNode& kind) {
    if (Merixmodul::XMLNameIst(kind, QStringLiteral("Bezeichnung")))
        Bezeichnung = Merixmodul::XMLTextwert(kind);
    else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Nutzenberechnung")))
        Nutzenberechnung = Merixmodul::XMLTextwert(kind);
    else
        return false;
    return true;
}

}  // namespace merix
