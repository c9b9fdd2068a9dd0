// The start offers the report a native fault of the last run left behind. A
// report is a few kilobytes; a damaged file or one written by someone else may
// be of any size, and the start reads it before the main window shows. On a
// crash file of 200 MB: reading the report and making the window's details of
// it (goal: at most 10 ms of CPU time, judged as a ratio beside QFile alone
// reading the file's last 128 KiB); and the growth of the process's peak
// memory over one such read (getrusage, goal: at most 16 MB). Exits 2 when a
// goal is missed.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "Zeitnehmer.h"
#include "platform/Absturzbericht.h"
#include "support/Fehlerbericht.h"

namespace {

using namespace merix;

constexpr qint64 kDateigroesse = 200 * 1024 * 1024;
// The goal of 10 ms of CPU time, judged beside QFile reading the last 128 KiB,
// which takes about 20 us of CPU time on a quiet machine: the ratio of the two
// is what the load of the machine leaves.
constexpr double kZielUs = 10000;
constexpr double kRohRuhigUs = 20;

QString& Absturzdatei() {
    static QString datei;
    return datei;
}

// A fault's name, then backtrace lines up to the size, a megabyte at a time.
bool DateiAnlegen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return false;
    if (datei.write("SIGSEGV (segmentation fault)\n\n") < 0) return false;
    const QByteArray stueck =
        QByteArray("./merix(_ZN5merix3App10Event_OpenEv+0x1c) [0x55d0c0de1234]\n").repeated(17000);
    while (datei.size() < kDateigroesse)
        if (datei.write(stueck) != stueck.size()) return false;
    return datei.flush();
}

// What the start makes of the file before it shows the report window.
qsizetype BerichtLesen() {
    const std::optional<QString> bericht = Absturzbericht::Vorhanden(Absturzdatei());
    if (!bericht) return -1;
    Fehlerbericht::Detailquellen quellen;
    quellen.Kontext = *bericht;
    return Fehlerbericht::DetailZeilen(quellen).join(QLatin1Char('\n')).size();
}

void BerichtBeimStart(benchmark::State& state) {
    for (auto _ : state) {
        const qsizetype laenge = BerichtLesen();
        if (laenge <= 0) state.SkipWithError("the report was not read");
        benchmark::DoNotOptimize(laenge);
    }
}

// The raw library: the file's last 128 KiB, read with QFile alone.
void NurQFile(benchmark::State& state) {
    for (auto _ : state) {
        QFile datei(Absturzdatei());
        if (!datei.open(QIODevice::ReadOnly) ||
            !datei.seek(datei.size() - Absturzbericht::kGroessterBericht)) {
            state.SkipWithError("open or seek");
            break;
        }
        const QByteArray ende = datei.read(Absturzbericht::kGroessterBericht);
        if (ende.size() != Absturzbericht::kGroessterBericht) state.SkipWithError("read");
        benchmark::DoNotOptimize(ende.constData());
    }
}

BENCHMARK(NurQFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BerichtBeimStart)->Unit(benchmark::kMicrosecond);

// Kilobytes of the process's peak resident memory so far.
long Spitze() {
    rusage nutzung{};
    return getrusage(RUSAGE_SELF, &nutzung) == 0 ? nutzung.ru_maxrss : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    Absturzdatei() = ordner.filePath(QStringLiteral("Absturzbericht.txt"));
    if (!ordner.isValid() || !DateiAnlegen(Absturzdatei())) {
        std::fprintf(stderr, "cannot write the crash file\n");
        return 1;
    }

    // First, in the fresh process: nothing before has taken more memory.
    const long vorher = Spitze();
    const qsizetype laenge = BerichtLesen();
    const long nachher = Spitze();
    if (vorher < 0 || nachher < 0 || laenge <= 0) {
        std::fprintf(stderr, "the report or the peak memory could not be read\n");
        return 1;
    }
    const double zuwachsMB = double(nachher - vorher) / 1024;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const double us = bench::Zeit(zeitnehmer.cpu, "BerichtBeimStart");
    const double roh = bench::Zeit(zeitnehmer.cpu, "NurQFile");
    if (us < 0 || roh < 0) return bench::NichtGemessen();
    bench::Ziele ziele;
    ziele.Beiseite("crash report of a 200 MB file read and made into the details (CPU time)", us,
                   roh, kZielUs, kRohRuhigUs, "us");
    ziele.Hoechstens("peak memory growth over one read (MB)", zuwachsMB, 16, "%.1f");
    return ziele.Status();
}
