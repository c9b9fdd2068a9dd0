/*
 * Serves a flat table of rows to Qt's views from one of two places: rows held in mZeilen, or a
 * Zeilenquelle asked for its cells as they are needed. While mQuelle is set it takes precedence:
 * Gespeichert() yields nullptr, and inserting, removing, moving and editing rows do nothing. A
 * source's rows reach the views in steps: fetchMore() has it read on, and QuelleGewachsen()
 * announces the gain as inserted rows. Changes of the row or column count stand between Qt's begin
 * and end calls, which keeps views and persistent indexes in step with the data.
 */
#include "platform/gui/Listenmodell.h"

namespace merix {

Listenmodell::Listenmodell(QObject* parent) : QAbstractTableModel(parent) {}

// With a source this is mQuellzeilen, the count the views have been told, not what the source has
// read by now: Qt expects new rows to be announced before they are counted. A valid parent has no
// rows, since the table is flat.
int Listenmodell::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return mQuelle ? mQuellzeilen : int(mZeilen.size());
}

// Also true when the source has read everything but the views lag behind: with 700 rows read and
// mQuellzeilen at 500, 200 are still to be announced.
bool Listenmodell::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && mQuelle &&
           (!mQuelle->Vollstaendig() || mQuelle->Zeilenzahl() > mQuellzeilen);
}

void Listenmodell::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !mQuelle) return;
    // A few screens at a time: a scroll to the end reads on without a pause.
    constexpr int kNachschub = 500;
    if (!mQuelle->Vollstaendig()) mQuelle->Weiterlesen(kNachschub);
    // Takes over whatever the source has read since the last notice, so one fetch may add more
    // rows than kNachschub.
    QuelleGewachsen();
}

void Listenmodell::QuelleGewachsen(bool alle) {
    if (!mQuelle) return;
    while (alle && !mQuelle->Vollstaendig()) mQuelle->Weiterlesen(1 << 20);
    const int zeilen = mQuelle->Zeilenzahl();
    // An equal or smaller count is ignored; fewer rows or changed contents need the reset in
    // QuelleNeu().
    if (zeilen <= mQuellzeilen) return;
    // The last index is inclusive: with 500 rows known and 1000 read, rows 500 to 999 are
    // inserted.
    beginInsertRows({}, mQuellzeilen, zeilen - 1);
    mQuellzeilen = zeilen;
    endInsertRows();
}

int Listenmodell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mSpalten;
}

QString Listenmodell::Zelle(int zeile, int spalte) const {
    if (mQuelle) return mQuelle->Zelle(zeile, spalte);
    const Zeile* z = Gespeichert(zeile);
    // A row may hold fewer texts than the table has columns; value() gives an empty string beyond
    // them.
    return z ? z->Zellen.value(spalte) : QString();
}

QString Listenmodell::Angezeigt(const QString& text) {
    constexpr qsizetype kAngezeigteZeichen = 1000;
    if (text.size() <= kAngezeigteZeichen) return text;
    // A text of 1001 characters becomes its first 1000 and "…". EditRole returns the full text, so
    // an editor does not write back the shortened one.
    return text.left(kAngezeigteZeichen) + u'…';
}

QVariant Listenmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return Angezeigt(Zelle(index.row(), index.column()));
        case Qt::EditRole:
            return Zelle(index.row(), index.column());
        case Qt::CheckStateRole: {
            // An empty answer means no check box at all; Unchecked would put an empty box into
            // columns of other kinds.
            if (Art(index.column()) != Spaltenart::Kontrollkaestchen) return {};
            const Zeile* z = Gespeichert(index.row());
            // Haken may be shorter than the column number, and a row of a source has none; both
            // read as unchecked.
            const bool haken = z && std::size_t(index.column()) < z->Haken.size() &&
                               z->Haken[std::size_t(index.column())];
            return haken ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::TextAlignmentRole: {
            const auto spalte = std::size_t(index.column());
            // An alignment of zero counts as not set and leaves the choice to the view.
            if (spalte < mAusrichtungen.size() && mAusrichtungen[spalte])
                return QVariant::fromValue(mAusrichtungen[spalte] | Qt::AlignVCenter);
            return {};
        }
        default:
            return {};
    }
}

bool Listenmodell::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Rows of a source have no stored row, so they are read-only here.
    Zeile* z = Gespeichert(index.row());
    if (!z) return false;
    const auto spalte = std::size_t(index.column());
    if (role == Qt::CheckStateRole) {
        // The gap is filled with false: a first mark in column 2 gives false, false and the mark.
        if (z->Haken.size() <= spalte) z->Haken.resize(spalte + 1);
        z->Haken[spalte] = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {role});
        emit HakenGesetzt(index.row(), index.column());
        return true;
    }
    if (role != Qt::EditRole) return false;
    while (z->Zellen.size() <= index.column()) z->Zellen << QString();
    z->Zellen[index.column()] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

QVariant Listenmodell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Angezeigt(mUeberschriften.value(section));
    return {};
}

Qt::ItemFlags Listenmodell::flags(const QModelIndex& index) const {
    // Answered without the source: the view asks for every row while laying out.
    Qt::ItemFlags f =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled;
    const Spaltenart art = Art(index.column());
    if (art == Spaltenart::Kontrollkaestchen) f |= Qt::ItemIsUserCheckable;
    if (art == Spaltenart::Bearbeitbar ||
        (index.row() == mOffeneZeile && index.column() == mOffeneSpalte))
        f |= Qt::ItemIsEditable;
    return f;
}

void Listenmodell::SetSpaltenzahl(int anzahl) {
    // The table keeps at least one column, so 0 or a negative number becomes 1.
    anzahl = std::max(1, anzahl);
    if (anzahl == mSpalten) return;
    if (anzahl > mSpalten) {
        beginInsertColumns({}, mSpalten, anzahl - 1);
        mSpalten = anzahl;
        endInsertColumns();
    } else {
        // Going from 5 columns to 3 removes columns 3 and 4. Their texts, headings and kinds stay
        // stored and show again if the count grows.
        beginRemoveColumns({}, anzahl, mSpalten - 1);
        mSpalten = anzahl;
        endRemoveColumns();
    }
}

void Listenmodell::SetUeberschrift(int spalte, const QString& text) {
    while (mUeberschriften.size() <= spalte) mUeberschriften << QString();
    mUeberschriften[spalte] = text;
    emit headerDataChanged(Qt::Horizontal, spalte, spalte);
}

void Listenmodell::SetUeberschriften(const QStringList& texte) {
    mUeberschriften = texte;
    if (!texte.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(texte.size()) - 1);
}

void Listenmodell::SetSpaltenart(int spalte, Spaltenart art) {
    if (spalte < 0) return;
    // Columns skipped by the resize get the enum's zero value, Normal.
    if (mArten.size() <= std::size_t(spalte)) mArten.resize(std::size_t(spalte) + 1);
    mArten[std::size_t(spalte)] = art;
    if (rowCount() > 0) emit dataChanged(index(0, spalte), index(rowCount() - 1, spalte));
}

Listenmodell::Spaltenart Listenmodell::Art(int spalte) const {
    return spalte >= 0 && std::size_t(spalte) < mArten.size() ? mArten[std::size_t(spalte)]
                                                              : Spaltenart::Normal;
}

void Listenmodell::SetAusrichtung(int spalte, Qt::Alignment ausrichtung) {
    if (spalte < 0) return;
    if (mAusrichtungen.size() <= std::size_t(spalte))
        mAusrichtungen.resize(std::size_t(spalte) + 1);
    mAusrichtungen[std::size_t(spalte)] = ausrichtung;
}

Qt::Alignment Listenmodell::Ausrichtung(int spalte) const {
    return spalte >= 0 && std::size_t(spalte) < mAusrichtungen.size()
               ? mAusrichtungen[std::size_t(spalte)]
               : Qt::Alignment();
}

void Listenmodell::SetOffeneZelle(int zeile, int spalte) {
    mOffeneZeile = zeile;
    mOffeneSpalte = spalte;
}

void Listenmodell::Einfuegen(int zeile, Zeile inhalt) {
    if (mQuelle) return;
    // Clamped before the notice, since views and vector must agree on the index: with 3 rows, 10
    // appends at 3 and -1 inserts at 0.
    zeile = std::clamp(zeile, 0, int(mZeilen.size()));
    beginInsertRows({}, zeile, zeile);
    mZeilen.insert(mZeilen.begin() + zeile, std::move(inhalt));
    endInsertRows();
}

void Listenmodell::Entfernen(int erste, int anzahl) {
    // A range that reaches past the end removes nothing rather than a part of it.
    if (mQuelle || anzahl <= 0 || erste < 0 || erste + anzahl > int(mZeilen.size())) return;
    beginRemoveRows({}, erste, erste + anzahl - 1);
    mZeilen.erase(mZeilen.begin() + erste, mZeilen.begin() + erste + anzahl);
    endRemoveRows();
}

bool Listenmodell::Verschieben(int zeile, int luecke) {
    const int anzahl = int(mZeilen.size());
    if (mQuelle || zeile < 0 || zeile >= anzahl || luecke < 0 || luecke > anzahl ||
        luecke == zeile || luecke == zeile + 1)
        return false;
    // Qt counts the target as a gap before the move, just as `luecke` does, and refuses the two
    // gaps beside the row itself; hence the check above.
    beginMoveRows({}, zeile, zeile, {}, luecke);
    Zeile inhalt = std::move(mZeilen[std::size_t(zeile)]);
    mZeilen.erase(mZeilen.begin() + zeile);
    // Erasing the row shifts the later gaps down by one: moving row 1 of A B C D E to gap 4
    // inserts at 3 and gives A C D B E.
    mZeilen.insert(mZeilen.begin() + (luecke > zeile ? luecke - 1 : luecke), std::move(inhalt));
    endMoveRows();
    return true;
}

// Drops the source too, so the model is back to keeping its own rows. Columns, headings and kinds
// stay.
void Listenmodell::Leeren() {
    beginResetModel();
    mZeilen.clear();
    mQuelle.reset();
    endResetModel();
}

// The pointer leads into mZeilen and holds until rows are next inserted, removed or moved. Changes
// made through it reach the views only after ZeileGeaendert().
Listenmodell::Zeile* Listenmodell::Gespeichert(int zeile) {
    if (mQuelle || zeile < 0 || zeile >= int(mZeilen.size())) return nullptr;
    return &mZeilen[std::size_t(zeile)];
}

const Listenmodell::Zeile* Listenmodell::Gespeichert(int zeile) const {
    if (mQuelle || zeile < 0 || zeile >= int(mZeilen.size())) return nullptr;
    return &mZeilen[std::size_t(zeile)];
}

void Listenmodell::ZeileGeaendert(int zeile, int spalte) {
    const int von = spalte < 0 ? 0 : spalte;
    const int bis = spalte < 0 ? mSpalten - 1 : spalte;
    emit dataChanged(index(zeile, von), index(zeile, bis));
}

void Listenmodell::SetQuelle(std::shared_ptr<Zeilenquelle> quelle) {
    beginResetModel();
    // Stored rows are given up, since nothing could reach them while a source is set. A null
    // source leaves an empty model that accepts rows again.
    mZeilen.clear();
    mQuelle = std::move(quelle);
    mQuellzeilen = mQuelle ? mQuelle->Zeilenzahl() : 0;
    endResetModel();
}

// A reset makes the views drop their indexes and selection, which is why mere growth goes through
// QuelleGewachsen() instead.
void Listenmodell::QuelleNeu() {
    beginResetModel();
    mQuellzeilen = mQuelle ? mQuelle->Zeilenzahl() : 0;
    endResetModel();
}

}  // namespace merix
