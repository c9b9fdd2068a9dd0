#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace merix {
class SQLiteDatabase;
}

namespace merix::test {

// A fresh client database of the current schema in a temporary folder,
// installed as the global connection for the life of the object and closed and
// removed after it. The global preference caches are dropped on both ends, so
// that no value read from another test's database shows through.
class Testdatenbank {
  public:
    Testdatenbank();
    ~Testdatenbank();
    Testdatenbank(const Testdatenbank&) = delete;
    Testdatenbank& operator=(const Testdatenbank&) = delete;

    // The global connection.
    SQLiteDatabase& Db() const;
    QString Datei() const { return mDatei; }
    // The temporary folder, for further files a test needs beside the database.
    QString Ordner() const { return mOrdner.path(); }

    // Installs the connection to another file (a database a test built
    // itself, in Ordner()) as the global connection in place of the current
    // one, again with fresh global preference caches. The object closes it at
    // its end like its own.
    void Installieren(std::unique_ptr<SQLiteDatabase> datenbank);

  private:
    QTemporaryDir mOrdner;
    QString mDatei;
};

}  // namespace merix::test
