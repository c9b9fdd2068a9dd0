#pragma once

#include <QString>
#include <optional>

namespace merix {

// A file the program holds open, for as long as the object lives, and with
// it the names that belong to it: a database's journals ("-journal",
// "-wal", "-shm"), which SQLite would replay into the file at its next
// opening, whatever they hold. Written over, such a file would be replaced
// under the open connection or lock, so no writer of the program may replace
// it (Dateiersatz asks Hindernis before it writes and before it commits).
//
// The connections and the lock register their files themselves; the table is
// shared by every thread.
class Dateibelegung {
  public:
    enum class Art { Datenbank, Sperrdatei };

    Dateibelegung(const QString& datei, Art art);
    ~Dateibelegung();
    Dateibelegung(const Dateibelegung&) = delete;
    Dateibelegung& operator=(const Dateibelegung&) = delete;

    // Why a file may not be written at `pfad`: the path reaches a held file
    // or one of its names, under whatever name (another spelling, a symbolic
    // link, a second hard link, the same folder by another path), or it
    // leads through more links than the system follows. Nothing when it may
    // be written.
    static std::optional<QString> Hindernis(const QString& pfad);

    // Closes a descriptor once no connection of the program has its file
    // open, at once when none has. The system's record locks, which SQLite
    // takes, belong to the process: closing any descriptor of a file drops
    // those a connection holds on it.
    static void DeskriptorSchliessen(int handle);

    // The file a name leads to through its symbolic links, absolute; the
    // name itself, made absolute, when nothing is there.
    static QString Eigentlich(const QString& datei);

    // How many connections of the program have the database file open now,
    // under whatever name: the client's own and those of the work on
    // threads of their own (the background check, a backup or a restore,
    // the customer import, the sales evaluation).
    static int Verbindungen(const QString& datei);

  private:
    QString mDatei;
    Art mArt;
};

}  // namespace merix
