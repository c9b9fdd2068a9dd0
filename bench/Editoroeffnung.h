#pragma once

// What the benchmarks of the record editors share: the set-up on the shop
// copy, the untimed first opening and the timed opening of one record.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

#include "Shopkopie.h"
#include "editors/Editoren.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterliste.h"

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

}  // namespace merix::bench
