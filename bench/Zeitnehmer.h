#pragma once

#include <benchmark/benchmark.h>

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
};

}  // namespace merix::bench
