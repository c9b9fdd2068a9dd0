/*
 * Takes the program through starts, quits and client switches and checks which costing windows are
 * open afterwards and what they show. The fixture registers the program's window kinds on top of
 * the start environment. A test writes machines into a client file, starts the program, opens
 * windows through menu items, quits and starts anew. Between two runs the client file carries the
 * ids of the open windows, so it is read only once the quit has succeeded. Abarbeiten runs after
 * windows are opened or closed, before the result is looked at.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "Starttestumgebung.h"
#include "controls/ControlledSelectionEditField.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "costing_windows/Indigokalkulation.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/Maschinenkalkulation.h"
#include "platform/gui/Textfeld.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The costing windows as the program registers them, across a quit and a
// new start.
class Kalkulationsfensterstart : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Starttestumgebung::SetUp();
        KalkulationsfensterRegistrieren();
    }
    void TearDown() override {
        // The registration is static and would outlast the fixture, so an empty one replaces each
        // kind's.
        for (const char* art : {"Toner", "Indigo"})
            Kalkulationsmenuepunkt::FensterartRegistrieren(QString::fromUtf8(art), {});
        Starttestumgebung::TearDown();
    }

    // The machines of the open windows of the class.
    template <class Kalkulationsfenster>
    static QList<qint64> OffeneMaschinen() {
        QList<qint64> ids;
        // The cast picks out one window class. The ids come in the order of the window list, so a
        // caller that needs a fixed order sorts them.
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Kalkulationsfenster*>(f)) ids << k->MaschinenID();
        return ids;
    }

    // A client file holding the machines, named as the last run's client.
    QString MitMaschinen(const char* anweisung) {
        const QString datei = NeueDatenbank(QStringLiteral("Firma.mxb"));
        // ASSERT_TRUE needs a function returning void; the lambda is one, MitMaschinen itself is
        // not.
        ImMandanten(datei, [anweisung] {
            SQLiteDatabase& db = *Merixmodul::Datenbank();
            ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(anweisung)));
            ASSERT_TRUE(db.Commit());
        });
        DateiSpeichern(datei);
        return datei;
    }

    static Menueeintrag* Kalkulationsmenue() {
        return MenuBar1::Instanz().Finden(QStringLiteral("ListenKalkulation"));
    }
};

TEST_F(Kalkulationsfensterstart, TheWindowsOfTheLastRunOpenAgainWithTheirCheckMarks) {
    const QString datei = MitMaschinen(
        "Insert into maschinen (msid,msname,msistfarbe) values (3,'Drei',1),(7,'Sieben',0),"
        "(9,'Neun',1)");
    Starten();
    ASSERT_EQ(OffeneDatei(), datei);

    // A tag is the kind, a tab and the machine's id. The third tag repeats the first and must not
    // open a second window.
    for (const char* tag : {"Toner\t3", "Toner\t7", "Toner\t3"}) {
        Kalkulationsmenuepunkt eintrag;
        eintrag.SetTag(QString::fromUtf8(tag));
        eintrag.Action();
    }
    Abarbeiten();
    ASSERT_EQ(OffeneMaschinen<Maschinenkalkulation>().size(), 2) << "one window per machine";
    ASSERT_TRUE(mApp->Beenden());
    // The front window comes first: 3 was opened before 7 but asked for again last, so it leads.
    ImMandanten(datei, [] {
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteMaschinenkalkulationen", "-", true, true),
                  "3\r7");
    });

    NeuerLauf();
    Starten();
    QList<qint64> ids = OffeneMaschinen<Maschinenkalkulation>();
    // The order of reopening is not the point here, so the ids are sorted before the comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{3, 7}));
    for (Fenster* f : Fensterliste::Alle()) EXPECT_TRUE(f->IstGeoeffnet());

    // The check marks are read after the menus are prepared. "Neun" has no window and must stay
    // without one.
    MenuBar1::Instanz().Vorbereiten();
    Menueeintrag* kalkulation = Kalkulationsmenue();
    QStringList haken;
    for (int i = 0; i < kalkulation->Count(); ++i)
        if (kalkulation->Item(i)->Checked()) haken << kalkulation->Item(i)->Text();
    EXPECT_EQ(haken, (QStringList{"Drei", "Sieben"}));
    EXPECT_TRUE(kalkulation->Item(0)->Enabled());
}

// The digital press's item is enabled and opens one window, which a quit
// records and the next start opens again where the user left it.
TEST_F(Kalkulationsfensterstart, TheDigitalPressWindowComesBackAtItsBounds) {
    const QString datei =
        MitMaschinen("Insert into Indigo (IndID,IndName,IndFarbwerke) values (4,'Vierwerk',4)");
    Starten();
    ASSERT_EQ(OffeneDatei(), datei);
    MenuBar1::Instanz().Vorbereiten();
    Menueeintrag* eintrag = Kalkulationsmenue()->Item(0);
    ASSERT_EQ(eintrag->Tag().toString(), "Indigo\t4");
    EXPECT_TRUE(eintrag->Enabled());

    MenuBar1::Instanz().Ausfuehren(eintrag);
    Abarbeiten();
    // Chosen a second time, the item must leave it at the one window.
    MenuBar1::Instanz().Ausfuehren(eintrag);
    Abarbeiten();
    ASSERT_EQ(OffeneMaschinen<Indigokalkulation>(), QList<qint64>{4});
    auto* fenster = qobject_cast<Indigokalkulation*>(Fensterliste::Alle().front());
    ASSERT_TRUE(fenster);
    // Moved away from where it opened; otherwise a start that ignored the recorded bounds could
    // still pass the last comparison.
    fenster->SetLeft(fenster->Left() + 30);
    const QRect grenzen = fenster->Grenzen();
    EXPECT_EQ(grenzen.size(), QSize(400, 474));

    ASSERT_TRUE(mApp->Beenden());
    ImMandanten(datei, [] {
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteIndigoKalkulationen", "-", true, true), "4");
    });

    NeuerLauf();
    Starten();
    ASSERT_EQ(OffeneMaschinen<Indigokalkulation>(), QList<qint64>{4});
    fenster = qobject_cast<Indigokalkulation*>(Fensterliste::Alle().front());
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->IstGeoeffnet());
    EXPECT_EQ(fenster->Grenzen(), grenzen);
}

// A costing window that a client switch closed opens again, when the user
// comes back, with what was typed into it and the price of that, also with
// the figure still being typed; a window the user opens anew starts afresh.
TEST_F(Kalkulationsfensterstart, ASwitchAndBackKeepsWhatWasTypedIntoACosting) {
    const char* maschine = "Insert into maschinen (msid,msname,msistfarbe) values (3,'Drei',1)";
    const QString erste = MitMaschinen(maschine);
    const QString zweite = Datei(QStringLiteral("Zweite.mxb"));
    // Copied after the insert, so both clients hold machine 3 and the window's closing is due to
    // the switch alone.
    QFile::copy(erste, zweite);
    DateiSpeichern(zweite, 1);
    Starten();
    ASSERT_EQ(OffeneDatei(), erste);
    Kalkulationsmenuepunkt eintrag;
    eintrag.SetTag(QStringLiteral("Toner\t3"));
    const auto fenster = [] {
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Maschinenkalkulation*>(f)) return k;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<Maschinenkalkulation*>(nullptr);
    };
    eintrag.Action();
    Abarbeiten();
    Maschinenkalkulation* k = fenster();
    ASSERT_TRUE(k);
    // Ctrl+A selects the old text so that 500 replaces it. The print run comes last and keeps the
    // focus, so its figure is still being typed at the switch.
    for (Textfeld* feld : {k->efUmfang(), k->efAuflage()}) {
        feld->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QStringLiteral("500"));
    }
    Abarbeiten();
    const QString preis = k->efGesamtpreis()->Text();

    MandantWaehlen(1);
    ASSERT_EQ(OffeneDatei(), zweite);
    EXPECT_FALSE(fenster());
    MandantWaehlen(0);
    ASSERT_EQ(OffeneDatei(), erste);
    // Fetched again, because the earlier pointer belongs to the window that the switch closed.
    k = fenster();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->efAuflage()->Text(), "500");
    EXPECT_EQ(k->efUmfang()->Text(), "500");
    EXPECT_EQ(k->efGesamtpreis()->Text(), preis);

    // Closed by hand this time, not by a switch: the next window must show 1 again, not the 500
    // typed before.
    k->Schliessen();
    Abarbeiten();
    eintrag.Action();
    Abarbeiten();
    ASSERT_TRUE(fenster());
    EXPECT_EQ(fenster()->efAuflage()->Text(), "1");
}

}  // namespace
}  // namespace merix
