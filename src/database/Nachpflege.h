#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>
#include <limits>

namespace merix {
class SQLiteDatabase;
}

namespace merix::Merixmodul {

// The steps of the tidy-up of a client database, run in pieces short enough
// for the event loop: offers from which an order was made are marked as
// turned into orders, and position groups that belong to neither an offer
// nor an order go together with their positions. Each piece that writes is a
// unit of work of its own; the caller runs a piece only while nothing else is
// pending on the connection, so that the rollback of a failed piece takes back
// that piece alone. A failed write ends the run: the pieces after it would
// only fail the same way (a full disk, a file another program holds), and the
// next opening of the client runs every step again from its first row.
class Nachpflege {
  public:
    // Runs the next piece on the connection.
    void Stueck(SQLiteDatabase& db);
    // True once the last step is done, or a piece failed.
    bool Fertig() const { return mSchritt > 2 || !mFehler.isEmpty(); }
    // Why a piece could not be stored, as the user reads it; empty while
    // every piece went through.
    const QString& Fehler() const { return mFehler; }

  private:
    // The pieces; each returns true when its step is done.
    bool AuftragsangeboteLesen(SQLiteDatabase& db);
    bool AngeboteMarkieren(SQLiteDatabase& db);
    bool VerwaistePositionsgruppenLoeschen(SQLiteDatabase& db);

    // Takes the connection's error before the piece's rollback clears it.
    void Fehlgeschlagen(const SQLiteDatabase& db);

    int mSchritt = 0;
    QString mFehler;
    // The offer numbers that orders name, as LikeSchluessel has them: two
    // numbers are equal when they differ at most in the letter case of ASCII
    // letters, as the database's case-blind comparison has it.
    QSet<QString> mAuftragsangebote;
    // Orders, offers and groups are read in pieces by key; the step's last
    // row done.
    static constexpr qint64 kVorErsterZeile = std::numeric_limits<qint64>::min();
    qint64 mLetzteZeile = kVorErsterZeile;
};

}  // namespace merix::Merixmodul
