#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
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

    // The program's absolute goal judged beside the raw side as
    // Ziele::Beiseite judges it: `pruefling` may take `grenze` where `mass`
    // takes `rohRuhig` on a quiet machine. Judged on the CPU times, whose
    // ratio the machine's other work shifts least; the medians of both sides
    // are printed in the benchmarks' unit over `teiler`, the real ones too.
    bool Beiseite(Ziele& ziele, const char* was, double teiler, double grenze, double rohRuhig,
                  const char* einheit) const {
        const bool erreicht =
            ziele.Beiseite(was, Median(cpu.pruefling) / teiler, Median(cpu.mass) / teiler,
                           Median(cpu.verhaeltnisse), "  / raw, median of the pairs' CPU ratios",
                           grenze, rohRuhig, einheit);
        std::printf(
            "  CPU times above, medians of %zu alternating pairs; real %.3f %s, raw %.3f %s\n",
            cpu.verhaeltnisse.size(), Median(echt.pruefling) / teiler, einheit,
            Median(echt.mass) / teiler, einheit);
        return erreicht;
    }

    // The program's absolute goal for its real time judged as if the machine
    // were quiet (Ziele::OhneLast), where no raw library does its work: the
    // side beside it shows the load as its real over its CPU time. Medians
    // of the pairs, in the benchmarks' unit over `teiler`.
    bool OhneLast(Ziele& ziele, const char* was, double teiler, double grenze,
                  const char* einheit) const {
        return ziele.OhneLast(was, Median(echt.pruefling) / teiler, Median(echt.mass) / teiler,
                              Median(cpu.mass) / teiler, grenze, einheit);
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

// Runs `pruefling` beside `mass` in `paare` alternating pairs and judges the
// program's absolute goal beside the raw side (Wechselpaare::Beiseite);
// false when one of the two did not run, and the figure was not measured.
inline bool BeiseiteMessen(Ziele& ziele, const char* was, const std::string& pruefling,
                           const std::string& mass, int paare, double teiler, double grenze,
                           double rohRuhig, const char* einheit) {
    Wechselpaare gemessen;
    if (!gemessen.Laufen(pruefling, mass, paare)) return false;
    gemessen.Beiseite(ziele, was, teiler, grenze, rohRuhig, einheit);
    return true;
}

// The same for a program whose one timed goal this is: the benchmarks shut
// down after, and the program's exit status (1 when not measured, 2 when
// missed).
inline int BeiseiteStatus(const char* was, const std::string& pruefling, const std::string& mass,
                          int paare, double teiler, double grenze, double rohRuhig,
                          const char* einheit) {
    Ziele ziele;
    const bool gemessen =
        BeiseiteMessen(ziele, was, pruefling, mass, paare, teiler, grenze, rohRuhig, einheit);
    benchmark::Shutdown();
    return gemessen ? ziele.Status() : NichtGemessen(pruefling.c_str());
}

}  // namespace merix::bench
