#include "platform/gui/Popupmenue.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

namespace merix {

Popupmenue::Popupmenue(QWidget* parent) : QComboBox(parent), Steuerelement(this) {
    connect(this, &QComboBox::currentIndexChanged, this, &Popupmenue::IndexGeaendert);
}

void Popupmenue::showPopup() {
    // The style's list is as wide as the box and cuts a longer row in its
    // middle, so two customers whose names differ only there read alike.
    // The texts are measured, not the list's rows: a box may hold thousands.
    QAbstractItemView* liste = view();
    const QFontMetrics masse(liste->font());
    int breiteste = 0;
    for (int zeile = 0; zeile < count(); ++zeile)
        breiteste = std::max(breiteste, masse.horizontalAdvance(itemText(zeile)));
    // The row's margins, the frame and, for a long list, its scroll bar.
    int breite = breiteste + 4 * masse.averageCharWidth() + 2 * liste->frameWidth();
    if (count() > maxVisibleItems())
        breite += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
    if (const QScreen* bildschirm = screen())
        breite = std::min(breite, bildschirm->availableGeometry().width());
    liste->setMinimumWidth(std::max(breite, width()));
    QComboBox::showPopup();
}

void Popupmenue::IndexGeaendert() {
    if (currentIndex() == mIndex) return;
    mIndex = currentIndex();
    Event_Change();
}

void Popupmenue::AddRow(const QString& text, const QVariant& tag) {
    InsertRow(count(), text, tag);
}

void Popupmenue::InsertRow(int zeile, const QString& text, const QVariant& tag) {
    {
        // Qt chooses the first row put into an empty box; the runtime does not.
        const QSignalBlocker stumm(this);
        const QString getippt = currentText();
        insertItem(zeile, text, tag);
        if (mIndex < 0) setCurrentIndex(-1);
        if (isEditable()) setEditText(getippt);
    }
    mZuletzt = zeile;
    // The chosen row moved down; it is still the same row.
    mIndex = currentIndex();
}

void Popupmenue::AddRows(const QStringList& texte) {
    if (texte.isEmpty()) return;
    {
        const QSignalBlocker stumm(this);
        const QString getippt = currentText();
        insertItems(count(), texte);
        if (mIndex < 0) setCurrentIndex(-1);
        if (isEditable()) setEditText(getippt);
    }
    mZuletzt = count() - 1;
    mIndex = currentIndex();
}

void Popupmenue::RemoveRow(int zeile) {
    if (zeile < 0 || zeile >= count()) return;
    const bool gewaehlt = zeile == mIndex;
    {
        const QSignalBlocker stumm(this);
        removeItem(zeile);
        if (gewaehlt) setCurrentIndex(-1);
    }
    if (mZuletzt >= count()) mZuletzt = count() - 1;
    if (gewaehlt)
        IndexGeaendert();
    else
        mIndex = currentIndex();
}

void Popupmenue::DeleteAllRows() {
    {
        const QSignalBlocker stumm(this);
        clear();
    }
    mZuletzt = -1;
    IndexGeaendert();
}

void Popupmenue::SetListIndex(int zeile) {
    setCurrentIndex(zeile >= 0 && zeile < count() ? zeile : -1);
}

void Popupmenue::Event_Change() {
    if (Change) Change();
}

}  // namespace merix
