#pragma once

// The raw side of a benchmark is the measure of the program's side: a raw
// call that fails does less work, and the ratio beside it would flatter or
// shame the program for nothing. Every call of the raw side goes through one
// of these checks, which end the program as unable to measure (exit 1).

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace merix::bench {

[[noreturn]] inline void NichtMessbar(const char* grund,
                                      std::source_location ort = std::source_location::current()) {
    std::fflush(stdout);
    std::fprintf(stderr, "could not measure: %s (%s:%u)\n", grund, ort.file_name(), ort.line());
    std::exit(1);
}

// The result code of a sqlite3 call of the raw side, passed through when it
// reports success (OK, or ROW and DONE of a step).
inline int Geprueft(int rc, std::source_location ort = std::source_location::current()) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        NichtMessbar(sqlite3_errstr(rc), ort);
    return rc;
}

// A condition of the raw side that must hold: a library call's result.
inline void Verlangt(bool ok, const char* was,
                     std::source_location ort = std::source_location::current()) {
    if (!ok) NichtMessbar(was, ort);
}

}  // namespace merix::bench
