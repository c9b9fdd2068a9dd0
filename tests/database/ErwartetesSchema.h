#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace merix {
class SQLiteDatabase;
}

namespace merix::test {

struct Schemaspalte {
    QString Name;
    QString Typ;  // as declared, in its letter case
    bool Schluessel = false;
    bool operator==(const Schemaspalte&) const = default;
};

struct Schematabelle {
    QString Name;
    std::vector<Schemaspalte> Spalten;
    bool operator==(const Schematabelle&) const = default;
};

// The 28 tables of a client database as every new file must hold them, in
// creation order: written down once, here, independently of the code that
// makes them.
const std::vector<Schematabelle>& ErwartetesSchema();

// The tables of a file in creation order, their columns as PRAGMA table_info
// gives them, the declared types' letter case taken from the stored Create
// Table text (SQLite reports the standard type names in upper case).
std::vector<Schematabelle> GelesenesSchema(SQLiteDatabase& db);

// The objects of sqlite_master that are not tables ("view Auftraege").
QStringList AndereSchemaobjekte(SQLiteDatabase& db);

// One line per difference, empty when both agree.
QStringList Schemaunterschiede(const std::vector<Schematabelle>& erwartet,
                               const std::vector<Schematabelle>& gelesen);

}  // namespace merix::test
