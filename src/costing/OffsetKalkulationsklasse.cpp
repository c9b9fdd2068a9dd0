/*
 * Prices an offset job from plates, press time, paper and ink. The central state is a pair of
 * tables with one row per side and kSlots slots: ink keys in DruckfarbenIDs and coverages in
 * Druckfarbdeckung, where key 0 marks an empty slot. Colour counts are derived from the keys, so
 * code that changes the tables must call Berechnungsaenderung afterwards to pass the counts on and
 * refresh the window. Those counts determine plates and passes, and the plate number enters both
 * the plate cost and the set-up hours.
 */
#include "costing/OffsetKalkulationsklasse.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "costing/Kalkulationsfenster.h"
#include "costing/Kalkulationshilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Zahlentext.h"
#include "records/OffsetFarbenklasse.h"
#include "records/Rechteck.h"

namespace merix {

namespace {

const QString kWurzel = QStringLiteral("OffsetKalkulation");

}  // namespace

OffsetKalkulationsklasse::OffsetKalkulationsklasse(const QString& xml, Kalkulationsfenster* fenster,
                                                   std::shared_ptr<Offsetklasse> fenstermaschine) {
    // The printer is taken over only together with a window, and before the XML is read, so that
    // SetMaschinenID can keep this object if it is asked for the same key.
    if (fenster) {
        MeinEditor = fenster;
        mMaschine = std::move(fenstermaschine);
    }
    SetEPverwenden(true);
    Bezeichnung = QStringLiteral("Offsetdruck");
    Autonutzenverwenden = true;
    SetAuflage(1);
    SetUmfang(1);
    // The defaults above come first so that stored values can replace them; a document of another
    // kind leaves them standing.
    if (!xml.isEmpty()) SetXML(XmlDocument(xml));
    Berechnungsaenderung();
}

quint32 OffsetKalkulationsklasse::MaschinenID() const {
    return mMaschine ? quint32(mMaschine->ID) : 0;
}

// The press already held stays when the key matches, which keeps the object shared with the
// window. Nothing is recalculated here.
void OffsetKalkulationsklasse::SetMaschinenID(quint32 id) {
    if (mMaschine && mMaschine->ID == quint64(id)) return;
    mMaschine = std::make_shared<Offsetklasse>(quint64(id), nullptr);
}

QString OffsetKalkulationsklasse::Maschinenname() const {
    return mMaschine ? mMaschine->Name() : QString();
}

// Counts occupied slots whatever their coverage, so an ink at 0 percent still needs a plate and an
// inking unit.
qint64 OffsetKalkulationsklasse::Farben(int seite) const {
    const auto& zeile = DruckfarbenIDs[size_t(seite)];
    return std::count_if(zeile.begin(), zeile.end(), [](qint64 id) { return id != 0; });
}

void OffsetKalkulationsklasse::Berechnungsaenderung() {
    // Either setter may recalculate on its own; both end on the same counts.
    SetSchoendruck(Farben(0));
    SetWiderdruck(Farben(1));
    if (MeinEditor) MeinEditor->Basisanzeige();
}

QString OffsetKalkulationsklasse::Beschreibung() const {
    QString text = Bogenkalkulation::Beschreibung();
    if (text.isEmpty()) return text;
    QStringList namen;
    // Goes slot by slot, front before back, and lists a name once: black on both sides appears a
    // single time. An empty base description is returned without ink names.
    for (int slot = 0; slot < kSlots; ++slot) {
        for (const auto& zeile : DruckfarbenIDs) {
            if (zeile[size_t(slot)] == 0) continue;
            const QString name = OffsetFarbenklasse(zeile[size_t(slot)], nullptr).Name();
            if (!namen.contains(name)) namen.append(name);
        }
    }
    if (!namen.isEmpty()) text += QStringLiteral(" (") + namen.join(QStringLiteral(", ")) + ')';
    return text;
}

double OffsetKalkulationsklasse::Einrichtungspauschale() const {
    return EPverwenden() && mMaschine ? mMaschine->Einrichtungspauschale() : 0;
}

// Umfang counts pages, so the area of a two-sided job includes both sides, with bleed on all
// edges.
double OffsetKalkulationsklasse::QuadratmeterDruck() const {
    const Rechteck stueck(Endbreite() + 2 * Beschnittzugabe(), Endhoehe() + 2 * Beschnittzugabe());
    return stueck.Quadratmeter() * double(Umfang()) * double(Auflagenwert());
}

double OffsetKalkulationsklasse::Farbkosten(bool ohneMarge) const {
    double flaeche = QuadratmeterDruck();
    // Each side carries half of the pages.
    if (Farben(1) > 0) flaeche /= 2;
    double kosten = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int seite = 0; seite < 2; ++seite) {
            const qint64 id = DruckfarbenIDs[size_t(seite)][size_t(slot)];
            if (id == 0) continue;
            const qint64 deckung = Druckfarbdeckung[size_t(seite)][size_t(slot)];
            const OffsetFarbenklasse farbe(id, nullptr);
            // An ink without content, consumption or coverage (a deleted ink
            // loads empty defaults) cannot be priced; it costs nothing rather
            // than an infinite or undefined amount.
            if (farbe.Menge() == 0 || farbe.Vollquadratmeter() == 0 || deckung == 0) continue;
            // Square metres one container covers at this coverage. A content of 1000 with a
            // consumption of 2 lasts for 500 at full coverage and for 2000 at 25 percent; at a
            // price of 40, an area of 100 costs 2.00.
            const double proGebinde =
                farbe.Menge() / farbe.Vollquadratmeter() * 100 / double(deckung);
            kosten = farbe.Preis() / proGebinde * flaeche + kosten;
        }
    }
    return kosten * Aufschlag(ohneMarge);
}

// Sets times colours times forms. With 16 pages at 8 per sheet there are 2 forms; 4 colours on
// each side make 8; a run of 80000 is divided by 8 to 10000, which at a plate life of 4000 needs
// 2.5, so 3 sets. The result is 3 * 8 * 2 = 48 plates.
qint64 OffsetKalkulationsklasse::Plattenzahl() const {
    const double seitenProBlatt = double(SeitenProBlatt());
    const qint64 formen = Aufgerundet(double(Umfang()) / seitenProBlatt);
    const qint64 farben = BegrenzteSumme(Farben(0), Farben(1));
    const qint64 stabilitaet = mMaschine ? mMaschine->Auflagenstabilitaet() : 0;
    // A press whose plates last no stated run makes one plate set.
    const qint64 saetze =
        stabilitaet > 0 ? Aufgerundet(double(Auflagenwert()) / seitenProBlatt / double(stabilitaet))
                        : 1;
    return BegrenztesProdukt(BegrenztesProdukt(saetze, farben), formen);
}

double OffsetKalkulationsklasse::Plattenkosten(bool ohneMarge) const {
    if (!mMaschine) return 0;
    const double kosten =
        (mMaschine->Plattenzusatzkosten() + mMaschine->Plattenpreis()) * double(Plattenzahl());
    return kosten * Aufschlag(ohneMarge);
}

// Reports only when the hours are NaN and the press has an hourly price, the same case in which
// Zeitkosten has no usable result.
QString OffsetKalkulationsklasse::Preishindernis() const {
    if (!mMaschine || mMaschine->Stundenpreis() == 0 || !std::isnan(Stunden())) return {};
    return Leistungshindernis(
        mMaschine->Name(), QString(),
        QStringLiteral("Tragen Sie unter Einstellungen › Maschinen auf der Seite „Eigenschaften“ "
                       "die „Bogen pro Stunde“ ein."));
}

// A negative rate is treated like a missing one.
qint64 OffsetKalkulationsklasse::Stundenleistung() const {
    return mMaschine ? std::max<qint64>(mMaschine->DruckeProStunde(), 0) : 0;
}

double OffsetKalkulationsklasse::Stunden() const {
    if (!mMaschine) return 0;
    const qint64 schoen = Farben(0);
    const qint64 wider = Farben(1);
    const qint64 werke = mMaschine->Farbwerke();
    const double blaetter = double(Blattzahl());
    double lauf;
    // A press that turns the sheet prints both sides in one pass if its inking units suffice for
    // front and back together, for example 4 + 4 colours on 8 units.
    if (mMaschine->Wendung() && schoen + wider <= werke) {
        lauf = Laufzeit(blaetter, Stundenleistung());
    } else {
        // Without inking units every printed side is one pass.
        const auto gaenge = [werke](qint64 farben) -> qint64 {
            // Also keeps the division below from running with 0 units. Otherwise 5 colours on 4
            // units take 2 passes, and 4 on the back add 1, so the sheets run 3 times.
            if (werke <= 0) return farben > 0 ? 1 : 0;
            return Aufgerundet(double(farben) / double(werke));
        };
        lauf = Laufzeit(double(gaenge(schoen) + gaenge(wider)) * blaetter, Stundenleistung());
    }
    // Set-up times are in minutes. The basic one counts once per job, the plate one per plate: 30
    // minutes and 48 plates at 5 minutes add 0.5 + 4 hours to the run.
    const double stunden = double(mMaschine->Ruestzeit()) / 60 + lauf;
    return double(mMaschine->Plattenruestzeit()) / 60 * double(Plattenzahl()) + stunden;
}

double OffsetKalkulationsklasse::Zeitkosten(bool ohneMarge) const {
    // Time that costs nothing needs no speed to be priced.
    if (!mMaschine || mMaschine->Stundenpreis() == 0) return 0;
    return mMaschine->Stundenpreis() * Stunden() * Aufschlag(ohneMarge);
}

// A NaN from Zeitkosten makes the total NaN as well; Preishindernis then tells the user what to
// enter.
double OffsetKalkulationsklasse::Gesamtpreis(bool ohneMarge) {
    double preis = Plattenkosten(ohneMarge) + Zeitkosten(ohneMarge);
    preis += Papierkosten(ohneMarge);
    preis += Farbkosten(ohneMarge);
    // The set-up fee carries no margin, and the cost price leaves it out.
    if (!ohneMarge) preis = Einrichtungspauschale() + preis;
    return preis;
}

XmlDocument OffsetKalkulationsklasse::XML() const {
    XmlDocument dokument = DokumentSchreiben(kWurzel, false);
    XmlNode wurzel = dokument.DocumentElement();
    // Empty slots are handed over too, with key 0, and the slot number goes along because SetXML
    // places the inks by it.
    for (int slot = 0; slot < kSlots; ++slot) {
        const size_t n = size_t(slot);
        DruckfarbeSchreiben(wurzel, {slot, DruckfarbenIDs[0][n], Druckfarbdeckung[0][n],
                                     DruckfarbenIDs[1][n], Druckfarbdeckung[1][n]});
    }
    return dokument;
}

void OffsetKalkulationsklasse::SetXML(const XmlDocument& dokument) {
    const XmlNode wurzel = dokument.IsNull() ? XmlNode() : dokument.DocumentElement();
    // A foreign or null document skips the reading, but the recalculation at the end still takes
    // place.
    if (Merixmodul::XMLNameIst(wurzel, kWurzel)) {
        AttributeLesen(Merixmodul::XMLKnotenLesen(wurzel));
        const qint64 kinder = wurzel.ChildCount();
        for (qint64 i = 0; i < kinder; ++i) {
            const XmlNode kind = wurzel.Child(i);
            // TextLesen gets the first try at a child element; what it does not take is tried as
            // an ink.
            if (TextLesen(kind)) continue;
            const auto farbe = DruckfarbeLesen(kind);
            // A slot outside the eight names no ink of this costing.
            if (!farbe || farbe->Nummer < 0 || farbe->Nummer >= kSlots) continue;
            const size_t n = size_t(farbe->Nummer);
            // One element carries front and back of a slot, so both are replaced together. Slots
            // that the document does not mention keep their contents.
            DruckfarbenIDs[0][n] = farbe->SchoenID;
            Druckfarbdeckung[0][n] = farbe->Schoendeckung;
            DruckfarbenIDs[1][n] = farbe->WiderID;
            Druckfarbdeckung[1][n] = farbe->Widerdeckung;
        }
    }
    // Must follow the loop, because the colour counts are taken from the slots just filled.
    Berechnungsaenderung();
}

}  // namespace merix
