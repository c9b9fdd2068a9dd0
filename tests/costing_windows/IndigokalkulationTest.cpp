/*
 * Drives the costing window of the digital presses through its controls and checks both what it
 * shows and what the costing behind it holds. A test opens the window with Oeffnen, picks popup
 * rows with Waehlen or a preset with Vorgabe, and reads the inks back through Farben. An entry
 * goes from the control into DieKalkulation, and the redisplay then brings the stored value back
 * to the control. Presses and inks have to be committed before a window is opened, as it builds
 * its rows and popups from them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Kalkulationsfenstertest.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/caPapierwaehler.h"
#include "costing/IndigoKalkulationsklasse.h"
#include "costing/Kalkulationsklasse.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "records/Indigoklasse.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Digital presses 1, 2, 4 and 6 with as many inking units as their key
// (impressions 0.05 / 0.10 / 0.20 at the base tier, each higher tier 0.01
// less; 60 an hour, set-up 20); inks Cyan (1, base colour "c"), Magenta (2,
// M), Yellow (3, Y) and Schwarz (4, K), 100 for 500 full-surface prints.
class IndigokalkulationTest : public test::Kalkulationsfenstertest {
  protected:
    void SetUp() override {
        test::Kalkulationsfenstertest::SetUp();
        // The marker %1 stands three times in the statement and arg fills in all three, so key,
        // name and number of inking units agree: press 4 is "Presse 4" with four units.
        for (int werke : {1, 2, 4, 6})
            ASSERT_TRUE(mMandant->Db().SQLExecute(
                QStringLiteral(
                    "Insert into Indigo (IndID,IndName,IndFarbwerke,IndEinrichtungspauschale,"
                    "IndStundenpreis,IndImpPH0,IndImpPH1,IndImpression00,IndImpression01,"
                    "IndImpression02,IndImpression03,IndImpression10,IndImpression11,"
                    "IndImpression12,IndImpression13,IndImpression20,IndImpression21,"
                    "IndImpression22,IndImpression23) values "
                    "(%1,'Presse %1',%1,20,60,4000,2000,0.05,0.04,0.03,0.02,0.1,0.09,0.08,0.07,"
                    "0.2,0.19,0.18,0.17)")
                    .arg(werke)));
        ASSERT_TRUE(mMandant->Db().SQLExecute(QStringLiteral(
            "Insert into Indigofarben (ifID,ifName,ifPreis,ifVolldrucke,ifGrundfarbe) values "
            "(1,'Cyan',100,500,'c'),(2,'Magenta',100,500,'M'),(3,'Yellow',100,500,'Y'),"
            "(4,'Schwarz',100,500,'K')")));
        ASSERT_TRUE(mMandant->Db().Commit());
    }

    void TearDown() override {
        // The handler that Vorgabe installs stays in place after the call, so it is taken out here
        // before it can answer a menu of the next test.
        Kontextmenue::Installieren(nullptr);
        test::Kalkulationsfenstertest::TearDown();
    }

    static Indigokalkulation* Oeffnen(qint64 presse) {
        auto* fenster = new Indigokalkulation(presse);
        fenster->Show();
        Abarbeiten();
        return fenster;
    }

    static void Waehlen(Popupmenue* popup, const QString& text) {
        popup->SetListIndex(popup->findText(text));
        Abarbeiten();
    }

    // The inks of a side, unit by unit, as "id:coverage", joined by "/".
    static QString Farben(const Indigokalkulation* f, int seite) {
        // Stops at the press's own number of units, so slots beyond it don't appear. Cyan at 10 %
        // in the third of four units reads "0:0/0:0/1:10/0:0".
        QStringList farben;
        const auto& k = *f->DieKalkulation;
        for (qint64 werk = 0; werk < f->DieMaschine->Farbwerke; ++werk)
            farben << QString::number(k.DruckfarbenIDs[size_t(seite)][size_t(werk)]) + u':' +
                          QString::number(k.Druckfarbdeckung[size_t(seite)][size_t(werk)]);
        return farben.join(u'/');
    }

    // Chooses the preset in the side's "Auto" menu.
    static void Vorgabe(Indigokalkulation* f, int seite, const QString& vorgabe) {
        // The handler answers in place of a user: it gets the menu's root and returns the item
        // with the wanted text, or nullptr for no choice. It has to be installed before the click
        // that opens the menu. The text is captured by value because the handler outlives this
        // function.
        Kontextmenue::Installieren([vorgabe](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
            for (int i = 0; i < wurzel.Count(); ++i)
                if (wurzel.Item(i)->Text() == vorgabe) return wurzel.Item(i);
            return nullptr;
        });
        QTest::mouseClick(seite == 0 ? f->bb4CSchoen() : f->bb4Cwider(), Qt::LeftButton);
        Abarbeiten();
    }
};

// The window grows by a row step per further inking unit; the rows stand in
// the templates' columns, and the bottom block moves down with the window.
TEST_F(IndigokalkulationTest, TheWindowGrowsByOneInkRowPerInkingUnit) {
    // Press 10 exists but has no units, and press 99 has no row at all. Both still get a window
    // with one ink row, which stays disabled.
    ASSERT_TRUE(mMandant->Db().SQLExecute(QStringLiteral(
        "Insert into Indigo (IndID,IndName,IndFarbwerke) values (10,'Ohne Farbwerk',0)")));
    ASSERT_TRUE(mMandant->Db().Commit());
    struct Fall {
        qint64 Presse;
        int Hoehe;
        int Zeilen;
        bool Aktiv;
    } faelle[] = {{1, 408, 1, true},
                  {4, 474, 4, true},
                  {6, 518, 6, true},
                  {10, 408, 1, false},
                  {99, 408, 1, false}};  // deleted
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Presse);
        // The stored height of 700 must lose to the height that follows from the units: 408 for
        // one row and 22 for each further one, so four units give 408 + 3 × 22 = 474. The stored
        // width of 400 is the one expected below.
        Prefs::PrefSetString(QStringLiteral("Indigokalkulation%1").arg(fall.Presse), false, true,
                             QStringLiteral("10,20,400,700"));
        Indigokalkulation* f = Oeffnen(fall.Presse);
        EXPECT_EQ(f->Height(), fall.Hoehe) << "whatever the stored height";
        EXPECT_EQ(f->Width(), 400);
        for (int i = 0; i < fall.Zeilen; ++i) {
            ASSERT_NE(f->pmFarbeSchoen(i), nullptr);
            EXPECT_EQ(f->pmFarbeSchoen(i)->geometry(), QRect(90, 60 + 22 * i, 100, 18));
            EXPECT_EQ(f->efDeckungSchoen(i)->geometry(), QRect(190, 60 + 22 * i, 40, 19));
            EXPECT_EQ(f->pmFarbeWider(i)->geometry(), QRect(250, 60 + 22 * i, 100, 18));
            EXPECT_EQ(f->efDeckungWider(i)->geometry(), QRect(350, 60 + 22 * i, 40, 19));
            EXPECT_EQ(f->pmFarbeWider(i)->Index(), i);
            EXPECT_EQ(f->pmFarbeSchoen(i)->Enabled(), fall.Aktiv);
            // No ink is chosen yet, so the coverage field is locked even on a press with units.
            EXPECT_FALSE(f->efDeckungWider(i)->Enabled());
            EXPECT_EQ(f->pmFarbeWider(i)->List(f->pmFarbeWider(i)->ListCount() - 1), "Keine");
        }
        EXPECT_EQ(f->pmFarbeSchoen(fall.Zeilen), nullptr);
        // 408 is the height with one row, so the difference is the space the extra rows take: with
        // four units the block moves from 87 to 87 + 66 = 153. The paper selector above the rows
        // stays at 6.
        EXPECT_EQ(f->pmEndformat()->y(), 87 + fall.Hoehe - 408);
        EXPECT_EQ(f->lbZusammenfassung()->y(), 293 + fall.Hoehe - 408);
        EXPECT_EQ(f->caPapierselect()->y(), 6);
        f->Schliessen();
        Abarbeiten();
    }
    Indigokalkulation* f = Oeffnen(4);
    EXPECT_EQ(f->Title(), QStringLiteral("Kalkulation für Presse 4"));
    EXPECT_EQ(f->stBeschriftung(3)->Text(), QStringLiteral("Schöndruck"));
    for (int fehlt : {0, 2, 8}) EXPECT_EQ(f->stBeschriftung(fehlt), nullptr);
    EXPECT_EQ(f->pmStufe()->Text(), QStringLiteral("1. Staffel"));
    EXPECT_EQ(f->lbZusammenfassung()->ListCount(), 6);
    EXPECT_EQ(f->lbZusammenfassung()->Cell(0, 0), QStringLiteral("Impressions"));
    EXPECT_EQ(f->lbZusammenfassung()->Cell(5, 0), QStringLiteral("Summe"));
}

// The ink popups, the base inks, choosing an ink and "Keine", the coverage
// conversions and the price tier.
TEST_F(IndigokalkulationTest, InksCoverageAndTierReachTheCostingAsTyped) {
    // The inks are deleted before the window opens, so the popup has to list what is stored and
    // can't rely on four fixed entries.
    ASSERT_TRUE(
        mMandant->Db().SQLExecute(QStringLiteral("Delete from Indigofarben where ifID in (2,3)")));
    ASSERT_TRUE(mMandant->Db().Commit());
    Indigokalkulation* f = Oeffnen(4);
    Popupmenue* popup = f->pmFarbeSchoen(2);
    QStringList zeilen;
    for (int i = 0; i < popup->ListCount(); ++i)
        zeilen << popup->List(i) + u'=' + popup->RowTag(i).toString();
    EXPECT_EQ(zeilen.join(u'/'), QStringLiteral("Cyan=1/Schwarz=4/Keine=0"));
    // GFID holds the ink keys in the order C, M, Y, K, with 0 for a base colour that has no ink.
    // The extra parentheses keep the commas from splitting the macro's arguments.
    EXPECT_EQ(f->GFID, (std::array<quint64, 4>{1, 0, 0, 4})) << "lower case found, no Y";
    EXPECT_EQ(f->Deckungsvoreinstellung, 10);

    Waehlen(popup, QStringLiteral("Cyan"));
    EXPECT_EQ(Farben(f, 0), QStringLiteral("0:0/0:0/1:10/0:0"));
    EXPECT_EQ(Farben(f, 1), QStringLiteral("0:0/0:0/0:0/0:0"));
    EXPECT_EQ(f->DieKalkulation->Schoendruck(), 1);
    EXPECT_TRUE(f->efDeckungSchoen(2)->Enabled());
    EXPECT_EQ(f->efDeckungSchoen(2)->Text(), QStringLiteral("10 %"));

    // The redisplay that ends each entry shows what was stored, so a cut
    // fraction is not shown rounded up.
    struct Fall {
        QString Text;
        qint64 Gespeichert;
        QString Gezeigt;
    } faelle[] = {
        {"25", 25, "25 %"}, {"12.7", 12, "12 %"},  {"12,5", 12, "12 %"},
        {"abc", 0, "0 %"},  {"150", 150, "150 %"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Text.toStdString());
        // Point and comma both work as the decimal sign, and the fraction is cut: 12.7 and 12,5
        // both store 12. Text without a number stores 0, and 150 is kept, as the entry has no
        // upper limit at 100.
        Tippen(f->efDeckungSchoen(2), fall.Text);
        EXPECT_EQ(f->DieKalkulation->Druckfarbdeckung[0][2], fall.Gespeichert);
        EXPECT_EQ(f->efDeckungSchoen(2)->Text(), fall.Gezeigt);
    }
    // The coverage left from the last entry is 150; changing the ink replaces it with the default
    // of 10 instead of carrying it over. "Keine" then clears key and coverage together.
    Waehlen(popup, QStringLiteral("Schwarz"));
    EXPECT_EQ(Farben(f, 0), QStringLiteral("0:0/0:0/4:10/0:0")) << "a new ink, the default";
    Waehlen(popup, QStringLiteral("Keine"));
    EXPECT_EQ(Farben(f, 0), QStringLiteral("0:0/0:0/0:0/0:0"));
    EXPECT_EQ(popup->Text(), QStringLiteral("Keine"));
    EXPECT_FALSE(f->efDeckungSchoen(2)->Enabled());
    EXPECT_EQ(f->efDeckungSchoen(2)->Text(), QStringLiteral("0 %"));
    EXPECT_EQ(f->DieKalkulation->Schoendruck(), 0);

    // Stufe counts from 0 while the rows are labelled from 1, so 2 shows as "3. Staffel" and
    // choosing "4. Staffel" stores 3. The field is written directly, and pushing the button brings
    // the popup up to date.
    f->DieKalkulation->Stufe = 2;
    f->PushButton1()->Push();
    EXPECT_EQ(f->pmStufe()->Text(), QStringLiteral("3. Staffel"));
    Waehlen(f->pmStufe(), QStringLiteral("4. Staffel"));
    EXPECT_EQ(f->DieKalkulation->Stufe, 3);
    f->DieKalkulation->Stufe = 7;
    f->DieKalkulation->Berechnungsaenderung();
    // Showing a tier without a row must not write back to the costing: the popup has no selection,
    // and Stufe is still 7 afterwards.
    EXPECT_EQ(f->pmStufe()->ListIndex(), -1) << "a tier outside the four claims no row";
    EXPECT_EQ(f->DieKalkulation->Stufe, 7);
}

// The presets set one side's inks; "4C" leaves out the base colours whose
// unit the press lacks.
TEST_F(IndigokalkulationTest, ThePresetsSetOneSideWithinThePressesUnits) {
    struct Fall {
        qint64 Presse;
        int Seite;
        QString Vorgabe;
        QString Vorne, Hinten;
    } faelle[] = {
        {6, 0, "4C", "1:10/2:10/3:10/4:10/0:0/0:0", "0:0/0:0/0:0/0:0/0:0/0:0"},
        {2, 0, "4C", "1:10/2:10", "0:0/0:0"},
        {4, 1, "1C", "0:0/0:0/0:0/0:0", "4:10/0:0/0:0/0:0"},
        {4, 1, "Leer", "0:0/0:0/0:0/0:0", "0:0/0:0/0:0/0:0"},
    };
    // With the default coverage of 10, "4C" puts inks 1 to 4 into units 1 to 4; a two-unit press
    // gets 1 and 2. "1C" puts black, ink 4, into the first unit and empties the others.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE((fall.Vorgabe + QString::number(fall.Presse)).toStdString());
        Indigokalkulation* f = Oeffnen(fall.Presse);
        // Filling the side first gives "1C" and "Leer" something to clear. On an empty side, a
        // preset that left old inks standing would pass unnoticed.
        Vorgabe(f, fall.Seite, QStringLiteral("4C"));
        Vorgabe(f, fall.Seite, fall.Vorgabe);
        EXPECT_EQ(Farben(f, 0), fall.Vorne);
        EXPECT_EQ(Farben(f, 1), fall.Hinten);
        f->Schliessen();
        Abarbeiten();
    }
}

// A costing of another press size dropped onto a four-unit window keeps to
// the window's press; a toner costing changes nothing.
TEST_F(IndigokalkulationTest, ADroppedCostingKeepsToTheWindowsPress) {
    for (qint64 presse : {6, 2}) {
        SCOPED_TRACE(presse);
        IndigoKalkulationsklasse fremd;
        fremd.SetMaschine(std::make_shared<Indigoklasse>(quint64(presse)));
        // The keys run 1, 2, 3, 4 and start again, so a six-unit costing holds 1, 2, 3, 4, 1, 2.
        // On the four-unit window the last two have to go, while a two-unit costing keeps both its
        // inks.
        for (qint64 werk = 0; werk < presse; ++werk) {
            fremd.DruckfarbenIDs[0][size_t(werk)] = werk % 4 + 1;
            fremd.Druckfarbdeckung[0][size_t(werk)] = 20;
        }
        fremd.SetPapierID(1);
        fremd.SetAuflage(500);
        fremd.Berechnungsaenderung();

        Indigokalkulation* f = Oeffnen(4);
        Ziehobjekt objekt;
        // Both kinds of costing are dragged under the same type, so the window has to tell them
        // apart by the XML itself.
        objekt.SetRawData(Ziehtypen::kKalkulation, fremd.XML().ToString());
        test::Ablegen(f, *objekt.AlsMimeDaten(), QPoint(50, 260));
        Abarbeiten();
        EXPECT_EQ(f->DieKalkulation->Maschine(), f->DieMaschine);
        EXPECT_EQ(f->efAuflage()->Text(), QStringLiteral("500"));
        EXPECT_EQ(f->DieKalkulation->Schoendruck(), std::min<qint64>(presse, 4));
        EXPECT_EQ(f->pmFarbeSchoen(1)->Text(), QStringLiteral("Magenta"));
        const QString gezogen = f->DieKalkulation->XML().ToString();
        // Rebuilding from the XML shows that the surplus inks are gone from the costing and not
        // just hidden: if they were still written out, count and price would differ.
        IndigoKalkulationsklasse nachgebaut(gezogen);
        EXPECT_EQ(nachgebaut.Gesamtpreis(false), f->DieKalkulation->Gesamtpreis(false));
        EXPECT_EQ(nachgebaut.Schoendruck(), f->DieKalkulation->Schoendruck());

        const double vorher = f->DieKalkulation->Gesamtpreis(false);
        objekt.SetRawData(Ziehtypen::kKalkulation, Kalkulationsklasse().XML().ToString());
        test::Ablegen(f, *objekt.AlsMimeDaten(), QPoint(50, 260));
        Abarbeiten();
        EXPECT_EQ(f->DieKalkulation->Gesamtpreis(false), vorher);
        EXPECT_EQ(f->efAuflage()->Text(), QStringLiteral("500"));
        f->Schliessen();
        Abarbeiten();
    }
}

// Through the registration: one window per press, reopened at its bounds.
TEST_F(IndigokalkulationTest, TheMenuItemMakesOneWindowPerPressWithItsOwnBounds) {
    // The registration has to come first, because FensterartVon and the menu item look the window
    // kind up by its name.
    KalkulationsfensterRegistrieren();
    const auto* art = Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("Indigo"));
    ASSERT_NE(art, nullptr);
    // Acts like a click on the menu item. The tag holds the window kind and the press key,
    // separated by a tab.
    const auto waehlen = [] {
        Kalkulationsmenuepunkt eintrag;
        eintrag.SetTag(QStringLiteral("Indigo\t4"));
        eintrag.Action();
        Abarbeiten();
    };
    // Collects the windows anew on each call, as a pointer kept from before a close could be
    // stale. The cast drops windows of other kinds.
    const auto fenster = [] {
        QList<Indigokalkulation*> alle;
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Indigokalkulation*>(f)) alle << k;
        return alle;
    };
    waehlen();
    waehlen();
    ASSERT_EQ(fenster().size(), 1);
    EXPECT_TRUE(fenster()[0]->IstGeoeffnet());
    EXPECT_EQ(art->MaschinenID(fenster()[0]), 4);
    // Asked about a window of another kind, the toner entry has to answer with no key at all, not
    // with the press's 4.
    EXPECT_EQ(
        Kalkulationsmenuepunkt::FensterartVon(QStringLiteral("Toner"))->MaschinenID(fenster()[0]),
        std::nullopt);
    fenster()[0]->SetLeft(fenster()[0]->Left() + 30);
    const QRect verschoben = fenster()[0]->Grenzen();
    fenster()[0]->Schliessen();
    Abarbeiten();
    // Closing stores left, top, width and height under a name that ends in the press key, so
    // presses don't share a position. 474 is the height for four units.
    EXPECT_EQ(Prefs::PrefGetString(QStringLiteral("Indigokalkulation4"), {}, false, true),
              QStringLiteral("%1,%2,400,474").arg(verschoben.left()).arg(verschoben.top()));
    waehlen();
    ASSERT_EQ(fenster().size(), 1);
    // The new window takes the moved position from the preference just stored, and the size of one
    // means the closed window has left the list.
    EXPECT_EQ(fenster()[0]->Grenzen(), verschoben);
}

}  // namespace
}  // namespace merix
