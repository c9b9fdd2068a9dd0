/*
 * Hands out the installed starter or, without one, a shared default that launches the file
 * detached through Qt.
 */
#include "platform/Programmstarter.h"

#include <QFileInfo>
#include <QProcess>

namespace merix {

namespace {

class Systemstarter final : public Programmstarter {
  public:
    int Starten(const QString& datei) override {
        const QFileInfo info(datei);
        // Tested beforehand because startDetached reports only success or failure, not the cause.
        if (!info.exists()) return 2;
        if (!info.isExecutable()) return 5;
        return QProcess::startDetached(info.absoluteFilePath(), {}) ? 0 : 1;
    }
};

std::shared_ptr<Programmstarter>& Installierter() {
    static std::shared_ptr<Programmstarter> installierter;
    return installierter;
}

}  // namespace

Programmstarter::~Programmstarter() = default;

Programmstarter& Programmstarter::Current() {
    if (const auto& installierter = Installierter()) return *installierter;
    static Systemstarter system;
    return system;
}

void Programmstarter::Install(std::shared_ptr<Programmstarter> starter) {
    // Releases this hold on the previous starter, so a reference from Current must not be kept
    // across the call.
    Installierter() = std::move(starter);
}

}  // namespace merix
