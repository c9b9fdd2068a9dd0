#include "database/Anwendungswerte.h"

#include <mutex>

namespace merix::Merixmodul {

namespace {

// The reports read the formats on their own thread while a client switch may
// set them.
struct Formate {
    std::mutex Sperre;
    QString Bruchwaehrung = kBruchwaehrungVorgabe;
    QString Waehrungsformat = kWaehrungsformatVorgabe;
};

Formate& Ablage() {
    static Formate formate;
    return formate;
}

}  // namespace

QString Bruchwaehrung() {
    std::lock_guard sperre(Ablage().Sperre);
    return Ablage().Bruchwaehrung;
}

void SetBruchwaehrung(const QString& format) {
    std::lock_guard sperre(Ablage().Sperre);
    Ablage().Bruchwaehrung = format;
}

QString Waehrungsformat() {
    std::lock_guard sperre(Ablage().Sperre);
    return Ablage().Waehrungsformat;
}

void SetWaehrungsformat(const QString& format) {
    std::lock_guard sperre(Ablage().Sperre);
    Ablage().Waehrungsformat = format;
}

}  // namespace merix::Merixmodul
