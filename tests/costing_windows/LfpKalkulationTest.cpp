/*
 * Drives the costing window for large-format printers through a real client database and simulated
 * mouse and keyboard input, then compares three things: what the window shows, what its costing
 * object holds and what the preferences keep. Each test opens a window by printer key, changes it
 * through its controls or a dropped text, and reads the costing behind it for the expected
 * figures. The printers differ on purpose in inks, prices and quality names, so a value taken from
 * the wrong printer shows up. Pending events are worked off after each action, because the checks
 * read the state that follows them.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <memory>
#include <optional>

#include "Kalkulationsfenstertest.h"
#include "controls/ControlledSelectionEditField.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/caPapierwaehler.h"
#include "costing/LfpKalkulationsklasse.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/LfpKalkulation.h"
#include "database/Anwendungswerte.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Ausklappdreieck.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "records/LFPklasse.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;
using Zeile = std::vector<qint64>;

// A spot of the window's surface that no control covers, at every height.
const QPoint kFlaeche(395, 100);

// Large-format printers keyed by their number of inks (1, 2, 4, 6 and 18),
// printer 10 without inks and printer 7 with four other inks; each at set-up
// 20, 40 an hour, 10 ml a square metre at full coverage, inks at 0.1 a
// millilitre, rates "Standard" 10 and "Fein" 4 running metres an hour, 2 a
// printed square metre. Printer 7 costs 3 a square metre and offers
// "Schnell" and "Standard". Paper 2 is a roll 1000 mm wide and 30 m long at
// 90.
class LfpKalkulationTest : public test::Kalkulationsfenstertest {
  protected:
    void SetUp() override {
        // The base comes first: it provides the client whose database the inserts below write to.
        test::Kalkulationsfenstertest::SetUp();
        const QList<QPair<QString, double>> stufen{{QStringLiteral("Standard"), 10},
                                                   {QStringLiteral("Fein"), 4}};
        // The number of inks doubles as the key here, so Oeffnen(4) means four inks. Across all
        // the calls the keys rise, which Drucker needs: it asserts that the key given on saving is
        // not above the one asked for.
        for (int tinten : {1, 2, 4, 6}) Drucker(quint64(tinten), tinten, 2, stufen);
        // Same number of inks as printer 4, but another price, other ink names and other
        // qualities, so the drop test can tell the two apart.
        Drucker(7, 4, 3, {{QStringLiteral("Schnell"), 20}, {QStringLiteral("Standard"), 10}});
        Drucker(10, 0, 2, stufen);
        Drucker(18, 18, 2, stufen);
        // PapRolle 1 marks the roll; its length stands in PapHoehe in millimetres, 30000 for 30 m.
        ASSERT_TRUE(mMandant->Db().SQLExecute(QStringLiteral(
            "Insert into Papiere (PapID,PapName,PapGrammatur,PapPreis,PapMenge,PapVollpack,"
            "PapBreite,PapHoehe,PapRolle) values (2,'Plakatpapier',180,90,1,0,1000,30000,1)")));
        ASSERT_TRUE(mMandant->Db().Commit());
    }

    void TearDown() override {
        // The base clears the kinds Toner, Indigo and Offset but not this one. The registration is
        // static and would otherwise outlast the test that made it.
        Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("LFP"), {});
        test::Kalkulationsfenstertest::TearDown();
    }

    // Stored under the next key, then moved to the one asked for.
    void Drucker(quint64 id, int tinten, double qmKlick,
                 const QList<QPair<QString, double>>& stufen) {
        // Returns nothing because the ASSERT macros below leave the function with a bare return.
        LFPklasse d(0, nullptr);
        d.SetName(QStringLiteral("Drucker %1").arg(id));
        d.SetEinrichtungspauschale(20);
        d.SetStundenpreis(40);
        d.SetqmKlick(qmKlick);
        d.SetTintenverbrauch(10);
        d.SetMaxbreite(1600);
        d.SetKannBlatt(true);
        for (const auto& [stufe, rate] : stufen) d.Qualitaetsstufen.SetValue(stufe, rate);
        for (int i = 0; i < tinten; ++i) {
            auto tinte = std::make_shared<LFPfarbenklasse>();
            tinte->Farbname =
                (id == 7 ? QStringLiteral("Farbe %1") : QStringLiteral("Tinte %1")).arg(i + 1);
            // 100 for 1000 ml gives the 0.1 a millilitre.
            tinte->SetTintenpreis(100);
            tinte->SetMilliliter(1000);
            d.Tinten.SetValue(tinte->Farbname, tinte);
        }
        ASSERT_TRUE(d.SaveToDatabase());
        // The move below only goes upwards or stays put; a key already above the one asked for
        // means the printers were created out of order.
        ASSERT_LE(d.ID, id);
        ASSERT_TRUE(mMandant->Db().SQLExecute(
            QStringLiteral("Update LFPmachine set LfpID=? where LfpID=?"), {qint64(id), d.ID}));
        ASSERT_TRUE(mMandant->Db().Commit());
    }

    static LfpKalkulation* Oeffnen(qint64 drucker) {
        // Hides the base's function of the same name, which opens a toner window. The tests do not
        // touch the returned pointer again after Schliessen.
        auto* fenster = new LfpKalkulation(drucker);
        fenster->Show();
        Abarbeiten();
        return fenster;
    }

    static void Klicken(QWidget* steuerelement) {
        // Clicks the middle of the control. On a check box or the triangle this toggles, so the
        // result depends on the state before.
        QTest::mouseClick(steuerelement, Qt::LeftButton);
        Abarbeiten();
    }

    // The coverage rows shown, as "caption front back", joined by "/".
    static QString Zeilen(const LfpKalkulation* f) {
        QStringList zeilen;
        // Rows are counted until stFarbname gives null, and hidden ones are skipped: with one
        // coverage for all only row 0, "Alle:", is left. Row 0 exists even without inks; its empty
        // fields then give "Alle:" followed by two spaces.
        for (int i = 0; f->stFarbname(i); ++i)
            if (f->stFarbname(i)->Visible())
                zeilen << f->stFarbname(i)->Text() + u' ' + f->efDeckungSchoen(i)->Text() + u' ' +
                              f->efDeckungWider(i)->Text();
        return zeilen.join(u'/');
    }

    // Drops the text as a costing onto the window's surface.
    static void Ablegen(LfpKalkulation* fenster, const QString& text) {
        Ziehobjekt objekt;
        objekt.SetRawData(Ziehtypen::kKalkulation, text);
        test::Ablegen(fenster, *objekt.AlsMimeDaten(), kFlaeche);
        Abarbeiten();
    }

    // The costing's text as a drag out of the window carries it.
    static QString Herausziehen(LfpKalkulation* fenster) {
        std::optional<Ziehobjekt> gezogen;
        // The handler stands in for the drag: it keeps the object and reports that nobody took it.
        // Press and release without a move between them are enough to start it.
        Ziehen::Installieren([&](QWidget*, const Ziehobjekt& objekt) {
            gezogen = objekt;
            return Qt::IgnoreAction;
        });
        QTest::mousePress(fenster, Qt::LeftButton, {}, kFlaeche);
        QTest::mouseRelease(fenster, Qt::LeftButton, {}, kFlaeche);
        // The handler refers to a local variable, so it has to go before the function returns. If
        // no drag began, the result is an empty string.
        Ziehen::Installieren(nullptr);
        return gezogen ? gezogen->RawData(Ziehtypen::kKalkulation) : QString();
    }
};

// The window grows by a row step for each further ink while each ink has its
// own coverage, and keeps its least height with one coverage for all; the
// lower block moves with the bottom edge, the upper one stays.
TEST_F(LfpKalkulationTest, TheHeightFollowsTheInksAndTheCoverageMode) {
    // Three further inks add 66 to the least height, 428 to 494, so a row step is 22. For 18 inks
    // 17 steps would give 802, but the window is expected to stop at 800.
    struct Fall {
        qint64 Drucker;
        bool Einzeln;
        int Hoehe;
        QString Zeilen;
    } faelle[] = {
        {1, true, 428, "Tinte 1: 10 % 10 %"},
        {4, true, 494,
         "Tinte 1: 10 % 10 %/Tinte 2: 10 % 10 %/Tinte 3: 10 % 10 %/Tinte 4: 10 % 10 %"},
        {4, false, 428, "Alle: 10 % 10 %"},
        {10, false, 428, "Alle:  "},
        {10, true, 428, "Alle:  "},
        {18, true, 800, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(fall.Drucker).arg(fall.Einzeln).toStdString());
        // Written anew for each case, as closing a window stores its bounds under the same key and
        // printer 4 comes up twice. The stored height of 300 must not win over the 428.
        Prefs::PrefSetString(QStringLiteral("LfpKalkulation%1").arg(fall.Drucker), false, true,
                             QStringLiteral("10,20,400,300"));
        LfpKalkulation* f = Oeffnen(fall.Drucker);
        EXPECT_EQ(f->Height(), 428) << "whatever the stored height";
        // A new window starts with one coverage for all, so a single click is enough to reach the
        // other mode.
        if (fall.Einzeln) Klicken(f->dtEinzelfarben());
        EXPECT_EQ(f->DieKalkulation->Einzelfarbdeckungen(), fall.Einzeln);
        EXPECT_EQ(f->Height(), fall.Hoehe);
        EXPECT_EQ(f->Width(), 400);
        // An empty text means the rows are not compared, as for the 18 inks.
        if (!fall.Zeilen.isEmpty()) {
            EXPECT_EQ(Zeilen(f), fall.Zeilen);
        }
        // The popup sits at 164 in a window 500 high and keeps its distance to the bottom edge: 92
        // at 428, 158 at 494, 464 at 800.
        EXPECT_EQ(f->pmEndformat()->y(), 164 + fall.Hoehe - 500);
        // QRect::bottom() is the last row inside the rectangle, hence the 1; the list ends 10
        // above the window's edge.
        EXPECT_EQ(f->lbZusammenfassung()->geometry().bottom() + 1, fall.Hoehe - 10);
        EXPECT_EQ(f->caPapierselect()->y(), 6);
        // The back fields stay locked until printing on the back is switched on.
        EXPECT_FALSE(f->efDeckungWider(0)->Enabled());
        f->Schliessen();
        Abarbeiten();
    }
    // From the third part on only width and height are left; the position is not checked. The last
    // case was printer 18, closed at its full height.
    EXPECT_EQ(
        Prefs::PrefGetString(QStringLiteral("LfpKalkulation18"), {}, false, true).section(u',', 2),
        QStringLiteral("400,800"));

    LfpKalkulation* f = Oeffnen(4);
    EXPECT_EQ(f->Title(), QStringLiteral("Kalkulation für Drucker 4"));
    // Row 3 has its place although it is hidden now, with one coverage for all.
    EXPECT_EQ(f->stFarbname(3)->geometry(), QRect(10, 132, 150, 16));
    EXPECT_EQ(f->efDeckungSchoen(3)->geometry(), QRect(170, 130, 100, 19));
    EXPECT_EQ(f->efDeckungWider(3)->geometry(), QRect(282, 130, 100, 19));
    EXPECT_EQ(f->stFarbname(4), nullptr);
    for (int fehlt : {0, 2, 8}) EXPECT_EQ(f->stBeschriftung(fehlt), nullptr);
    EXPECT_EQ(f->stBeschriftung(19)->parentWidget(), f->stFarbname(0));
    EXPECT_EQ(f->efBezeichnung()->Text(), QStringLiteral("Digitaldruck"));
    Klicken(f->dtEinzelfarben());
    Klicken(f->cbWiderdruck());
    EXPECT_TRUE(f->DieKalkulation->Widerdruck());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f->efDeckungWider(i)->Enabled()) << i;
    // The second click on the triangle folds the rows up again, and the height returns to its
    // least value.
    Klicken(f->dtEinzelfarben());
    EXPECT_EQ(Zeilen(f), QStringLiteral("Alle: 10 % 10 %"));
    EXPECT_EQ(f->Height(), 428);
}

// The summary: the margin on every cost but the set-up fee, the set-up fee
// only when charged, and the paper row by the kind of paper.
TEST_F(LfpKalkulationTest, TheSummaryShowsTheCostsWithTheMarginAndTheSetUpFee) {
    LfpKalkulation* f = Oeffnen(2);
    Listenfeld* lb = f->lbZusammenfassung();
    ASSERT_EQ(lb->ListCount(), 7);
    for (int zeile = 0; zeile < 7; ++zeile)
        EXPECT_EQ(lb->Cell(zeile, 1) + lb->Cell(zeile, 2), QString()) << "no paper, no figures";
    // Until a paper is chosen the row carries both names; the cases below expect the one that fits
    // the paper.
    EXPECT_EQ(lb->Cell(3, 0), QStringLiteral("Papier Blatt/Lfd. m"));
    // The run of 100 is what the areas and the unit price below are worked out with.
    Tippen(f->efAuflage(), QStringLiteral("100"));

    struct Fall {
        qint64 Papier;
        QString Marge;
        bool EP;
        QString Papierzeile;
    } faelle[] = {
        {1, "35", true, "Blatt"},
        {1, "0", true, "Blatt"},
        {2, "35", false, "Laufende Meter"},
        {2, "0", true, "Laufende Meter"},
    };
    const auto& k = *f->DieKalkulation;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE((QString::number(fall.Papier) + u' ' + fall.Marge).toStdString());
        f->caPapierselect()->SetWert(fall.Papier);
        Abarbeiten();
        Tippen(f->efMarge(), fall.Marge);
        // A click toggles, so it is made only when the box differs from the case; the cases then
        // do not depend on the state the one before left.
        if (f->cbEP()->Value() != fall.EP) Klicken(f->cbEP());
        ASSERT_EQ(k.EPverwenden(), fall.EP);
        // A margin of 35 gives the factor 1.35.
        const double faktor = 1 + CDbl(fall.Marge) / 100;
        const QString bruch = Merixmodul::Bruchwaehrung();
        const QString waehrung = Merixmodul::Waehrungsformat();
        EXPECT_EQ(lb->Cell(0, 2), Format(k.Klickkosten(true) * faktor, bruch));
        EXPECT_EQ(lb->Cell(2, 2), Format(k.Farbkosten(true) * faktor, bruch));
        EXPECT_EQ(lb->Cell(3, 2), Format(k.Papierkosten(true) * faktor, bruch));
        EXPECT_EQ(lb->Cell(4, 2), Format(k.Zeitkosten(true) * faktor, waehrung));
        // The fee stays at 20,00 € at a margin of 35 too; with the margin on it, it would be 27,00
        // €.
        EXPECT_EQ(lb->Cell(5, 2), fall.EP ? QStringLiteral("20,00 €") : QStringLiteral("0,00 €"));
        // The sum is formed from the unrounded costs and formatted once, not added up from the
        // rounded rows; the fee is added after the factor.
        const double summe =
            (k.Klickkosten(true) + k.Farbkosten(true) + k.Papierkosten(true) + k.Zeitkosten(true)) *
                faktor +
            (fall.EP ? 20 : 0);
        EXPECT_EQ(lb->Cell(6, 2), Format(summe, waehrung));
        EXPECT_EQ(f->efGesamtpreis()->Text(), lb->Cell(6, 2));
        EXPECT_EQ(f->efEinzelpreis()->Text(), Format(summe / 100, bruch));
        EXPECT_EQ(lb->Cell(3, 0), fall.Papierzeile);
        // A roll is counted in running metres with decimals, sheet paper in whole sheets.
        EXPECT_EQ(lb->Cell(3, 1),
                  fall.Papier == 2 ? Format(k.LaufendeMeter(), QStringLiteral("###,###,##0.0###"))
                                   : Str(k.Blattzahl()));
        // 100 × 0.210 × 0.297 = 6.237 square metres, independent of the paper and the margin.
        EXPECT_EQ(lb->Cell(0, 1), QStringLiteral("6,237")) << "100 × A4";
        // 100 × 2 × (0.210 + 0.297) = 101.4, the outlines of 100 A4 pieces in metres.
        EXPECT_EQ(lb->Cell(1, 1), QStringLiteral("101,4"));
        // The comparison of row 2 above would also hold if both sides were zero; this rules that
        // out.
        EXPECT_GT(k.Farbkosten(true), 0);
    }
}

// A coverage typed into a row goes to every ink with one coverage for all
// and to its own ink with one for each; the field then shows the whole
// percent the costing holds.
TEST_F(LfpKalkulationTest, ACoverageGoesToEveryInkOrToItsOwn) {
    // Seite is 0 for the front and 1 for the back. The cases show that decimals are cut off, not
    // rounded (12.7 gives 12, with point or comma), that an empty field counts as 0 and that 150
    // is accepted.
    struct Fall {
        bool Einzeln;
        int Reihe;
        int Seite;
        QString Text;
        Zeile Schoen, Wider;
        QString Gezeigt;
    } faelle[] = {
        {false, 0, 0, "12.7", {12, 12, 12, 12}, {10, 10, 10, 10}, "12 %"},
        {false, 0, 0, "12,7", {12, 12, 12, 12}, {10, 10, 10, 10}, "12 %"},
        {false, 0, 0, "", {0, 0, 0, 0}, {10, 10, 10, 10}, "0 %"},
        {false, 0, 0, "25", {25, 25, 25, 25}, {10, 10, 10, 10}, "25 %"},
        {false, 0, 1, "150", {10, 10, 10, 10}, {150, 150, 150, 150}, "150 %"},
        {true, 2, 0, "25", {10, 10, 25, 10}, {10, 10, 10, 10}, "25 %"},
        {true, 1, 1, "30", {10, 10, 10, 10}, {10, 30, 10, 10}, "30 %"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE((fall.Text + u' ' + QString::number(fall.Reihe)).toStdString());
        LfpKalkulation* f = Oeffnen(4);
        // Both clicks come before the typing: a hidden row or a locked back field cannot take the
        // focus, and Tippen asserts that it does.
        if (fall.Einzeln) Klicken(f->dtEinzelfarben());
        if (fall.Seite == 1) Klicken(f->cbWiderdruck());
        Textfeld* feld =
            fall.Seite == 0 ? f->efDeckungSchoen(fall.Reihe) : f->efDeckungWider(fall.Reihe);
        Tippen(feld, fall.Text);
        // The whole table is compared, so a value that strays to another ink or to the other side
        // fails as well.
        EXPECT_EQ(f->DieKalkulation->Druckfarbdeckung,
                  (LfpKalkulationsklasse::Deckungstabelle{fall.Schoen, fall.Wider}));
        EXPECT_EQ(feld->Text(), fall.Gezeigt);
        // Each case gets a new window, so that its table starts at 10 everywhere again.
        f->Schliessen();
        Abarbeiten();
    }

    // Entering the field leaves the bare number, selected.
    LfpKalkulation* f = Oeffnen(4);
    f->efDeckungSchoen(0)->setFocus(Qt::OtherFocusReason);
    Abarbeiten();
    EXPECT_EQ(f->efDeckungSchoen(0)->Text(), QStringLiteral("10"));
    EXPECT_EQ(f->efDeckungSchoen(0)->selectedText(), QStringLiteral("10"));

    // A printer without inks has no column to write.
    LfpKalkulation* ohne = Oeffnen(10);
    Tippen(ohne->efDeckungSchoen(0), QStringLiteral("25"));
    // Both sides of the table stay empty: the typed 25 is dropped and no column is created for it.
    EXPECT_EQ(ohne->DieKalkulation->Druckfarbdeckung, (LfpKalkulationsklasse::Deckungstabelle{}));
    EXPECT_EQ(ohne->Height(), 428);
}

// Typed inputs through their conversions (German locale), the end format in
// one orientation, and the print quality.
TEST_F(LfpKalkulationTest, TypedInputsReachTheCostingThroughTheirConversions) {
    LfpKalkulation* f = Oeffnen(2);
    // The pages per sheet can be typed only while their automatic choice is off.
    Klicken(f->cbAutoNutzen());
    ASSERT_FALSE(f->DieKalkulation->Autonutzenverwenden());
    ASSERT_TRUE(f->efNutzen()->Enabled());
    struct Fall {
        Textfeld* Feld;
        QString Text;
        std::function<double()> Wert;
        double Erwartet;
    };
    // Refers to the window's pointer, not to the object behind it, so the functions in the table
    // read whatever costing the window holds at that moment.
    const auto& k = f->DieKalkulation;
    // The run is read as a whole number: "1.000" gives 1, not a thousand, and "2,9" gives 2.
    // Margin and trim take the comma as decimal sign. Zero pages per sheet are raised to 1.
    const Fall faelle[] = {
        {f->efMarge(), "35,5", [&] { return k->Marge(); }, 35.5},
        {f->efAuflage(), "1.000", [&] { return double(k->Auflage()); }, 1},
        {f->efAuflage(), "2,9", [&] { return double(k->Auflage()); }, 2},
        {f->efUmfang(), "4", [&] { return double(k->Umfang()); }, 4},
        {f->efNutzen(), "0", [&] { return double(k->SeitenProBlatt()); }, 1},
        {f->efAnschnitt(), "2,5", [&] { return k->Beschnittzugabe(); }, 2.5},
        {f->efMarkenraum(), "3", [&] { return k->Markenzugabe(); }, 3},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Feld->Name().toStdString() + " " + fall.Text.toStdString());
        Tippen(fall.Feld, fall.Text);
        EXPECT_EQ(fall.Wert(), fall.Erwartet);
    }
    // The field shows the raised value, not the typed 0.
    EXPECT_EQ(f->efNutzen()->Text(), QStringLiteral("1"));

    // 297 × 210 finds no name because the sides are not swapped for the search. For 210 × 297 both
    // "Brief" and "DIN A4" fit, and the first by name is shown.
    const struct {
        QString Breite, Hoehe, Format;
    } formate[] = {{"297", "210", ""}, {"210", "297", "Brief"}};
    for (const auto& fall : formate) {
        Tippen(f->efEndbreite(), fall.Breite);
        Tippen(f->efEndhoehe(), fall.Hoehe);
        EXPECT_EQ(f->pmEndformat()->Text(), fall.Format)
            << (fall.Breite + u'x' + fall.Hoehe).toStdString();
        EXPECT_EQ(k->Endbreite(), CDbl(fall.Breite));
    }

    EXPECT_EQ(f->pmStufe()->ListCount(), 2);
    f->pmStufe()->SetListIndex(f->pmStufe()->findText(QStringLiteral("Fein")));
    Abarbeiten();
    EXPECT_EQ(k->Qualitaet(), QStringLiteral("Fein"));
    // Set on the costing directly, past the popup. The popup falls back to its first row, but that
    // row is not written back, so the costing keeps its text.
    k->SetQualitaet(QStringLiteral("Ultra"));
    EXPECT_EQ(f->pmStufe()->ListIndex(), 0) << "an unknown quality shows the first";
    EXPECT_EQ(k->Qualitaet(), QStringLiteral("Ultra"));
}

// A dropped costing keeps to the window's printer: its inputs are taken, its
// figures and inks are this printer's, and its coverage table has one column
// per ink of this printer, so the costing dragged out again prices alike.
TEST_F(LfpKalkulationTest, ADroppedCostingKeepsToTheWindowsPrinter) {
    LfpKalkulation* f = Oeffnen(4);
    // Bound to the object itself, so the checks after each drop hold only while a drop fills this
    // costing in place.
    const auto& k = *f->DieKalkulation;
    struct Fall {
        qint64 Drucker;
        Zeile Schoen;
    } faelle[] = {
        {7, {20, 20, 20, 20}},
        {6, {20, 20, 20, 20}},
        {2, {20, 20, 10, 10}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Drucker);
        LfpKalkulationsklasse fremd;
        // The printer comes first, as the loop below fills only the columns the table has by then:
        // two for printer 2, six for printer 6. Six are cut to this window's four, and two are
        // filled up with the default 10, giving 20, 20, 10, 10.
        fremd.SetMaschinenID(quint32(fall.Drucker));
        fremd.SetEinzelfarbdeckungen(true);
        for (auto& deckung : fremd.Druckfarbdeckung[0]) deckung = 20;
        fremd.SetPapierID(1);
        fremd.SetAuflage(500);
        fremd.SetQualitaet(QStringLiteral("Standard"));
        Ablegen(f, fremd.XML().ToString());
        EXPECT_EQ(k.Maschine(), f->DieMaschine);
        EXPECT_EQ(f->efAuflage()->Text(), QStringLiteral("500"));
        // Printer 7 has "Standard" in this row, so its list would be noticed.
        EXPECT_EQ(f->pmStufe()->List(1), QStringLiteral("Fein")) << "this printer's qualities";
        EXPECT_EQ(k.Druckfarbdeckung[0], fall.Schoen);
        EXPECT_EQ(k.Druckfarbdeckung[1], (Zeile{10, 10, 10, 10}));
        EXPECT_EQ(f->stFarbname(3)->Text(), QStringLiteral("Tinte 4:"));
        // The mode travels with the drop: the window shows a row for each ink without a click.
        EXPECT_EQ(f->Height(), 494);
        // 2 × 0.06237 × 500 = 62.37; at printer 7's price of 3 it would be 93.555.
        EXPECT_NEAR(k.Klickkosten(true), 2 * 0.06237 * 500, 1e-9) << "this printer's price";

        const QString gezogen = Herausziehen(f);
        ASSERT_FALSE(gezogen.isEmpty());
        // Rebuilt from the text alone, so equal prices show that the text names this window's
        // printer and carries every input the price needs.
        LfpKalkulationsklasse nachgebaut(gezogen);
        EXPECT_EQ(nachgebaut.Druckfarbdeckung, k.Druckfarbdeckung);
        EXPECT_EQ(nachgebaut.Gesamtpreis(false), f->DieKalkulation->Gesamtpreis(false));
    }

    // The whole costing is compared as text, so a single input taken from the foreign kind, such
    // as its run of 5, would show.
    const QString vorher = k.XML().ToString();
    Ablegen(f, QStringLiteral("<OffsetKalkulation Auflage=\"5\" Maschine=\"7\"/>"));
    EXPECT_EQ(k.XML().ToString(), vorher) << "another kind changes nothing";
    EXPECT_EQ(f->efAuflage()->Text(), QStringLiteral("500"));
}

// Through the registration: one window per printer, its bounds under its key.
TEST_F(LfpKalkulationTest, TheMenuItemMakesOneWindowPerPrinterWithItsOwnBounds) {
    KalkulationsfensterRegistrieren();
    const auto* art = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("LFP"));
    ASSERT_NE(art, nullptr);
    // The tag holds the kind and the printer's key, parted by a tab. Each call uses a new menu
    // item, so an open window has to be found by its printer, not remembered by the item.
    const auto waehlen = [] {
        Kalkulationsmenuepunkt eintrag;
        eintrag.SetTag(QStringLiteral("LFP\t7"));
        eintrag.Action();
        Abarbeiten();
    };
    const auto fenster = [] {
        QList<LfpKalkulation*> alle;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<LfpKalkulation*>(f)) alle << k;
        return alle;
    };
    waehlen();
    // The second choice must find the open window instead of making another.
    waehlen();
    ASSERT_EQ(fenster().size(), 1);
    EXPECT_TRUE(fenster()[0]->IstGeoeffnet());
    EXPECT_EQ(art->MaschinenID(fenster()[0]), 7);
    // Moved away from where it opened, so that the reopened window can match only through the
    // stored bounds.
    fenster()[0]->SetLeft(fenster()[0]->Left() + 30);
    const QRect verschoben = fenster()[0]->Grenzen();
    fenster()[0]->Schliessen();
    Abarbeiten();
    // Closing wrote left, top, width and height under the printer's own key.
    EXPECT_EQ(Prefs::PrefGetString(QStringLiteral("LfpKalkulation7"), {}, false, true),
              QStringLiteral("%1,%2,400,428").arg(verschoben.left()).arg(verschoben.top()));
    waehlen();
    // The closed window has left the list, so the one found here is the newly opened one.
    ASSERT_EQ(fenster().size(), 1);
    EXPECT_EQ(fenster()[0]->Grenzen(), verschoben);
}

}  // namespace
}  // namespace merix
