#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/Textkodierung.h"

// Reading the delimited text file of the customer import: its text encoding,
// its record and field separators and its quoting, from the bytes to the
// heading and the records, split into fields.
namespace merix::Kundenimport {

enum class Satztrennung { CR, CRLF, LF };

struct Leseeinstellungen {
    // None reads the bytes as UTF-8.
    std::optional<Textkodierung> Kodierung;
    Satztrennung Saetze = Satztrennung::CRLF;
    // Any text, of any length; the empty text leaves each record one field.
    QString Feldtrenner;
    bool Anfuehrungszeichen = true;
};

struct Importtabelle {
    // The fields of the first record: one column each.
    QStringList Ueberschriften;
    // The further records, in file order, with all the fields they hold.
    std::vector<QStringList> Datensaetze;
    // Set when the file, split as the settings say, holds more than a
    // customer list can: then the table is empty, and this says why.
    QString Zuviel;
    // Records with more fields than the heading (their further fields are
    // no column), and the index of the first in Datensaetze.
    qsizetype Ueberzaehlige = 0;
    qsizetype ErsterUeberzaehliger = -1;
    // The separator the records were split at, and every kind of line end
    // the file holds outside quoted fields, in the order CR, CR LF, LF. A
    // kind that is not the separator stays inside the fields: a file whose
    // lines end by turns in CR, LF and CR LF reads as a third of its
    // records, each with the next customers' fields.
    Satztrennung Getrennt = Satztrennung::CRLF;
    std::vector<Satztrennung> Zeilenenden;
};

// What makes a split table a misread file, for the sample's summary line;
// empty when nothing does.
QString Lesewarnung(const Importtabelle& tabelle);
// The same at length, for the question before such a table is imported.
QString Lesewarnungen(const Importtabelle& tabelle);

// A shop's customer list of 10,000 customers is about 2 MB; a file far beyond
// that is no such list, and reading it whole would cost the memory of the
// whole program.
inline constexpr qint64 kGroessteDatei = qint64(64) * 1024 * 1024;
QString ZuGrossMeldung();

// Bounds on what a file may split into, far above any shop's customer list
// (tens of columns, up to some 100,000 customers). Past them a file is no
// such list, or the settings split it wrongly, and building its records
// would cost the memory of the whole program: a file of bare CRs is millions
// of empty records, a line of separators millions of empty fields. Empty
// records count as records, since each one becomes a row to import. The
// records are those after the heading.
inline constexpr qsizetype kMeisteDatensaetze = 1'000'000;
inline constexpr qsizetype kMeisteFelderJeSatz = 100'000;
inline constexpr qsizetype kMeisteFelder = 10'000'000;

// The file's bytes; nothing when it cannot be read or is larger than
// kGroessteDatei (with ZuGrossMeldung in `zuGross`, when given).
std::optional<QByteArray> DateiLesen(const QString& pfad, QString* zuGross = nullptr);

// Decodes and splits. Without quoting, records are split at the record
// separator and fields at the field separator as plain text; when the record
// separator never occurs, the records are split at bare CR. With quoting, a
// double quote at the start of a field opens it, and separators and line
// ends inside stay part of it; a doubled quote in it is one quote. A record
// separator that ends the text ends the last record and starts none.
// A byte-order mark at the start is dropped. The records and fields are
// counted before any is built; a text past one of the bounds above gives an
// empty table with Zuviel set.
Importtabelle Zerlegen(QByteArrayView bytes, const Leseeinstellungen& einstellungen);
Importtabelle TextZerlegen(const QString& text, const Leseeinstellungen& einstellungen);

// The line end the file's first line ends with, read in `kodierung` (none:
// UTF-8); nothing for a file of one line. Only the head of the file is read.
std::optional<Satztrennung> SatztrennungErkennen(QByteArrayView bytes,
                                                 const std::optional<Textkodierung>& kodierung);

// The import encoding (its `Nummer`, below) that a byte-order mark at the
// start of the file names: UTF-8 or UTF-16; nothing for a file without one.
std::optional<int> KodierungNachMarke(QByteArrayView bytes);

// The encodings the import offers, in the order of its popup, as far as this
// host converts them. `Nummer` is the entry's place in the full list of the
// import's encodings, the value the popup's setting keeps, so that a setting
// means the same encoding on every host.
struct Importkodierung {
    int Nummer;
    // "Windows Latin 2 (windows-1250)".
    QString Beschriftung;
    Textkodierung Kodierung;
};
const std::vector<Importkodierung>& Importkodierungen();
// The entry with that number; nothing when this host lacks it.
std::optional<Importkodierung> ImportkodierungNummer(qint64 nummer);

}  // namespace merix::Kundenimport
