#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

#include "Zeitnehmer.h"

namespace merix::bench {

// Runs the chosen benchmarks round after round, so that a program and the
// raw library it is compared with take turns under whatever else the
// machine does, and keeps each one's best time per iteration (CPU and real)
// by function name. The best of a few alternating rounds gives a ratio that
// a loaded machine shifts far less than one run does.
struct Wechselrunden {
    std::map<std::string, double> cpu;
    std::map<std::string, double> echt;

    void Laufen(int runden) {
        for (int runde = 0; runde < runden; ++runde) {
            Zeitnehmer zeitnehmer;
            benchmark::RunSpecifiedBenchmarks(&zeitnehmer);
            Bestes(cpu, zeitnehmer.cpu);
            Bestes(echt, zeitnehmer.echt);
        }
    }

  private:
    static void Bestes(std::map<std::string, double>& beste,
                       const std::map<std::string, double>& runde) {
        for (const auto& [name, zeit] : runde) {
            const auto it = beste.find(name);
            beste[name] = it == beste.end() ? zeit : std::min(it->second, zeit);
        }
    }
};

}  // namespace merix::bench
