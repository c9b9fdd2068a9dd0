#pragma once

// What the benchmarks of the record editors share: the set-up on the shop
// copy, the untimed first opening and the timed opening of one record.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

#include "Rohpruefung.h"
#include "Rohverbindung.h"
#include "Shopkopie.h"
#include "Zeitnehmer.h"
#include "editors/Editoren.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"

namespace merix::bench {

// Before the application is made: offscreen, and test-mode paths, since an
// editor stores its bounds on closing and must not store them into the
// user's settings.
inline void EditorbenchUmgebung() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

// After it: the benchmark's arguments read, the shop copy ready and the
// editors registered; false, with the reason printed, otherwise.
inline bool EditorbenchBereit(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    if (!DerShop().Bereit()) {
        std::fprintf(stderr, "no shop data\n");
        return false;
    }
    Merixmodul::EditorenRegistrieren();
    return true;
}

// False when a window stayed open.
inline bool AlleFensterSchliessen() {
    for (Fenster* fenster : Fensterliste::Alle()) fenster->Schliessen();
    QApplication::processEvents();
    return Fensterliste::Alle().empty();
}

// The program's first window pays once for what every later one finds ready
// (the preferences file, fonts, pictures), so it is opened before timing.
inline bool ErstesFensterOeffnen(qint64 id, void (*oeffnen)(qint64)) {
    oeffnen(id);
    QApplication::processEvents();
    return AlleFensterSchliessen();
}

// Each iteration opens record `id` through `oeffnen` up to the shown and
// painted window; the closing is not timed. An editor left open would merely
// be brought to the front the next time, so that ends the run.
inline void EditorOeffnen(benchmark::State& state, qint64 id, void (*oeffnen)(qint64)) {
    if (id == 0) return state.SkipWithError("no record to open");
    for (auto _ : state) {
        oeffnen(id);
        QApplication::processEvents();
        state.PauseTiming();
        if (!AlleFensterSchliessen()) return state.SkipWithError("the editor did not close");
        state.ResumeTiming();
    }
}

// Each iteration reads the row of key `id` by `sql` (one "?" for the key)
// with bare sqlite3, each column through `lesen`: what the editor's record
// reads, without the program.
template <typename Lesen>
inline void RohZeileLesen(benchmark::State& state, qint64 id, const char* sql, Lesen lesen) {
    if (id == 0) return state.SkipWithError("no record to read");
    sqlite3* db = DerShop().roh;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        Geprueft(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
        Geprueft(sqlite3_bind_int64(stmt, 1, id));
        benchmark::DoNotOptimize(lesen(stmt));
    }
}

// What an editor's opening may take, shown and painted.
inline constexpr double kEditorZielMs = 100.0;

// With the frame shown and record `id` opened once: runs the registered
// benchmarks and gives the real microseconds of the opening (benchmark
// `editorLauf`), printed beside the raw read (`rohLauf`); -1 when it could
// not be measured.
inline double EditoroeffnungMessen(Zeitnehmer& zeitnehmer, qint64 id, void (*oeffnen)(qint64),
                                   const char* editorLauf, const char* rohLauf, const char* was,
                                   const char* verhaeltnis) {
    Rahmenfenster rahmen;
    rahmen.resize(1200, 900);
    rahmen.show();
    if (!ErstesFensterOeffnen(id, oeffnen)) return -1;
    benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
    benchmark::Shutdown();
    return Zeitnehmer::Vergleich(zeitnehmer.echt, rohLauf, editorLauf, was, verhaeltnis, " real");
}

// Prints the opening's time against the goal, without the load that the raw
// read `rohLauf` shows beside it; true when it is met.
inline bool EditorzielErreicht(const Zeitnehmer& zeitnehmer, double us, const char* rohLauf,
                               const char* was) {
    Ziele ziele;
    return ziele.OhneLast(was, us / 1000, zeitnehmer, rohLauf, 1000, kEditorZielMs, "ms");
}

}  // namespace merix::bench
