#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

#include "lists/Listenabfrage.h"

namespace merix {

class SQLiteDatabase;

// The rows of one list load, fetched on demand. Loading reads only the main
// table's row ids and keys, in the statement's order; the cells of a row are
// read when the list asks for them, a block of neighbouring rows at a time,
// and at most about a thousand rows' cells are kept. Scrolling never sorts
// again: the order is fixed by the one key read.
//
// The list box's row source asks exactly this: the row count, the key of a
// row and the text of a cell (plus the Boolean of a Boolean cell).
class Listenzeilenquelle {
  public:
    static constexpr int kBlockzeilen = 50;
    static constexpr int kBloeckeHoechstens = 20;

    Listenzeilenquelle(SQLiteDatabase& db, Listenabfrage abfrage, QStringList typen,
                       QStringList formate);

    // Runs the key read; a failing statement leaves no rows and gives false.
    bool Laden();

    int Zeilenzahl() const { return int(mZeilenIds.size()); }
    int Spaltenzahl() const { return int(mTypen.size()); }
    // The main table's key of the row, as the database gives it.
    QVariant RowTag(int zeile) const;
    QString Zelle(int zeile, int spalte) const;
    QVariant CellTag(int zeile, int spalte) const;

    // The rows of the whole main table (no filter, no fixed condition) and
    // the text "… von insgesamt …".
    qint64 Insgesamt() const;
    QString Zeilenzahltext() const;

    const Listenabfrage& Abfrage() const { return mAbfrage; }
    // Rows whose cells are held now, and the bytes that keys and cells take.
    int GehalteneZeilen() const;
    qsizetype GehalteneBytes() const;

  private:
    struct Block {
        std::vector<QStringList> texte;
        std::vector<QList<QVariant>> tags;
        quint64 benutzt = 0;
    };
    const Block* BlockFuer(int zeile) const;
    void BlockLesen(int nummer, Block& block) const;

    SQLiteDatabase* mDb;
    Listenabfrage mAbfrage;
    QStringList mTypen;
    QStringList mFormate;
    std::vector<qint64> mZeilenIds;
    std::vector<QVariant> mSchluessel;
    mutable std::map<int, Block> mBloecke;
    mutable quint64 mZugriffe = 0;
};

}  // namespace merix
