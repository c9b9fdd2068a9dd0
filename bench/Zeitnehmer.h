#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace merix::bench {

// Much of reading a large file is the kernel handing out fresh pages. The C
// library keeps freed memory below a threshold that it raises as it goes, so
// without handing it back the reads of a small file after the first reuse the
// pages of the one before while the one read of a large file does not, and a
// ratio of the two measures page faults rather than the reader. A timed read
// starts from here, as a read in the program does, with memory it has not
// touched yet.
inline void SpeicherZurueckgeben() {
    malloc_trim(0);
}

// The time of `name` in `zeiten` (`cpu` or `echt` of a Zeitnehmer), or -1
// when it did not run.
inline double Zeit(const std::map<std::string, double>& zeiten, const std::string& name) {
    const auto it = zeiten.find(name);
    return it == zeiten.end() ? -1.0 : it->second;
}

// Prints as the console does and keeps the time per iteration of each
// benchmark that ran without an error (CPU and real), by function name (and
// arguments), for the ratios that a program prints at its end.
class Zeitnehmer : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
                const std::string name = Name(run);
                cpu[name] = run.GetAdjustedCPUTime();
                echt[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpu;
    std::map<std::string, double> echt;

    // The function's name, with its arguments where it has any ("Artikel/16").
    static std::string Name(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    // The real time per iteration of `name`, or -1 when it did not run.
    double Echtzeit(const std::string& name) const { return Zeit(echt, name); }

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

// Nanoseconds the calling thread has so far stood in the run queue, ready to
// run while the machine's other work had every CPU; -1 where the kernel does
// not tell. A wait of the event loop less this is what the program made it
// wait, whatever the load.
inline long long Wartezeit() {
    std::FILE* datei = std::fopen("/proc/thread-self/schedstat", "r");
    if (!datei) return -1;
    unsigned long long gerechnet = 0;
    unsigned long long gewartet = 0;
    const bool gelesen = std::fscanf(datei, "%llu %llu", &gerechnet, &gewartet) == 2;
    std::fclose(datei);
    return gelesen ? static_cast<long long>(gewartet) : -1;
}

// The exit status of a program whose figure did not come about (a
// benchmark skipped with an error, or did not run): 1, with the reason.
inline int NichtGemessen(const char* was = "a benchmark did not run") {
    std::fprintf(stderr, "could not measure: %s\n", was);
    return 1;
}

// The goals a program prints, each checked where it is printed, and the
// program's exit status from them: 2 when one was missed, 0 otherwise. A
// figure below 0 was not measured and misses.
class Ziele {
  public:
    // Prints "was: wert (at most grenze)" with the figure's format; true
    // when it is met.
    bool Hoechstens(const char* was, double wert, double grenze, const char* format = "%.2f") {
        std::printf("%s: ", was);
        std::printf(format, wert);
        std::printf(" (at most ");
        std::printf(format, grenze);
        const bool erreicht = wert >= 0 && wert <= grenze;
        std::printf(")%s\n", erreicht ? "" : " missed");
        mVerfehlt = mVerfehlt || !erreicht;
        return erreicht;
    }
    // An absolute goal judged beside the raw side, so that the load of the
    // machine cancels: `zeit` may take `grenze` where the raw side takes
    // `rohRuhig` (its time on a quiet machine), that is at most
    // grenze / rohRuhig times the raw side's time `roh` measured beside it.
    // Prints both; a time below 0 was not measured and misses.
    bool Beiseite(const char* was, double zeit, double roh, double grenze, double rohRuhig,
                  const char* einheit) {
        return Beiseite(was, zeit, roh, zeit >= 0 && roh > 0 ? zeit / roh : -1, "  / raw", grenze,
                        rohRuhig, einheit);
    }
    // The same with the ratio `verhaeltnis` judged (below 0 when not
    // measured), printed after `wie`: the median of alternating pairs'
    // ratios, which the medians of the two times beside it need not give.
    bool Beiseite(const char* was, double zeit, double roh, double verhaeltnis, const char* wie,
                  double grenze, double rohRuhig, const char* einheit) {
        std::printf("%s: %.3f %s, raw %.3f %s (goal %.3f %s where the raw side takes %.3f %s)\n",
                    was, zeit, einheit, roh, einheit, grenze, einheit, rohRuhig, einheit);
        return Hoechstens(wie, zeit >= 0 && roh > 0 ? verhaeltnis : -1, grenze / rohRuhig);
    }
    // An absolute goal for the real time `zeit`, judged as if the machine were
    // quiet: the raw side, run beside it, shows the load as its real time
    // over its CPU time (at least 1), and `zeit` over that factor must stay
    // within `grenze`. A time below 0 was not measured and misses.
    bool OhneLast(const char* was, double zeit, double rohEcht, double rohCpu, double grenze,
                  const char* einheit) {
        const double last = rohEcht > 0 && rohCpu > 0 ? std::max(1.0, rohEcht / rohCpu) : -1;
        std::printf("%s: %.3f %s real, the raw side's real / CPU time beside it %.2f\n", was, zeit,
                    einheit, last);
        const std::string text = std::string("  without the load (") + einheit + ")";
        return Hoechstens(text.c_str(), zeit >= 0 && last > 0 ? zeit / last : -1, grenze, "%.3f");
    }
    // The same with the raw side's times kept by `zeitnehmer` under `roh`,
    // divided by `teiler` into the unit of `zeit`.
    bool OhneLast(const char* was, double zeit, const Zeitnehmer& zeitnehmer,
                  const std::string& roh, double teiler, double grenze, const char* einheit) {
        return OhneLast(was, zeit, Zeit(zeitnehmer.echt, roh) / teiler,
                        Zeit(zeitnehmer.cpu, roh) / teiler, grenze, einheit);
    }
    // The rule of the lists (at most 50 ms, or at most 1.5 times the raw
    // run where SQLite itself needs longer), judged beside the raw side:
    // `verhaeltnis` is the list's time over the raw run's, and the 50 ms are
    // the list's real time `ms` over the raw side's real / CPU time (at least
    // 1), as OhneLast does. One of the two suffices. Prints both and the
    // verdict; a figure below 0 was not measured and misses.
    bool Listenziel(const char* was, double verhaeltnis, double ms, double rohEcht, double rohCpu) {
        const double last = rohEcht > 0 && rohCpu > 0 ? std::max(1.0, rohEcht / rohCpu) : -1;
        const double ohneLast = ms >= 0 && last > 0 ? ms / last : -1;
        const bool erreicht =
            (verhaeltnis >= 0 && verhaeltnis <= 1.5) || (ohneLast >= 0 && ohneLast <= 50);
        std::printf(
            "%s: %.2f x raw (at most 1.50), or %.2f ms without the load (at most 50; "
            "%.2f ms real, the raw side's real / CPU time %.2f)%s\n",
            was, verhaeltnis, ohneLast, ms, last, erreicht ? "" : " missed");
        mVerfehlt = mVerfehlt || !erreicht;
        return erreicht;
    }
    // A goal checked elsewhere: its verdict.
    void Vermerken(bool erreicht) { mVerfehlt = mVerfehlt || !erreicht; }
    int Status() const { return mVerfehlt ? 2 : 0; }

  private:
    bool mVerfehlt = false;
};

}  // namespace merix::bench
