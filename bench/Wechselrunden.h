#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

// Runs a program's benchmark (`pruefling`) and the raw one it is measured
// against (`mass`) in pairs, one right after the other, the one to go first
// taking turns, and keeps the times of each pair, real and CPU: whatever else
// the machine does weighs on both runs of a pair alike, and the median of the
// pairs' ratios leaves out the pairs it upset all the same.
struct Wechselpaare {
    struct Seite {
        std::vector<double> pruefling;
        std::vector<double> mass;
        std::vector<double> verhaeltnisse;
    };
    Seite echt;
    Seite cpu;

    // False when one of the two did not run (a benchmark skipped with an
    // error).
    bool Laufen(const std::string& pruefling, const std::string& mass, int paare) {
        for (int paar = 0; paar < paare; ++paar) {
            Zeitnehmer zeitnehmer;
            const std::string reihe[2] = {paar % 2 ? mass : pruefling, paar % 2 ? pruefling : mass};
            for (const std::string& name : reihe)
                benchmark::RunSpecifiedBenchmarks(&zeitnehmer, "^" + name + "(/.*)?$");
            if (!Vermerken(echt, zeitnehmer.echt, pruefling, mass) ||
                !Vermerken(cpu, zeitnehmer.cpu, pruefling, mass))
                return false;
        }
        return paare > 0;
    }

    static double Median(std::vector<double> werte) {
        if (werte.empty()) return -1;
        std::sort(werte.begin(), werte.end());
        const std::size_t mitte = werte.size() / 2;
        return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
    }

  private:
    static bool Vermerken(Seite& seite, const std::map<std::string, double>& zeiten,
                          const std::string& pruefling, const std::string& mass) {
        const auto p = zeiten.find(pruefling);
        const auto m = zeiten.find(mass);
        if (p == zeiten.end() || m == zeiten.end() || m->second <= 0) return false;
        seite.pruefling.push_back(p->second);
        seite.mass.push_back(m->second);
        seite.verhaeltnisse.push_back(p->second / m->second);
        return true;
    }
};

}  // namespace merix::bench
