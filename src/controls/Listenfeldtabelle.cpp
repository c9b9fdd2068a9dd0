/*
 * Answers an export's questions by passing each one on to the list box. It holds a reference and
 * copies no contents, so the list must outlive it.
 */
#include "controls/Listenfeldtabelle.h"

#include "platform/gui/Listenfeld.h"

namespace merix {

int Listenfeldtabelle::ColumnCount() const {
    return mListe.ColumnCount();
}

int Listenfeldtabelle::ListCount() const {
    return mListe.ListCount();
}

bool Listenfeldtabelle::HasHeading() const {
    return !mListe.isHeaderHidden();
}

QString Listenfeldtabelle::Heading(int column) const {
    return mListe.Heading(column);
}

QString Listenfeldtabelle::Cell(int row, int column) const {
    return mListe.Cell(row, column);
}

}  // namespace merix
