#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <limits>

namespace merix {

class SQLiteDatabase;

// The tidy-up of the client database after every opening of a client, while
// the user already works: offers from which an order was made are marked as
// turned into orders, and position groups that belong to neither an offer nor
// an order go together with their positions.
//
// It runs in short pieces on the event loop, each a unit of work of its own
// on the client's connection, and only between the program's other units of
// work, so that it never commits one of them half-done. A piece that finds
// another client's database open (the user switched clients) ends the run.
class Maintenance : public QObject {
    Q_OBJECT

  public:
    // A new run on the open client database, or nullptr while none is open.
    // The run removes itself when it is over.
    static Maintenance* Starten();

  private:
    explicit Maintenance(SQLiteDatabase* datenbank);

    void Event_Run();
    // The connection the run started on, while it is still the open one.
    SQLiteDatabase* Datenbank() const;

    // The pieces; each returns true when its step is done.
    bool AuftragsangeboteLesen(SQLiteDatabase& db);
    bool AngeboteMarkieren(SQLiteDatabase& db);
    bool VerwaistePositionsgruppenLoeschen(SQLiteDatabase& db);

    SQLiteDatabase* mDatenbank;
    QString mDatei;
    int mSchritt = 0;
    int mGewartet = 0;
    // The offer numbers that orders name, letter case folded.
    QSet<QString> mAuftragsangebote;
    // Orders, offers and groups are read in pieces by key; the step's last
    // row done.
    static constexpr qint64 kVorErsterZeile = std::numeric_limits<qint64>::min();
    qint64 mLetzteZeile = kVorErsterZeile;
};

}  // namespace merix
