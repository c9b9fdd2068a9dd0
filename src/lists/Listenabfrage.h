#pragma once

#include <QString>

#include "lists/Listenkonfiguration.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

// The filter row's condition: an SQL fragment of the program's own making,
// with the user's values as bound parameters, never as text.
struct Listenfilter {
    QString Bedingung;
    SqlWerte Werte;
};

// The statement of a list load, composed from the host's configuration, the
// filter and the sort state. A stored configuration, sort or filter only
// chooses among the host's fields and operators; no text of its own reaches
// the SQL.
class Listenabfrage {
  public:
    // Nothing to run when the list has no columns (Leer()).
    static Listenabfrage Zusammensetzen(const Listenkonfiguration& konfiguration,
                                        const Listenfilter& filter, Listensortierung sortierung);

    bool Leer() const { return mSpaltenliste.isEmpty(); }

    // "Select <columns> <from> [where …] [group by …] [order by …]".
    QString Anweisung() const;
    const SqlWerte& Werte() const { return mWerte; }
    // The 0-based position of the main table's key in the column list.
    int Schluesselposition() const { return mSchluesselposition; }
    // The sort state after normalising a column the list lacks.
    Listensortierung Sortierung() const { return mSortierung; }
    // The where part's condition, without " where ".
    const QString& Bedingung() const { return mBedingung; }

    // The main table's row ids and keys: the one narrow read that fixes the
    // rows of a load. In the statement's order, or, for a text sort
    // (SortiertImSpeicher), unordered and with the sorted column's value as
    // a third column, to be sorted by its sort key in memory.
    QString Schluesselanweisung() const;
    // A text column sorted up or down: no index can serve its sort key, so
    // the keys are sorted after the narrow read instead of the joined rows.
    bool SortiertImSpeicher() const { return !mSortierausdruck.isEmpty(); }
    // The displayed columns (after the row id) of the rows whose row ids are
    // bound to `anzahl` placeholders.
    QString Zellenanweisung(int anzahl) const;
    // Counts the whole main table, without filter, fixed condition or joins.
    QString Zaehlanweisung() const;
    // The row ids and the column's values of the load's rows whose value is
    // like the one more parameter bound after Werte(); empty for a column
    // the list lacks.
    QString Suchanweisung(int spalte) const;
    // The row ids and the column's values of the load's rows, by row id,
    // from the row id bound after Werte() on (exclusive), as many as the
    // number bound after it (-1 for all); empty for a column the list lacks.
    QString Spaltenanweisung(int spalte) const;

    // "25 von insgesamt 130", or the listed rows alone when the table is empty.
    static QString Zeilenzahltext(qint64 gelistet, qint64 insgesamt);

  private:
    QString Rest(bool mitOrdnung) const;
    // The row ids and the column's values of the load's rows that meet the
    // further condition as well.
    QString Werteanweisung(int spalte, const QString& zusatz) const;

    QString mSpaltenliste;
    QStringList mAusdruecke;
    QString mSchluesselausdruck;
    QString mZeilenausdruck;
    QString mFrom;
    QString mBedingung;
    QString mGruppierung;
    QString mOrdnung;
    // The sorted text column's expression when SortiertImSpeicher.
    QString mSortierausdruck;
    QString mHaupttabelle;
    QString mHauptIndexfeld;
    SqlWerte mWerte;
    int mSchluesselposition = -1;
    Listensortierung mSortierung;
};

}  // namespace merix
