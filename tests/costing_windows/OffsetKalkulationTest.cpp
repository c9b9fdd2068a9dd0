/*
 * Drives the offset costing window through its real controls against a test database holding two
 * presses and six inks. A test opens a window on a press number, chooses inks and types values,
 * and then compares three views of the same state: the costing object behind the window, the text
 * of the fields, and the rows of the summary list. Queued events are worked off after each input,
 * because the checks read what the window has recalculated by then. Drag texts carry a costing
 * from one window to another, and the last test goes through the menu entry and the closing call
 * instead of building the window directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Kalkulationsfenstertest.h"
#include "controls/ControlledSelectionEditField.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/caPapierwaehler.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "costing/OffsetKalkulationsklasse.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/OffsetKalkulation.h"
#include "database/Anwendungswerte.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "records/Offsetklasse.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Offset presses 3 and 7, four inking units without perfecting, 2000 sheets
// an hour, 30 minutes make-ready, set-up 25; press 3 charges 12.3456 a plate
// and an hour, press 7 20 a plate and 40 an hour. Inks Cyan (1, "C"),
// Magenta (2, "M"), Yellow (3, "Y"), Schwarz (4, "K"), Prozesscyan (5, a
// lower-case "c", later by name than Cyan) and Pantone 485 (6, a special
// ink), each 100 for 1 kg covering 100 m² in full.
class OffsetKalkulationTest : public test::Kalkulationsfenstertest {
  protected:
    // The base set-up has to come first, since the inserts go through mMandant. Both presses share
    // speed and make-ready time and differ only in name and prices, so a figure that changes
    // between them comes from the prices alone.
    void SetUp() override {
        test::Kalkulationsfenstertest::SetUp();
        ASSERT_TRUE(mMandant->Db().SQLExecute(QStringLiteral(
            "Insert into OffsetMaschine (ODID,ODName,ODFarbwerke,ODWendung,ODDruckeProStunde,"
            "ODRuestzeit,ODPlattenruestzeit,ODPlattenpreis,ODPlattenZusatz,ODStundenpreis,"
            "ODEinrichtungspauschale,ODAuflagenstabilitaet) values "
            "(3,'Offset 3',4,0,2000,30,0,12.3456,0,12.3456,25,0),"
            "(7,'Offset 7',4,0,2000,30,0,20,0,40,25,0)")));
        ASSERT_TRUE(mMandant->Db().SQLExecute(QStringLiteral(
            "Insert into OffsetFarben (OFID,OFName,OFGrundfarbe,OFPreis,OFMenge,OFReichweite) "
            "values (1,'Cyan','C',100,1,100),(2,'Magenta','M',100,1,100),"
            "(3,'Yellow','Y',100,1,100),(4,'Schwarz','K',100,1,100),"
            "(5,'Prozesscyan','c',100,1,100),(6,'Pantone 485','S',100,1,100)")));
        // Committed, so that a rollback in the code under test cannot take the presses and inks
        // with it.
        ASSERT_TRUE(mMandant->Db().Commit());
    }

    // Builds the window directly and so gets round the menu's rule of one window per press. A
    // number without a press record is allowed. Shown and pending events handled, the window is
    // ready for input on return.
    static OffsetKalkulation* Oeffnen(qint64 presse) {
        auto* fenster = new OffsetKalkulation(presse);
        fenster->Show();
        Abarbeiten();
        return fenster;
    }

    // Chooses by the visible text, as list positions depend on the ink names. The assertion ends
    // only this helper and not the calling test, so after an unknown text the test runs on with
    // the old choice.
    static void Waehlen(Popupmenue* popup, const QString& text) {
        ASSERT_GE(popup->findText(text), 0) << text.toStdString();
        popup->SetListIndex(popup->findText(text));
        Abarbeiten();
    }

    // The slots of a side as "id:coverage", joined by "/".
    static QString Farben(const OffsetKalkulation* f, int seite) {
        // Index 0 is the front and 1 the back. All slots are written, empty ones as "0:0", so one
        // comparison also shows that nothing strayed into a neighbouring slot.
        QStringList farben;
        const auto& k = *f->DieKalkulation;
        for (int slot = 0; slot < OffsetKalkulation::kZeilen; ++slot)
            farben << QString::number(k.DruckfarbenIDs[size_t(seite)][size_t(slot)]) + u':' +
                          QString::number(k.Druckfarbdeckung[size_t(seite)][size_t(slot)]);
        return farben.join(u'/');
    }

    // The summary's "Menge|Gesamt" of a row.
    static QString Zeile(const OffsetKalkulation* f, int zeile) {
        // Column 0 holds the row's caption and is left out; rows count from 0 in the order
        // Platten, Druckfarbe, Bögen, Stunden, Einrichtungspauschale, Summe.
        return f->lbZusammenfassung()->Cell(zeile, 1) + u'|' +
               f->lbZusammenfassung()->Cell(zeile, 2);
    }

    // Wraps the text in the costing drag type and drops it on the window itself. The text is
    // passed on unchecked, which lets a test drop a broken one.
    static void Ablegen(OffsetKalkulation* f, const QString& text) {
        Ziehobjekt objekt;
        objekt.SetRawData(Ziehtypen::kKalkulation, text);
        test::Ablegen(f, *objekt.AlsMimeDaten(), QPoint(40, 150));
        Abarbeiten();
    }

    // The costing text a press on the window's free area drags out.
    static QString Herausziehen(OffsetKalkulation* f) {
        std::optional<QString> text;
        // The handler takes the place of a real drag, which would wait for the mouse. It notes the
        // text and reports the drag as ignored, so nothing is dropped anywhere.
        Ziehen::Installieren([&](QWidget*, const Ziehobjekt& objekt) {
            text = objekt.RawData(Ziehtypen::kKalkulation);
            return Qt::IgnoreAction;
        });
        // Between the two sides of the ink grid.
        QTest::mousePress(f, Qt::LeftButton, {}, QPoint(200, 150));
        // The front's coverage fields end at x 195 and the back's menus begin at 205, so x 200
        // hits no control.
        QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(200, 150));
        // The handler refers to the local text and must be gone before this function returns. If
        // no drag began, the result is the empty text.
        Ziehen::Installieren(nullptr);
        return text.value_or(QString());
    }
};

// The fixed frame and the grid of eight rows a side, whatever the press and
// the stored height; the inks in name order and the base inks by name.
TEST_F(OffsetKalkulationTest, OpensFixedWithEightInkRowsASideAndTheBaseInks) {
    // Stored before the window opens, in the order left, top, width, height. The 700 differs from
    // the fixed 562 on purpose, so a window that took over the stored height would fail.
    Prefs::PrefSetString(QStringLiteral("Offsetkalkulation3"), false, true,
                         QStringLiteral("10,20,400,700"));
    OffsetKalkulation* f = Oeffnen(3);
    EXPECT_EQ(f->size(), QSize(400, 562)) << "whatever height was stored";
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_EQ(f->Title(), QStringLiteral("Kalkulation für Offset 3"));
    EXPECT_TRUE(f->Useredits);
    EXPECT_EQ(f->DieKalkulation->Maschine(), f->DieMaschine) << "one press object";
    EXPECT_EQ(f->Deckungsvoreinstellung, 10);
    // The order is cyan, magenta, yellow, black. Id 1 "Cyan" and id 5 "Prozesscyan" both count as
    // cyan, and the one later by name is expected, hence 5 in front.
    EXPECT_EQ(f->GFID, (std::array<quint64, 4>{5, 2, 3, 4})) << "the later cyan, lower case";
    // Rows are 22 pixels apart, so row 7 sits at 60 + 22 * 7 = 214. With no ink chosen a menu
    // stands at -1 and the coverage field beside it is disabled.
    for (int i = 0; i < OffsetKalkulation::kZeilen; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->pmFarbeSchoen(i)->geometry(), QRect(10, 60 + 22 * i, 145, 18));
        EXPECT_EQ(f->efDeckungSchoen(i)->geometry(), QRect(155, 60 + 22 * i, 40, 19));
        EXPECT_EQ(f->pmFarbeWider(i)->geometry(), QRect(205, 60 + 22 * i, 145, 18));
        EXPECT_EQ(f->efDeckungWider(i)->geometry(), QRect(350, 60 + 22 * i, 40, 19));
        EXPECT_EQ(f->pmFarbeWider(i)->Index(), i);
        EXPECT_TRUE(f->pmFarbeSchoen(i)->Enabled()) << "every row, whatever the press";
        EXPECT_FALSE(f->efDeckungWider(i)->Enabled());
        EXPECT_EQ(f->pmFarbeWider(i)->ListIndex(), -1);
    }
    // A row number past the last one gives a null pointer and no control of another row.
    EXPECT_EQ(f->pmFarbeSchoen(8), nullptr);
    QStringList zeilen;
    for (int i = 0; i < f->pmFarbeWider(7)->ListCount(); ++i)
        zeilen << f->pmFarbeWider(7)->List(i) + u'=' + f->pmFarbeWider(7)->RowTag(i).toString();
    // The row tag is the ink's id, which the costing stores. "Keine" carries 0, the id of an empty
    // slot, and stands after the sorted inks.
    EXPECT_EQ(zeilen.join(u'/'),
              QStringLiteral("Cyan=1/Magenta=2/Pantone 485=6/Prozesscyan=5/Schwarz=4/Yellow=3/"
                             "Keine=0"));
    for (Bevelknopf* knopf : {f->bb4CSchoen(), f->bb4Cwider()}) {
        EXPECT_EQ(knopf->Caption(), QStringLiteral("4C"));
        EXPECT_EQ(knopf->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(f->stBeschriftung(3)->Text(), QStringLiteral("Schöndruck"));
    // The caption numbers have gaps; callers must expect null for these.
    for (int fehlt : {0, 2, 8}) EXPECT_EQ(f->stBeschriftung(fehlt), nullptr);
    QStringList zusammenfassung;
    for (int i = 0; i < f->lbZusammenfassung()->ListCount(); ++i)
        zusammenfassung << f->lbZusammenfassung()->Cell(i, 0);
    EXPECT_EQ(zusammenfassung.join(u'/'),
              QStringLiteral("Platten/Druckfarbe/Bögen/Stunden/Einrichtungspauschale/Summe"));
    EXPECT_EQ(f->efBezeichnung()->Text(), QStringLiteral("Offsetdruck"));
    EXPECT_EQ(f->efEndbreite()->Text(), QStringLiteral("210"));
    EXPECT_EQ(f->efAuflage()->Text(), QStringLiteral("1"));
    EXPECT_EQ(f->efMarge()->Text(), QStringLiteral("35"));
}

// A press deleted since its window was listed opens on an empty record,
// without a message, and shows finite figures; so does a run length of 0.
TEST_F(OffsetKalkulationTest, ADeletedPressAndARunOfZeroShowFiniteFigures) {
    OffsetKalkulation* f = Oeffnen(99);
    // The title ends in a blank because the empty record has no name to put after it.
    EXPECT_EQ(f->Title(), QStringLiteral("Kalkulation für "));
    EXPECT_EQ(f->MaschinenID(), 99) << "its bounds stay the press's";
    EXPECT_TRUE(Dialoge().Messages().isEmpty());
    f->caPapierselect()->SetWert(1);
    Waehlen(f->pmFarbeSchoen(0), QStringLiteral("Cyan"));
    // Worst case for the divisions: a run of 0 for the unit price and a press without a speed for
    // the hours.
    Tippen(f->efAuflage(), QStringLiteral("0"));
    EXPECT_EQ(f->DieKalkulation->Auflage(), 0);
    EXPECT_EQ(f->efEinzelpreis()->Text(), QStringLiteral("0,00 €"));
    // The chosen ink still asks for one plate; only its price is 0.
    EXPECT_EQ(Zeile(f, 0), QStringLiteral("1|0,00 €")) << "no press, no plate cost";
    EXPECT_EQ(Zeile(f, 3), QStringLiteral("0|0,00 €"));
    // Looks through both cells of all six rows, as a division by zero in floating point raises no
    // error and would show up only as "inf" or "nan" in the text.
    for (int zeile = 0; zeile < 6; ++zeile)
        for (const QString& zelle : Zeile(f, zeile).split(u'|'))
            EXPECT_FALSE(zelle.contains(QStringLiteral("inf"), Qt::CaseInsensitive) ||
                         zelle.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << zeile;
    EXPECT_TRUE(Dialoge().Messages().isEmpty());
}

// What the user types reaches the costing through the fields' conversions,
// and the figures show in their masks.
TEST_F(OffsetKalkulationTest, TypedInputsAndTheFiguresFollowTheirConversionsAndMasks) {
    OffsetKalkulation* f = Oeffnen(3);
    // While the pages per sheet are worked out automatically their field takes no input, so the
    // switch goes off before the cases type into it.
    f->cbAutoNutzen()->SetValue(false);
    Abarbeiten();
    ASSERT_TRUE(f->efNutzen()->Enabled());
    const auto& k = f->DieKalkulation;
    // Wert is a function so that the costing is read after the typing; a plain value in the table
    // would be the one from before.
    struct Fall {
        Textfeld* Feld;
        QString Text;
        std::function<double()> Wert;
        double Erwartet;
        QString Gezeigt;
    };
    const auto auflage = [&] { return double(k->Auflage()); };
    const auto nutzen = [&] { return double(k->SeitenProBlatt()); };
    // The leading number counts and the rest is dropped: "2500 Ex." gives 2500 and "abc" gives 0.
    // Whole numbers are cut, not rounded, so "12,7" becomes 12, and the point in "1.000" does not
    // group thousands. A negative run is kept, while pages per sheet never go below 1, as "0" and
    // "-2" show. The field then shows the value taken, not the text typed.
    const Fall faelle[] = {
        {f->efAuflage(), "2500 Ex.", auflage, 2500, "2500"},
        {f->efAuflage(), "12,7", auflage, 12, "12"},
        {f->efAuflage(), "1.000", auflage, 1, "1"},
        {f->efAuflage(), "abc", auflage, 0, "0"},
        {f->efAuflage(), "-3", auflage, -3, "-3"},
        {f->efNutzen(), "3", nutzen, 3, "3"},
        {f->efNutzen(), "0", nutzen, 1, "1"},
        {f->efNutzen(), "-2", nutzen, 1, "1"},
        {f->efMarge(), "12,5", [&] { return k->Marge(); }, 12.5, "12,5"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Feld->Name().toStdString() + " " + fall.Text.toStdString());
        Tippen(fall.Feld, fall.Text);
        EXPECT_EQ(fall.Wert(), fall.Erwartet);
        EXPECT_EQ(fall.Feld->Text(), fall.Gezeigt);
    }

    // One plate and one hour at 12.3456 without margin: the plate in the
    // fraction mask, the time in the currency mask.
    Tippen(f->efMarge(), QStringLiteral("0"));
    // One page per sheet and one printed side make the sheets equal to the run, which keeps the
    // hours below easy to work out.
    Tippen(f->efNutzen(), QStringLiteral("1"));
    Tippen(f->efAuflage(), QStringLiteral("1000"));
    f->caPapierselect()->SetWert(1);
    Waehlen(f->pmFarbeSchoen(0), QStringLiteral("Cyan"));
    EXPECT_EQ(Zeile(f, 0), QStringLiteral("1|12,3456 €"));
    EXPECT_EQ(Zeile(f, 2).section(u'|', 0, 0), QStringLiteral("1000"));
    // 1000 sheets at 2000 an hour take 0.5 hours, and 30 minutes make-ready bring that to 1 hour.
    // At 12.3456 an hour the currency mask rounds to 12,35.
    EXPECT_EQ(Zeile(f, 3), QStringLiteral("1|12,35 €"));
    // The set-up charge has no amount, so the first cell is empty and the text begins with the
    // separator.
    EXPECT_EQ(Zeile(f, 4), QStringLiteral("|25,00 €"));
    const QString flaeche = f->lbZusammenfassung()->Cell(1, 1);
    ASSERT_TRUE(flaeche.endsWith(QStringLiteral(" qm"))) << flaeche.toStdString();
    // The unit " qm" is three characters long. The comparison is exact, so the number shown must
    // read back as the very value the costing holds.
    EXPECT_EQ(CDbl(flaeche.chopped(3)), k->QuadratmeterDruck());
    EXPECT_EQ(f->lbZusammenfassung()->Cell(5, 2), f->efGesamtpreis()->Text());
    // Switching the charge off leaves its row in the list at 0, so the row numbers stay the same.
    f->cbEP()->SetValue(false);
    Abarbeiten();
    EXPECT_EQ(Zeile(f, 4), QStringLiteral("|0,00 €"));
}

// The unit price shown, times the run, gives the total shown to the cent:
// a long run needs more decimals than the fraction currency's four.
TEST_F(OffsetKalkulationTest, TheUnitPriceShownMultipliesOutToTheTotalShown) {
    OffsetKalkulation* f = Oeffnen(3);
    f->caPapierselect()->SetWert(1);
    Waehlen(f->pmFarbeSchoen(0), QStringLiteral("Cyan"));
    // The decimals grow with the run: 100 × 85,3787 is 8.537,87 to the cent with four, while 1000
    // needs five and 5000 needs seven.
    const struct {
        const char* auflage;
        const char* einzelpreis;
    } faelle[] = {
        // 5000 × 84,3487 € would be 421.743,50 €, not 421.743,33 €.
        {"5000", "84,3486666 €"},
        {"1000", "84,38867 €"},
        {"100", "85,3787 €"},
        {"3", "123,3717 €"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.auflage);
        Tippen(f->efAuflage(), QString::fromLatin1(fall.auflage));
        const QString einzeln = f->efEinzelpreis()->Text();
        EXPECT_EQ(einzeln, QString::fromUtf8(fall.einzelpreis));
        // Works from the texts shown, as a reader with a calculator would. Rounding to ten places
        // first removes the binary noise of the product, which could otherwise tip a value near
        // half a cent the wrong way.
        const double produkt = DezimalRunden(CDbl(einzeln) * CDbl(f->efAuflage()->Text()), 10);
        EXPECT_EQ(Format(produkt, Merixmodul::Waehrungsformat()), f->efGesamtpreis()->Text());
    }
}

// The automatic pages per sheet count both sides once both carry inks.
TEST_F(OffsetKalkulationTest, PagesPerSheetDoubleWithInksOnBothSides) {
    OffsetKalkulation* f = Oeffnen(3);
    f->caPapierselect()->SetWert(1);
    Abarbeiten();
    Tippen(f->efMarkenraum(), QStringLiteral("5"));
    Tippen(f->efAnschnitt(), QStringLiteral("3"));
    Waehlen(f->pmEndformat(), QStringLiteral("DIN A4"));
    Waehlen(f->pmFarbeSchoen(0), QStringLiteral("Schwarz"));
    EXPECT_EQ(f->efNutzen()->Text(), QStringLiteral("2")) << "front only";
    // The ink goes into slot 3 with the slots before it empty: one ink anywhere on the back makes
    // the sheet two-sided.
    Waehlen(f->pmFarbeWider(3), QStringLiteral("Pantone 485"));
    EXPECT_EQ(f->efNutzen()->Text(), QStringLiteral("4")) << "both sides";
    EXPECT_EQ(f->DieKalkulation->SeitenProBlatt(), 4);
    // Taking out the only back ink must bring the count down again, so it is worked out anew and
    // not just raised.
    Waehlen(f->pmFarbeWider(3), QStringLiteral("Keine"));
    EXPECT_EQ(f->efNutzen()->Text(), QStringLiteral("2"));
}

// Choosing, emptying and covering inks, and the "4C" preset of one side.
TEST_F(OffsetKalkulationTest, InksCoverageAndTheFourColourPresetFillOneSide) {
    OffsetKalkulation* f = Oeffnen(3);
    f->caPapierselect()->SetWert(1);
    Abarbeiten();
    Popupmenue* popup = f->pmFarbeWider(5);
    Waehlen(popup, QStringLiteral("Magenta"));
    // Side 1 is the back, slot 5 the sixth row; the id comes from the row tag of "Magenta".
    EXPECT_EQ(f->DieKalkulation->DruckfarbenIDs[1][5], 2);
    EXPECT_TRUE(f->efDeckungWider(5)->Enabled());
    EXPECT_EQ(f->efDeckungWider(5)->Text(), QStringLiteral("10 %"));
    EXPECT_EQ(popup->toolTip(), QStringLiteral("Magenta"));
    struct Fall {
        QString Text;
        qint64 Gespeichert;
        QString Gezeigt;
    } faelle[] = {{"25", 25, "25 %"}, {"12.7", 12, "12 %"}, {"-5", -5, "-5 %"}, {"abc", 0, "0 %"}};
    // Typed coverage is cut to a whole number but not limited to a range: -5 stays -5. The last
    // case leaves 0 behind, so the 10 after the next choice can only be the default set anew.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Text.toStdString());
        Tippen(f->efDeckungWider(5), fall.Text);
        EXPECT_EQ(f->DieKalkulation->Druckfarbdeckung[1][5], fall.Gespeichert);
        EXPECT_EQ(f->efDeckungWider(5)->Text(), fall.Gezeigt);
    }
    Waehlen(popup, QStringLiteral("Schwarz"));
    EXPECT_EQ(f->DieKalkulation->Druckfarbdeckung[1][5], 10) << "a new ink, the default";
    // "Keine" is an entry to choose but not a state to stay in: the menu falls back to -1, and
    // both id and coverage of the slot return to 0.
    Waehlen(popup, QStringLiteral("Keine"));
    EXPECT_EQ(popup->ListIndex(), -1);
    EXPECT_EQ(popup->toolTip(), QStringLiteral("Nicht aktiv"));
    EXPECT_FALSE(f->efDeckungWider(5)->Enabled());
    EXPECT_EQ(f->efDeckungWider(5)->Text(), QString());
    EXPECT_EQ(Farben(f, 1), QStringLiteral("0:0/0:0/0:0/0:0/0:0/0:0/0:0/0:0"));

    // Six inks on the back, one on the front; "4C" on the back.
    const char* sechs[] = {"Pantone 485", "Cyan", "Schwarz", "Yellow", "Magenta", "Prozesscyan"};
    for (int i = 0; i < 6; ++i) Waehlen(f->pmFarbeWider(i), QString::fromUtf8(sechs[i]));
    Waehlen(f->pmFarbeSchoen(7), QStringLiteral("Pantone 485"));
    QWidget* fokus = f->efAuflage();
    // Puts the focus in a known field first, so the check after the click can tell whether the
    // button took it.
    fokus->setFocus();
    Abarbeiten();
    QTest::mouseClick(f->bb4Cwider(), Qt::LeftButton);
    Abarbeiten();
    // The preset replaces the whole side. Slots 0 to 3 get the base inks at the default coverage,
    // and slots 4 and 5, filled before, are emptied; the front keeps its ink in slot 7.
    EXPECT_EQ(Farben(f, 1), QStringLiteral("5:10/2:10/3:10/4:10/0:0/0:0/0:0/0:0"));
    EXPECT_EQ(Farben(f, 0), QStringLiteral("0:0/0:0/0:0/0:0/0:0/0:0/0:0/6:10"));
    EXPECT_EQ(f->pmFarbeWider(0)->Text(), QStringLiteral("Prozesscyan"));
    EXPECT_EQ(f->pmFarbeWider(5)->ListIndex(), -1);
    EXPECT_FALSE(f->efDeckungWider(5)->Enabled());
    EXPECT_TRUE(f->efDeckungWider(3)->Enabled());
    EXPECT_TRUE(fokus->hasFocus()) << "the button takes no focus";
    EXPECT_TRUE(f->Useredits);
    // Front and back are counted apart: one ink in front, and four on the back where there had
    // been six.
    EXPECT_TRUE(f->efBeschreibung()->Text().contains(QStringLiteral(" 1/4-farbig")))
        << "the description counts the preset's inks: "
        << f->efBeschreibung()->Text().toStdString();
}

// Without a yellow ink the preset keeps slot 2 at id 0 and the default
// coverage: no ink shown, the field empty but open for a coverage.
TEST_F(OffsetKalkulationTest, APresetWithoutAYellowInkLeavesItsSlotEmptyButOpen) {
    // The ink is deleted and the preference set before the window opens, so it starts out with
    // both.
    ASSERT_TRUE(mMandant->Db().SQLExecute(QStringLiteral("Delete from OffsetFarben where OFID=3")));
    ASSERT_TRUE(mMandant->Db().Commit());
    Prefs::PrefSetInteger(QStringLiteral("StandardFarbdeckungOffset"), true, true, 15);
    OffsetKalkulation* f = Oeffnen(3);
    EXPECT_EQ(f->GFID[2], 0u);
    QTest::mouseClick(f->bb4CSchoen(), Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(Farben(f, 0), QStringLiteral("5:15/2:15/0:15/4:15/0:0/0:0/0:0/0:0"));
    EXPECT_EQ(f->pmFarbeSchoen(2)->ListIndex(), -1);
    EXPECT_EQ(f->efDeckungSchoen(2)->Text(), QString());
    EXPECT_TRUE(f->efDeckungSchoen(2)->Enabled());
    // Four slots have a coverage but only three an ink; the count goes by the id.
    EXPECT_EQ(f->DieKalkulation->Schoendruck(), 3) << "an empty slot counts for nothing";
}

// A costing dropped in keeps to the window's press; one of another kind or
// one that does not read changes nothing.
TEST_F(OffsetKalkulationTest, ADroppedCostingKeepsToTheWindowsPress) {
    OffsetKalkulation* a = Oeffnen(3);
    a->caPapierselect()->SetWert(1);
    Abarbeiten();
    Tippen(a->efAuflage(), QStringLiteral("1000"));
    Waehlen(a->pmFarbeSchoen(0), QStringLiteral("Schwarz"));
    Waehlen(a->pmFarbeWider(1), QStringLiteral("Cyan"));
    const QString vonA = Herausziehen(a);
    ASSERT_FALSE(vonA.isEmpty());
    // The costing text names its press, so the receiving window has to put its own in place of the
    // 3.
    EXPECT_EQ(OffsetKalkulationsklasse(vonA).MaschinenID(), 3u);

    OffsetKalkulation* b = Oeffnen(7);
    Ablegen(b, vonA);
    EXPECT_EQ(b->DieKalkulation->Maschine(), b->DieMaschine);
    EXPECT_EQ(b->efAuflage()->Text(), QStringLiteral("1000"));
    EXPECT_EQ(b->pmFarbeSchoen(0)->Text(), QStringLiteral("Schwarz"));
    EXPECT_EQ(b->pmFarbeWider(1)->Text(), QStringLiteral("Cyan"));
    EXPECT_EQ(b->efDeckungWider(1)->Text(), QStringLiteral("10 %"));
    EXPECT_FALSE(b->efDeckungWider(1)->Enabled()) << "a drop leaves the fields' state";
    // 2 plates × 20 × 1.35 gives 54; at press 3's plate price of 12.3456 the row would show about
    // 33.
    EXPECT_EQ(Zeile(b, 0), QStringLiteral("2|54,00 €")) << "two plates at press B's 20, margin 35";
    const QString vonB = Herausziehen(b);
    EXPECT_EQ(OffsetKalkulationsklasse(vonB).MaschinenID(), 7u);

    const double vorher = b->DieKalkulation->Gesamtpreis(false);
    // A run of 5 differs from the window's 1000, so a costing of the wrong kind taken over by
    // mistake would show in the run.
    IndigoKalkulationsklasse digital;
    digital.SetAuflage(5);
    Ablegen(b, digital.XML().ToString());
    Ablegen(b, QStringLiteral("<OffsetKalkulation Auflage="));
    // Two drops are refused but only one message appears in all.
    EXPECT_EQ(Dialoge().Messages(),
              QStringList{QStringLiteral("Die abgelegten Daten konnten nicht gelesen werden.")});
    EXPECT_EQ(b->DieKalkulation->Auflage(), 1000);
    EXPECT_EQ(b->DieKalkulation->Gesamtpreis(false), vorher);

    // Typed pages per sheet come with their switch.
    OffsetKalkulationsklasse getippt;
    // With the automatic left on, the window would work out its own count and the 4 would not show
    // that the dropped value arrived.
    getippt.Autonutzenverwenden = false;
    getippt.SetSeitenProBlatt(4);
    OffsetKalkulation* c = Oeffnen(7);
    Ablegen(c, getippt.XML().ToString());
    EXPECT_FALSE(c->cbAutoNutzen()->Value());
    EXPECT_TRUE(c->efNutzen()->Enabled());
    EXPECT_EQ(c->efNutzen()->Text(), QStringLiteral("4"));
}

// The menu opens one window per press; the press editors' call closes the
// window of one press as the user would and tells whether there was one.
TEST_F(OffsetKalkulationTest, ClosingAPressesWindowStoresItsBoundsAndLeavesTheOthers) {
    // Makes the window kinds known by name, which the menu entry and the closing call both go by.
    KalkulationsfensterRegistrieren();
    const auto waehlen = [](qint64 presse) {
        Kalkulationsmenuepunkt eintrag;
        // The tag holds the window kind and the press number, separated by a tab.
        eintrag.SetTag(QStringLiteral("Offset\t%1").arg(presse));
        eintrag.Action();
        Abarbeiten();
    };
    const auto offen = [] {
        QList<qint64> pressen;
        // The cast gives null for a window of another kind. IstOffen has to answer false then, as
        // the next line uses the pointer.
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<OffsetKalkulation*>(f); Fenster::IstOffen(k))
                pressen << k->MaschinenID();
        return pressen;
    };
    waehlen(3);
    waehlen(7);
    waehlen(3);
    EXPECT_EQ(offen(), (QList<qint64>{3, 7})) << "the open window comes to the front";
    auto* drei = Fensterliste::Erstes<OffsetKalkulation>();
    ASSERT_NE(drei, nullptr);
    // Moves the window so that its bounds differ from those it opened with; only a store on
    // closing can produce the expected text. The bounds are noted now because the window is not to
    // be used after closing.
    drei->SetLeft(drei->Left() + 30);
    const QRect grenzen = drei->Grenzen();

    // The number alone is not enough: press 3 has an open window, but not under this kind, so
    // nothing closes. An unknown kind is answered in the same way.
    EXPECT_FALSE(KalkulationsfensterSchliessen(QStringLiteral("Toner"), 3));
    EXPECT_FALSE(KalkulationsfensterSchliessen(QStringLiteral("Unbekannt"), 3));
    EXPECT_TRUE(KalkulationsfensterSchliessen(QStringLiteral("Offset"), 3));
    Abarbeiten();
    EXPECT_EQ(offen(), QList<qint64>{7});
    EXPECT_EQ(Prefs::PrefGetString(QStringLiteral("Offsetkalkulation3"), {}, false, true),
              QStringLiteral("%1,%2,400,562").arg(grenzen.left()).arg(grenzen.top()));
    // A second call finds no window and says so, which makes repeated closing harmless.
    EXPECT_FALSE(KalkulationsfensterSchliessen(QStringLiteral("Offset"), 3));
    EXPECT_EQ(offen(), QList<qint64>{7});
}

}  // namespace
}  // namespace merix
