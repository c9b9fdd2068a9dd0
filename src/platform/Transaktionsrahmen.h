#pragma once

#include "platform/Einheitspruefung.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

// One unit of work on a connection, taken back unless it was committed: a
// return on a failed statement, a thrown fault or a forgotten commit all
// leave the file as it was at the last commit, never half written.
//
// Report a failure before Verwerfen: the rollback clears the connection's
// error state.
class Transaktionsrahmen {
  public:
    explicit Transaktionsrahmen(SQLiteDatabase& datenbank) : mDatenbank(datenbank) {
        Einheitspruefung::Betreten();
    }
    ~Transaktionsrahmen() {
        if (!mAbgeschlossen) mDatenbank.Rollback();
        Einheitspruefung::Verlassen();
    }
    Transaktionsrahmen(const Transaktionsrahmen&) = delete;
    Transaktionsrahmen& operator=(const Transaktionsrahmen&) = delete;

    // True when the unit of work is stored; a failed commit is taken back
    // when the frame ends.
    [[nodiscard]] bool Commit() {
        mAbgeschlossen = mDatenbank.Commit();
        return mAbgeschlossen;
    }
    // Takes the unit of work back now.
    void Verwerfen() {
        mDatenbank.Rollback();
        mAbgeschlossen = true;
    }

  private:
    SQLiteDatabase& mDatenbank;
    bool mAbgeschlossen = false;
};

}  // namespace merix
