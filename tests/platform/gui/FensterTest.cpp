/*
 * Checks the life of a window: opening, activation, order in the list, refusing or completing a
 * close, bounds and modal display. Most tests run in a shared frame window and give the test
 * windows a common log, whose order of entries proves which events ran and how often. Closing
 * takes effect at once for Fensterliste and IstOffen, but the object is deleted later by the event
 * loop, so the tests call Abarbeiten before they look at the effects of pending events. The last
 * test needs no window and checks the fitting of a rectangle into a screen area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "Testfenster.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Rahmenfenster.h"

namespace merix {
namespace {

using test::Abarbeiten;
using test::Andererfenster;
using test::Testfenster;

class FensterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        mRahmen->activateWindow();
        Abarbeiten();
    }
    // The modal display goes first, since an installed function may refer to locals of a test that
    // has ended. Resetting the frame must take along whatever a test left open, palettes included;
    // after pending events have run, the list has to be empty, so no window leaks into the next
    // test.
    void TearDown() override {
        Modalanzeige::Installieren(nullptr);
        mRahmen.reset();
        Abarbeiten();
        EXPECT_EQ(Fensterliste::Anzahl(), 0);
    }

    // Creates a document window of the given class, opens it and lets its events run, so the log
    // already holds its opening entries on return. The caller does not own the pointer: the window
    // is deleted after it closes.
    template <class T = Testfenster>
    T* Dokument(const QString& name) {
        auto* fenster = Fenster::Neu<T>(name, &mProtokoll);
        Abarbeiten();
        return fenster;
    }

    // The titles from front to back, in the order Fensterliste keeps.
    QStringList Titel() const {
        QStringList titel;
        for (Fenster* f : Fensterliste::Alle()) titel << f->Title();
        return titel;
    }

    // The windows write to mProtokoll through a pointer. Members are destroyed in reverse order,
    // so the log would go before the frame; the reset in TearDown is what makes the windows go
    // first.
    std::unique_ptr<Rahmenfenster> mRahmen;
    QStringList mProtokoll;
};

TEST_F(FensterTest, OpenRunsOnceAfterTheControlsThenActivate) {
    auto* a = Dokument("A");
    EXPECT_EQ(mProtokoll, (QStringList{"A:Controls", "A:Open", "A:Activate"}));
    EXPECT_TRUE(a->IstGeoeffnet());
    EXPECT_TRUE(a->Visible());

    // Showing again opens nothing again; activation comes back every time
    // the window becomes the active one.
    auto* b = Dokument("B");
    // Forgets the opening entries, so the comparison below sees just what the two Show calls
    // cause.
    mProtokoll.clear();
    a->Show();
    Abarbeiten();
    b->Show();
    Abarbeiten();
    EXPECT_EQ(mProtokoll, (QStringList{"A:Activate", "B:Activate"}));
}

// A window made with new is listed but neither opened nor visible. The first Show makes up for the
// opening, in the same order as Neu.
TEST_F(FensterTest, AWindowShownWithoutNeuOpensFirst) {
    auto* a = new Testfenster("A", &mProtokoll);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(Fensterliste::Anzahl(), 1) << "a window counts from its creation";
    a->Show();
    Abarbeiten();
    EXPECT_EQ(mProtokoll, (QStringList{"A:Controls", "A:Open", "A:Activate"}));
}

// Visibility has to be switched off before Oeffnen. The opening events still run, but Activate
// does not, as the window never comes to the front.
TEST_F(FensterTest, AnInvisibleWindowOpensWithoutShowing) {
    auto* a = new Testfenster("A", &mProtokoll);
    a->SetSichtbarBeimOeffnen(false);
    a->Oeffnen();
    Abarbeiten();
    EXPECT_TRUE(a->IstGeoeffnet());
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(mProtokoll, (QStringList{"A:Controls", "A:Open"}));
}

// The window activated last stands first. Showing A again moves it ahead of C and B without
// changing their order, and Erstes returns the frontmost window of the class asked for.
TEST_F(FensterTest, ListRunsFrontToBackOverEveryKindWithClassTest) {
    auto* a = Dokument("A");
    auto* b = Dokument<Andererfenster>("B");
    auto* c = Dokument("C");
    EXPECT_EQ(Titel(), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(Fensterliste::An(0), c);
    EXPECT_EQ(Fensterliste::An(3), nullptr);
    EXPECT_EQ(Fensterliste::An(-1), nullptr);

    a->Show();
    Abarbeiten();
    EXPECT_EQ(Titel(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(Fensterliste::Erstes<Andererfenster>(), b);
    EXPECT_EQ(Fensterliste::Erstes<Testfenster>(), a);
    EXPECT_EQ(qobject_cast<Andererfenster*>(Fensterliste::An(0)), nullptr);
    EXPECT_EQ(Fensterliste::Aktives(), a);

    // Palettes float above the documents and count in the list, but never
    // receive the menu commands.
    auto* palette = Fenster::Neu<Testfenster>("P", &mProtokoll, Fenster::Rahmenart::Palette);
    Abarbeiten();
    EXPECT_EQ(palette->Rahmen(), nullptr);
    EXPECT_EQ(Titel().first(), "P");
    EXPECT_EQ(Fensterliste::Aktives(), a);
}

TEST_F(FensterTest, CloseMayBeRefusedWhicheverWayItIsAsked) {
    struct Weg {
        const char* Beschreibung;
        std::function<bool(Testfenster*)> Schliessen;
    };
    // Three entrances to one close: the window's own call, its frame and Qt's close on the
    // content. Each must ask once, obey the refusal and run the same events.
    const Weg wege[] = {
        {"from code", [](Testfenster* f) { return f->Schliessen(); }},
        {"by the sub-window's title bar", [](Testfenster* f) { return f->Rahmen()->close(); }},
        {"by closing the content widget", [](Testfenster* f) { return f->close(); }},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.Beschreibung);
        auto* a = Dokument("A");
        // QPointer turns null when its object is deleted, which lets the test tell closed from
        // deleted without touching a dead object.
        QPointer<QMdiSubWindow> rahmen = a->Rahmen();
        QPointer<Testfenster> fenster = a;
        a->Verweigern = true;
        mProtokoll.clear();
        EXPECT_FALSE(weg.Schliessen(a));
        Abarbeiten();
        EXPECT_EQ(mProtokoll, QStringList{"A:CancelClose"});
        ASSERT_TRUE(fenster);
        EXPECT_TRUE(Fenster::IstOffen(a));
        EXPECT_TRUE(rahmen->isVisible());
        EXPECT_EQ(Fensterliste::Anzahl(), 1);

        a->Verweigern = false;
        mProtokoll.clear();
        EXPECT_TRUE(weg.Schliessen(a));
        EXPECT_EQ(mProtokoll, (QStringList{"A:CancelClose", "A:Close", "A:ControlsClose"}));
        // Closed at once for everyone, deleted once the loop runs.
        EXPECT_FALSE(Fenster::IstOffen(a));
        EXPECT_EQ(Fensterliste::Anzahl(), 0);
        EXPECT_TRUE(a->Schliessen()) << "closing a closed window is no error";
        Abarbeiten();
        EXPECT_FALSE(fenster);
        EXPECT_FALSE(rahmen);
        EXPECT_EQ(mProtokoll.size(), 3) << "Close runs once";
    }
}

// The list is closed from the front: C agrees, B refuses, and A is not asked. The argument reaches
// the windows as the sign that the program is quitting, and a refusal ends that state again. The
// second call passes false, which A must see.
TEST_F(FensterTest, ClosingAllStopsAtTheFirstRefusalAndTellsTheWindowsAboutTheQuit) {
    auto* a = Dokument("A");
    auto* b = Dokument("B");
    auto* c = Dokument("C");
    b->Verweigern = true;
    mProtokoll.clear();
    EXPECT_FALSE(Fensterliste::AlleSchliessen(true));
    // The window behind the closed one becomes the active one.
    EXPECT_EQ(mProtokoll, (QStringList{"C:CancelClose", "C:Close", "C:ControlsClose", "B:Activate",
                                       "B:CancelClose"}));
    EXPECT_TRUE(b->ZuletztBeimBeenden);
    EXPECT_FALSE(Fensterliste::BeendenLaeuft());
    EXPECT_EQ(Titel(), (QStringList{"B", "A"}));
    Q_UNUSED(c);

    b->Verweigern = false;
    EXPECT_TRUE(Fensterliste::AlleSchliessen(false));
    EXPECT_FALSE(a->ZuletztBeimBeenden);
    EXPECT_EQ(Fensterliste::Anzahl(), 0);
}

// A window that asks the user before it closes waits in CancelClose while the
// question is open; a quit or another close arriving then must find the window
// still deciding, not closed, or the quit would ask it again and again.
TEST_F(FensterTest, AWindowStillAskingWhetherToCloseHasNotClosed) {
    // During the first question it tries to close itself in three ways, as a second request
    // arriving meanwhile would. The results start as true, so a try that never ran would fail the
    // test. The counter limits the tries to the first question; otherwise a nested question would
    // start them again without end.
    class Fragender : public Testfenster {
      public:
        using Testfenster::Testfenster;
        bool InnenGeschlossen = true;
        bool InnenAlleGeschlossen = true;
        bool InnenInhaltGeschlossen = true;

      protected:
        bool Event_CancelClose(bool appQuitting) override {
            if (++mGefragt == 1) {
                InnenGeschlossen = Schliessen();
                InnenInhaltGeschlossen = close();
                InnenAlleGeschlossen = Fensterliste::AlleSchliessen(true);
            }
            return Testfenster::Event_CancelClose(appQuitting);
        }

      private:
        int mGefragt = 0;
    };
    // Document windows close through a sub-window and palettes as top-level windows, so both paths
    // are tried.
    for (const auto art : {Fenster::Rahmenart::Dokument, Fenster::Rahmenart::Palette}) {
        SCOPED_TRACE(int(art));
        auto* a = Fenster::Neu<Fragender>("A", &mProtokoll, art);
        Abarbeiten();
        a->Verweigern = true;
        EXPECT_FALSE(a->Schliessen());
        EXPECT_FALSE(a->InnenGeschlossen);
        // Qt's own close of a top-level window reports success at once here;
        // only a document window asks its frame.
        if (art == Fenster::Rahmenart::Dokument) {
            EXPECT_FALSE(a->InnenInhaltGeschlossen);
        }
        EXPECT_FALSE(a->InnenAlleGeschlossen);
        EXPECT_TRUE(Fenster::IstOffen(a));
        EXPECT_TRUE(a->isVisible()) << "the content stays shown in its frame";

        // The refused attempt must leave no trace of still deciding, or this close would be turned
        // away too.
        a->Verweigern = false;
        EXPECT_TRUE(a->Schliessen());
        Abarbeiten();
        EXPECT_EQ(Fensterliste::Anzahl(), 0);
    }
}

// A fault while a window decides whether to close (a record that cannot be
// saved) is caught where the event is delivered and the program goes on, as
// the application's event delivery does. The close must count as refused:
// the window stays with its content, and a later close still asks and runs
// Close.
TEST_F(FensterTest, AFaultWhileAskingRefusesTheClose) {
    class Werfender : public Testfenster {
      public:
        using Testfenster::Testfenster;
        bool Werfen = true;

      protected:
        // Returning false agrees to the close; true would refuse it. The base class is called
        // first so that the question appears in the log even when it ends in the exception.
        bool Event_CancelClose(bool appQuitting) override {
            Testfenster::Event_CancelClose(appQuitting);
            if (Werfen) throw std::runtime_error("nicht gesichert");
            return false;
        }
    };
    for (const auto art : {Fenster::Rahmenart::Dokument, Fenster::Rahmenart::Palette}) {
        SCOPED_TRACE(int(art));
        auto* a = Fenster::Neu<Werfender>("A", &mProtokoll, art);
        Abarbeiten();
        // The event goes to the widget that would get it from the user: the frame of a document,
        // or the palette itself.
        QWidget* ziel = a->Rahmen() ? static_cast<QWidget*>(a->Rahmen()) : a;
        const QPointer<Werfender> fenster = a;
        mProtokoll.clear();
        // A QCloseEvent starts out accepted. If the exception passed through before anyone ignored
        // it, it would still read as agreed, and Qt would take the window as closed.
        QCloseEvent ereignis;
        try {
            QApplication::sendEvent(ziel, &ereignis);
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(ereignis.isAccepted());
        Abarbeiten();
        ASSERT_TRUE(fenster);
        EXPECT_TRUE(Fenster::IstOffen(a));
        EXPECT_EQ(Fensterliste::Anzahl(), 1);

        a->Werfen = false;
        EXPECT_TRUE(a->Schliessen());
        // Two questions, one per attempt, but a single Close: the failed attempt ran nothing
        // beyond its question.
        EXPECT_EQ(mProtokoll,
                  (QStringList{"A:CancelClose", "A:CancelClose", "A:Close", "A:ControlsClose"}));
        Abarbeiten();
        EXPECT_FALSE(fenster);
    }
}

// Closing from within Event_Open runs the full close while Neu is still at work. Neu must notice
// this and not show the window, so no Activate appears. The pointer it returns stays valid until
// the loop runs.
TEST_F(FensterTest, AWindowThatClosesWhileOpeningIsNeverShown) {
    class Abbrecher : public Testfenster {
      public:
        using Testfenster::Testfenster;

      protected:
        void Event_Open() override {
            Testfenster::Event_Open();
            Schliessen();
        }
    };
    QPointer<Abbrecher> f = Fenster::Neu<Abbrecher>("X", &mProtokoll);
    EXPECT_FALSE(Fenster::IstOffen(f));
    EXPECT_FALSE(f->Visible());
    Abarbeiten();
    EXPECT_FALSE(f);
    EXPECT_EQ(mProtokoll,
              (QStringList{"X:Controls", "X:Open", "X:CancelClose", "X:Close", "X:ControlsClose"}));
}

// Grenzen is measured in the viewport of the MDI area and excludes title bar and borders. The
// frame around it is therefore larger and starts above 60, and setting one edge or size leaves the
// other three values alone.
TEST_F(FensterTest, BoundsAreThoseOfTheContentArea) {
    auto* a = Dokument("A");
    a->SetGrenzen(QRect(50, 60, 300, 200));
    EXPECT_EQ(a->Grenzen(), QRect(50, 60, 300, 200));
    Abarbeiten();
    EXPECT_EQ(a->size(), QSize(300, 200)) << "the content widget itself has that size";
    const QRect aussen = a->Rahmen()->geometry();
    EXPECT_LT(aussen.top(), 60) << "the title bar lies above the content";
    EXPECT_GT(aussen.height(), 200);
    EXPECT_EQ(a->mapTo(mRahmen->MdiBereich()->viewport(), QPoint(0, 0)), QPoint(50, 60));

    a->SetLeft(10);
    a->SetTop(40);
    a->SetWidth(320);
    a->SetHeight(210);
    EXPECT_EQ(a->Grenzen(), QRect(10, 40, 320, 210));
    EXPECT_EQ(Inhaltsgrenzen(a), QRect(10, 40, 320, 210));

    // A window cannot be made smaller than its minimum.
    a->setMinimumSize(400, 300);
    a->SetGrenzen(QRect(10, 40, 100, 100));
    Abarbeiten();
    EXPECT_GE(a->Width(), 400);
    EXPECT_GE(a->Height(), 300);
}

// The installed function replaces the real modal display, so ShowModal does not block the test
// waiting for a user. It closes the window itself, as a user would, and the window counts as
// closed when ShowModal returns.
TEST_F(FensterTest, ModalWindowsGoThroughTheInstalledModalDisplay) {
    QStringList gezeigt;
    Modalanzeige::Installieren([&](Fenster& fenster) {
        gezeigt << fenster.Title();
        fenster.Schliessen();
    });
    auto* m = new Testfenster("M", &mProtokoll, Fenster::Rahmenart::Modal);
    EXPECT_EQ(m->windowModality(), Qt::ApplicationModal);
    m->ShowModal();
    EXPECT_EQ(gezeigt, QStringList{"M"});
    EXPECT_FALSE(Fenster::IstOffen(m));
}

// The fitting rule on whole numbers, with the cases of a single 800 x 600
// screen and of two screens spanning 800 x 400.
TEST(Fenstergeometrie, FitsIntoTheAreaAndKeepsTheMinimum) {
    struct Fall {
        const char* Beschreibung;
        QRect Vorher;
        QSize Minimum;
        bool Editor;
        QSize Ausdehnung;
        QRect Nachher;
    };
    // Some results worked out: a right edge at 700 + 300 = 1000 moves left to 800 - 300 = 500. The
    // top 30 are kept free, so the height is at most 600 - 30 = 570. An editor of height 550
    // cannot start at 100, as it would end at 650, so it starts at 600 - 550 = 50. A bottom at 300
    // + 90 = 390 still fits into 400 and stays. With an empty area nothing is moved.
    const Fall faelle[] = {
        {"reaches beyond the right edge",
         {700, 50, 300, 200},
         {0, 0},
         false,
         {800, 600},
         {500, 50, 300, 200}},
        {"taller than the screen",
         {10, 50, 300, 700},
         {0, 0},
         false,
         {800, 600},
         {10, 30, 300, 570}},
        {"below the smaller of two screens stays",
         {600, 300, 100, 90},
         {0, 0},
         false,
         {800, 400},
         {600, 300, 100, 90}},
        {"left of the main screen",
         {-300, 50, 200, 100},
         {0, 0},
         false,
         {800, 600},
         {0, 50, 200, 100}},
        {"too high up", {10, 10, 200, 100}, {0, 0}, false, {800, 600}, {10, 30, 200, 100}},
        {"a record editor keeps 100 from the top",
         {10, 40, 200, 100},
         {0, 0},
         true,
         {800, 600},
         {10, 100, 200, 100}},
        {"a tall record editor moves up, not above 30",
         {10, 40, 200, 550},
         {0, 0},
         true,
         {800, 600},
         {10, 50, 200, 550}},
        {"grows to its minimum",
         {10, 50, 100, 80},
         {300, 200},
         false,
         {800, 600},
         {10, 50, 300, 200}},
        {"the area wins over the minimum",
         {10, 50, 100, 80},
         {900, 700},
         false,
         {800, 600},
         {0, 30, 800, 570}},
        {"without any area only the minimum counts",
         {-50, 5, 100, 80},
         {300, 200},
         false,
         {0, 0},
         {-50, 5, 300, 200}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        EXPECT_EQ(Eingepasst(fall.Vorher, fall.Minimum, fall.Editor, fall.Ausdehnung),
                  fall.Nachher);
    }
}

}  // namespace
}  // namespace merix
