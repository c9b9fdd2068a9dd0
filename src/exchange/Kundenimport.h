#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The customer import run: the records of the import file become customers,
// each with a main contact and its phone, fax and e-mail entries.
namespace merix::Kundenimport {

struct Importergebnis {
    // The records gone through, all of them.
    int Bearbeitet = 0;
    // Stored and committed.
    int Importiert = 0;
    // Skipped because their customer number was empty.
    int OhneNummer = 0;
    // Taken back because the database refused them.
    int Fehlgeschlagen = 0;
    // The database's message of the first failure.
    QString ErsterFehler;
};

// Called before each record with its index, and once more after the last
// with the count of records: the window shows its progress and lets the
// event loop run there, between two committed records.
using Fortschritt = std::function<void(int datensatz)>;

// `ziele[j]` is the field assigned to column j of every record (empty for a
// column that is not imported; names outside Zielfelder are ignored). The
// last column assigned "KnNummer" gives each record's customer number. Each
// record is one unit of work: with `ersetzen` the stored customer of its
// number goes in the same unit, so a record that cannot be stored keeps it;
// without, a record whose number is stored is skipped.
//
// Without a "KnNummer" column the user is told that nothing can be imported
// and nothing is written; else the summary is shown at the end.
Importergebnis KundenImportieren(const std::vector<QString>& ziele,
                                 const std::vector<QStringList>& datensaetze, bool ersetzen,
                                 const Fortschritt& fortschritt = {});

// "3 Datensätze bearbeitet, 1 davon wurden importiert.", with the skipped and
// failed records when there were any.
QString Zusammenfassung(const Importergebnis& ergebnis);

}  // namespace merix::Kundenimport
