/*
 * Stores one order and its invoice while the struct is built, then lets the invoice row be read
 * back through the bare handle. The steps run in a fixed chain: customer number, order row, the
 * order's groups, the invoice made from the order. The first step that fails leaves its reason in
 * fehlt and ends the chain, so fehlt must be empty before the data is used.
 */
#pragma once

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <initializer_list>
#include <pugixml.hpp>

#include "Geschaeftsausstattung.h"
#include "Rohpruefung.h"
#include "Schreibshop.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "records/Auftragsklasse.h"
#include "records/Rechnungsklasse.h"

namespace merix::bench {

// The shop file with one stored invoice of an order for a stored customer,
// whose groups hold the given numbers of letterhead positions.
struct Rechnungsshop : Schreibshop {
    Rechnungsshop(const QString& auftragsnummer, const QString& rechnungsnummer,
                  std::initializer_list<int> groessen) {
        // Both are settled before this body runs; an earlier reason is kept and nothing is
        // written.
        if (!fehlt.isEmpty() || datei.isEmpty()) return;
        SQLiteDatabase& verbindung = Merixmodul::OffeneDatenbank();
        const QString kunde =
            verbindung.SelectValue(QStringLiteral("Select KnNummer from Kunden limit 1"))
                .toString();
        // The commit runs only if the insert succeeded. The row exists before the order object is
        // made for its number.
        if (!verbindung.SQLExecute(
                QStringLiteral("Insert into AktAuftraege (AufNummer, AufTitel, KnNummer, "
                               "AufAktuell) values (?, 'Geschäftsausstattung', ?, 1)"),
                {auftragsnummer, kunde}) ||
            !verbindung.Commit()) {
            fehlt = QStringLiteral("the order could not be stored");
            return;
        }
        Auftragsklasse auftrag(nullptr, auftragsnummer, 0);
        // Sizes of 7, 7 and 6 give three groups with twenty positions.
        GeschaeftsausstattungFuellen(*auftrag.Gruppen, groessen);
        if (!auftrag.SaveToDatabase()) {
            fehlt = QStringLiteral("the order could not be saved");
            return;
        }
        // Made from the order object once its groups are filled and saved.
        Rechnungsklasse rechnung(auftrag, rechnungsnummer);
        if (!rechnung.SaveToDatabase()) fehlt = QStringLiteral("the invoice could not be saved");
    }
};

// What loading the invoice reads, through the bare handle: the row's select
// by its number with both snapshots parsed into a tree. The count of the
// snapshots' top-level children.
inline std::size_t RohRechnungLesen(sqlite3* db, const QByteArray& nummer) {
    std::size_t knoten = 0;
    sqlite3_stmt* zeile = nullptr;
    // In `like` a % or _ in the number is a wildcard unless a backslash precedes it.
    Geprueft(sqlite3_prepare_v2(db, "Select * from Rechnungen where RngNummer like ? escape '\\'",
                                -1, &zeile, nullptr));
    // SQLITE_STATIC makes no copy, so nummer must stay unchanged until the statement is finalised
    // below.
    Geprueft(sqlite3_bind_text(zeile, 1, nummer.constData(), int(nummer.size()), SQLITE_STATIC));
    while (Geprueft(sqlite3_step(zeile)) == SQLITE_ROW) {
        for (int s = 0; s < sqlite3_column_count(zeile); ++s) {
            const char* name = sqlite3_column_name(zeile, s);
            // With `select *` the snapshots are found by column name, whatever their position.
            if (qstrcmp(name, "RngAuftrag") != 0 && qstrcmp(name, "RngKunde") != 0) continue;
            pugi::xml_document dokument;
            Verlangt(bool(dokument.load_buffer(sqlite3_column_text(zeile, s),
                                               std::size_t(sqlite3_column_bytes(zeile, s)))),
                     "the invoice's copy is no XML");
            for (const auto& k : dokument.document_element().children()) {
                (void)k;
                ++knoten;
            }
        }
    }
    Geprueft(sqlite3_finalize(zeile));
    return knoten;
}

}  // namespace merix::bench
