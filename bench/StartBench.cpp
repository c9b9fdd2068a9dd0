// The start of the program on the shop's twenty-year client file, from the
// first event to a usable main window: once with the file as this program
// closed it cleanly (the usual start, about 70 ms; the file's check follows
// in the background), once with a file changed since (a crash, a copy, a
// restore), where the check reads the whole file before the start goes on.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Shopdaten.h"
#include "app/App.h"
#include "app/Hintergrundpruefung.h"
#include "app/Maintenance.h"
#include "app/MenuBar1.h"
#include "app/Programmstart.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/Prefs.h"

namespace {

using namespace merix;

class BenchApp : public App {
  public:
    using App::Event_Open;
};

struct Umgebung {
    QTemporaryDir home{QDir::current().filePath(QStringLiteral("startbench-XXXXXX"))};
    QString datei;
    QString fehlt;
};

Umgebung& Scene() {
    static Umgebung umgebung;
    return umgebung;
}

void NachlaufAbwarten() {
    // The tidy-up and the background check of the last start end before the
    // next start is timed.
    while (!qApp->findChildren<Maintenance*>().isEmpty() ||
           !qApp->findChildren<Hintergrundpruefung*>().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Milliseconds from the first event to the usable main window.
double EinStart(bool geaendert) {
    Umgebung& u = Scene();
    if (geaendert) {
        QFile datei(u.datei);
        datei.open(QIODevice::ReadWrite);
        datei.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                          QFileDevice::FileModificationTime);
    }
    Rahmenfenster rahmen;
    rahmen.resize(1000, 700);
    BenchApp app;
    MenuBar1::Instanz().Anbringen(rahmen.menuBar());
    QElapsedTimer uhr;
    uhr.start();
    app.Event_Open();
    const double ms = uhr.nsecsElapsed() / 1e6;
    const bool geoeffnet =
        Merixmodul::Datenbank() && Merixmodul::Datenbank()->DatabaseFile() == u.datei;
    NachlaufAbwarten();
    app.Beenden();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return geoeffnet ? ms : -1;
}

void Start(benchmark::State& state, bool geaendert) {
    Umgebung& u = Scene();
    if (u.datei.isEmpty()) {
        state.SkipWithError(qPrintable(u.fehlt));
        return;
    }
    for (auto _ : state) {
        const double ms = EinStart(geaendert);
        if (ms < 0) {
            state.SkipWithError("the start did not open the shop's file");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void SauberGeschlossen(benchmark::State& state) {
    Start(state, false);
}
void GeaendertSeitDemSchliessen(benchmark::State& state) {
    Start(state, true);
}
BENCHMARK(SauberGeschlossen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GeaendertSeitDemSchliessen)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixBench"));
    QStandardPaths::setTestModeEnabled(true);
    Umgebung& u = Scene();
    qputenv("HOME", QFile::encodeName(u.home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(u.home.path()));
    Programmstart::Einrichten();
    // Nobody answers: a message would otherwise wait for a click.
    Dialogs::Install(nullptr);

    const QString shop = test::Shopdatei(&u.fehlt);
    if (!shop.isEmpty()) {
        // A copy: the start writes to the file.
        u.datei = QDir(u.home.path()).filePath(QStringLiteral("Shop.mxb"));
        if (QFile::copy(shop, u.datei)) {
            Prefs::PrefSetFolderItem(QStringLiteral("MerixDatenbankDatei"), false, false, u.datei);
            Prefs::PrefSetClient(-1);
            // The first start checks the copy and closes it cleanly.
            const double erster = EinStart(false);
            std::printf("first start on the copy (checked before it opens): %.0f ms\n", erster);
        } else {
            u.fehlt = QStringLiteral("cannot copy the shop's file");
            u.datei.clear();
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
