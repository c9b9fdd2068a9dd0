/*
 * Stores three machines in a fresh client database, opens toner costing windows for two of them
 * through menu entries, quits, and starts a second run on the same file. What carries over is a
 * preference written during the quit, so the order matters: save the file, start, open, quit, new
 * run, start. The check marks are then read from the rebuilt menu.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Starttestumgebung.h"
#include "controls/Kalkulationsmenuepunkt.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "costing_windows/Maschinenkalkulation.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The toner costing windows as the program registers them, across a quit and
// a new start.
class Tonerkalkulationsfenster : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Starttestumgebung::SetUp();
        KalkulationsfensterRegistrieren();
    }
    void TearDown() override {
        // The registration is static and outlives the fixture, so an empty handler replaces it
        // before the base class tears down.
        Kalkulationsmenuepunkt::FensterartRegistrieren(QStringLiteral("Toner"), {});
        Starttestumgebung::TearDown();
    }

    static QList<qint64> OffeneMaschinen() {
        QList<qint64> ids;
        // The cast gives null for a window of another kind, which is skipped. The ids come in the
        // order of the window list.
        for (Fenster* f : Fensterliste::Alle())
            if (auto* k = qobject_cast<Maschinenkalkulation*>(f)) ids << k->MaschinenID();
        return ids;
    }
};

TEST_F(Tonerkalkulationsfenster, TheWindowsOfTheLastRunOpenAgainWithTheirCheckMarks) {
    const QString datei = NeueDatenbank(QStringLiteral("Firma.mxb"));
    ImMandanten(datei, [] {
        SQLiteDatabase& db = *Merixmodul::Datenbank();
        ASSERT_TRUE(db.SQLExecute(QStringLiteral(
            "Insert into maschinen (msid,msname,msistfarbe) values (3,'Drei',1),(7,'Sieben',0),"
            "(9,'Neun',1)")));
        ASSERT_TRUE(db.Commit());
    });
    DateiSpeichern(datei);
    Starten();
    ASSERT_EQ(OffeneDatei(), datei);

    // A tag is the window kind, a tab and the machine id. The third entry repeats machine 3, so
    // three actions must leave two windows.
    for (const char* tag : {"Toner\t3", "Toner\t7", "Toner\t3"}) {
        Kalkulationsmenuepunkt eintrag;
        eintrag.SetTag(QString::fromUtf8(tag));
        eintrag.Action();
    }
    Abarbeiten();
    ASSERT_EQ(OffeneMaschinen().size(), 2) << "one window per machine";
    ASSERT_TRUE(mApp->Beenden());
    // Read between the runs: the ids of the open windows, joined by a carriage return, with 3
    // listed once although it was chosen twice.
    ImMandanten(datei, [] {
        EXPECT_EQ(Prefs::PrefGetString("GeoeffneteMaschinenkalkulationen", "-", true, true),
                  "3\r7");
    });

    NeuerLauf();
    Starten();
    QList<qint64> ids = OffeneMaschinen();
    // Sorted because the test fixes which windows return, not their order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{3, 7}));
    for (Fenster* f : Fensterliste::Alle()) EXPECT_TRUE(f->IstGeoeffnet());

    MenuBar1::Instanz().Vorbereiten();
    Menueeintrag* kalkulation = MenuBar1::Instanz().Finden(QStringLiteral("ListenKalkulation"));
    QStringList haken;
    for (int i = 0; i < kalkulation->Count(); ++i)
        if (kalkulation->Item(i)->Checked()) haken << kalkulation->Item(i)->Text();
    // Neun is stored as well but has no window, so its entry must stay unchecked.
    EXPECT_EQ(haken, (QStringList{"Drei", "Sieben"}));
    EXPECT_TRUE(kalkulation->Item(0)->Enabled());
}

}  // namespace
}  // namespace merix
