#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/Dictionary.h"

// The catalogue of document variables: every three-letter code that forms and
// list headers may hold as a placeholder, with its kind ("Text", "Date",
// "Zahl") and, for dates and numbers, its format. The catalogue is one XML
// text per client (the global setting "Variablendefinitionen"); the built-in
// catalogue stands in while a client has stored none.
namespace merix::Merixmodul {

// The built-in catalogue: nine groups of variables with their sample values.
const QString& VariablenStandardkatalog();

// Code → kind of every variable of the client's catalogue, and code → format
// of every variable that is not of the kind "Text". Codes match without regard
// to letter case. Both are read from the catalogue on first use and then kept
// unchanged, whatever happens to the setting, until VariablenCacheLeeren.
// A stored catalogue that cannot be read is reported once and the built-in
// catalogue serves in its place.
std::shared_ptr<const Dictionary<QString>> VariablenSortenTabelle();
std::shared_ptr<const Dictionary<QString>> VariablenFormatTabelle();

// Drops the cached tables (and the sample values built from the same
// catalogue), so that the next use reads the stored catalogue again: after
// the format editor has stored its changes, and when another client opens.
void VariablenCacheLeeren();

// The sample values of the previews are built from the same catalogue and
// must be dropped with the tables; their owner installs how.
void MusterdatenLeerungInstallieren(std::function<void()> leeren);

}  // namespace merix::Merixmodul
