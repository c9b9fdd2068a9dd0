#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "platform/SQLiteDatabase.h"

// The writes of the master-data windows that edit their tables directly
// (selection lists, sheet formats, the paper catalogue): each is a unit of
// work of its own on the client database, reported once and rolled back on
// failure.
namespace merix::Merixmodul {

// One statement as a unit of work; true when it was committed.
[[nodiscard]] bool Einzelschreibvorgang(const QString& sql, const SqlWerte& werte);

// The entries of a selection list of Aufzaehlungen in their stored order.
// The name matches stored names apart from the letter case of A to Z.
QStringList AuswahllisteLaden(const QString& liste);
// Replaces the stored list by the entries, numbered 1, 2, 3 in their order,
// under the name as given.
[[nodiscard]] bool AuswahllisteSichern(const QString& liste, const QStringList& eintraege);

// The first free format name of the typed one: the name itself, else the
// name, a blank and 1, 2, 3…. Names match apart from the letter case of A to
// Z, "%" and "_" are plain characters, and the format under the key ausser
// never counts. Nothing when the search failed (the connection's error
// tells why).
std::optional<QString> FreierFormatname(const QString& name, qint64 ausser);
// Gives the format the first free name of the typed one.
[[nodiscard]] bool FormatUmbenennen(qint64 id, const QString& name);
// Stores a format under the first free name of the given one, 0 × 0 mm,
// under the next free key; the key, or 0 when nothing was stored.
[[nodiscard]] qint64 FormatAnlegen(const QString& name);

// Stores an article named "NEU" without a group under the next free key; the
// key, or 0 when nothing was stored.
[[nodiscard]] qint64 ArtikelAnlegen();

}  // namespace merix::Merixmodul
