#pragma once

#include <QSaveFile>
#include <QString>
#include <optional>

namespace merix {

// Replaces a file so that one already under its name stays as it was unless
// the new one is complete and on the disk. Every write, the final flush and
// the sync are checked before the commit: Qt's commit reports success after a
// failed final flush or sync, which would put a cut-off file in place of the
// old one, or one that a removed stick or a lost network share never got.
// The folder is synced after the rename too; where that fails, the old file
// is put back (it is kept by a second name until then).
//
// Every file the program writes goes through here, so here it refuses a file
// the program holds open (Dateibelegung): a database, its journals, its lock.
// The reasons it gives are the user's, in German.
class Dateiersatz {
  public:
    explicit Dateiersatz(const QString& pfad) : mDatei(pfad) {}

    // The reason the file cannot be written, nothing once it is open.
    std::optional<QString> Oeffnen();
    // For a writer that streams through a device of its own; Abschliessen
    // still checks the flush.
    QIODevice& Geraet() { return mDatei; }
    // False from the first failed or short write on (a full disk, a size
    // limit may take part of a block without an error); later writes are
    // skipped, so the rest is not produced for nothing.
    bool Schreiben(const QByteArray& bytes);
    // Flushes, syncs and commits. The reason of the first failure, nothing on
    // success; after a failure nothing is committed. Without this call the
    // file is dropped when the object goes.
    std::optional<QString> Abschliessen();

    // Why the file cannot be written, told from the path and the system's
    // error number (errno) of the call that failed: a folder in its place, a
    // missing folder or right, a name too long, a full disk. For a writer
    // that streams through Geraet() and keeps the number of the write the
    // device refused (Binaerstrom).
    QString Grund(int fehlernummer) const;
    // The same for any file the program writes or locks at `pfad`: nothing
    // for an error number that no text of the user's tells.
    static std::optional<QString> Fehlergrund(const QString& pfad, int fehlernummer);

    // The system's sync of a descriptor of a file or a folder (fsync); a
    // test puts in one that fails. Empty is the system's. Gives back the one
    // it replaced.
    using Abgleich = int (*)(int handle);
    static Abgleich AbgleichSetzen(Abgleich abgleich);

  private:
    std::optional<QString> Ersetzen();

    QSaveFile mDatei;
    std::optional<QString> mFehler;
};

// The whole file at once: the reason of a failure, nothing on success.
std::optional<QString> DateiSchreiben(const QString& pfad, const QByteArray& inhalt);

// A copy of `quelle` under `ziel`, synced and checked as every file written
// here: the reason of a failure, nothing on success. The source is read
// through a descriptor closed as Dateibelegung closes them, so that a
// connection of the program to it keeps its locks.
std::optional<QString> DateiKopieren(const QString& quelle, const QString& ziel);

// A free name beside `datei` under which a file that must not be lost is
// put aside: "<name> unlesbar <date and time>.<suffix>", with "-2", "-3"...
// where that is taken.
QString Beiseitename(const QString& datei);

// What an export tells the user once its file is written, so that they find
// it: `was` ("Die Datensicherung") and the file's whole path.
QString Gespeichertmeldung(const QString& was, const QString& pfad);

}  // namespace merix
