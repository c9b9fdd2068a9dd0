#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace merix::bench {

// Prints like the console reporter and keeps the time per iteration of each
// benchmark, by function name, for the ratios a program prints at the end.
class Zeitnehmer : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
                zeiten[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> zeiten;
};

}  // namespace merix::bench
