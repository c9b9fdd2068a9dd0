// A user's saves while the background check reads the twenty-year shop file,
// the file's pages first put out of the system's cache as after a reboot:
// each save (one offer's title, one unit of work of the program) holds the
// event loop for as long as it takes, and none may take longer than a frame
// (16 ms, less the time the loop's thread stood ready while the machine's
// other work had every CPU). Beside it the same saves in bare sqlite3 on the
// same file with nothing else reading it, which is the disk's own time for a
// commit; the goal is judged beside them. The check must still end, and find
// the file sound.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Rohpruefung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "app/Hintergrundpruefung.h"
#include "database/Arbeitseinheit.h"
#include "database/Mandantendateipruefung.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"

namespace {

using namespace merix;

constexpr int kSpeicherungen = 12;
constexpr int kAbstandMs = 100;
constexpr double kZielMs = 16;
// The longest of the raw saves on a quiet machine (a commit that syncs the
// journal and the file).
constexpr double kRohRuhigMs = 4;

// Milliseconds a call took, less the time its thread stood ready while the
// machine's other work had every CPU; below 0 when the kernel does not tell.
template <typename Aufruf>
double Pause(Aufruf&& aufruf) {
    const long long vorher = bench::Wartezeit();
    QElapsedTimer uhr;
    uhr.start();
    aufruf();
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    const long long nachher = bench::Wartezeit();
    if (vorher < 0 || nachher < 0) return -1;
    return std::max(0.0, ms - double(nachher - vorher) / 1e6);
}

// Puts the file's pages out of the system's cache, as after a reboot: the
// check reads them from the disk.
void AusDemCacheNehmen(const QString& datei) {
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY);
    bench::Verlangt(fd >= 0, "the shop copy did not open");
    bench::Verlangt(::fdatasync(fd) == 0, "the shop copy did not reach the disk");
    bench::Verlangt(::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0,
                    "the shop copy stayed in the cache");
    ::close(fd);
}

QString Titel(int nummer) {
    return QStringLiteral("Gespeichert %1").arg(nummer);
}

// The same save in bare sqlite3, one unit of work each; the longest.
double RohSpeichern(const QString& datei, qint64 angebot) {
    sqlite3* roh = nullptr;
    bench::Geprueft(sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh,
                                    SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_stmt* stmt = nullptr;
    bench::Geprueft(sqlite3_prepare_v2(roh, "Update Angebote set AngTitel=? where AngID=?", -1,
                                       &stmt, nullptr));
    double laengste = 0;
    for (int i = 0; i < kSpeicherungen; ++i) {
        const QByteArray titel = Titel(-i).toUtf8();
        const double ms = Pause([&] {
            bench::Geprueft(sqlite3_exec(roh, "BEGIN", nullptr, nullptr, nullptr));
            bench::Geprueft(
                sqlite3_bind_text(stmt, 1, titel.constData(), int(titel.size()), SQLITE_TRANSIENT));
            bench::Geprueft(sqlite3_bind_int64(stmt, 2, angebot));
            bench::Geprueft(sqlite3_step(stmt));
            bench::Geprueft(sqlite3_reset(stmt));
            bench::Geprueft(sqlite3_exec(roh, "COMMIT", nullptr, nullptr, nullptr));
        });
        bench::Verlangt(sqlite3_changes(roh) == 1, "the raw save changed no row");
        if (ms < 0) return -1;
        laengste = std::max(laengste, ms);
    }
    bench::Geprueft(sqlite3_finalize(stmt));
    bench::Geprueft(sqlite3_close(roh));
    return laengste;
}

struct Waehrenddessen {
    double LaengsteMs = -1;
    int Gespeichert = 0;
    int Fehlgeschlagen = 0;
    // Saves made before the check had ended.
    int WaehrendDerPruefung = 0;
    double PruefungMs = -1;
};

// The program's saves on the event loop while the check runs, one every
// 100 ms from its start.
Waehrenddessen ProgrammSpeichern(const QString& datei, qint64 angebot) {
    Waehrenddessen ergebnis;
    ergebnis.LaengsteMs = 0;
    QElapsedTimer pruefdauer;
    pruefdauer.start();
    QPointer<Hintergrundpruefung> pruefung = Hintergrundpruefung::Starten(datei);
    QObject::connect(pruefung, &QObject::destroyed, [&] {
        ergebnis.PruefungMs = double(pruefdauer.elapsed());
        if (ergebnis.Gespeichert + ergebnis.Fehlgeschlagen >= kSpeicherungen)
            QCoreApplication::quit();
    });
    QTimer takt;
    takt.setInterval(kAbstandMs);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const int nummer = ergebnis.Gespeichert + ergebnis.Fehlgeschlagen;
        const bool waehrend = !pruefung.isNull();
        bool gespeichert = false;
        const double ms = Pause([&] {
            gespeichert = Merixmodul::Arbeitseinheit([&] {
                return Merixmodul::Datenbank()->SQLExecute(
                    QStringLiteral("Update Angebote set AngTitel=? where AngID=?"),
                    {Titel(nummer), angebot});
            });
        });
        if (ms < 0 || ergebnis.LaengsteMs < 0)
            ergebnis.LaengsteMs = -1;
        else if (waehrend)
            ergebnis.LaengsteMs = std::max(ergebnis.LaengsteMs, ms);
        ++(gespeichert ? ergebnis.Gespeichert : ergebnis.Fehlgeschlagen);
        if (waehrend) ++ergebnis.WaehrendDerPruefung;
        if (nummer + 1 < kSpeicherungen) return;
        takt.stop();
        if (pruefung.isNull()) QCoreApplication::quit();
    });
    takt.start();
    QCoreApplication::exec();
    return ergebnis;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const QString datei = bench::Shopkopie::Holen().pfad;
    auto db = std::make_unique<SQLiteDatabase>(datei);
    if (!db->Connect()) return bench::NichtGemessen("the shop copy did not open");
    const qint64 angebot =
        db->SelectValue(QStringLiteral("Select max(AngID) from Angebote")).toLongLong();
    if (angebot <= 0) return bench::NichtGemessen("the shop has no offer");
    Merixmodul::DatenbankSetzen(std::move(db));

    AusDemCacheNehmen(datei);
    const Waehrenddessen programm = ProgrammSpeichern(datei, angebot);
    Merixmodul::DatenbankSchliessen();
    const double roh = RohSpeichern(datei, angebot);
    benchmark::Shutdown();
    if (programm.LaengsteMs < 0 || roh < 0)
        return bench::NichtGemessen("the thread's wait for a CPU");

    std::printf("%d saves, %d of them while the check ran (%.0f ms from a cold cache), %d failed\n",
                programm.Gespeichert + programm.Fehlgeschlagen, programm.WaehrendDerPruefung,
                programm.PruefungMs, programm.Fehlgeschlagen);
    bench::Ziele ziele;
    ziele.Beiseite("longest event-loop pause of a save during the check, less the wait for a CPU",
                   programm.LaengsteMs, roh, kZielMs, kRohRuhigMs, "ms");
    const bool gelaufen = programm.WaehrendDerPruefung >= 3 && programm.Fehlgeschlagen == 0 &&
                          programm.PruefungMs >= 0;
    std::printf("every save went through, at least 3 during the check, the check ended: %s\n",
                gelaufen ? "yes" : "no, missed");
    ziele.Vermerken(gelaufen);
    const bool gesund = !Merixmodul::AlsBeschaedigtBekannt(datei);
    std::printf("the check found the file sound: %s\n", gesund ? "yes" : "no, missed");
    ziele.Vermerken(gesund);
    return ziele.Status();
}
