#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/Date.h"

namespace merix {
class SQLiteDatabase;
}

// What the customer editor's documents page lists of one customer, one kind
// at a time: its offers, current orders, invoices and credit notes, filed
// documents, or all its orders. The customer is compared as a whole number,
// letters without regard to case; number and date pattern are bound.
namespace merix::Merixmodul {

// The row indexes of the kind popup.
enum Vorgangsart : int {
    kVorgangAngebote = 0,
    kVorgangLaufendeAuftraege = 1,
    kVorgangRechnungen = 2,
    kVorgangDokumente = 3,
    kVorgangAlleAuftraege = 4,
};

struct Vorgangszeile {
    // The document number; a filed document's type.
    QString Nummer;
    QString Titel;
    DateOrNone Datum;
    // The net value of an invoice, a filed document or an offer (from its
    // positions, 0 without any); the order tables keep no net amount.
    std::optional<double> Wert;
    // The offer's or filed document's id; 0 for the kinds known by number.
    qint64 Schluessel = 0;
};

// The years (the first four characters of the kind's date column) in which
// the customer has rows of the kind, ascending. None for an unknown kind or
// an empty number; a failed query gives none and is logged.
QStringList Vorgangsjahre(SQLiteDatabase& datenbank, int art, const QString& kunde);

// The pattern of the date filter: nothing for year row 0 ("Beliebiges
// Jahr"), else the year and, for a month 1 to 12, "-" and its two digits,
// followed by "%" ("2022-03%").
QString Datumsmuster(const QString& jahr, int monat);

// The customer's rows of the kind whose date text matches the pattern (all
// rows for an empty pattern), in the order the database gives them. A failed
// query gives none and is logged.
std::vector<Vorgangszeile> Vorgaenge(SQLiteDatabase& datenbank, int art, const QString& kunde,
                                     const QString& muster);

// The summary line: "2 Einträge", for invoices continued by ", Gesamtwert "
// and the sum of their values in the currency format.
QString Vorgangsfazit(int art, const std::vector<Vorgangszeile>& zeilen);

}  // namespace merix::Merixmodul
