/*
 * Checks how Fenstergeometrie moves and shrinks a window's bounds to fit the screens, and how
 * often the screens are asked for. Each test lays out screens with NeuerLauf, creates a window
 * with Neu, sets its bounds, has them fitted and compares the result. The arrangement, once found,
 * outlasts a single call, so NeuerLauf has to come first: it installs a new source and sets the
 * query count back to zero.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <memory>

#include "Testfenster.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"

namespace merix {
namespace {

using test::Abarbeiten;
using test::Testfenster;

// Differs from Testfenster only in calling itself a record editor, which raises the smallest
// distance from the top from 30 to 100.
class Editorfenster : public Testfenster {
  public:
    using Testfenster::Testfenster;
    bool IstDatensatzeditor() const override { return true; }
};

// Windows of every frame kind fitted against screens that the test lays out;
// the frame itself is larger than those screens, so that nothing but the
// screens limits the windows.
class FenstergeometrieTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screens go in before the frame exists, so that nothing built or shown here is
        // measured against the real ones.
        NeuerLauf({QRect(0, 0, 800, 600)});
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1200, 900);
        mRahmen->show();
        Abarbeiten();
    }
    void TearDown() override {
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        mRahmen.reset();
        Abarbeiten();
        // The installed source captures this fixture and has to be replaced before the fixture is
        // destroyed.
        BildschirmquelleSetzen({});
    }

    // Installs the screens as a fresh run would find them.
    void NeuerLauf(const QList<QRect>& bildschirme) {
        mBildschirme = bildschirme;
        mAbfragen = 0;
        // The source reads mBildschirme at each call, so a test can change the screens later
        // without starting a new run.
        BildschirmquelleSetzen([this] {
            ++mAbfragen;
            return mBildschirme;
        });
    }

    template <class T = Testfenster>
    T* Neu(const QString& name, Fenster::Rahmenart art = Fenster::Rahmenart::Dokument) {
        auto* f = Fenster::Neu<T>(name, nullptr, art);
        Abarbeiten();
        return f;
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
    QList<QRect> mBildschirme;
    int mAbfragen = 0;
};

TEST_F(FenstergeometrieTest, DocumentAndOtherWindowsStayOnOneScreenOf800By600) {
    NeuerLauf({QRect(0, 0, 800, 600)});
    struct Fall {
        const char* Beschreibung;
        Fenster::Rahmenart Art;
        QRect Vorher;
        QRect Nachher;
    };
    // Windows may use x from 0 to 800 and y from 30 to 600. One 300 wide at 700 would end at 1000
    // and moves to 800 - 300 = 500; one 700 high starts at 30 and is cut to 600 - 30 = 570.
    const Fall faelle[] = {
        {"beyond the right edge",
         Fenster::Rahmenart::Dokument,
         {700, 50, 300, 200},
         {500, 50, 300, 200}},
        {"taller than the screen",
         Fenster::Rahmenart::Dokument,
         {10, 50, 300, 700},
         {10, 30, 300, 570}},
        {"left of the main screen",
         Fenster::Rahmenart::Dokument,
         {-300, 50, 200, 100},
         {0, 50, 200, 100}},
        {"too high up", Fenster::Rahmenart::Dokument, {10, 10, 200, 100}, {10, 30, 200, 100}},
        {"a palette beyond the right edge",
         Fenster::Rahmenart::Palette,
         {700, 50, 300, 200},
         {500, 50, 300, 200}},
        {"a modal window above the screen",
         Fenster::Rahmenart::Modal,
         {-20, -40, 300, 200},
         {0, 30, 300, 200}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Beschreibung);
        Fenster* f = Neu("F", fall.Art);
        f->SetGrenzen(fall.Vorher);
        Fenstergeometrie(f);
        EXPECT_EQ(f->Grenzen(), fall.Nachher);
        f->Schliessen();
        Abarbeiten();
    }
    EXPECT_EQ(Bildschirmausdehnung(), QSize(800, 600));
    EXPECT_EQ(mAbfragen, 1) << "the screens are looked at once per run";
}

TEST_F(FenstergeometrieTest, TwoScreensSpanTheirBoundingBoxFromTheOrigin) {
    // The right edges are 500, 800 and 0, the lower ones 400, 200 and 1024; the largest of each
    // give 800 by 1024.
    NeuerLauf({QRect(0, 0, 500, 400), QRect(500, 0, 300, 200), QRect(-1280, 0, 1280, 1024)});
    EXPECT_EQ(Bildschirmausdehnung(), QSize(800, 1024))
        << "a screen left of the main one adds nothing to the right edge";
    NeuerLauf({QRect(0, 0, 500, 400), QRect(500, 0, 300, 200)});
    Fenster* f = Neu("F");
    // It ends at 700 by 390, inside the common box of 800 by 400, although the screen above it
    // ends at 200.
    f->SetGrenzen(QRect(600, 300, 100, 90));
    Fenstergeometrie(f);
    EXPECT_EQ(f->Grenzen(), QRect(600, 300, 100, 90)) << "below the smaller screen it stays";
}

TEST_F(FenstergeometrieTest, RecordEditorsKeepTheirDistanceFromTheTop) {
    NeuerLauf({QRect(0, 0, 800, 600)});
    auto* editor = Neu<Editorfenster>("E");
    editor->SetGrenzen(QRect(10, 40, 200, 100));
    Fenstergeometrie(editor);
    EXPECT_EQ(editor->Grenzen(), QRect(10, 100, 200, 100));
    // From 100 it would end at 650, so its top becomes 600 - 550 = 50.
    editor->SetGrenzen(QRect(10, 40, 200, 550));
    Fenstergeometrie(editor);
    EXPECT_EQ(editor->Grenzen(), QRect(10, 50, 200, 550)) << "too tall: it moves up, not above 30";

    Fenster* anderes = Neu("A");
    anderes->SetGrenzen(QRect(10, 40, 200, 100));
    Fenstergeometrie(anderes);
    EXPECT_EQ(anderes->Grenzen(), QRect(10, 40, 200, 100));
}

TEST_F(FenstergeometrieTest, TheFirstArrangementHoldsForTheRestOfTheRun) {
    NeuerLauf({});
    Fenster* f = Neu("F");
    f->SetGrenzen(QRect(-50, 5, 200, 100));
    Fenstergeometrie(f);
    EXPECT_EQ(f->Grenzen(), QRect(-50, 5, 200, 100)) << "without screens nothing is moved";
    EXPECT_EQ(Bildschirmausdehnung(), QSize(0, 0));

    // Set directly, since NeuerLauf would begin a new run and hide whether the empty answer was
    // kept.
    mBildschirme = {QRect(0, 0, 800, 600)};
    Fenstergeometrie(f);
    EXPECT_EQ(f->Grenzen(), QRect(0, 30, 200, 100)) << "sought again while none was found";

    mBildschirme = {QRect(0, 0, 400, 300)};
    const int abfragen = mAbfragen;
    // Its right edge of 750 is beyond the new 400 but within the remembered 800.
    f->SetGrenzen(QRect(550, 30, 200, 100));
    Fenstergeometrie(f);
    EXPECT_EQ(f->Grenzen(), QRect(550, 30, 200, 100)) << "the rearrangement is not seen";
    EXPECT_EQ(mAbfragen, abfragen);
}

}  // namespace
}  // namespace merix
