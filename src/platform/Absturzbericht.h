#pragma once

#include <QString>
#include <optional>

// The last word of a process that a native fault (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) or std::terminate ends: the handlers write the fault's
// name and a backtrace into a file chosen in advance and end the process
// with exit code 1. Nothing after such a fault opens a window or runs the
// program's own code; the next start finds the file and offers it.
namespace merix::Absturzbericht {

// Installs the handlers, once per process, on an alternate stack; a later
// call only changes the file. The file is not created until a fault.
void Einrichten(const QString& datei);

// The report a fault of an earlier run left in the file, if any. The
// handlers write the fault's name and at most 64 frames, a few kilobytes; of
// a larger file only the last kGroessterBericht bytes are read, from the
// first whole line in them on.
inline constexpr qint64 kGroessterBericht = 128 * 1024;
std::optional<QString> Vorhanden(const QString& datei);
// Removes the file once the report was offered.
bool Entfernen(const QString& datei);

}  // namespace merix::Absturzbericht
