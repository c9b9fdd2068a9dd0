/*
 * Keeps process-wide settings in two function-local statics that are built on first use. The
 * formats and tax rates sit behind one mutex and are handed out as copies, so another thread can
 * read them during a change. The unit list has no lock and belongs to the event-loop thread: a
 * factory is installed first, then a load runs it and stores its result for the accessor. Change
 * notices are passed straight on as a signal and touch neither store.
 */
#include "database/Anwendungswerte.h"

#include <mutex>

#include "database/Aenderungsmelder.h"

namespace merix::Merixmodul {

namespace {

// The reports read the formats on their own thread while a client switch may
// set them.
struct Formate {
    std::mutex Sperre;
    QString Bruchwaehrung = kBruchwaehrungVorgabe;
    QString Waehrungsformat = kWaehrungsformatVorgabe;
    double Vollsteuersatz = 19;
    double ReduzierterSteuersatz = 7;
};

// Only the event-loop thread reads and sets these.
struct Dienste {
    Einheitenlistenfabrik Fabrik;
    std::shared_ptr<EinheitenListenKlasse> Einheitenliste;
};

Dienste& DienstAblage() {
    static Dienste dienste;
    return dienste;
}

Formate& Ablage() {
    static Formate formate;
    return formate;
}

}  // namespace

// The return value is copied before the guard is destroyed, so a setter cannot change the string
// during the copy.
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

double Vollsteuersatz() {
    std::lock_guard sperre(Ablage().Sperre);
    return Ablage().Vollsteuersatz;
}

void SetVollsteuersatz(double prozent) {
    std::lock_guard sperre(Ablage().Sperre);
    Ablage().Vollsteuersatz = prozent;
}

double ReduzierterSteuersatz() {
    std::lock_guard sperre(Ablage().Sperre);
    return Ablage().ReduzierterSteuersatz;
}

void SetReduzierterSteuersatz(double prozent) {
    std::lock_guard sperre(Ablage().Sperre);
    Ablage().ReduzierterSteuersatz = prozent;
}

void EinheitenlisteInstallieren(Einheitenlistenfabrik fabrik) {
    DienstAblage().Fabrik = std::move(fabrik);
}

void EinheitenlisteLaden() {
    // A copy: the factory may itself install another one.
    const Einheitenlistenfabrik fabrik = DienstAblage().Fabrik;
    // The factory runs before the assignment, so the accessor still gives the previous list
    // meanwhile, and a factory that throws leaves that list in place. Callers holding the old
    // pointer keep their list alive.
    DienstAblage().Einheitenliste = fabrik ? fabrik() : nullptr;
}

std::shared_ptr<EinheitenListenKlasse> Einheitenliste() {
    return DienstAblage().Einheitenliste;
}

void ListeAktualisieren(Dokumentliste liste) {
    emit Aenderungsmelder::Instanz().Geaendert(liste);
}

}  // namespace merix::Merixmodul
