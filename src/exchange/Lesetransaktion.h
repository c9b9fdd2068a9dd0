#pragma once

#include <QString>
#include <optional>

#include "platform/SQLiteDatabase.h"

namespace merix {

// Commits what the connection has pending, which a read through a
// connection of its own would not see and a read transaction must not begin
// inside; why that failed, nothing otherwise.
inline std::optional<QString> OffenesFestschreiben(SQLiteDatabase& datenbank) {
    if (!datenbank.InTransaction() || datenbank.Commit()) return std::nullopt;
    return QStringLiteral("Offene Änderungen ließen sich nicht speichern. %1")
        .arg(datenbank.Fehlermeldung());
}

// One read transaction over the queries of a file export, so that tables,
// row counts and rows are of one moment whatever another connection commits
// meanwhile. What was pending is committed first. Ended by a commit, which
// writes nothing here: a rollback would abort the reads that open lists keep
// on the connection.
class Lesetransaktion {
  public:
    explicit Lesetransaktion(SQLiteDatabase& datenbank)
        : Fehler(OffenesFestschreiben(datenbank)), mDatenbank(datenbank) {
        if (!Fehler && !datenbank.SQLExecute(QStringLiteral("BEGIN")))
            Fehler = QStringLiteral("Die Datenbank ließ sich nicht lesen. %1")
                         .arg(datenbank.Fehlermeldung());
    }
    ~Lesetransaktion() {
        if (!Fehler) mDatenbank.Commit();
    }
    Lesetransaktion(const Lesetransaktion&) = delete;
    Lesetransaktion& operator=(const Lesetransaktion&) = delete;

    // Why it could not begin; nothing when it runs.
    std::optional<QString> Fehler;

  private:
    SQLiteDatabase& mDatenbank;
};

}  // namespace merix
