#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace merix {

class SQLiteDatabase;

// What the contact phone list reads: the customers that have contact persons
// with numbers, each with its first contact-number pair, and one customer's
// pairs. A pair is a contact person with one of its numbers; a contact person
// without numbers forms none.
//
// A customer's pairs come in the detail order: main contacts first, then by
// the contact's display name, kind and position of the number. The display
// name is salutation, title, first and last name, each of the first three
// followed by one blank unless empty; an absent part counts as empty.
class Telefonlistenabfrage {
  public:
    struct Paar {
        QString Name;
        QString Art;
        QString Nummer;
        // As column 2 of the list shows it: kind, ": ", number.
        QString Anzeige() const { return Art + QStringLiteral(": ") + Nummer; }
    };
    struct Kunde {
        QString Kundennummer;
        QString Anzeige;
        qint64 Paare = 0;
        Paar Erstes;
    };

    // One entry per customer with at least one pair, ordered by display name,
    // customers of equal names by their first pair's main flag (main first)
    // and its position. Nothing when the statement fails.
    static std::optional<std::vector<Kunde>> Kunden(SQLiteDatabase& db);
    // The customer's pairs in the detail order; the first is the one Kunden
    // gives. The number is bound, never part of the statement. Nothing when
    // the statement fails.
    static std::optional<std::vector<Paar>> Paare(SQLiteDatabase& db, const QString& kundennummer);
};

}  // namespace merix
