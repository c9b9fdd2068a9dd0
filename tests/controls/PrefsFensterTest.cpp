/*
 * Checks that window bounds go into the preferences as text "x,y,width,height" and come back as
 * the window's geometry. The fixture puts a hook in place of the fitting step; it records which
 * window was passed and what bounds it had at that moment, so the tests can tell that fitting
 * comes after the stored numbers were applied. Plain widgets are covered first, then a document
 * window, whose place counts inside the frame window.
 */
#include <QCoreApplication>
#include <QWidget>

#include "controls/PrefsFenster.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"

namespace merix {
namespace {

using namespace Prefs;

class PrefsFensterTest : public test::PrefsTestumgebung {
  protected:
    void SetUp() override {
        test::PrefsTestumgebung::SetUp();
        // The hook captures this fixture, and every test gets a fixture of its own, so TearDown
        // has to take the hook out before the object goes away.
        SetFenstergeometrie([this](QWidget* fenster) {
            mAngepasst.append(fenster);
            mBeimAnpassen = Inhaltsgrenzen(fenster);
        });
    }
    void TearDown() override {
        SetFenstergeometrie({});
        test::PrefsTestumgebung::TearDown();
    }

    QList<QWidget*> mAngepasst;
    QRect mBeimAnpassen;
};

TEST_F(PrefsFensterTest, BoundsAreStoredAsFourPlainNumbers) {
    QWidget fenster;
    fenster.setGeometry(120, 80, 1024, 700);
    PrefSaveWindowBounds("Einstellungseditor", false, true, &fenster);
    fenster.setGeometry(-1500, -20, 300, 200);
    PrefSaveWindowBounds("APTelefonliste", false, true, &fenster);
    NeuerLauf();
    EXPECT_EQ(PrefGetString("Einstellungseditor", "", false, true), "120,80,1024,700");
    EXPECT_EQ(PrefGetString("APTelefonliste", "", false, true), "-1500,-20,300,200");
    EXPECT_EQ(PrefReadFromDatabase("APTelefonliste", false, true, "", 1), "")
        << "bounds belong to the current client";
}

TEST_F(PrefsFensterTest, RestoreAppliesFourPartsAndAlwaysFits) {
    const QRect entwurf(10, 20, 300, 200);
    // Fewer than four parts leave the design geometry. A fifth part is dropped, fractions are cut
    // towards zero (12.9 gives 12, -3.7 gives -3), and letters count as 0; the size 0 x 0 then
    // grows to the minimum of 100 x 50 set below.
    const struct {
        const char* gespeichert;  // nullptr: nothing stored
        QRect erwartet;
    } faelle[] = {
        {nullptr, entwurf},
        {"", entwurf},
        {"1,2,3", entwurf},
        {"5,6,400,300,99", {5, 6, 400, 300}},
        {"12.9,-3.7,400.5,300", {12, -3, 400, 300}},
        {"-1500,40,640,480", {-1500, 40, 640, 480}},
        {"a,b,c,d", {0, 0, 100, 50}},
    };
    for (const auto& fall : faelle) {
        NeuerLauf();
        if (fall.gespeichert)
            PrefSetString("Gruppenerscheinungseditor", false, true, fall.gespeichert);
        QWidget fenster;
        fenster.setMinimumSize(100, 50);
        fenster.setGeometry(entwurf);
        mAngepasst.clear();
        PrefRestoreWindowBounds(&fenster, false, true, "Gruppenerscheinungseditor");
        EXPECT_EQ(fenster.geometry(), fall.erwartet) << (fall.gespeichert ? fall.gespeichert : "-");
        // Fitting runs exactly once per restore, even when nothing usable was stored and the
        // design geometry stays.
        EXPECT_EQ(mAngepasst, QList<QWidget*>{&fenster});
        EXPECT_EQ(mBeimAnpassen, fall.erwartet) << "fitted after applying";
        PrefRemove("Gruppenerscheinungseditor", false, true);
    }
}

TEST_F(PrefsFensterTest, SavedBoundsRestoreUnchangedAndWithoutFittingNothingBreaks) {
    // With no hook installed, restoring still has to apply the numbers.
    SetFenstergeometrie({});
    QWidget alt;
    alt.setGeometry(33, 44, 555, 666);
    PrefSaveWindowBounds("Artikelpalettenprefs", false, true, &alt);
    QWidget neu;
    PrefRestoreWindowBounds(&neu, false, true, "Artikelpalettenprefs");
    EXPECT_EQ(neu.geometry(), QRect(33, 44, 555, 666));
}

TEST_F(PrefsFensterTest, ADocumentWindowStoresAndGetsItsPlaceInTheFrame) {
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    QPointer<Fenster> fenster = Fenster::Neu<Fenster>(Fenster::Rahmenart::Dokument);
    fenster->SetGrenzen(QRect(120, 80, 400, 300));
    PrefSaveWindowBounds("KundeneditorEinstellungen", false, true, fenster);
    EXPECT_EQ(PrefGetString("KundeneditorEinstellungen", "", false, true), "120,80,400,300");

    PrefSetString("KundeneditorEinstellungen", false, true, "50,60,420,310");
    PrefRestoreWindowBounds(fenster, false, true, "KundeneditorEinstellungen");
    EXPECT_EQ(fenster->Grenzen(), QRect(50, 60, 420, 310));
    EXPECT_EQ(mBeimAnpassen, QRect(50, 60, 420, 310)) << "fitted after applying";
    fenster->Schliessen();
    // Deferred deletions are carried out here, while rahmen still exists, and not at some later
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace merix
