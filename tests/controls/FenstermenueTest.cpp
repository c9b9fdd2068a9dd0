/*
 * Checks the window menu: the list built from open document windows, the command that brings all
 * windows forward, and costing items that find a window by its number or open a new one. The
 * fixture supplies a frame and a menu bar with an empty list entry. Tests create windows, then
 * compare the rebuilt entries, or run an Action and read the resulting order from Fensterliste,
 * where position 0 is the front window. Pending events are processed before that order is checked.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <ostream>

#include "controls/Fenstermenue.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "controls/WindowsMenuItem.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Menueleiste.h"
#include "platform/gui/Rahmenfenster.h"
#include "testkit/Ausgabe.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Q_OBJECT lets qobject_cast tell this class from other windows. As the class is declared in a
// .cpp file, the moc output has to be included at the end of the file.
class Kalkulationsfenster : public Fenster {
    Q_OBJECT

  public:
    Kalkulationsfenster(const QString& titel, qint64 id, Rahmenart art = Rahmenart::Dokument)
        : Fenster(art, titel), ID(id) {}
    qint64 ID;
};

class FenstermenueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(900, 600);
        mRahmen->show();
        mRahmen->activateWindow();
        mLeiste = std::make_unique<Menueleiste>();
        mListe = new Menueeintrag("FensterFensterliste", "Fensterliste");
        mLeiste->Append(mListe);
    }
    void TearDown() override {
        // The registration is static and outlives the test, while one of the registered functions
        // holds a reference to a local list of that test. Replacing it with empty functions keeps
        // later tests from reaching that list.
        Kalkulationsmenuepunkt::FensterartRegistrieren("Toner", {});
        mLeiste.reset();
        mRahmen.reset();
        Abarbeiten();
    }

    Kalkulationsfenster* Neu(const QString& titel, qint64 id = 0,
                             Fenster::Rahmenart art = Fenster::Rahmenart::Dokument) {
        auto* f = Fenster::Neu<Kalkulationsfenster>(titel, id, art);
        Abarbeiten();
        return f;
    }

    // Renders the entries for comparison: "*" marks a checked one and " (aus)" a disabled one, as
    // in "Kunden*" or "None (aus)".
    QStringList Eintraege() const {
        QStringList texte;
        for (int i = 0; i < mListe->Count(); ++i) {
            const Menueeintrag* e = mListe->Item(i);
            texte << e->Text() + (e->Checked() ? "*" : "") + (e->Enabled() ? "" : " (aus)");
        }
        return texte;
    }

    QStringList Titel() const {
        QStringList titel;
        for (Fenster* f : Fensterliste::Alle()) titel << f->Title();
        return titel;
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
    std::unique_ptr<Menueleiste> mLeiste;
    Menueeintrag* mListe = nullptr;
};

TEST_F(FenstermenueTest, WithoutVisibleDocumentWindowsTheListHoldsNone) {
    Fenstermenueaufbauen(mListe);
    EXPECT_EQ(Eintraege(), QStringList{"None (aus)"});
    EXPECT_EQ(qobject_cast<WindowsMenuItem*>(mListe->Item(0))->wn(), -1);

    // Neither a palette nor a hidden document window counts, so the placeholder entry stays alone.
    Neu("Palette", 0, Fenster::Rahmenart::Palette);
    Neu("Versteckt")->Hide();
    Fenstermenueaufbauen(mListe);
    EXPECT_EQ(Eintraege(), QStringList{"None (aus)"}) << "rebuilt from scratch every time";
}

TEST_F(FenstermenueTest, ListsTheDocumentWindowsByTitleAndChecksTheFrontOne) {
    Neu("Rechnung");
    Neu("Angebot 2024.17");
    Neu("Kunden");
    Neu("Kunden");
    Neu("Palette", 0, Fenster::Rahmenart::Palette);
    Fenstermenueaufbauen(mListe);
    EXPECT_EQ(Eintraege(), (QStringList{"Angebot 2024.17", "Kunden*", "Kunden", "Rechnung"}));

    // Each entry brings its own window to the front, even among equal titles.
    auto* zweites = qobject_cast<WindowsMenuItem*>(mListe->Item(2));
    // wn() is a position in Fensterliste as of the last build, so it has to be resolved before
    // Action changes the order.
    Fenster* ziel = Fensterliste::An(int(zweites->wn()));
    EXPECT_EQ(ziel->Title(), "Kunden");
    EXPECT_FALSE(zweites->Action());
    Abarbeiten();
    EXPECT_EQ(Fensterliste::An(0), ziel);
    // The order has changed, so the positions held by the old entries no longer fit and the list
    // must be rebuilt before they are used again.
    Fenstermenueaufbauen(mListe);
    // Equal titles sort by their position: the front one comes first.
    EXPECT_EQ(Eintraege(), (QStringList{"Angebot 2024.17", "Kunden*", "Kunden", "Rechnung"}));
    EXPECT_EQ(Fensterliste::An(int(qobject_cast<WindowsMenuItem*>(mListe->Item(1))->wn())), ziel);

    // A stale entry does nothing.
    WindowsMenuItem alt(QStringLiteral("Weg"), 42);
    // Only five windows are open, so position 42 names none.
    EXPECT_FALSE(alt.Action());
}

TEST_F(FenstermenueTest, AllToTheFrontShowsEachPositionInTurn) {
    Neu("A");
    Neu("B");
    Neu("C");
    auto* d = Neu("D");
    d->Hide();
    ASSERT_EQ(Titel(), (QStringList{"D", "C", "B", "A"}));
    AlleFensternachvorne();
    Abarbeiten();
    // Going through positions 0 to 3 reverses the order: DCBA stays with D, then C gives CDBA, B
    // gives BCDA and A gives ABCD. The hidden D is shown on the way.
    EXPECT_EQ(Titel(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_TRUE(d->Visible());
}

TEST_F(FenstermenueTest, ACostingItemShowsItsMachinesWindowOrOpensOne) {
    QList<qint64> erzeugt;
    Kalkulationsmenuepunkt::FensterartRegistrieren(
        "Toner", {[](Fenster* f) -> std::optional<qint64> {
                      if (auto* k = qobject_cast<Kalkulationsfenster*>(f)) return k->ID;
                      return std::nullopt;
                  },
                  [&](qint64 id) -> Fenster* {
                      erzeugt << id;
                      // The new window is returned without being shown; the visibility check
                      // further down expects Action to do that.
                      return new Kalkulationsfenster(QStringLiteral("neu"), id);
                  }});
    auto* drei = Neu("Drei", 3);
    Neu("Vier", 4);
    Kalkulationsmenuepunkt punkt;

    // The tag holds the kind, a tab and the number. "Vier" was opened last and lies in front, so
    // Action really has to move "Drei".
    punkt.SetTag(QStringLiteral("Toner\t3"));
    EXPECT_TRUE(punkt.HatEigeneAktion());
    EXPECT_FALSE(punkt.Action());
    Abarbeiten();
    EXPECT_EQ(Fensterliste::An(0), drei);
    EXPECT_TRUE(erzeugt.isEmpty());

    // The kind matches regardless of case, 7.9 is cut to 7 and the text after the second tab is
    // ignored. No open window has the number 7, so one is created.
    punkt.SetTag(QStringLiteral("toner\t7.9\tRest"));
    punkt.Action();
    Abarbeiten();
    EXPECT_EQ(erzeugt, QList<qint64>{7});
    EXPECT_EQ(Fensterliste::An(0)->Title(), "neu");
    EXPECT_TRUE(Fensterliste::An(0)->Visible());

    // Kinds without a window class do nothing and are not offered.
    punkt.SetTag(QStringLiteral("Offset\t3"));
    EXPECT_FALSE(punkt.HatEigeneAktion());
    const int vorher = Fensterliste::Anzahl();
    punkt.Action();
    EXPECT_EQ(Fensterliste::Anzahl(), vorher);

    EXPECT_EQ(Kalkulationsmenuepunkt::TagLesen("LFP\t12"), std::make_pair(QString("LFP"), 12LL));
    EXPECT_EQ(Kalkulationsmenuepunkt::TagLesen("Indigo"), std::make_pair(QString("Indigo"), 0LL));
}

}  // namespace
}  // namespace merix

#include "FenstermenueTest.moc"
