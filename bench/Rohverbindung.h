#pragma once

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "database/Sortiertext.h"
#include "database/Wertehilfen.h"

namespace merix::bench {

// A bare sqlite3 connection to a shop file, read only, with the program's
// text sort key, so that the raw run executes the list's very statement.
// nullptr when the file does not open.
inline sqlite3* RohOeffnen(const QString& datei) {
    sqlite3* roh = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(roh);
        return nullptr;
    }
    sqlite3_create_function_v2(
        roh, Merixmodul::kSortiertextFunktion.toUtf8().constData(), 1,
        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* k, int, sqlite3_value** a) {
            const QByteArray t =
                Merixmodul::UmlauteErsetzen(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[0])),
                                      sqlite3_value_bytes(a[0])))
                    .toUtf8();
            sqlite3_result_text(k, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr, nullptr);
    return roh;
}

// Steps a statement through its first rows, reading every column as text.
inline void RohLesen(sqlite3* roh, const QByteArray& sql, int zeilen) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(roh, sql.constData(), -1, &stmt, nullptr);
    for (int i = 0; i < zeilen && sqlite3_step(stmt) == SQLITE_ROW; ++i)
        for (int j = 0; j < sqlite3_column_count(stmt); ++j)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, j));
    sqlite3_finalize(stmt);
}

// Steps a prepared statement through all its rows, reading every column as
// text into a QString as a record would, and finalizes it; the characters
// read, so that the work cannot be optimised away.
inline qsizetype RohAllesLesen(sqlite3_stmt* stmt) {
    qsizetype zeichen = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int s = 0; s < sqlite3_column_count(stmt); ++s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, s));
            zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, s)).size();
        }
    sqlite3_finalize(stmt);
    return zeichen;
}

}  // namespace merix::bench
