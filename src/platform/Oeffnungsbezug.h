#pragma once

#include <memory>

namespace merix {

class SQLiteDatabase;

// A hold on one opening of a connection, for work that may outlive it (a
// list reading on idle, a tidy-up across a client switch). It keeps neither
// the connection nor its file open: once the connection is closed, opened
// anew or destroyed, the hold is invalid and gives no connection, so such
// work finds it gone instead of reaching a closed connection or the next
// client's. Ask again at every use; the connection it gives is good until
// the event loop runs on.
class Oeffnungsbezug {
  public:
    // Holds nothing.
    Oeffnungsbezug() = default;

    bool Gueltig() const { return mVerbindung && !mOeffnung.expired(); }
    // Null once the opening ended.
    SQLiteDatabase* Verbindung() const { return Gueltig() ? mVerbindung : nullptr; }

  private:
    friend class SQLiteDatabase;
    Oeffnungsbezug(std::weak_ptr<const void> oeffnung, SQLiteDatabase* verbindung)
        : mOeffnung(std::move(oeffnung)), mVerbindung(verbindung) {}

    std::weak_ptr<const void> mOeffnung;
    SQLiteDatabase* mVerbindung = nullptr;
};

}  // namespace merix
