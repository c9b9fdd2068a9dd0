/*
 * Checks how preference controls are tied to a framework window: stored values must be in the
 * controls when Event_Open runs, and only a close that is not refused writes them back. The
 * fixture shows a frame window first. Each test then gets its settings window from Fenster::Neu,
 * which has run Event_Open by the time it returns, and closes it with Schliessen.
 */
#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "controls/PrefBooleanCB.h"
#include "controls/PrefIntegerEF.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using namespace Prefs;

using test::Abarbeiten;

// A settings window of the program: a check box on the window itself and a
// number field on a panel that joins the window only after it was built.
// Event_Open notes what the controls show at that moment.
class Einstellungsfenster : public Fenster {
  public:
    explicit Einstellungsfenster(Rahmenart art) : Fenster(art, QStringLiteral("Einstellungen")) {
        Haken = new PrefBooleanCB(this);
        Haken->Prefname = "Haken";
        Haken->Glob = false;
        // The panel has no parent yet, so a field that looked up its window while being
        // constructed would find the panel instead of the settings window.
        auto* tafel = new QWidget;
        Zahl = new PrefIntegerEF(tafel);
        Zahl->Prefname = "Zahl";
        Zahl->Glob = false;
        tafel->setParent(this);
    }

    PrefBooleanCB* Haken;
    PrefIntegerEF* Zahl;
    bool Verweigern = false;
    bool HakenBeimOeffnen = false;
    QString ZahlBeimOeffnen;

  protected:
    void Event_Open() override {
        HakenBeimOeffnen = Haken->isChecked();
        ZahlBeimOeffnen = Zahl->text();
    }
    // Returning true refuses the close, and Schliessen then returns false.
    bool Event_CancelClose(bool) override { return Verweigern; }
};

class FensterbindungTest : public test::PrefsTestumgebung {
  protected:
    void SetUp() override {
        test::PrefsTestumgebung::SetUp();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->show();
        Abarbeiten();
    }
    void TearDown() override {
        for (Fenster* f : Fensterliste::Alle()) f->Schliessen();
        mRahmen.reset();
        Abarbeiten();
        test::PrefsTestumgebung::TearDown();
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
};

TEST_F(FensterbindungTest, ControlsAreLoadedBeforeTheWindowOpens) {
    PrefSetBoolean("Haken", false, false, true);
    PrefSetInteger("Zahl", false, false, 42);
    for (auto art :
         {Fenster::Rahmenart::Dokument, Fenster::Rahmenart::Modal, Fenster::Rahmenart::Palette}) {
        SCOPED_TRACE(int(art));
        auto* fenster = Fenster::Neu<Einstellungsfenster>(art);
        // The stored true and 42 differ from the members' starting values, false and an empty
        // text, so a control still unloaded in Event_Open would fail here.
        EXPECT_TRUE(fenster->HakenBeimOeffnen);
        EXPECT_EQ(fenster->ZahlBeimOeffnen, "42");
        fenster->Schliessen();
        Abarbeiten();
    }
}

TEST_F(FensterbindungTest, OnlyAClosingThatGoesThroughStores) {
    // The QPointer turns null once the window is destroyed, which the last check of this test
    // relies on.
    QPointer<Einstellungsfenster> fenster =
        Fenster::Neu<Einstellungsfenster>(Fenster::Rahmenart::Dokument);
    Abarbeiten();
    fenster->Haken->setChecked(true);
    fenster->Verweigern = true;
    EXPECT_FALSE(fenster->Schliessen());
    EXPECT_EQ(PrefReadFromDatabase("Haken", false, false, "-"), "-");
    EXPECT_EQ(PrefReadFromDatabase("Zahl", false, false, "-"), "-");

    fenster->Verweigern = false;
    EXPECT_TRUE(fenster->Schliessen());
    EXPECT_EQ(PrefReadFromDatabase("Haken", false, false, "-"), "1");
    // The number field was never touched, yet its 0 is stored: a close writes unchanged controls
    // too.
    EXPECT_EQ(PrefReadFromDatabase("Zahl", false, false, "-"), "0");
    Abarbeiten();
    EXPECT_FALSE(fenster);
}

}  // namespace
}  // namespace merix
