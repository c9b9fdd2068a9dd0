#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace merix::Merixmodul {

// Base data that many windows share, loaded from the client database into
// the module: the names of the product groups (statistics groups) and the
// kinds of phone numbers.

using Statistikgruppen = QHash<qint64, QString>;
// Reloads the product group names by id. Readers that hold the directory
// keep the one they have.
void StatistikgruppenLaden();
// Nothing until the first load.
std::shared_ptr<const Statistikgruppen> Statistikgruppenverzeichnis();
// The group's name, loading the groups on first use; "Keine Zuordnung" for an
// id that names no group (and for 0, which documents use for none).
QString Statistikgruppenname(quint64 id);

// One product group as the pop-ups and menus list it.
struct Statistikgruppeneintrag {
    quint64 ID = 0;
    QString Name;
};
// The product groups ordered by name, read afresh; nothing when the query
// fails, which a pop-up shows as an empty list without a message and the
// product-group editor must never take for an empty table.
std::optional<std::vector<Statistikgruppeneintrag>> StatistikgruppenNachName();
// The key for the next new product group: above every key stored in the
// groups and in the stgID columns of offers, orders, position groups,
// positions and articles, so that a freed key never comes back and old
// documents never report under a new group. Nothing when a query failed.
std::optional<qint64> NaechsterStatistikgruppenschluessel();
// Replaces the stored groups by these, each under its key, as one unit of
// work; the caller reloads the directory after it. A failure is reported
// once, leaves the table as it was and gives false.
[[nodiscard]] bool StatistikgruppenErsetzen(const std::vector<Statistikgruppeneintrag>& gruppen);

// One row per machine of the four machine tables: key, type word ("Toner",
// "Indigo", "LFP", "Offset") and name, ordered by name byte by byte.
extern const QString kMaschinenliste;

// Reloads the entries of the selection list "Nummernarten", sorted.
void NummernartenLaden();
const QStringList& Nummernartenliste();

// The folder of additional fonts for the PDF output (global setting
// "FontFolder"), read anew each time; empty for none.
QString Schriftenordner();

}  // namespace merix::Merixmodul
