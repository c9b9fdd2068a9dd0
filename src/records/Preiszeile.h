#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace merix {

// One row of a quantity price table: the price per piece for the quantities
// from von to Bis. Bis 0 on the last row of a normalised table stands for no
// upper bound.
class Preiszeile {
  public:
    Preiszeile() = default;
    // Reads "von TAB Bis TAB Preis" with the locale-free number reading: a
    // bound is cut toward zero ("12.7" gives 12), a field without a leading
    // number and a missing field give 0, fields after the third are ignored.
    explicit Preiszeile(QStringView zeile);

    // The row's line of the table's text form.
    QString ToString() const;

    qint64 von = 1;
    qint64 Bis = 0;
    double Preis = 0;
};

}  // namespace merix
