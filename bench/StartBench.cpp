// The start of the program on the shop's twenty-year client file, from the
// first event to a usable main window: once with the file as this program
// closed it cleanly (the usual start, about 15 ms; the file's check follows
// in the background), once with a file changed since (a crash, a copy, a
// restore), where the check reads the whole file before the start goes on.
// Then whole processes, alternately: this program started as the real program
// on the file and as a bare QMainWindow, each timed from its start until it
// reports its window shown (goal: at most twice the bare process), and the
// longest gap of the program's event loop over the first 10 s after that,
// while the start-up maintenance and the update check run (goal: no gap over
// 16 ms in at least 6 of 7 processes, with the system's name server and with
// one that never answers). A gap counts without the time the loop's thread
// stood ready while the machine's other work had every CPU (the kernel's
// run-queue wait of the thread, /proc/thread-self/schedstat): that is the
// load's, not the program's; both are printed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "Programmstart.h"
#include "Shopdaten.h"
#include "Zeitnehmer.h"
#include "app/App.h"
#include "app/Hintergrundpruefung.h"
#include "app/Maintenance.h"
#include "app/MenuBar1.h"
#include "app/Merixanwendung.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/Netzumgebung.h"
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
    uhr.start();
    NachlaufAbwarten();
    std::printf("start %.0f ms, then the maintenance and the background check %.0f ms\n", ms,
                uhr.nsecsElapsed() / 1e6);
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

const char* const kAlsProgramm = "--als-programm";
const char* const kAlsQt = "--als-qt";
const char* const kMitLuecken = "--luecken";
const char* const kStummesNetz = "--stumm";

// A name server that never answers: the update check at the start looks the
// update server up and must not wait for it.
class StummesNetz : public Netzumgebung {
  public:
    Proxyangabe Proxy() override { return {}; }
    void AdresseNachschlagen(const QString&, QObject*, Adressantwort) override {}
};

void Namen() {
    QCoreApplication::setOrganizationName(QStringLiteral("Qem"));
    QCoreApplication::setApplicationName(QStringLiteral("MerixBench"));
    QStandardPaths::setTestModeEnabled(true);
}

// The window shown and its first events handled: the moment a user could work.
int Bereit(QWidget& fenster) {
    fenster.show();
    QCoreApplication::processEvents();
    std::printf("bereit\n");
    std::fflush(stdout);
    return 0;
}

struct Luecke {
    double Ms = -1;
    double RechenMs = -1;  // of it, what the event loop's thread itself worked
    double BeiMs = -1;     // when it began, after the window was usable
    double WarteMs = -1;   // of it, ready to run while other work had the CPUs
    // The gap without the wait for a CPU: what the program made the loop
    // wait.
    double EigeneMs() const { return Ms < 0 || WarteMs < 0 ? -1 : Ms - WarteMs; }
};

qint64 Rechenzeit() {
    timespec zeit{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
    return qint64(zeit.tv_sec) * 1000000000 + zeit.tv_nsec;
}

// The longest time between two turns of a 5 ms timer over `dauer` ms, less
// the time the thread waited for a CPU in between.
Luecke LaengsteLuecke(int dauer) {
    QElapsedTimer uhr;
    uhr.start();
    qint64 letzte = 0;
    qint64 letzteRechenzeit = Rechenzeit();
    qint64 letzteWartezeit = bench::Wartezeit();
    bool wartezeitBekannt = letzteWartezeit >= 0;
    qint64 laengste = -1;
    qint64 luecke = 0;
    qint64 gerechnet = 0;
    qint64 gewartet = 0;
    qint64 beginn = 0;
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.nsecsElapsed();
        const qint64 rechenzeit = Rechenzeit();
        const qint64 wartezeit = bench::Wartezeit();
        wartezeitBekannt = wartezeitBekannt && wartezeit >= 0;
        const qint64 warten = wartezeitBekannt ? wartezeit - letzteWartezeit : 0;
        if (jetzt - letzte - warten > laengste) {
            laengste = jetzt - letzte - warten;
            luecke = jetzt - letzte;
            gerechnet = rechenzeit - letzteRechenzeit;
            gewartet = warten;
            beginn = letzte;
        }
        letzte = jetzt;
        letzteRechenzeit = rechenzeit;
        letzteWartezeit = wartezeit;
    });
    takt.start(5);
    QEventLoop schleife;
    QTimer::singleShot(dauer, &schleife, &QEventLoop::quit);
    schleife.exec();
    if (!wartezeitBekannt) return {};
    return {luecke / 1e6, gerechnet / 1e6, beginn / 1e6, gewartet / 1e6};
}

// A child process: the program's start as main() does it, on the file the
// parent's preferences name (the same HOME), closed cleanly afterwards so that
// the next child's start is a usual one too.
int AlsProgramm(int argc, char** argv, bool luecken, bool stumm) {
    Merixanwendung anwendung(argc, argv);
    Namen();
    Programmstart::Einrichten();
    Dialogs::Install(nullptr);
    if (stumm) Netzumgebung::Install(std::make_shared<StummesNetz>());
    Rahmenfenster rahmen;
    rahmen.resize(1000, 700);
    BenchApp app;
    MenuBar1::Instanz().Anbringen(rahmen.menuBar());
    app.Event_Open();
    if (!Merixmodul::Datenbank()) return 1;
    Bereit(rahmen);
    if (luecken) {
        const Luecke luecke = LaengsteLuecke(10000);
        if (luecke.Ms < 0) return 1;
        std::printf("luecke %.1f %.1f %.0f %.1f\n", luecke.Ms, luecke.RechenMs, luecke.BeiMs,
                    luecke.WarteMs);
        std::fflush(stdout);
    }
    NachlaufAbwarten();
    app.Beenden();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

int AlsQt(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QMainWindow fenster;
    fenster.resize(1000, 700);
    return Bereit(fenster);
}

// Milliseconds from starting this program with `argumente` until it reports
// its window; -1 when it did not or failed. `ausgabe` gets what it printed.
double Prozessstart(const QStringList& argumente, QByteArray* ausgabe = nullptr) {
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer uhr;
    uhr.start();
    prozess.start(QCoreApplication::applicationFilePath(), argumente);
    double ms = -1;
    QByteArray gelesen;
    while (prozess.waitForReadyRead(120000)) {
        gelesen += prozess.readAll();
        if (gelesen.contains("bereit")) {
            ms = uhr.nsecsElapsed() / 1e6;
            break;
        }
    }
    prozess.waitForFinished(120000);
    gelesen += prozess.readAll();
    if (ausgabe) *ausgabe = gelesen;
    return prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0 ? ms : -1;
}

double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// False when the goal was missed; `gemessen` false when nothing could be timed.
bool Prozessstarts(bool& gemessen) {
    constexpr int kRunden = 7;
    constexpr double kZiel = 2.0;
    std::vector<double> programm;
    std::vector<double> qt;
    for (int i = 0; i < kRunden; ++i) {
        const double p = Prozessstart({QString::fromLatin1(kAlsProgramm)});
        const double q = Prozessstart({QString::fromLatin1(kAlsQt)});
        if (p < 0 || q < 0) {
            std::fprintf(stderr, "a started process did not show its window\n");
            gemessen = false;
            return true;
        }
        programm.push_back(p);
        qt.push_back(q);
    }
    const double p = Median(programm);
    const double q = Median(qt);
    std::printf(
        "process start to usable window (median of %d, alternately): "
        "program on the file %.0f ms, bare QMainWindow %.0f ms, ratio %.2f "
        "(goal <= %.1f)\n",
        kRunden, p, q, p / q, kZiel);
    gemessen = true;
    return p / q <= kZiel;
}

// The longest gap of a started program's event loop over the first 10 s
// after its window; Ms is -1 when it could not be measured.
Luecke GemesseneLuecke(bool stumm) {
    QByteArray ausgabe;
    QStringList argumente{QString::fromLatin1(kAlsProgramm), QString::fromLatin1(kMitLuecken)};
    if (stumm) argumente << QString::fromLatin1(kStummesNetz);
    if (Prozessstart(argumente, &ausgabe) < 0) return {};
    const qsizetype stelle = ausgabe.indexOf("luecke ");
    if (stelle < 0) return {};
    const QList<QByteArray> werte = ausgabe.mid(stelle + 7).split('\n').front().split(' ');
    if (werte.size() != 4) return {};
    bool ms = false;
    bool rechenMs = false;
    bool beiMs = false;
    bool warteMs = false;
    const Luecke luecke{werte[0].toDouble(&ms), werte[1].toDouble(&rechenMs),
                        werte[2].toDouble(&beiMs), werte[3].toDouble(&warteMs)};
    return ms && rechenMs && beiMs && warteMs ? luecke : Luecke{};
}

// False when the goal was missed; `gemessen` false when nothing could be timed.
// Every process is a fresh start on the file, once with the system's name
// server and once with one that never answers; a stall of the program's own
// shows in nearly every process, while a process the loaded machine put aside
// for a while shows in one alone.
bool Luecken(bool& gemessen) {
    constexpr int kProzesse = 7;
    constexpr int kZiel = 6;
    constexpr double kZielMs = 16;
    bool erreicht = true;
    for (const bool stumm : {false, true}) {
        const char* netz = stumm ? "a name server that never answers" : "the system's name server";
        int ohneLuecke = 0;
        for (int i = 0; i < kProzesse; ++i) {
            const Luecke luecke = GemesseneLuecke(stumm);
            if (luecke.Ms < 0) {
                std::fprintf(stderr, "the event loop's gaps could not be measured\n");
                gemessen = false;
                return true;
            }
            std::printf(
                "longest event-loop gap of process %d (%s): %.1f ms without the wait for a "
                "CPU; %.1f ms from %.0f ms after the window, %.1f ms of it working, %.1f ms "
                "waiting for a CPU\n",
                i + 1, netz, luecke.EigeneMs(), luecke.Ms, luecke.BeiMs, luecke.RechenMs,
                luecke.WarteMs);
            if (luecke.EigeneMs() <= kZielMs) ++ohneLuecke;
        }
        std::printf(
            "processes without an event-loop gap over %.0f ms (less the wait for a CPU) in the "
            "first 10 s after the window (%s): %d of %d (goal >= %d)\n",
            kZielMs, netz, ohneLuecke, kProzesse, kZiel);
        erreicht = erreicht && ohneLuecke >= kZiel;
    }
    gemessen = true;
    return erreicht;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && std::strcmp(argv[1], kAlsProgramm) == 0)
        return AlsProgramm(argc, argv, argc >= 3 && std::strcmp(argv[2], kMitLuecken) == 0,
                           argc == 4 && std::strcmp(argv[3], kStummesNetz) == 0);
    if (argc == 2 && std::strcmp(argv[1], kAlsQt) == 0) return AlsQt(argc, argv);
    QApplication anwendung(argc, argv);
    Namen();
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
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    if (u.datei.isEmpty()) return 1;
    // A start that did not open the file was skipped with an error.
    for (const char* name : {"SauberGeschlossen", "GeaendertSeitDemSchliessen"})
        if (zeitnehmer.Echtzeit(name) < 0) return merix::bench::NichtGemessen(name);
    bool gemessen = false;
    const bool erreicht = Prozessstarts(gemessen);
    if (!gemessen) return 1;
    const bool ohneLuecke = Luecken(gemessen);
    if (!gemessen) return 1;
    return erreicht && ohneLuecke ? 0 : 2;
}
