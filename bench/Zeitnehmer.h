#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace merix::bench {

// Prints as the console does and keeps the time per iteration of each
// benchmark that ran without an error (CPU and real), by function name, for
// the ratios that a program prints at its end.
class Zeitnehmer : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
                echt[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpu;
    std::map<std::string, double> echt;

    // The real time per iteration of `name`, or -1 when it did not run.
    double Echtzeit(const std::string& name) const {
        const auto it = echt.find(name);
        return it == echt.end() ? -1.0 : it->second;
    }

    // Prints the CPU time per iteration of `gemessen` after `was` (in the
    // benchmark's unit, microseconds here) and its ratio to `roh` after
    // `verhaeltnis`; a benchmark that did not run prints nothing.
    void VergleichDrucken(const std::string& roh, const std::string& gemessen, const char* was,
                          const char* verhaeltnis) const {
        Vergleich(cpu, roh, gemessen, was, verhaeltnis, "");
    }

    // As above from `zeiten` (`cpu` or `echt`), with `zusatz` after the unit.
    // Returns the time of `gemessen`, or -1 when it did not run.
    static double Vergleich(const std::map<std::string, double>& zeiten, const std::string& roh,
                            const std::string& gemessen, const char* was, const char* verhaeltnis,
                            const char* zusatz) {
        const auto r = zeiten.find(roh);
        const auto g = zeiten.find(gemessen);
        if (g == zeiten.end()) return -1;
        std::printf("%s: %.1f us%s\n", was, g->second, zusatz);
        if (r != zeiten.end() && r->second > 0)
            std::printf("%s: %.2f\n", verhaeltnis, g->second / r->second);
        return g->second;
    }
};

// The rule of the lists: at most 50 ms, or at most 1.5 times the raw run
// where SQLite itself needs longer. A time below 0 did not run.
inline bool Listenregel(double liste, double roh) {
    return liste >= 0 && (liste <= 50 || (roh > 0 && liste <= 1.5 * roh));
}

}  // namespace merix::bench
