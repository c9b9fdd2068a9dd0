#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "database/Nachpflege.h"
#include "platform/Oeffnungsbezug.h"

namespace merix {

class SQLiteDatabase;

// The tidy-up of the client database after every opening of a client, while
// the user already works: offers from which an order was made are marked as
// turned into orders, and position groups that belong to neither an offer nor
// an order go together with their positions.
//
// It runs in short pieces on the event loop, each a unit of work of its own
// on the client's connection, and only between the program's other units of
// work, so that it never commits one of them half-done, and only while no
// other work of the program reads or writes the file on a connection of its
// own, whose read would hold the piece's commit on the event loop. A piece
// that fails ends the run and is named to the user. A piece that finds
// the connection it started on closed (the user switched clients, perhaps to
// the same one, whose start begins a run of its own) ends the run.
class Maintenance : public QObject {
    Q_OBJECT

  public:
    // A new run on the open client database, or nullptr while none is open.
    // The run removes itself when it is over.
    static Maintenance* Starten();

    // How often the run has found the connection busy so far and waited.
    int Gewartet() const { return mGewartet; }

  private:
    explicit Maintenance(SQLiteDatabase& datenbank);

    void Event_Run();

    Oeffnungsbezug mDatenbank;
    QString mDatei;
    int mGewartet = 0;
    Merixmodul::Nachpflege mPflege;
};

}  // namespace merix
