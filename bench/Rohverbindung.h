#pragma once

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <pugixml.hpp>

#include "Rohpruefung.h"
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
        Geprueft(sqlite3_close(roh));
        return nullptr;
    }
    Geprueft(sqlite3_create_function_v2(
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
        nullptr, nullptr, nullptr));
    return roh;
}

// A bare sqlite3 connection to a file of the preferences store, keyed as
// the store keys it: the SHA-256 of the installation's key is SQLCipher's
// raw key. Ends the program when the file does not open with it.
inline sqlite3* RohVerschluesseltOeffnen(const QString& datei, const QByteArray& schluessel,
                                         int art) {
    sqlite3* roh = nullptr;
    Geprueft(sqlite3_open_v2(QFile::encodeName(datei).constData(), &roh, art, nullptr));
    const QByteArray roherSchluessel =
        "x'" + QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256).toHex() + "'";
    Geprueft(sqlite3_key(roh, roherSchluessel.constData(), int(roherSchluessel.size())));
    // Keying succeeds with any key; the first read shows whether it is the file's.
    Geprueft(sqlite3_exec(roh, "select count(*) from sqlite_master", nullptr, nullptr, nullptr));
    return roh;
}

// Steps a statement through its first rows, reading every column as text.
inline void RohLesen(sqlite3* roh, const QByteArray& sql, int zeilen) {
    sqlite3_stmt* stmt = nullptr;
    Geprueft(sqlite3_prepare_v2(roh, sql.constData(), -1, &stmt, nullptr));
    for (int i = 0; i < zeilen && Geprueft(sqlite3_step(stmt)) == SQLITE_ROW; ++i)
        for (int j = 0; j < sqlite3_column_count(stmt); ++j)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, j));
    Geprueft(sqlite3_finalize(stmt));
}

// Steps a prepared statement through all its rows, reading every column as
// text into a QString as a record would, and finalizes it; the characters
// read, so that the work cannot be optimised away.
inline qsizetype RohAllesLesen(sqlite3_stmt* stmt) {
    qsizetype zeichen = 0;
    while (Geprueft(sqlite3_step(stmt)) == SQLITE_ROW)
        for (int s = 0; s < sqlite3_column_count(stmt); ++s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, s));
            zeichen += QString::fromUtf8(text, sqlite3_column_bytes(stmt, s)).size();
        }
    Geprueft(sqlite3_finalize(stmt));
    return zeichen;
}

// Steps a prepared statement to its first row and reads it as a record with
// XML lists would: numbers as numbers, a text that is XML parsed by pugixml
// into a tree walked once (no object built), other texts into a QString;
// finalizes it. A sum of what was read, so that the work stays.
inline double RohZeileMitXmlLesen(sqlite3_stmt* stmt) {
    double summe = 0;
    if (Geprueft(sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int spalte = 0; spalte < sqlite3_column_count(stmt); ++spalte) {
            if (sqlite3_column_type(stmt, spalte) != SQLITE_TEXT) {
                summe += sqlite3_column_double(stmt, spalte);
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, spalte));
            const int laenge = sqlite3_column_bytes(stmt, spalte);
            pugi::xml_document dokument;
            if (laenge > 0 && text[0] == '<' && dokument.load_buffer(text, size_t(laenge))) {
                for (const pugi::xml_node kind : dokument.document_element().children())
                    summe += kind.first_attribute().as_double() +
                             double(QString::fromUtf8(kind.child_value()).size());
            } else {
                summe += double(QString::fromUtf8(text, laenge).size());
            }
        }
    }
    Geprueft(sqlite3_finalize(stmt));
    return summe;
}

// Steps a prepared statement to its one row, which must be there, parses its
// first column as XML with pugixml and finalizes it: how a raw side reads a
// stored building block. Ends the program when the row or its XML is missing.
inline void RohXmlBausteinLesen(sqlite3_stmt* stmt, const char* was) {
    Verlangt(Geprueft(sqlite3_step(stmt)) == SQLITE_ROW, was);
    pugi::xml_document dokument;
    Verlangt(bool(dokument.load_buffer(sqlite3_column_blob(stmt, 0),
                                       std::size_t(sqlite3_column_bytes(stmt, 0)))),
             was);
    benchmark::DoNotOptimize(dokument.first_child());
    Geprueft(sqlite3_finalize(stmt));
}

}  // namespace merix::bench
