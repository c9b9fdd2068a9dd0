#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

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

    void Null() { mWerte.push_back({}); }
    void Ganzzahl(qint64 wert) { mWerte.push_back({SqlRohwert::Art::Ganzzahl, wert, 0, {}}); }
    void Zahl(double wert) { mWerte.push_back({SqlRohwert::Art::Zahl, 0, wert, {}}); }
    // The bytes are copied: the caller's may go before the row is written.
    void Text(QByteArrayView bytes) { Bytes(SqlRohwert::Art::Text, bytes); }
    void Blob(QByteArrayView bytes) { Bytes(SqlRohwert::Art::Blob, bytes); }
    // Bytes read back from a file that does not tell texts from blobs: what
    // is no UTF-8 text came from a blob (or was stored so), the rest is text.
    void TextOderBlob(QByteArrayView bytes) {
        Bytes(bytes.isValidUtf8() ? SqlRohwert::Art::Text : SqlRohwert::Art::Blob, bytes);
    }
    // Ends the row whose values were added; false when the statement it
    // filled failed (the connection holds the error).
    bool ZeileFertig();
    // Inserts the rows not yet written; false when that failed.
    bool Abschliessen();

  private:
    void Bytes(SqlRohwert::Art art, QByteArrayView bytes);

    SQLiteDatabase& mDatenbank;
    QString mKopf;
    QString mZeile;
    QString mVoll;
    qsizetype mZeilenJeAnweisung = 1;
    qsizetype mOffen = 0;
    std::vector<SqlRohwert> mWerte;
    // The bytes of the value at the same place of the statement. Each keeps
    // its room from one statement to the next, so a table of a million rows
    // costs no allocation a value; moving the vector leaves the bytes where
    // the values point to.
    std::vector<QByteArray> mAblage;
};

}  // namespace merix::Merixmodul
