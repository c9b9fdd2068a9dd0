#pragma once

#include <QtGlobal>

// The column menu of the editors' tables: one entry per column to make it
// current, then delete the current column, append one and insert one before
// the current. The editors carry the choice out by their own rules.
namespace merix::Spaltenmenue {

enum class Befehl { Keiner, Spalte, Entfernen, Anhaengen, Einfuegen };

struct Wahl {
    Befehl Art = Befehl::Keiner;
    // The chosen column, counted from 0, for Befehl::Spalte.
    qint64 Spalte = -1;
};

// spalten is the row's number of columns, aktuell the current column counted
// from 1 (0: none); the delete entry needs loeschenAb columns or more. Insert
// is offered while the current column exists, so that there is a cell to
// take the new one's place. Shown at the mouse through Kontextmenue.
Wahl Zeigen(qint64 spalten, qint64 aktuell, qint64 loeschenAb);

}  // namespace merix::Spaltenmenue
