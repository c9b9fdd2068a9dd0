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

    // Prints the CPU time per iteration of `gemessen` after `was` (in the
    // benchmark's unit, microseconds here) and its ratio to `roh` after
    // `verhaeltnis`; a benchmark that did not run prints nothing.
    void VergleichDrucken(const std::string& roh, const std::string& gemessen, const char* was,
                          const char* verhaeltnis) const {
        const auto r = cpu.find(roh);
        const auto g = cpu.find(gemessen);
        if (g != cpu.end()) std::printf("%s: %.1f us\n", was, g->second);
        if (r != cpu.end() && g != cpu.end() && r->second > 0)
            std::printf("%s: %.2f\n", verhaeltnis, g->second / r->second);
    }
};

}  // namespace merix::bench
