#include "platform/Absturzbericht.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <csignal>
#include <cstring>
#include <exception>

namespace merix::Absturzbericht {

namespace {

// Set up before any fault, since a handler may neither allocate nor take a
// lock: the file's path and the stack the handlers run on.
constexpr size_t kPfadlaenge = 4096;
char gPfad[kPfadlaenge] = {};
constexpr size_t kStapelgroesse = 256 * 1024;
alignas(16) char gStapel[kStapelgroesse];
volatile sig_atomic_t gLaeuft = 0;

void Schreiben(int fd, const char* text) {
    size_t rest = std::strlen(text);
    while (rest > 0) {
        const ssize_t geschrieben = ::write(fd, text, rest);
        if (geschrieben <= 0) return;
        text += geschrieben;
        rest -= static_cast<size_t>(geschrieben);
    }
}

[[noreturn]] void Berichten(const char* name) {
    // A second fault while writing (or in another thread) must not write
    // over the first one's report.
    if (gLaeuft) ::_exit(1);
    gLaeuft = 1;
    if (gPfad[0] != '\0') {
        const int fd = ::open(gPfad, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            Schreiben(fd, name);
            Schreiben(fd, "\n\n");
            void* rahmen[64];
            const int anzahl = ::backtrace(rahmen, 64);
            ::backtrace_symbols_fd(rahmen, anzahl, fd);
            ::close(fd);
        }
    }
    ::_exit(1);
}

void Signalbehandlung(int signal) {
    switch (signal) {
        case SIGSEGV:
            Berichten("SIGSEGV (segmentation fault)");
        case SIGBUS:
            Berichten("SIGBUS (bus error)");
        case SIGFPE:
            Berichten("SIGFPE (arithmetic error)");
        case SIGILL:
            Berichten("SIGILL (illegal instruction)");
        default:
            Berichten("SIGABRT (abort)");
    }
}

void Beendigung() {
    Berichten("C++ exception (terminate)");
}

}  // namespace

void Einrichten(const QString& datei) {
    const QByteArray pfad = QFile::encodeName(datei);
    const size_t laenge = std::min(static_cast<size_t>(pfad.size()), kPfadlaenge - 1);
    std::memcpy(gPfad, pfad.constData(), laenge);
    gPfad[laenge] = '\0';

    static bool eingerichtet = false;
    if (eingerichtet) return;
    eingerichtet = true;

    // The first backtrace loads the unwinder, which allocates: done here, not
    // in the handler.
    void* rahmen[4];
    ::backtrace(rahmen, 4);

    stack_t stapel{};
    stapel.ss_sp = gStapel;
    stapel.ss_size = kStapelgroesse;
    ::sigaltstack(&stapel, nullptr);

    struct sigaction aktion {};
    aktion.sa_handler = &Signalbehandlung;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::sigaction(signal, &aktion, nullptr);
    std::set_terminate(&Beendigung);
}

std::optional<QString> Vorhanden(const QString& datei) {
    QFile file(datei);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 groesse = file.size();
    if (groesse <= kGroessterBericht) return QString::fromUtf8(file.readAll());
    // No report of the handlers comes near this: the file is damaged or was
    // written by someone else. Its tail is what a fault writes last.
    if (!file.seek(groesse - kGroessterBericht)) return QString();
    QByteArray ende = file.read(kGroessterBericht);
    // From the first whole line on, so that no character is cut in two.
    ende.remove(0, ende.indexOf('\n') + 1);
    return QString::fromUtf8(ende);
}

bool Entfernen(const QString& datei) {
    return !QFile::exists(datei) || QFile::remove(datei);
}

}  // namespace merix::Absturzbericht
