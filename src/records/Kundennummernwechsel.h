#pragma once

#include <QString>
#include <QtGlobal>

namespace merix {

class Kundenklasse;

namespace Merixmodul {

// A stored customer given a new number. The number is the text key that
// documents, delivery addresses, group memberships, filed documents and the
// supplier columns of articles and positions refer to, so the change carries
// every one of them over in the same unit of work as the customer's own row:
// afterwards nothing refers to the old number, which is free for another
// customer. Issued invoices keep their snapshots of order and customer as
// issued; only the invoice row's link to the customer moves. Filed files stay
// where they are.

// The rows the warning names, each counted under the old number (letter
// case of ASCII letters ignored; "%" and "_" match only themselves). A count
// the database does not give stays 0: the counts only inform the user.
struct Kundennummernbezuege {
    qint64 Ansprechpartner = 0;
    qint64 Rufnummern = 0;
    qint64 Lieferanschriften = 0;
    qint64 Angebote = 0;
    qint64 AktAuftraege = 0;
    qint64 Rechnungen = 0;
};
Kundennummernbezuege KundennummernbezuegeZaehlen(const QString& nummer);
// The explanation of the warning, the counts in plain digits.
QString KundennummernwarnungText(const Kundennummernbezuege& bezuege);

// The whole change as the customer editor runs it for the record it edits:
// the warning ("Achtung!"), the new number (a number a customer has already,
// in any letter case, is refused there), the open editors of the customer's
// offers, orders and invoices asked to close (one kept open ends the change,
// since it would write the old number back), then the unit of work of
// KundennummerUmschreiben. True when the customer is stored under the new
// number; false when the user stopped it or it failed (reported once; the
// database and the record are then as before).
bool KundennummerAendern(Kundenklasse& kunde);

// The unit of work alone, without asking: moves every reference from the
// record's number to `neu`, then writes the record, unsaved edits included,
// under `neu`, keeping its creation date and its contacts' keys and order.
// A number stored meanwhile is refused ("Diese Nummer existiert bereits!").
// On success the record holds the new number and is unchanged; on failure
// the user has been told, everything is rolled back and the record keeps its
// old number and its edits.
bool KundennummerUmschreiben(Kundenklasse& kunde, const QString& neu);

}  // namespace Merixmodul
}  // namespace merix
