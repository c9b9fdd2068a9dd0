#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <optional>

#include "platform/SQLiteDatabase.h"

// The writes of the master-data windows that edit their tables directly
// (selection lists, sheet formats, the paper catalogue, text modules,
// delivery addresses): each is a unit of work of its own on the client
// database, reported once and rolled back on failure; true when it was
// committed. Their deletes are in database/Loeschen.h.
namespace merix::Merixmodul {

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

// A width or a height of a sheet format, in millimetres.
[[nodiscard]] bool FormatBreiteSetzen(qint64 id, double breite);
[[nodiscard]] bool FormatHoeheSetzen(qint64 id, double hoehe);

// What the paper catalogue edits of a paper, one column each.
enum class Papierfeld { Name, Gruppe, Grammatur, Menge, Breite, Hoehe, Preis, Rolle, Vollpack };
[[nodiscard]] bool PapierfeldSetzen(qint64 id, Papierfeld feld, const QVariant& wert);
// Both sizes at once, as a chosen sheet format gives them.
[[nodiscard]] bool PapiermasseSetzen(qint64 id, double breite, double hoehe);

// The text and the short name of a text module.
[[nodiscard]] bool TextbausteinInhaltSetzen(qint64 tbid, const QString& inhalt);
[[nodiscard]] bool TextbausteinKennungSetzen(qint64 tbid, const QString& kennung);

// The text of a customer's delivery address.
[[nodiscard]] bool LieferanschriftInhaltSetzen(qint64 laid, const QString& inhalt);

}  // namespace merix::Merixmodul
