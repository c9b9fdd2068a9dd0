// Files from elsewhere (an article file, a customer snapshot) may hold
// millions of empty children. Reading them must
// stay linear: the time per megabyte at 16 MB may be at most twice the one at
// 1 MB, and a 50 MB file must be read within 5 seconds. Beside each reader,
// pugixml alone parses the same text; the ratio shows what the XML layer and
// the record add. Exits 2 when a goal is missed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <map>
#include <pugixml.hpp>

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

const QString& Artikeldatei(int megabyte) {
    static std::map<int, QString> texte;
    auto& text = texte[megabyte];
    if (text.isEmpty()) text = Kinderdatei(QStringLiteral("Artikelklasse"), megabyte * kMegabyte);
    return text;
}

void Artikel(benchmark::State& state) {
    const QString& text = Artikeldatei(int(state.range(0)));
    for (auto _ : state) {
        Artikelklasse artikel(XmlDocument(text).DocumentElement());
        benchmark::DoNotOptimize(artikel.Bezeichnung());
    }
}

void NurPugi(benchmark::State& state) {
    const QByteArray utf8 = Artikeldatei(int(state.range(0))).toUtf8();
    for (auto _ : state) {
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

    const QString gross = Kinderdatei(QStringLiteral("Artikelklasse"), 50 * kMegabyte);
    const auto anfang = std::chrono::steady_clock::now();
    {
        merix::Artikelklasse artikel(merix::XmlDocument(gross).DocumentElement());
        benchmark::DoNotOptimize(artikel.Bezeichnung());
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    std::printf("article file of 50 MB: %.2f s\n", sekunden);

    const bool linear = proMB16 <= 2 * proMB1;
    if (!linear) std::printf("MISSED: reading is not linear in the input\n");
    if (sekunden > 5) std::printf("MISSED: 50 MB take more than 5 s\n");
    return linear && sekunden <= 5 ? 0 : 2;
}
