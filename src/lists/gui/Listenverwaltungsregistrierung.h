#pragma once

namespace merix {

// Gives the SQL lists their column chooser ("Spalten verwalten...") and
// their filter rows the management of the stored filters ("Filter
// verwalten..."), both shown modally. Called once at program start.
void ListenverwaltungRegistrieren();

}  // namespace merix
