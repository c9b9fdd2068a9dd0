#pragma once

#include <QString>
#include <optional>

#include "platform/Textkodierung.h"

namespace merix {
class Exporttabelle;
}

namespace merix::Listenexport {

struct Exportoptionen {
    // Fixed column widths instead of delimiters.
    bool FesteBreite = false;
    QString Feldtrenner = QStringLiteral("\t");
    QString Texttrenner = QStringLiteral("\"");
    Textkodierung ZielEncoding;
};

// Writes the list to the file as text: no byte-order mark, the heading line
// when the list shows headings, then one line per row, each line ended by a
// single carriage return, the whole line in the target encoding.
//
// Delimited: every value between text delimiters, a text delimiter inside a
// value doubled, the field delimiter between values; a line break inside a
// value stays, within its delimiters.
// Fixed width: each column as wide as its longest text (heading included),
// values padded with blanks on the right, nothing between columns; a line
// break inside a value is written as one blank, so that a row stays one line.
//
// The file is replaced only once it is written completely; until then an
// older file of that name stays as it was. Gives nothing on success, else the
// text to show the user.
std::optional<QString> Schreiben(const Exporttabelle& tabelle, const QString& pfad,
                                 const Exportoptionen& optionen);

}  // namespace merix::Listenexport
