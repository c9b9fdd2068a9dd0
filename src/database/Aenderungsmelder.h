#pragma once

#include <QObject>
#include <utility>

#include "database/Anwendungswerte.h"

namespace merix::Merixmodul {

// The one road by which open windows learn that stored data changed: every
// save and delete that changes what a list, a menu or a popup shows reports
// it here once, after its unit of work is committed (ListeAktualisieren).
// Each window that shows such data connects itself, with itself as the
// context, so a closed window hears nothing and a new listener is one
// connect in its own code.
class Aenderungsmelder : public QObject {
    Q_OBJECT

  public:
    // The melder of the event-loop thread; it lives as long as the program.
    static Aenderungsmelder& Instanz();

    // Runs the refresh, in the receiver's context and for as long as it
    // lives, whenever a save or delete reports the kind.
    template <typename Auffrischung>
    static QMetaObject::Connection Beobachten(QObject* empfaenger, Dokumentliste art,
                                              Auffrischung auffrischen) {
        return connect(&Instanz(), &Aenderungsmelder::Geaendert, empfaenger,
                       [art, auffrischen = std::move(auffrischen)](Dokumentliste geaendert) {
                           if (geaendert == art) auffrischen();
                       });
    }

  signals:
    void Geaendert(Merixmodul::Dokumentliste liste);

  private:
    Aenderungsmelder() = default;
};

}  // namespace merix::Merixmodul
