#pragma once

#include <QString>
#include <QStringList>

#include "platform/SQLiteDatabase.h"

namespace merix::Merixmodul {

// Inserts rows into one table through statements of many rows each, as many
// as SQLite's smallest limit of bound values (999) holds, so that a
// statement's text is converted, looked up and bound once for many rows
// instead of for each. The values of a row are added in the columns' order;
// a full statement runs at the row that fills it, the rest at Abschliessen.
// Runs inside the caller's unit of work.
class Mehrzeileneinfuegung {
  public:
    // `tabelle` and `spalten` as SQL names (SqlName).
    Mehrzeileneinfuegung(SQLiteDatabase& datenbank, const QString& tabelle,
                         const QStringList& spalten);

    void Wert(SqlWert wert) { mWerte << std::move(wert); }
    // Ends the row whose values were added; false when the statement it
    // filled failed (the connection holds the error).
    bool ZeileFertig();
    // Inserts the rows not yet written; false when that failed.
    bool Abschliessen();

  private:
    SQLiteDatabase& mDatenbank;
    QString mKopf;
    QString mZeile;
    QString mVoll;
    qsizetype mZeilenJeAnweisung = 1;
    qsizetype mOffen = 0;
    SqlWerte mWerte;
};

}  // namespace merix::Merixmodul
