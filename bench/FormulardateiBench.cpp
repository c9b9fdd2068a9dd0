// Form files of 10,000, 40,000 and 50,000 empty blocks (a form that a
// generator or a careless copy has blown up, up to the most blocks a sheet
// holds): read from the file and stored as the form editor's import does,
// loaded by its code, and loaded and laid out as a printed document. Beside
// them pugixml alone parses the same file, and pugixml and sqlite3 alone do
// the import's work.
// The work must grow linearly with the blocks: 40,000 blocks read and stored
// in under a second, and at most 5 times the time of 10,000.
// Then the bounded reads of forms beyond the bounds: a form file of
// 1,118,476 empty blocks (the 16 MB a form file may have) refused at the
// import, the same blocks as a stored form loaded and printed with the
// blocks a sheet holds, and a stored form of 50 MB refused at its load. Each
// beside pugixml (and sqlite3) alone reading the same bytes, in time and in
// the growth of the peak resident memory of a fresh process over the read;
// printed as ratios.
// Exits 2 when a goal is missed.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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
#include "documents/Bausteine.h"
#include "documents/Dokumentsatz.h"
#include "documents/Formlesung.h"
#include "documents/Formulardatei.h"
#include "documents/PDFFormularformat.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

constexpr double kZielSekunden = 1;
constexpr double kGroessteSteigerung = 5;

constexpr qint64 kGroessteBlockzahl = Formlesung::kGroessteBlockzahl;
// The empty blocks that fill the 16 MB a form file may have.
constexpr qint64 kVolleDatei = 1'118'476;
// The empty blocks of a stored form of 50 MB.
constexpr qint64 kFuenfzigMB = 50 * 1024 * 1024 / 15;

// A form of that many empty first-sheet blocks, and nothing else, so that
// kVolleDatei of them fit a form file.
QByteArray Formtext(qint64 bloecke) {
    return "<PDFFormularformat><Erstblatt>" + QByteArray("<PDFTextBlock/>").repeated(bloecke) +
           "</Erstblatt></PDFFormularformat>";
}

// The code under which a form of that many blocks is stored unchecked, as
// a restore of an older version may have left it.
QString Code(qint64 bloecke) {
    return QStringLiteral("B%1").arg(bloecke);
}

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
        const QByteArray text = Formtext(bloecke);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "form file not written\n");
            std::exit(1);
        }
        return datei;
    }

    // The form of that many blocks stored under Code(bloecke) as it is.
    void Ungeprueft(qint64 bloecke) {
        SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
        if (!datenbank.SQLExecute(
                QStringLiteral("Insert into Bausteine (BauTyp, BauKennung, "
                               "BauInhalt) values ('PDFFormularformat', ?, ?)"),
                {Code(bloecke), QVariant::fromValue(SqlTextbytes{Formtext(bloecke)})}) ||
            !datenbank.Commit()) {
            std::fprintf(stderr, "form row not stored\n");
            std::exit(1);
        }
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

// Runs `lesen` once per iteration, each from fresh memory, or the small
// forms' runs reuse the pages of the run before and the large form's one
// run does not. A false result skips the run with `fehler`.
template <typename Lesen>
void AusFrischemSpeicher(benchmark::State& state, const char* fehler, Lesen lesen) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::SpeicherZurueckgeben();
        state.ResumeTiming();
        if (!lesen()) {
            state.SkipWithError(fehler);
            return;
        }
    }
}

void BM_Einlesen(benchmark::State& state) {
    const QString& datei = Bestand().Datei(state.range(0));
    AusFrischemSpeicher(state, "form not read and stored", [&] { return Einlesen(datei); });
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
    AusFrischemSpeicher(state, "form not loaded whole", [&] {
        return qint64(PDFFormularformat(QStringLiteral("AG")).Teil.size()) == state.range(0);
    });
}

// As a document output does: the form loaded by its code, then laid out.
bool Drucken(const QString& code) {
    auto formular = std::make_shared<PDFFormularformat>(code);
    Formularschreiber schreiber;
    Dokumentsatz::Werte werte;
    Dokumentsatz::Setzen(schreiber, formular, werte, {}, false);
    return schreiber.GetPageCount() == 1;
}

void BM_Drucken(benchmark::State& state) {
    if (!Gespeichert(state)) return;
    AusFrischemSpeicher(state, "not laid out on one page",
                        [] { return Drucken(QStringLiteral("AG")); });
}

// pugixml alone: the same file read and parsed.
void PugiLesen(const QString& datei, pugi::xml_document& dokument) {
    QFile file(datei);
    bench::Verlangt(file.open(QIODevice::ReadOnly), "form file opened");
    const QByteArray inhalt = file.readAll();
    bench::Verlangt(bool(dokument.load_buffer(inhalt.constData(), std::size_t(inhalt.size()))) &&
                        dokument.document_element(),
                    "form file parsed");
}

void BM_NurPugi(benchmark::State& state) {
    const QString& datei = Bestand().Datei(state.range(0));
    AusFrischemSpeicher(state, "", [&] {
        pugi::xml_document dokument;
        PugiLesen(datei, dokument);
        benchmark::DoNotOptimize(dokument.document_element());
        return true;
    });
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
        pugi::xml_document gelesen;
        PugiLesen(datei, gelesen);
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
    b->Arg(10000)->Arg(40000)->Arg(kGroessteBlockzahl)->Unit(benchmark::kMillisecond);
}

// The form file beyond the bound, refused at the import for its blocks.
bool Abgelehnt(const QString& datei) {
    QString fehler;
    return !Merixmodul::FormulardateiLesen(datei, fehler) &&
           fehler.contains(QStringLiteral("Blöcke"));
}

void BM_Abgelehnt(benchmark::State& state) {
    const QString& datei = Bestand().Datei(state.range(0));
    AusFrischemSpeicher(state, "form file beyond the bound not refused for its blocks",
                        [&] { return Abgelehnt(datei); });
}

// The stored form beyond a bound loaded as a document output does: its
// first sheet clamped, or (50 MB) refused unread.
bool Begrenzt(const PDFFormularformat& formular, qint64 bloecke) {
    return bloecke > kVolleDatei ? formular.Unlesbar() && formular.Teil.empty()
                                 : qint64(formular.Teil.size()) == kGroessteBlockzahl;
}

void BM_LadenBegrenzt(benchmark::State& state) {
    AusFrischemSpeicher(state, "stored form not bounded", [&] {
        return Begrenzt(PDFFormularformat(Code(state.range(0))), state.range(0));
    });
}

void BM_DruckenBegrenzt(benchmark::State& state) {
    AusFrischemSpeicher(state, "not laid out on one page",
                        [&] { return Drucken(Code(state.range(0))); });
}

// sqlite3 and pugixml alone: the stored row read and parsed, which a load
// without a bound does before it builds the form.
void RohLaden(sqlite3* roh, const QString& code) {
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(
        roh, "select BauInhalt from Bausteine where BauTyp='PDFFormularformat' and BauKennung=?",
        -1, &stmt, nullptr));
    const QByteArray kennung = code.toUtf8();
    bench::Geprueft(
        sqlite3_bind_text(stmt, 1, kennung.constData(), int(kennung.size()), SQLITE_STATIC));
    bench::Verlangt(bench::Geprueft(sqlite3_step(stmt)) == SQLITE_ROW, "stored form found");
    const QByteArray text(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                          sqlite3_column_bytes(stmt, 0));
    bench::Geprueft(sqlite3_finalize(stmt));
    pugi::xml_document dokument;
    bench::Verlangt(bool(dokument.load_buffer(text.constData(), std::size_t(text.size()))),
                    "stored form parsed");
    benchmark::DoNotOptimize(dokument.document_element());
}

sqlite3* RohOeffnen(const QString& datei) {
    sqlite3* roh = nullptr;
    bench::Geprueft(
        sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh, SQLITE_OPEN_READONLY, nullptr));
    return roh;
}

void BM_RohLaden(benchmark::State& state) {
    sqlite3* roh = RohOeffnen(Merixmodul::OffeneDatenbank().DatabaseFile());
    AusFrischemSpeicher(state, "", [&] {
        RohLaden(roh, Code(state.range(0)));
        return true;
    });
    bench::Geprueft(sqlite3_close(roh));
}

// Each beyond-bound read once: it takes seconds where the raw side does.
void Einmal(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(3);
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
BENCHMARK(BM_NurPugi)->Arg(kVolleDatei)->Apply(Einmal);
BENCHMARK(BM_Abgelehnt)->Arg(kVolleDatei)->Apply(Einmal);
BENCHMARK(BM_RohLaden)->Arg(kVolleDatei)->Arg(kFuenfzigMB)->Apply(Einmal);
BENCHMARK(BM_LadenBegrenzt)->Arg(kVolleDatei)->Arg(kFuenfzigMB)->Apply(Einmal);
BENCHMARK(BM_DruckenBegrenzt)->Arg(kVolleDatei)->Apply(Einmal);

// Kilobytes of the process's resident memory by its name in
// /proc/self/status ("VmRSS", "VmHWM" for its peak); -1 when not told.
long Speicher(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray zeilenanfang = QByteArray(name) + ':';
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith(zeilenanfang))
            return zeile.mid(zeilenanfang.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sets the peak to the memory resident now, so that the peak afterwards is
// that of what follows (a process's own getrusage peak also holds the
// memory of the process it was forked from); false where it cannot be.
bool SpitzeZuruecksetzen() {
    QFile zuruecksetzen(QStringLiteral("/proc/self/clear_refs"));
    return zuruecksetzen.open(QIODevice::WriteOnly) && zuruecksetzen.write("5") == 1;
}

constexpr char kSpitze[] = "--spitze";

// In a fresh process (this program started with kSpitze): one read of
// `art`, after the client file `mandant` is open; prints the growth of the
// peak memory it took, in kilobytes. The exit status tells a failed read.
int SpitzeMessen(const QString& art, const QString& mandant, const QString& datei, qint64 bloecke) {
    auto datenbank = std::make_unique<SQLiteDatabase>(mandant);
    if (!datenbank->Connect()) return 1;
    Merixmodul::DatenbankSetzen(std::move(datenbank));
    sqlite3* roh = RohOeffnen(mandant);
    // The fonts a print sets up are the program's, not the form's.
    if (art == QLatin1String("Drucken") && !Drucken(QStringLiteral("keines"))) return 1;
    bench::SpeicherZurueckgeben();
    if (!SpitzeZuruecksetzen()) return 1;
    const long vorher = Speicher("VmRSS");
    bool gelesen = true;
    if (art == QLatin1String("Pugi")) {
        pugi::xml_document dokument;
        PugiLesen(datei, dokument);
    } else if (art == QLatin1String("Abgelehnt")) {
        gelesen = Abgelehnt(datei);
    } else if (art == QLatin1String("RohLaden")) {
        RohLaden(roh, Code(bloecke));
    } else if (art == QLatin1String("Laden")) {
        gelesen = Begrenzt(PDFFormularformat(Code(bloecke)), bloecke);
    } else if (art == QLatin1String("Drucken")) {
        gelesen = Drucken(Code(bloecke));
    } else {
        gelesen = false;
    }
    const long nachher = Speicher("VmHWM");
    bench::Geprueft(sqlite3_close(roh));
    Merixmodul::DatenbankSchliessen();
    if (!gelesen || vorher < 0 || nachher < 0) return 1;
    std::printf("%ld\n", nachher - vorher);
    return 0;
}

// Megabytes by which a fresh process's peak memory grew over one read of
// `art`; -1 when it could not be measured.
double Spitzenzuwachs(const char* art, qint64 bloecke) {
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kSpitze), QString::fromLatin1(art),
         Merixmodul::OffeneDatenbank().DatabaseFile(),
         bloecke == kVolleDatei ? Bestand().Datei(bloecke) : QString(), QString::number(bloecke)});
    if (!prozess.waitForFinished(600000) || prozess.exitStatus() != QProcess::NormalExit ||
        prozess.exitCode() != 0)
        return -1;
    bool zahl = false;
    const long kb = prozess.readAllStandardOutput().trimmed().toLong(&zahl);
    return zahl ? double(kb) / 1024 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], kSpitze) == 0)
        return SpitzeMessen(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]),
                            QString::fromUtf8(argv[4]), QByteArray(argv[5]).toLongLong());
    for (qint64 bloecke : {kVolleDatei, kFuenfzigMB}) Bestand().Ungeprueft(bloecke);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Zeiten zeiten;
    benchmark::RunSpecifiedBenchmarks(&zeiten);
    benchmark::Shutdown();
    // Committed, so that the fresh processes read the stored forms.
    Merixmodul::OffeneDatenbank().Commit();
    struct Spitzen {
        double Pugi, Abgelehnt, RohVoll, LadenVoll, DruckenVoll, RohGross, LadenGross;
    } const mb{Spitzenzuwachs("Pugi", kVolleDatei),     Spitzenzuwachs("Abgelehnt", kVolleDatei),
               Spitzenzuwachs("RohLaden", kVolleDatei), Spitzenzuwachs("Laden", kVolleDatei),
               Spitzenzuwachs("Drucken", kVolleDatei),  Spitzenzuwachs("RohLaden", kFuenfzigMB),
               Spitzenzuwachs("Laden", kFuenfzigMB)};
    Merixmodul::DatenbankSchliessen();

    // CPU time decides: the machines the benchmarks run on are shared.
    for (qint64 bloecke : {qint64(10000), qint64(40000), kGroessteBlockzahl}) {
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
    // The goal is the CPU time itself, which the load of the machine does not
    // stretch; the raw import's time is printed beside it.
    std::printf("Roh einlesen und speichern von 40.000 Blöcken: %.1f ms CPU\n",
                zeiten.Cpu("BM_RohEinlesen", 40000));
    ziele.Hoechstens("Einlesen und speichern von 40.000 Blöcken, ms CPU",
                     zeiten.Cpu("BM_Einlesen", 40000), kZielSekunden * 1000, "%.1f");

    // Beyond the bounds: each read beside the raw side reading the same
    // bytes, in CPU time and in the peak memory's growth.
    const auto begrenzt = [&](const char* was, const char* art, const char* roh, qint64 bloecke,
                              double spitze, double rohSpitze, double zeitGrenze,
                              double spitzeGrenze) {
        const double t = zeiten.Cpu(art, bloecke);
        const double r = zeiten.Cpu(roh, bloecke);
        std::printf("%s: %.1f ms CPU, %.0f MB peak; raw %.1f ms CPU, %.0f MB peak\n", was, t,
                    spitze, r, rohSpitze);
        const std::string zeit = std::string("  ") + was + ", time / raw";
        ziele.Hoechstens(zeit.c_str(), t >= 0 && r > 0 ? t / r : -1, zeitGrenze);
        const std::string speicher = std::string("  ") + was + ", peak memory / raw";
        ziele.Hoechstens(speicher.c_str(), spitze >= 0 && rohSpitze > 0 ? spitze / rohSpitze : -1,
                         spitzeGrenze);
    };
    begrenzt("form file of 1,118,476 blocks refused at the import", "BM_Abgelehnt", "BM_NurPugi",
             kVolleDatei, mb.Abgelehnt, mb.Pugi, 2, 1.5);
    begrenzt("stored form of 1,118,476 blocks loaded with 50,000", "BM_LadenBegrenzt",
             "BM_RohLaden", kVolleDatei, mb.LadenVoll, mb.RohVoll, 3, 2);
    begrenzt("stored form of 1,118,476 blocks printed with 50,000", "BM_DruckenBegrenzt",
             "BM_RohLaden", kVolleDatei, mb.DruckenVoll, mb.RohVoll, 4, 2);
    begrenzt("stored form of 50 MB refused at its load", "BM_LadenBegrenzt", "BM_RohLaden",
             kFuenfzigMB, mb.LadenGross, mb.RohGross, 1, 1);
    return ziele.Status();
}
