#pragma once

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "Rohpruefung.h"

namespace merix::bench {

// Every column of the current row read as text; gives the characters read.
inline qsizetype RohZeileLesen(sqlite3_stmt* stmt) {
    qsizetype zeichen = 0;
    for (int s = 0; s < sqlite3_column_count(stmt); ++s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, s));
        zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, s)).size();
    }
    return zeichen;
}

// The groups the statement selects and each group's positions, through bare
// sqlite3 calls, as the group list selects them; finalizes the statement and
// gives the characters read.
inline qsizetype RohGruppenAbfrageLesen(sqlite3* db, sqlite3_stmt* gruppen) {
    qsizetype zeichen = 0;
    sqlite3_stmt* positionen = nullptr;
    Geprueft(sqlite3_prepare_v2(db, "Select * from Positionen where GrpID=? order by PosNr", -1,
                                &positionen, nullptr));
    while (Geprueft(sqlite3_step(gruppen)) == SQLITE_ROW) {
        zeichen += RohZeileLesen(gruppen);
        Geprueft(sqlite3_bind_int64(positionen, 1, sqlite3_column_int64(gruppen, 1)));
        while (Geprueft(sqlite3_step(positionen)) == SQLITE_ROW)
            zeichen += RohZeileLesen(positionen);
        Geprueft(sqlite3_reset(positionen));
    }
    Geprueft(sqlite3_finalize(gruppen));
    Geprueft(sqlite3_finalize(positionen));
    return zeichen;
}

// An offer's groups and their positions.
inline qsizetype RohGruppenLesen(sqlite3* db, qint64 angebot) {
    sqlite3_stmt* gruppen = nullptr;
    Geprueft(sqlite3_prepare_v2(db, "Select * from PosGruppen where AngID=? order by GrpNummer", -1,
                                &gruppen, nullptr));
    Geprueft(sqlite3_bind_int64(gruppen, 1, angebot));
    return RohGruppenAbfrageLesen(db, gruppen);
}

// An order's own groups (none of its offer's) and their positions.
inline qsizetype RohAuftragsgruppenLesen(sqlite3* db, const QByteArray& nummer) {
    sqlite3_stmt* gruppen = nullptr;
    Geprueft(sqlite3_prepare_v2(
        db,
        "Select * from PosGruppen where AufNummer = ? collate nocase and +AngID=0 "
        "order by GrpNummer",
        -1, &gruppen, nullptr));
    Geprueft(sqlite3_bind_text(gruppen, 1, nummer.constData(), int(nummer.size()), SQLITE_STATIC));
    return RohGruppenAbfrageLesen(db, gruppen);
}

}  // namespace merix::bench
