#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

#include "exchange/Auswertungssummenklasse.h"

namespace merix {

class RecordSet;

// The sales evaluation as a workbook in the XML Spreadsheet 2003 format: the
// head with its styles, the sheets "Rechnungsliste", "Warengruppen",
// "Maschinen", "Artikel" and "Kunden", and "</Workbook>". Each part is built
// whole in memory, so that a sheet that fails is left out whole instead of
// leaving elements open. The file is UTF-8 throughout; texts from the
// database have & < > escaped, numbers are written without regard to the
// user's locale.
namespace Auswertungsmappe {

// Raised between two rows when the run is to stop.
class Abbruch : public std::runtime_error {
  public:
    Abbruch() : std::runtime_error("Auswertung abgebrochen") {}
};

// Asked once per row: false stops the sheet with Abbruch.
using Weiter = std::function<bool()>;

// The 49 lines of the workbook's head; the creation time is written as
// universal time.
QByteArray Kopf(const QDateTime& erstellt);
// The invoice list from the invoice set (the columns of the invoice query)
// and the sum set (count, net, tax, gross); without a sum row the sheet has
// no total row.
QByteArray Rechnungsliste(RecordSet& rechnungen, RecordSet* summen, const Weiter& weiter);
// One sheet of evaluation sums, largest gross first, its amounts in cents;
// sets the rows' shares.
QByteArray Summenblatt(const QString& name, const QString& spaltenname, Auswertungssummen& summen,
                       const Weiter& weiter);
// The customer sheet from the customer set (count, net, tax, gross, display
// text, number) and the sum set.
QByteArray Kundenblatt(RecordSet& kunden, RecordSet& summen, const Weiter& weiter);
QByteArray Ende();

// The number as the sheets write it: a point as decimal separator, no
// grouping, a whole value without a point; a value that is no finite number
// as 0.
QString Zahltext(double wert);
// Text from data as XML character data.
QString Zeichendaten(const QString& text);

}  // namespace Auswertungsmappe

}  // namespace merix
