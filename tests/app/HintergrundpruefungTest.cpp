#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>

#include "app/Hintergrundpruefung.h"
#include "database/Arbeitseinheit.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/FehlerVfs.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

bool PruefungLaeuft() {
    return !qApp->findChildren<Hintergrundpruefung*>().isEmpty();
}

// A save made while the background check reads the file goes through at
// once: the check, held between two of its reads, keeps no lock that the
// save's commit would wait for on the event loop (up to five seconds, then
// "used by another program"). Held then as long as the save takes, it still
// checks the file to its end, as the file is after the save.
TEST(HintergrundpruefungTest, ASaveDuringTheCheckNeverWaitsForIt) {
    test::Testdatenbank mandant;
    test::ScriptedDialogsInstaller dialoge;
    test::FehlerVfs vfs;
    ASSERT_TRUE(mandant.Db().Connect());
    // More pages than the check reads at once.
    for (int i = 1; i <= 400; ++i)
        ASSERT_TRUE(mandant.Db().SQLExecute(
            "Insert into Angebote(AngID,AngNummer,AngTitel) values(?,?,?)",
            {i, QStringLiteral("A-%1").arg(i), QString(1000, QLatin1Char('x'))}));
    ASSERT_TRUE(mandant.Db().Commit());

    std::atomic<bool> gewartet{false};
    QThread* const ereignisschleife = QThread::currentThread();
    vfs.BeimWarten([&] {
        if (QThread::currentThread() == ereignisschleife) gewartet = true;
    });
    std::atomic<int> halte{0};
    QSemaphore gehalten;
    QSemaphore weiter;
    Hintergrundpruefung::ZwischenschrittSetzen([&] {
        if (halte.fetch_add(1) != 1) return;
        gehalten.release();
        weiter.acquire();
    });

    Hintergrundpruefung::Starten(mandant.Datei());
    ASSERT_TRUE(QTest::qWaitFor([&] { return gehalten.available() > 0; }, 60000))
        << "the check never came between two of its reads";
    const bool gespeichert = Merixmodul::Arbeitseinheit([] {
        return Merixmodul::Datenbank()->SQLExecute(
            "Update Angebote set AngTitel='gespeichert' where AngID=1");
    });
    weiter.release();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PruefungLaeuft(); }, 60000));
    Hintergrundpruefung::ZwischenschrittSetzen({});
    vfs.BeimWarten({});

    EXPECT_TRUE(gespeichert);
    EXPECT_FALSE(gewartet) << "the save waited for the check";
    EXPECT_TRUE(dialoge->Messages().isEmpty()) << dialoge->Messages().join('\n').toStdString();
    EXPECT_EQ(mandant.Db().SelectValue("Select AngTitel from Angebote where AngID=1").toString(),
              "gespeichert");
    mandant.Db().Close();
}

}  // namespace
}  // namespace merix
