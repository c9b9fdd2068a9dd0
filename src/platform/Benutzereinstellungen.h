#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

namespace merix {

// A failure of the user's settings store that is more than a missing value
// (the store cannot be read or written).
class Einstellungsfehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The per-user settings outside the databases: text values by name under a
// key of their own (on Windows the registry key of that name under the
// user's Software key, elsewhere the user's configuration file of that
// name). Every
// call opens the store anew; nothing is cached.
class Benutzereinstellungen {
  public:
    virtual ~Benutzereinstellungen();

    // The value, empty when it is not stored. Raises Einstellungsfehler when
    // the store cannot be read.
    virtual QString Lesen(const QString& schluessel, const QString& name) = 0;
    // Raises Einstellungsfehler when the value could not be stored.
    virtual void Schreiben(const QString& schluessel, const QString& name, const QString& wert) = 0;

    // The installed store; before anything is installed, the system's own.
    // Installing nullptr brings the system's back.
    static Benutzereinstellungen& Current();
    static void Install(std::shared_ptr<Benutzereinstellungen> einstellungen);
};

}  // namespace merix
