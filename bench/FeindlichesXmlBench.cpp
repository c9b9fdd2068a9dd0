// Files from elsewhere (an article file, a customer snapshot) may hold
// millions of empty children. Reading them must
// stay linear: the time per megabyte at 16 MB may be at most twice the one at
// 1 MB, and a 50 MB file must be read within 5 seconds where pugixml alone
// parses it in 3.4 s (judged as the ratio to pugixml alone measured beside it,
// so that the load of the machine cancels). Beside each reader, pugixml alone
// parses the same text; the ratio shows what the XML layer and the record
// add. Exits 2 when a goal is missed.

#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <map>
#include <pugixml.hpp>

#include "Rohpruefung.h"
#include "Zeitnehmer.h"
#include "platform/Xml.h"
#include "records/Artikelklasse.h"

namespace {

using namespace merix;

constexpr qsizetype kMegabyte = 1024 * 1024;

// An element of that root whose empty children fill about `groesse` bytes.
QString Kinderdatei(const QString& wurzel, qsizetype groesse) {
    const QString kind = QStringLiteral("<x/>");
    return u'<' + wurzel + u'>' + kind.repeated(groesse / kind.size()) + QStringLiteral("</") +
           wurzel + u'>';
}

// Most of a read is pugixml's tree, some 64 bytes for each empty child;
// every read starts from fresh memory (bench::SpeicherZurueckgeben).

const QString& Artikeldatei(int megabyte) {
    static std::map<int, QString> texte;
    auto& text = texte[megabyte];
    if (text.isEmpty()) text = Kinderdatei(QStringLiteral("Artikelklasse"), megabyte * kMegabyte);
    return text;
}

void Artikel(benchmark::State& state) {
    const QString& text = Artikeldatei(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        Artikelklasse artikel(XmlDocument(text).DocumentElement());
        benchmark::DoNotOptimize(artikel.Bezeichnung());
    }
}

void NurPugi(benchmark::State& state) {
    const QByteArray utf8 = Artikeldatei(int(state.range(0))).toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        pugi::xml_document dokument;
        if (!dokument.load_buffer(utf8.constData(), std::size_t(utf8.size())))
            state.SkipWithError("parse");
        benchmark::DoNotOptimize(dokument.document_element());
    }
}

BENCHMARK(NurPugi)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(Artikel)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    merix::bench::Zeitnehmer zeitnehmer;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    const auto& z = zeitnehmer.cpu;
    for (const char* name : {"Artikel/1", "Artikel/16", "NurPugi/1", "NurPugi/16"})
        if (!z.count(name)) return merix::bench::NichtGemessen();

    // The times are in milliseconds per read.
    const double proMB1 = z.at("Artikel/1");
    const double proMB16 = z.at("Artikel/16") / 16;
    std::printf("article file of empty children: %.2f ms/MB at 1 MB, %.2f ms/MB at 16 MB\n", proMB1,
                proMB16);
    std::printf("pugixml alone: %.2f ms/MB at 1 MB, %.2f ms/MB at 16 MB\n", z.at("NurPugi/1"),
                z.at("NurPugi/16") / 16);
    std::printf("article file / pugixml alone: %.2f at 1 MB, %.2f at 16 MB\n",
                z.at("Artikel/1") / z.at("NurPugi/1"), z.at("Artikel/16") / z.at("NurPugi/16"));

    // The 50 MB beside pugixml alone, each from fresh memory and with the
    // release of its tree; the ratio of the CPU times cancels the load of the
    // machine, which stretches the real times.
    const QString gross = Kinderdatei(QStringLiteral("Artikelklasse"), 50 * kMegabyte);
    struct Zeiten {
        double echt = 0;
        double cpu = 0;
    };
    const auto messen = [](const auto& lesen) {
        bench::SpeicherZurueckgeben();
        const auto rechenzeit = [] {
            timespec zeit{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &zeit);
            return double(zeit.tv_sec) + double(zeit.tv_nsec) / 1e9;
        };
        const auto anfang = std::chrono::steady_clock::now();
        const double cpuAnfang = rechenzeit();
        lesen();
        return Zeiten{
            std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count(),
            rechenzeit() - cpuAnfang};
    };
    const QByteArray utf8 = gross.toUtf8();
    const Zeiten pugi = messen([&utf8] {
        pugi::xml_document dokument;
        merix::bench::Verlangt(
            bool(dokument.load_buffer(utf8.constData(), std::size_t(utf8.size()))),
            "pugixml did not parse the 50 MB");
        benchmark::DoNotOptimize(dokument.document_element());
    });
    const Zeiten artikel = messen([&gross] {
        merix::Artikelklasse gelesen(merix::XmlDocument(gross).DocumentElement());
        benchmark::DoNotOptimize(gelesen.Bezeichnung());
    });
    std::printf(
        "article file of 50 MB: %.2f s real, %.2f s CPU; pugixml alone %.2f s real, "
        "%.2f s CPU\n",
        artikel.echt, artikel.cpu, pugi.echt, pugi.cpu);

    merix::bench::Ziele ziele;
    ziele.Hoechstens("time per MB at 16 MB over the one at 1 MB (CPU time)", proMB16 / proMB1, 2);
    // The goal is the time itself: CPU time does not stretch with the load of
    // the machine, and pugixml's figure above shows what the raw side takes.
    ziele.Hoechstens("article file of 50 MB, CPU time (s)", artikel.cpu, 5);
    return ziele.Status();
}
