// Form files of 10,000, 40,000 and 200,000 empty blocks (a form that a
// generator or a careless copy has blown up): read from the file and stored
// as the form editor's import does, loaded by its code, and loaded and laid
// out as a printed document. Beside them pugixml alone parses the same file,
// and pugixml and sqlite3 alone do the import's work.
// The work must grow linearly with the blocks: 40,000 blocks read and stored
// in under a second, and at most 5 times the time of 10,000.
// Exits 2 when a goal is missed.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "Rohpruefung.h"
#include "Zeitnehmer.h"
#include "database/Datenbankschema.h"
#include "documents/Dokumentsatz.h"
#include "documents/Formulardatei.h"
#include "documents/PDFFormularformat.h"
#include "platform/Datenbank.h"

namespace {

using namespace merix;

constexpr double kZielSekunden = 1;
constexpr double kGroessteSteigerung = 5;
// The raw import of 40,000 blocks on a quiet machine (load below 1), ms
// CPU: the second is judged as its multiple beside the raw side, measured in
// the same run.
constexpr double kRohRuhigMs = 36;

struct Mandant {
    QTemporaryDir Ordner;
    std::map<qint64, QString> Dateien;

    Mandant() {
        Merixmodul::DatenbankSetzen(
            Merixmodul::DatenbankschemaAnlegen(Ordner.filePath(QStringLiteral("bench.mxb"))));
    }

    // The file of a form of that many empty first-sheet blocks: each block
    // takes the defaults, and is stored with all of them.
    const QString& Datei(qint64 bloecke) {
        QString& datei = Dateien[bloecke];
        if (!datei.isEmpty()) return datei;
        datei = Ordner.filePath(QStringLiteral("Formular%1.xml").arg(bloecke));
        QFile file(datei);
        const QByteArray text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PDFFormularformat>"
            "<Bezeichnung>AG</Bezeichnung><Erstblatt>" +
            QByteArray("<PDFTextBlock/>").repeated(bloecke) + "</Erstblatt></PDFFormularformat>";
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "form file not written\n");
            std::exit(1);
        }
        return datei;
    }
};

Mandant& Bestand() {
    static Mandant mandant;
    return mandant;
}

// What the form editor's import does: the file checked and read, the form
// rebuilt from it and stored under its code.
bool Einlesen(const QString& datei) {
    QString fehler;
    const std::optional<XmlDocument> dokument = Merixmodul::FormulardateiLesen(datei, fehler);
    if (!dokument) return false;
    PDFFormularformat formular(*dokument);
    formular.Name = QStringLiteral("AG");
    return formular.SaveToDatabase();
}

void BM_Einlesen(benchmark::State& state) {
    const QString& datei = Bestand().Datei(state.range(0));
    // Each size from fresh memory, or the small forms' runs reuse the pages
    // of the run before and the large form's one run does not.
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        if (!Einlesen(datei)) {
            state.SkipWithError("form not read and stored");
            return;
        }
    }
}

// The form of the run's size stored under its code; false (the run skipped)
// when it could not be.
bool Gespeichert(benchmark::State& state) {
    if (Einlesen(Bestand().Datei(state.range(0)))) return true;
    state.SkipWithError("form not read and stored");
    return false;
}

void BM_Laden(benchmark::State& state) {
    if (!Gespeichert(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        PDFFormularformat formular(QStringLiteral("AG"));
        if (qint64(formular.Teil.size()) != state.range(0)) {
            state.SkipWithError("form not loaded whole");
            return;
        }
    }
}

void BM_Drucken(benchmark::State& state) {
    if (!Gespeichert(state)) return;
    // As a document output does: the form loaded by its code, then laid out.
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        auto formular = std::make_shared<PDFFormularformat>(QStringLiteral("AG"));
        Formularschreiber schreiber;
        Dokumentsatz::Werte werte;
        Dokumentsatz::Setzen(schreiber, formular, werte, {}, false);
        if (schreiber.GetPageCount() != 1) {
            state.SkipWithError("not laid out on one page");
            return;
        }
    }
}

// pugixml alone: the same file read and parsed.
void BM_NurPugi(benchmark::State& state) {
    const QString& datei = Bestand().Datei(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        QFile file(datei);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("file not opened");
            return;
        }
        const QByteArray inhalt = file.readAll();
        pugi::xml_document dokument;
        if (!dokument.load_buffer(inhalt.constData(), std::size_t(inhalt.size())) ||
            !dokument.document_element()) {
            state.SkipWithError("parse");
            return;
        }
        benchmark::DoNotOptimize(dokument.document_element());
    }
}

// Collects what pugixml writes.
class Text : public pugi::xml_writer {
  public:
    void write(const void* daten, size_t groesse) override {
        mText.append(static_cast<const char*>(daten), groesse);
    }
    std::string mText;
};

// pugixml and sqlite3 alone doing the import's work: the file read and
// parsed, a tree of the form built anew from it, written out and stored in
// a row of a file of their own, in a unit of work of its own. Beside it the
// program's import, so that the load of the machine cancels out.
void BM_RohEinlesen(benchmark::State& state) {
    const QString& datei = Bestand().Datei(state.range(0));
    sqlite3* roh = nullptr;
    bench::Geprueft(sqlite3_open(
        QFile::encodeName(Bestand().Ordner.filePath(QStringLiteral("roh.db"))).constData(), &roh));
    bench::Geprueft(sqlite3_exec(
        roh, "create table if not exists Baustein(Kennung text primary key, Daten text)", nullptr,
        nullptr, nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        QFile file(datei);
        bench::Verlangt(file.open(QIODevice::ReadOnly), "form file opened");
        const QByteArray inhalt = file.readAll();
        pugi::xml_document gelesen;
        bench::Verlangt(bool(gelesen.load_buffer(inhalt.constData(), std::size_t(inhalt.size()))),
                        "form file parsed");
        pugi::xml_document neu;
        bench::Verlangt(bool(neu.append_copy(gelesen.document_element())), "tree built");
        Text text;
        neu.save(text, "", pugi::format_raw, pugi::encoding_utf8);
        bench::Geprueft(sqlite3_exec(roh, "begin", nullptr, nullptr, nullptr));
        sqlite3_stmt* stmt = nullptr;
        bench::Geprueft(sqlite3_prepare_v2(roh, "insert or replace into Baustein values('AG', ?)",
                                           -1, &stmt, nullptr));
        bench::Geprueft(
            sqlite3_bind_text(stmt, 1, text.mText.data(), int(text.mText.size()), SQLITE_STATIC));
        bench::Verlangt(sqlite3_step(stmt) == SQLITE_DONE, "form stored");
        bench::Geprueft(sqlite3_finalize(stmt));
        bench::Geprueft(sqlite3_exec(roh, "commit", nullptr, nullptr, nullptr));
    }
    bench::Geprueft(sqlite3_close(roh));
}

void Bloecke(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
}

// The CPU and real time of each run by name and argument, in milliseconds;
// -1 when the run did not take place.
class Zeiten : public bench::Zeitnehmer {
  public:
    double Cpu(const char* art, qint64 bloecke) const {
        return bench::Zeit(cpu, Lauf(art, bloecke));
    }
    double Echt(const char* art, qint64 bloecke) const {
        return bench::Zeit(echt, Lauf(art, bloecke));
    }

  private:
    static std::string Lauf(const char* art, qint64 bloecke) {
        return std::string(art) + '/' + std::to_string(bloecke);
    }
};

BENCHMARK(BM_NurPugi)->Apply(Bloecke);
BENCHMARK(BM_RohEinlesen)->Apply(Bloecke);
BENCHMARK(BM_Einlesen)->Apply(Bloecke);
BENCHMARK(BM_Laden)->Apply(Bloecke);
BENCHMARK(BM_Drucken)->Apply(Bloecke);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Zeiten zeiten;
    benchmark::RunSpecifiedBenchmarks(&zeiten);
    benchmark::Shutdown();
    Merixmodul::DatenbankSchliessen();

    // CPU time decides: the machines the benchmarks run on are shared.
    for (qint64 bloecke : {10000, 40000, 200000}) {
        const double pugi = zeiten.Cpu("BM_NurPugi", bloecke);
        std::printf("%lld Blöcke: pugixml allein %.1f ms CPU\n", static_cast<long long>(bloecke),
                    pugi);
        for (const char* art : {"BM_Einlesen", "BM_Laden", "BM_Drucken"}) {
            const double t = zeiten.Cpu(art, bloecke);
            if (t < 0) continue;
            std::printf("  %-9s %9.1f ms CPU, %9.1f ms echt", art + 3, t,
                        zeiten.Echt(art, bloecke));
            if (pugi > 0) std::printf(", %.1f mal pugixml", t / pugi);
            std::printf("\n");
        }
    }
    // The goals, each printed with its figure; one not measured is missed.
    bench::Ziele ziele;
    for (const char* art : {"BM_Einlesen", "BM_Laden", "BM_Drucken"}) {
        const double t10 = zeiten.Cpu(art, 10000);
        const double t40 = zeiten.Cpu(art, 40000);
        const std::string was = std::string(art + 3) + " 40.000/10.000 Blöcke (linear: 4)";
        ziele.Hoechstens(was.c_str(), t10 > 0 && t40 >= 0 ? t40 / t10 : -1, kGroessteSteigerung);
    }
    ziele.Beiseite("Einlesen und speichern von 40.000 Blöcken, CPU",
                   zeiten.Cpu("BM_Einlesen", 40000), zeiten.Cpu("BM_RohEinlesen", 40000),
                   kZielSekunden * 1000, kRohRuhigMs, "ms");
    return ziele.Status();
}
