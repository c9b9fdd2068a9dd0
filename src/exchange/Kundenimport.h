#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The customer import run: the records of the import file become customers,
// each with a main contact and its phone, fax and e-mail entries.
namespace merix::Kundenimport {

// A record the run did not import, and why.
struct Auslassung {
    // Its place among the file's records, from 1, as the summary counts them.
    int Datensatz = 0;
    QString Nummer;
    QString Grund;
};

struct Importergebnis {
    // The records gone through, all of them.
    int Bearbeitet = 0;
    // Stored and committed.
    int Importiert = 0;
    // Every record not imported, in file order.
    std::vector<Auslassung> Ausgelassen;
    // Why the run stored nothing at all (the file could not be opened, a
    // write failed on the disk, the commit failed); empty when it committed.
    QString Fehler;
};

// Called before each record with its index, and once more after the last
// with the count of records, on the thread the run works on.
using Fortschritt = std::function<void(int datensatz)>;

// The column that gives each record's customer number: the last one
// assigned "KnNummer"; nothing without one.
std::optional<std::size_t> Nummernspalte(const std::vector<QString>& ziele);
// Why a run without such a column imports nothing, and what to do.
QString OhneNummernspalteMeldung();

// `ziele[j]` is the field assigned to column j of every record (empty for a
// column that is not imported; names outside Zielfelder are ignored). The
// run writes through a connection of its own to the database file, in one
// transaction: all it imports, or nothing. A record whose number is empty
// or stored (without `ersetzen`), and one whose rows the database refuses
// (a trigger, a conflicting row), is taken back alone and named with its
// reason; any other failure takes back the whole run. With `ersetzen` the
// stored customer of a record's number goes with the record, so a record
// that cannot be stored keeps it. It may run on a thread of its own while no
// other connection writes, and tells the user nothing.
Importergebnis ImportierenIn(const QString& datenbankdatei, const std::vector<QString>& ziele,
                             const std::vector<QStringList>& datensaetze, bool ersetzen,
                             const Fortschritt& fortschritt = {});

// The same run on the caller's thread into the global connection's file, as
// the import window runs it on a worker: what that connection has pending is
// committed first. Without a "KnNummer" column the user is told that nothing
// can be imported and nothing is written; else the summary is shown at the
// end.
Importergebnis KundenImportieren(const std::vector<QString>& ziele,
                                 const std::vector<QStringList>& datensaetze, bool ersetzen,
                                 const Fortschritt& fortschritt = {});

// Tells the open customer lists of what a run committed, and the user its
// summary, on the event loop.
void ImportMelden(const Importergebnis& ergebnis);

// "3 Datensätze bearbeitet, 1 davon wurden importiert.", then each record
// not imported with its reason (the first ones, and how many more), or why
// nothing was stored.
QString Zusammenfassung(const Importergebnis& ergebnis);

}  // namespace merix::Kundenimport
