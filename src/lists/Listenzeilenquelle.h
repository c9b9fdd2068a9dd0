#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "lists/Listenabfrage.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

// The rows of one list load, fetched on demand. Loading runs the narrow
// statement of the main table's row ids and keys and reads its keys as far as
// the rows asked for, in slices; the rest stays in the open statement until a
// row further down is asked for or Weiterlesen reads on. A text sort reads
// every key at once and sorts them in memory by their sort key. Either way
// the order is fixed by the one statement: scrolling never sorts again.
//
// The keys are one consistent reading of the file. An open statement sees the
// writes of its own connection, so a save between two slices would move rows
// into or out of the part still to come (a row listed twice, one left out, a
// re-saved row under a row id that no longer exists). When the file has
// changed since the statement began, the next slice reads every key afresh
// instead, and Neulesungen counts up so that the list shows the new reading.
//
// The cells of a row are read when the list asks for them, a block of
// neighbouring rows at a time, and at most about a thousand rows' cells are
// kept.
//
// The list box's row source asks exactly this: the rows read so far (and
// whether that is all), the key of a row and the text of a cell (plus the
// Boolean of a Boolean cell).
//
// The source holds its connection weakly, for as long as it stays open as it
// was at the source's making: a list may outlive it (a client switch closes
// the file while the list still reads on idle). From then on it reads
// nothing more; what it has read stays, and it counts as complete.
class Listenzeilenquelle {
  public:
    static constexpr int kBlockzeilen = 50;
    static constexpr int kBloeckeHoechstens = 20;

    Listenzeilenquelle(SQLiteDatabase& db, Listenabfrage abfrage, QStringList typen,
                       QStringList formate);
    ~Listenzeilenquelle();

    // Runs the key statement and proves the cell statement; when either
    // fails (a column the table lacks), the load has no rows and gives
    // false, so that no row shows without its cells. The second form loads
    // another statement of the same list (a new sort or filter); the
    // unfiltered count it keeps stays valid.
    bool Laden();
    bool Laden(Listenabfrage abfrage);
    // How often the keys were read afresh because the file changed while
    // they were being read; the rows' order and number may differ since.
    int Neulesungen() const { return mNeulesungen; }

    // The rows whose keys are read, and whether those are all rows (or
    // all there will be, the connection being gone).
    int GeleseneZeilen() const { return int(mZeilenIds.size()); }
    bool Vollstaendig() const { return !mLeser || !Verbunden(); }
    // False once the connection was closed, opened anew or destroyed, or
    // the source let go of it.
    bool Verbunden() const { return mDb.Gueltig(); }
    // Reads nothing more from now on, as if the connection were gone, and
    // ends the open key statement (a list whose window closed).
    void Loslassen();
    // Reads the keys of up to `anzahl` further rows; true while rows remain.
    bool Weiterlesen(int anzahl) const;

    // The number of rows: reads every key that is not read yet.
    int Zeilenzahl() const;
    int Spaltenzahl() const { return int(mTypen.size()); }
    // The main table's key of the row, as the database gives it. Rows past
    // the read ones are read first.
    QVariant RowTag(int zeile) const;
    QString Zelle(int zeile, int spalte) const;
    QVariant CellTag(int zeile, int spalte) const;

    // The rows of the whole main table (no filter, no fixed condition),
    // counted again only when the file has changed since, and the text
    // "… von insgesamt …" (which reads every key).
    qint64 Insgesamt() const;
    QString Zeilenzahltext() const;

    // Type-to-search: the first of the first `zeilen` rows, from `ab` on and
    // then from the top, whose cell begins with `anfang` regardless of case,
    // or -1; nothing when the database cannot answer. In a text column the
    // database finds the rows whose text begins so. The cells of a date,
    // number or yes/no column are not its values but their texts under the
    // column's format, so the column's values are read once for the load and
    // their texts kept, as the load keeps its cells. Either way the cells
    // are not read, and a search typed on (a longer text from the same
    // start) looks among the rows found again.
    std::optional<int> Suchen(int spalte, const QString& anfang, int ab, int zeilen) const;
    // Reads the texts of up to `anzahl` further rows of the columns that
    // are no text columns, so that the first search in one finds them read;
    // true while some remain. The list calls it on idle, once every key is
    // read.
    bool TexteVorbereiten(int anzahl) const;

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
    // Reads keys until the row is known or no rows remain.
    bool Bekannt(int zeile) const;
    void SchluesselLesen(int bisZeilen) const;
    bool AlleSortiertLesen(SQLiteDatabase& db);
    // The key statement, run now; the file's stand it reads is kept.
    bool SchluesselAnweisung(SQLiteDatabase& db) const;
    void NeuLesen(SQLiteDatabase& db) const;
    const Block* BlockFuer(int zeile) const;
    void BlockLesen(int nummer, Block& block) const;

    Oeffnungsbezug mDb;
    Listenabfrage mAbfrage;
    QStringList mTypen;
    QStringList mFormate;
    // The open key statement while rows remain unread.
    mutable std::unique_ptr<RecordSet> mLeser;
    // The file as the open key statement began to read it.
    mutable Datenstand mLesestand;
    mutable int mNeulesungen = 0;
    // A cell statement that failed after the load is logged once.
    mutable bool mZellfehlerGemeldet = false;
    mutable std::vector<qint64> mZeilenIds;
    // A QList, which grows by moving its bytes, where a vector would copy
    // every key at every growth.
    mutable QList<QVariant> mSchluessel;
    // Where a row's id and key are stored, after a sort in memory; empty
    // when the rows are stored in their order.
    std::vector<quint32> mReihenfolge;
    size_t Stelle(int zeile) const {
        return mReihenfolge.empty() ? size_t(zeile) : mReihenfolge[size_t(zeile)];
    }
    mutable std::map<int, Block> mBloecke;
    // The rows the last search found in the database, by row id, with their
    // texts: what a search typed on looks among. `lesung` tells the load
    // and reading of the keys they were found in.
    struct Suchtreffer {
        int spalte = -1;
        QString anfang;
        Datenstand stand;
        quint64 lesung = 0;
        std::vector<std::pair<qint64, QString>> zeilen;
    };
    mutable Suchtreffer mTreffer;
    // The shown texts of a column of another kind than text, by row id, for
    // the load: read in slices by row id at one stand of the file, up to
    // `bisId`, each value put into its text once.
    struct Zelltexte {
        Datenstand stand;
        quint64 lesung = 0;
        qint64 bisId = std::numeric_limits<qint64>::min();
        bool fertig = false;
        std::vector<std::pair<qint64, QString>> zeilen;
        QHash<QByteArray, QString> texte;
    };
    mutable std::map<int, Zelltexte> mZelltexte;
    // Reads up to `anzahl` further rows of the column's texts (-1 for all);
    // false when the database failed.
    bool ZelltexteLesen(SQLiteDatabase& db, int spalte, int anzahl) const;
    bool TexteFinden(SQLiteDatabase& db, const QString& anfang) const;
    bool ZelltexteFinden(SQLiteDatabase& db, const QString& anfang) const;
    // Where each read row stands, by its row id, as far as the rows are
    // counted in; a new load or reading counts anew.
    void StellenNachtragen() const;
    mutable QHash<qint64, int> mStellen;
    mutable int mGestellt = 0;
    mutable quint64 mStellenlesung = 0;
    mutable quint64 mLesung = 0;
    mutable quint64 mZugriffe = 0;

    mutable qint64 mInsgesamt = -1;
    mutable QString mGezaehlt;
    mutable Datenstand mZaehlstand;
};

}  // namespace merix
