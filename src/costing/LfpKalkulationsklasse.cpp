/*
 * Turns the inputs of a large-format print job into quantities (rows or sheets, running metres,
 * square metres, hours) and these into time, paper, ink and click costs, which Gesamtpreis adds
 * up. Prices are not cached; a setter stores its input and then notifies the window, through
 * Geometrieberechnung when the page layout is affected and through Basisanzeige otherwise. The
 * coverage table links printer and ink cost by column position, so it has to follow the printer's
 * ink list, and loading therefore reads the printer before the coverages. Autonutzen also writes:
 * it stores the running length on which LaufendeMeter, and with it roll paper cost, is built.
 */
#include "costing/LfpKalkulationsklasse.h"

#include <algorithm>
#include <cmath>

#include "costing/Kalkulationsfenster.h"
#include "costing/Kalkulationshilfen.h"
#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"
#include "preferences/Prefs.h"
#include "records/Formatverzeichnis.h"

namespace merix {

namespace {

const QString kWurzel = QStringLiteral("LfpKalkulation");
const QString kEinzeldeckung = QStringLiteral("Einzeldeckung");
const QString kSchoen = QStringLiteral("Schoen");
const QString kWider = QStringLiteral("Wider");
const QString kGrossformat = QStringLiteral("Großformatdruck");

}  // namespace

LfpKalkulationsklasse::LfpKalkulationsklasse(const QString& xml, Kalkulationsfenster* fenster,
                                             std::shared_ptr<LFPklasse> fenstermaschine) {
    Bezeichnung = kGrossformat;
    // Read before the XML, because loading goes through SetMaschinenID and Voreinstellen, which
    // fill the coverage table with this value.
    Deckungsvoreinstellung =
        Prefs::PrefGetInteger(QStringLiteral("StandardFarbdeckungLfP"), 10, true, false);
    const bool neu = xml.isEmpty();
    if (!neu) {
        SetXML(XmlDocument(xml));
    } else {
        // No window is attached yet, so these setters only store. The page count starts at 0 as a
        // field, and SetUmfang(1) is what gives a new job its one page.
        SetEPverwenden(true);
        SetAutonutzenverwenden(true);
        SetAuflage(1);
        SetUmfang(1);
        SetEinzelfarbdeckungen(false);
    }
    // The window comes in only now, so that it hears nothing of the costing
    // while the costing is being set up.
    if (fenster) {
        // The window's printer takes the place of one loaded from the XML, so that window and
        // costing work on the same object. A printer passed without a window is not used.
        MeinEditor = fenster;
        mMaschine = std::move(fenstermaschine);
    }
    // A stored costing keeps the coverages that it carries.
    if (neu && mMaschine) Voreinstellen();
    // The first notice the window gets, sent once printer and coverages are in place. Without a
    // window it does nothing.
    Berechnungsaenderung();
}

// The value passes through Stueckzahlbegrenzt before the comparison, so an input that comes out as
// the run already held counts as no change.
void LfpKalkulationsklasse::SetAuflage(qint64 wert) {
    wert = Stueckzahlbegrenzt(wert);
    if (wert == mAuflage) return;
    mAuflage = wert;
    Berechnungsaenderung();
}

// Switching this concerns how pages are laid out on the paper, so the window is asked for its
// geometry calculation and not just for a new display.
void LfpKalkulationsklasse::SetAutonutzenverwenden(bool wert) {
    if (wert == mAutonutzenverwenden) return;
    mAutonutzenverwenden = wert;
    FensterGeometrie();
}

// The bleed in millimetres is added on both edges of a dimension: 3 makes a 210 wide page take
// 216.
void LfpKalkulationsklasse::SetBeschnittzugabe(double wert) {
    if (wert == mBeschnittzugabe) return;
    mBeschnittzugabe = wert;
    FensterGeometrie();
}

void LfpKalkulationsklasse::SetEinzelfarbdeckungen(bool wert) {
    if (wert != mEinzelfarbdeckungen) {
        mEinzelfarbdeckungen = wert;
        // The flag is set first because TabelleAnpassen reads it to choose the value for new
        // columns. Afterwards both rows have exactly as many cells as the returned ink count.
        const qint64 tinten = TabelleAnpassen();
        for (auto& zeile : Druckfarbdeckung) {
            // Without inks both rows are empty; front(), begin() + 1 and the division below need
            // at least one cell.
            if (tinten == 0) continue;
            if (wert) {
                std::fill(zeile.begin() + 1, zeile.end(), zeile.front());
            } else {
                // Summed in floating point, so that absurd stored values
                // cannot overflow; exact for every real coverage.
                double summe = 0;
                // Coverages of 10, 20, 30 and 45 add up to 105, the mean is 26.25 and all four
                // inks get 26.
                for (const qint64 deckung : zeile) summe += double(deckung);
                std::fill(zeile.begin(), zeile.end(),
                          Prefs::Abgeschnitten<qint64>(summe / double(tinten)));
            }
        }
    }
    Berechnungsaenderung();
}

void LfpKalkulationsklasse::SetEndbreite(double wert) {
    if (wert == mEndbreite) return;
    mEndbreite = wert;
    FensterGeometrie();
}

void LfpKalkulationsklasse::SetEndhoehe(double wert) {
    if (wert == mEndhoehe) return;
    mEndhoehe = wert;
    FensterGeometrie();
}

// A value other than 0 is stored as given, and so is 0 without a paper or on a roll. A 0 on sheet
// paper is resolved against the printer and paper held at this moment and is not redone when they
// change later. A sheet of 700 by 1000 gives 700 on a printer 1100 wide, but 1000 on one 900 wide.
void LfpKalkulationsklasse::SetEndloslaenge(double wert) {
    mEndloslaenge = wert;
    if (wert != 0 || !Papier || Papier->Rollenware) return;
    const double lang = std::max(Papier->Format->Breite, Papier->Format->Hoehe);
    const double kurz = std::min(Papier->Format->Breite, Papier->Format->Hoehe);
    // Without a printer nothing is known about its width, so the long side is taken as the feed
    // length.
    const bool quer = mMaschine && double(mMaschine->Maxbreite()) >= lang;
    mEndloslaenge = quer ? kurz : lang;
}

void LfpKalkulationsklasse::SetEPverwenden(bool wert) {
    if (wert == mEpverwenden) return;
    mEpverwenden = wert;
    Berechnungsaenderung();
}

// In percent: 35 becomes the factor 1.35 in Margenfaktor. Layout does not depend on it, so a new
// display is enough.
void LfpKalkulationsklasse::SetMarge(double wert) {
    if (wert == mMarge) return;
    mMarge = wert;
    Berechnungsaenderung();
}

void LfpKalkulationsklasse::SetMarkenzugabe(double wert) {
    if (wert == mMarkenzugabe) return;
    mMarkenzugabe = wert;
    FensterGeometrie();
}

quint32 LfpKalkulationsklasse::MaschinenID() const {
    return mMaschine ? quint32(mMaschine->ID) : 0;
}

// Unlike SetPapierID, this gives 0 no special meaning: a printer object is held afterwards in that
// case too.
void LfpKalkulationsklasse::SetMaschinenID(quint32 id) {
    if (!mMaschine || mMaschine->ID != quint64(id))
        mMaschine = std::make_shared<LFPklasse>(quint64(id), nullptr);
    // The switch goes off first, so that the table counts as holding one common coverage; the mean
    // this may compute is then overwritten by the preset.
    SetEinzelfarbdeckungen(false);
    Voreinstellen();
}

quint32 LfpKalkulationsklasse::PapierID() const {
    return Papier ? Papier->ID : 0;
}

void LfpKalkulationsklasse::SetPapierID(quint32 id) {
    if (id == 0)
        Papier.reset();
    else if (!Papier || Papier->ID != id)
        Papier = std::make_shared<Papierklasse>(qint64(id));
    Berechnungsaenderung();
}

// A change of letter case alone also leaves the old spelling stored.
void LfpKalkulationsklasse::SetQualitaet(const QString& wert) {
    if (wert.compare(mQualitaet, Qt::CaseInsensitive) == 0) return;
    mQualitaet = wert;
    Berechnungsaenderung();
}

// The comparison uses the raw input: passing 0 while 1 is held stores 1 again and still notifies.
// The lower limit matters because LaufendeMeter divides by this value.
void LfpKalkulationsklasse::SetSeitenProBlatt(qint64 wert) {
    if (wert == mSeitenproblatt) return;
    mSeitenproblatt = std::max<qint64>(wert, 1);
    Berechnungsaenderung();
}

void LfpKalkulationsklasse::SetUmfang(qint64 wert) {
    wert = Stueckzahlbegrenzt(wert);
    if (wert == mUmfang) return;
    mUmfang = wert;
    Berechnungsaenderung();
}

// Affects prints, hours, edge length and ink cost, but leaves the pages per sheet as they are;
// Autonutzen takes the second side into account only when it is called again.
void LfpKalkulationsklasse::SetWiderdruck(bool wert) {
    if (wert == mWiderdruck) return;
    mWiderdruck = wert;
    Berechnungsaenderung();
}

void LfpKalkulationsklasse::SetMaschine(std::shared_ptr<LFPklasse> maschine) {
    mMaschine = std::move(maschine);
    // A costing made for a printer of another number of inks (one dropped on
    // a window) would otherwise price the inks it has no column for at no
    // coverage, and show coverages for inks the printer lacks.
    TabelleAnpassen();
}

QString LfpKalkulationsklasse::Maschinenname() const {
    return mMaschine ? mMaschine->Name() : QString();
}

// Without a window this does nothing, so a costing can be loaded and priced on its own.
void LfpKalkulationsklasse::Berechnungsaenderung() {
    if (MeinEditor) MeinEditor->Basisanzeige();
}

void LfpKalkulationsklasse::FensterGeometrie() {
    if (MeinEditor) MeinEditor->Geometrieberechnung();
}

// Shrinking cuts cells off the end and growing appends, so the columns are matched by position and
// not by ink name. Returns the ink count, 0 without a printer.
qint64 LfpKalkulationsklasse::TabelleAnpassen() {
    const qint64 tinten = mMaschine ? qint64(mMaschine->Tinten.Count()) : 0;
    for (auto& zeile : Druckfarbdeckung) {
        // An empty row has no first cell to copy, hence the preset. With one common coverage of
        // 25, going from four to six inks gives the two new columns 25 as well.
        const qint64 neu =
            !mEinzelfarbdeckungen && !zeile.empty() ? zeile.front() : Deckungsvoreinstellung;
        zeile.resize(size_t(tinten), neu);
    }
    return tinten;
}

// Both sides are filled, even for a job printed on one side, so that the back has coverages ready
// when Widerdruck is switched on.
void LfpKalkulationsklasse::Voreinstellen() {
    TabelleAnpassen();
    for (auto& zeile : Druckfarbdeckung)
        std::fill(zeile.begin(), zeile.end(), Deckungsvoreinstellung);
}

// The side must be 0 or 1 and the ink index not negative; only an index past the end of the row is
// caught here.
qint64 LfpKalkulationsklasse::Deckung(int seite, qsizetype tinte) const {
    const auto& zeile = Druckfarbdeckung[size_t(seite)];
    return tinte < qsizetype(zeile.size()) ? zeile[size_t(tinte)] : 0;
}

// Not const because it stores the running length through SetEndloslaenge. The page count itself is
// only returned; SeitenProBlatt stays unchanged until somebody sets it.
qint64 LfpKalkulationsklasse::Autonutzen() {
    if (!Papier) return 1;
    const Rechteck& format = *Papier->Format;
    const double stueckbreite = mEndbreite + 2 * mBeschnittzugabe;
    const double stueckhoehe = mEndhoehe + 2 * mBeschnittzugabe;
    const double raender = mMaschine ? 2 * double(mMaschine->Druckraender()) : 0;
    // Register mark allowance and printer margin are both taken off twice, once per edge. On a
    // roll Breite is the width across and Hoehe the length of the roll.
    const double breite = format.Breite - 2 * mMarkenzugabe - raender;
    qint64 nutzen;
    if (Papier->Rollenware) {
        // A page of 210 by 297 with 3 bleed is 216 by 303. If a roll takes 4 upright but 3 turned,
        // upright wins and 303 runs along the roll.
        const qint64 aufrecht = Passend(breite, stueckbreite);
        const qint64 gedreht = Passend(breite, stueckhoehe);
        // The way that fits more pages across decides which side runs along
        // the roll; with a tie the longer side goes across.
        double laenge;
        if (gedreht == aufrecht)
            laenge = stueckhoehe > stueckbreite ? stueckbreite : stueckhoehe;
        else
            laenge = gedreht < aufrecht ? stueckhoehe : stueckbreite;
        const double vorlauf = mMaschine ? double(mMaschine->Vorlauf()) : 0;
        const double nachlauf = mMaschine ? double(mMaschine->Nachlauf()) : 0;
        // With a lead-in of 20, a page length of 303 and a lead-out of 30 this stores 353.
        // LaufendeMeter multiplies it by the number of rows, so lead-in and lead-out are counted
        // for each row.
        SetEndloslaenge((vorlauf + laenge) + nachlauf);
        nutzen = std::max(aufrecht, gedreht);
    } else {
        const double hoehe = format.Hoehe - 2 * mMarkenzugabe - raender;
        nutzen = Stueckzahl(breite, hoehe, stueckbreite, stueckhoehe);
        // The 0 makes SetEndloslaenge work out the feed length from the sheet format.
        SetEndloslaenge(0);
    }
    // A page larger than the paper would otherwise give 0, which is no usable divisor for sheets
    // or rows.
    nutzen = std::max<qint64>(nutzen, 1);
    // The count covers both sides of the sheet: 4 pages on the front make 8.
    return mWiderdruck ? BegrenztesProdukt(2, nutzen) : nutzen;
}

qint64 LfpKalkulationsklasse::Blattzahl() const {
    return Blattbedarf(mUmfang, mSeitenproblatt, mAuflage);
}

// A sheet printed on both sides counts as two prints, so 13 sheets give 26.
qint64 LfpKalkulationsklasse::Druckzahl() const {
    const qint64 blaetter = Blattzahl();
    return mWiderdruck ? BegrenztesProdukt(2, blaetter) : blaetter;
}

// Millimetres to metres per side: 210 by 297 with 3 bleed is 0.216 * 0.303 = 0.065448 square
// metres.
double LfpKalkulationsklasse::Einzelquadratmeter() const {
    return ((mEndbreite + 2 * mBeschnittzugabe) / 1000) *
           ((mEndhoehe + 2 * mBeschnittzugabe) / 1000);
}

// Umfang counts pages, so on a two-sided job this area already contains front and back. Farbkosten
// relies on that.
double LfpKalkulationsklasse::Gesamtquadratmeter() const {
    return (Einzelquadratmeter() * double(mUmfang)) * double(mAuflage);
}

// Taken from the finished size without bleed: 210 by 297 gives 2 * 507 / 1000 = 1.014 metres.
double LfpKalkulationsklasse::Einzelsaum() const {
    return 2 * (mEndbreite + mEndhoehe) / 1000;
}

// Two pages back to back share one set of edges, hence the half for two-sided jobs.
double LfpKalkulationsklasse::Gesamtsaum() const {
    const double saum = (Einzelsaum() * double(mUmfang)) * double(mAuflage);
    return mWiderdruck ? saum / 2 : saum;
}

double LfpKalkulationsklasse::LaufendeMeter() const {
    // The product in floating point: it is exact for every real run and
    // cannot overflow for absurd ones.
    const qint64 reihen = Aufgerundet(double(mAuflage) * double(mUmfang) / double(mSeitenproblatt));
    return double(reihen) * mEndloslaenge / 1000;
}

// Tests the same conditions as Zeitkosten, so a text appears only where the missing speed would
// make the time cost NaN. An empty string means nothing stands in the way.
QString LfpKalkulationsklasse::Preishindernis() const {
    if (!mMaschine || mMaschine->Stundenpreis() == 0 || !std::isnan(Stunden())) return {};
    const QString ort = QStringLiteral(
        "Tragen Sie unter Einstellungen › Maschinen auf der Seite „Eigenschaften“ "
        "unter „Qualität“ ");
    // A quality that the printer knows lacks only its rate, so the message names it; otherwise the
    // user is asked to enter a quality together with its rate.
    if (mMaschine->Qualitaetsstufen.Find(mQualitaet))
        return Leistungshindernis(
            mMaschine->Name(),
            QStringLiteral("in der Qualität „") + mQualitaet + QStringLiteral("“"),
            ort + QStringLiteral("die Leistung pro Stunde dieser Qualität ein."));
    return Leistungshindernis(
        mMaschine->Name(), QString(),
        ort + QStringLiteral("eine Qualität mit ihrer Leistung pro Stunde ein."));
}

qint64 LfpKalkulationsklasse::Stundenleistung() const {
    // A printer without qualities has no speed, whatever the record answers
    // for an unknown one.
    if (!mMaschine || mMaschine->Qualitaetsstufen.IsEmpty()) return 0;
    // Negative rates become 0, so that Stunden has a single case of missing speed to deal with.
    return std::max<qint64>(mMaschine->DruckProStunde(mQualitaet), 0);
}

double LfpKalkulationsklasse::Stunden() const {
    if (!mMaschine) return 0;
    // The printer decides what its hourly rate measures: square metres or running metres. The
    // quantity has to be chosen in the same unit, as Stundenleistung returns a bare number.
    const double menge =
        mMaschine->SchmalerDrucktSchneller() ? Gesamtquadratmeter() : LaufendeMeter();
    const double stunden = Laufzeit(menge, Stundenleistung());
    return mWiderdruck ? stunden * 2 : stunden;
}

// Without the early return a printer with no hourly price and no speed would yield 0 * NaN, which
// is NaN and would carry over into Gesamtpreis.
double LfpKalkulationsklasse::Zeitkosten(bool ohneMarge) const {
    // Time that costs nothing needs no speed to be priced.
    if (!mMaschine || mMaschine->Stundenpreis() == 0) return 0;
    return mMaschine->Stundenpreis() * Stunden() * Aufschlag(ohneMarge);
}

double LfpKalkulationsklasse::Klickkosten(bool ohneMarge) const {
    return mMaschine ? mMaschine->qmKlick() * Gesamtquadratmeter() * Aufschlag(ohneMarge) : 0;
}

double LfpKalkulationsklasse::Farbkosten(bool ohneMarge) const {
    if (!mMaschine) return 0;
    const double flaeche = Gesamtquadratmeter();
    double summe = 0;
    qsizetype i = 0;
    for (const auto& [name, tinte] : mMaschine->Tinten) {
        // The column advances before the null check, so an ink without a record still uses up its
        // column and the inks after it keep their own coverages.
        const qsizetype spalte = i++;
        if (!tinte) continue;
        // Cost of one square metre at full coverage: 10 millilitres at 0.20 make 2.00.
        const double grund = mMaschine->Tintenverbrauch() * tinte->PreisProMilliliter;
        const double schoen = double(Deckung(0, spalte));
        // The area holds both sides, so on a two-sided job each coverage applies to half of it and
        // the divisor is 200. With 2.00 at full coverage, 25 percent in front and 15 on the back
        // cost 0.25 + 0.15 = 0.40 per square metre; 25 percent on one side only costs 0.50.
        const double kosten =
            mWiderdruck ? (schoen * grund) / 200 + (double(Deckung(1, spalte)) * grund) / 200
                        : (schoen * grund) / 100;
        summe = flaeche * kosten + summe;
    }
    return summe * Aufschlag(ohneMarge);
}

double LfpKalkulationsklasse::PapierpreisProBlatt(bool ohneMarge) const {
    return Papier ? Blattpreis(*Papier, Aufschlag(ohneMarge)) : 0;
}

double LfpKalkulationsklasse::Papierkosten(bool ohneMarge) const {
    if (!Papier) return 0;
    if (!Papier->Rollenware) return Bogenpapierkosten(*Papier, Blattzahl(), Aufschlag(ohneMarge));
    // A roll of no stated length has no price per metre; it costs nothing
    // rather than an infinite amount.
    const double rollenlaenge = Papier->Format->Hoehe / 1000;
    if (rollenlaenge == 0) return 0;
    // A roll of 50000 millimetres priced at 100 costs 2 per metre, so 2.824 metres cost 5.648
    // before margin. The result depends on Endloslaenge being up to date.
    return Papier->Preis / rollenlaenge * LaufendeMeter() * Aufschlag(ohneMarge);
}

double LfpKalkulationsklasse::Einrichtungspauschale() const {
    return mEpverwenden && mMaschine ? mMaschine->Einrichtungspauschale() : 0;
}

// A NaN from Zeitkosten passes through to the total on purpose of the sum itself; Preishindernis
// gives the matching explanation.
double LfpKalkulationsklasse::Gesamtpreis(bool ohneMarge) {
    double preis = ((Zeitkosten(ohneMarge) + Papierkosten(ohneMarge)) + Farbkosten(ohneMarge)) +
                   Klickkosten(ohneMarge);
    // The set-up fee carries no margin, and the cost price leaves it out.
    if (!ohneMarge) preis = Einrichtungspauschale() + preis;
    return preis;
}

double LfpKalkulationsklasse::Einzelpreis(bool ohneMarge) {
    // Guards the division; a run of 0 has no unit price and reports 0.
    if (mAuflage == 0) return 0;
    return Gesamtpreis(ohneMarge) / double(mAuflage);
}

// Weight and name come from the paper, so without one there is no description at all.
QString LfpKalkulationsklasse::Beschreibung() const {
    if (!Papier) return QString();
    return Str(mUmfang) + QStringLiteral(" Seiten ") +
           Merixmodul::Formatbeschreibung(mEndbreite, mEndhoehe) +
           (mWiderdruck ? QStringLiteral(" zweiseitig gedruckt auf ")
                        : QStringLiteral(" einseitig gedruckt auf ")) +
           Str(Papier->Grammatur) + QStringLiteral(" g/m² ") + Papier->Name;
}

XmlDocument LfpKalkulationsklasse::XML() const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlNode wurzel = dokument.AppendElement(kWurzel);
    const auto attribut = [&wurzel](const char* name, const QString& wert) {
        wurzel.SetAttribute(QLatin1String(name), wert);
    };
    attribut("Auflage", Str(mAuflage));
    attribut("Autonutzen", Merixmodul::JaNein(mAutonutzenverwenden));
    attribut("Beschnittzugabe", Str(mBeschnittzugabe));
    // Bezeichnung, Nutzenberechnung and Qualitaet are read back by SetXML as child elements,
    // unlike the plain values, which are attributes.
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Bezeichnung"), Bezeichnung, true);
    const qsizetype tinten = mMaschine ? mMaschine->Tinten.Count() : 0;
    for (int seite = 0; seite < 2; ++seite) {
        // The count comes from the printer and not from the table, and Deckung supplies 0 for a
        // missing cell. The back is written even when the job is printed on one side, so its
        // coverages survive saving.
        for (qsizetype tinte = 0; tinte < tinten; ++tinte) {
            XmlNode element = wurzel.AppendElement(kEinzeldeckung);
            element.SetAttribute(QStringLiteral("Seite"), seite == 0 ? kSchoen : kWider);
            element.SetAttribute(QStringLiteral("Nummer"), Str(qint64(tinte)));
            element.SetAttribute(QStringLiteral("Prozent"), Str(Deckung(seite, tinte)));
        }
    }
    attribut("Einzelfarbdeckungen", Merixmodul::JaNein(mEinzelfarbdeckungen));
    attribut("Endbreite", Str(mEndbreite));
    attribut("Endhoehe", Str(mEndhoehe));
    attribut("EPverwenden", Merixmodul::JaNein(mEpverwenden));
    attribut("Marge", Str(mMarge));
    attribut("Markenzugabe", Str(mMarkenzugabe));
    attribut("Maschine", Str(qint64(MaschinenID())));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Nutzenberechnung"), Nutzenberechnung, true);
    attribut("Papier", Str(qint64(PapierID())));
    Merixmodul::XMLWertSetzen(wurzel, QStringLiteral("Qualitaet"), mQualitaet, true);
    attribut("SeitenProBlatt", Str(mSeitenproblatt));
    attribut("Umfang", Str(mUmfang));
    attribut("Endloslaenge", Str(mEndloslaenge));
    attribut("Widerdruck", Merixmodul::JaNein(mWiderdruck));
    return dokument;
}

void LfpKalkulationsklasse::SetXML(const XmlDocument& dokument) {
    if (dokument.IsNull()) return;
    const XmlNode wurzel = dokument.DocumentElement();
    if (!Merixmodul::XMLNameIst(wurzel, kWurzel)) return;
    const Dictionary<QString> werte = Merixmodul::XMLKnotenLesen(wurzel);
    // The printer first: it gives the coverage table its columns. The keys
    // keep the low 32 bits of their whole part, as they always did.
    SetMaschinenID(quint32(Ganzzahl(werte, QStringLiteral("Maschine"), 0)));
    SetAuflage(Ganzzahl(werte, QStringLiteral("Auflage"), 1));
    SetAutonutzenverwenden(Jawert(werte, QStringLiteral("Autonutzen"), true));
    SetBeschnittzugabe(Zahlwert(werte, QStringLiteral("Beschnittzugabe"), 0));
    // Has to follow the printer, since SetMaschinenID turns this switch off, and to precede the
    // child elements, since switching refills the whole table.
    SetEinzelfarbdeckungen(Jawert(werte, QStringLiteral("Einzelfarbdeckungen"), false));
    // The writer always gives the finished size; without it the costing keeps
    // the size it has.
    SetEndbreite(Zahlwert(werte, QStringLiteral("Endbreite"), mEndbreite));
    SetEndhoehe(Zahlwert(werte, QStringLiteral("Endhoehe"), mEndhoehe));
    SetEPverwenden(Jawert(werte, QStringLiteral("EPverwenden"), true));
    SetMarge(Zahlwert(werte, QStringLiteral("Marge"), 35));
    SetMarkenzugabe(Zahlwert(werte, QStringLiteral("Markenzugabe"), 0));
    SetPapierID(quint32(Ganzzahl(werte, QStringLiteral("Papier"), 0)));
    SetSeitenProBlatt(Ganzzahl(werte, QStringLiteral("SeitenProBlatt"), 1));
    SetUmfang(Ganzzahl(werte, QStringLiteral("Umfang"), 1));
    SetWiderdruck(Jawert(werte, QStringLiteral("Widerdruck"), false));
    // Comes after printer and paper because a stored or missing 0 is resolved against the sheet
    // format and the printer's width.
    SetEndloslaenge(Zahlwert(werte, QStringLiteral("Endloslaenge"), 0));
    const qint64 kinder = wurzel.ChildCount();
    for (qint64 i = 0; i < kinder; ++i) {
        const XmlNode kind = wurzel.Child(i);
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Bezeichnung"))) {
            Bezeichnung = Merixmodul::XMLTextwert(kind);
        } else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Nutzenberechnung"))) {
            Nutzenberechnung = Merixmodul::XMLTextwert(kind);
        } else if (Merixmodul::XMLNameIst(kind, QStringLiteral("Qualitaet"))) {
            SetQualitaet(Merixmodul::XMLTextwert(kind));
        } else if (Merixmodul::XMLNameIst(kind, kEinzeldeckung)) {
            const Dictionary<QString> zelle = Merixmodul::XMLKnotenLesen(kind);
            const QString* seite = zelle.Find(QStringLiteral("Seite"));
            // Only a side marked "Schoen", in whatever letter case, goes to the front; another
            // value or a missing one goes to the back.
            const bool schoen = seite && seite->compare(kSchoen, Qt::CaseInsensitive) == 0;
            auto& zeile = Druckfarbdeckung[schoen ? 0 : 1];
            // An ink the printer no longer has (or never had) has no column.
            const qint64 nummer = Ganzzahl(zelle, QStringLiteral("Nummer"));
            if (nummer < 0 || nummer >= qint64(zeile.size())) continue;
            zeile[size_t(nummer)] = Ganzzahl(zelle, QStringLiteral("Prozent"));
        }
    }
    // The cells above are written straight into the table without a setter, so the window has to
    // be told here.
    Berechnungsaenderung();
}

}  // namespace merix
