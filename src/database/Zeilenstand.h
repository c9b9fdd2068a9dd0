#pragma once

#include <QString>
#include <optional>

#include "platform/Date.h"
#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

// The stored row a document was loaded from or last saved to, as its save
// expects to find it again under its key: its number and its last-change
// stamp, as the texts the row holds. A document that found no row under its
// key expects none.
//
// Keys are handed out as the highest stored key plus 1, so a key freed by a
// delete is taken by the next new record: a save that wrote under its key
// without looking would replace that other record.
struct Zeilenstand {
    bool Vorhanden = false;
    QString Nummer;
    QString Stempel;
    bool operator==(const Zeilenstand&) const = default;
};

// The stamp text a save writes for that moment.
QString Stempeltext(const DateOrNone& zeitpunkt);

// The moment a save that expects the row `erwartet` stamps it with: now, or
// one second past the stamp it expects when the clock has not got beyond
// that (saves within one second, a clock set back). So every save changes
// the stamp of its row, and a copy loaded before another save never finds
// the row as it expects, however closely the saves follow each other.
Date Folgestempel(const Date& jetzt, const std::optional<Zeilenstand>& erwartet);

// The row `abfrage` gives (its first column the number, its second the
// stamp), or no row; nothing when the query failed.
std::optional<Zeilenstand> ZeilenstandLesen(SQLiteDatabase& datenbank, const QString& abfrage,
                                            const SqlWerte& werte);

// Opens the unit of work for writing at once, so that no other connection
// writes between this check and the save, and reads the row `abfrage` gives
// (its first column the number, its second the stamp). True when it is the
// row expected; nothing when a statement failed.
std::optional<bool> ZeilenstandPruefen(SQLiteDatabase& datenbank, const QString& abfrage,
                                       const SqlWerte& werte, const Zeilenstand& erwartet);

// Tells the user, once, that the document was not saved because its row was
// changed or deleted since it was loaded.
void VeraltetMelden(const QString& beleg);

// Runs `aenderung` with `werte` as a unit of work of its own when the row
// `abfrage` gives for `schluessel` is still `erwartet`: what a print notes
// in a stored document (the file's reference) needs no save of the
// document's other edits. A row changed or deleted since writes nothing and
// is told once, naming `beleg`. True when committed; a failure has been
// reported.
[[nodiscard]] bool ZeileNachtragen(const QString& abfrage, const SqlWerte& schluessel,
                                   const Zeilenstand& erwartet, const QString& aenderung,
                                   const SqlWerte& werte, const QString& beleg);

}  // namespace merix::Merixmodul
