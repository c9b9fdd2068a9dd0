/*
 * Paints and measures the cells of a list box and runs the text field that edits one of them.
 * Painting goes in layers: background, folder triangle, text and check box, grid; the list's hooks
 * can take over the background or the text. paint() and sizeHint() share Einzug(), Textrand() and
 * Umbrechen(), so a wrapped text is measured with the same indent, margin and line breaking as it
 * is drawn. While a cell is edited, mEditor and mBearbeitet hold its field and place:
 * createEditor() sets them, eventFilter() steers by them, and destroyEditor() clears them.
 */
#include "platform/gui/Listenzeichner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "platform/gui/Listenfeld.h"
#include "platform/gui/Tastatur.h"

namespace merix {

namespace {

// Lays out a wrapped cell text in lines of `breite`: at word boundaries, and
// inside a word only where the word alone is wider (a font's PostScript
// name), so nothing of it ends in "…". The lines after the first stand a
// little in, so that they do not read as rows of their own. The height of
// its lines.
qreal Umbrechen(QTextLayout& satz, qreal breite, Qt::Alignment ausrichtung) {
    constexpr qreal kFolgezeileneinzug = Listenzeichner::kEinzug / 2;
    QTextOption umbruch(ausrichtung & Qt::AlignHorizontal_Mask);
    umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(umbruch);
    qreal hoehe = 0;
    satz.beginLayout();
    for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
        // From the second line on `hoehe` is above 0. The cap at half the width leaves room for
        // text in a very narrow column.
        const qreal einzug = hoehe > 0 ? std::min(kFolgezeileneinzug, breite / 2) : 0;
        // The width comes first: it decides which characters fall on this line, and the height
        // read below depends on them.
        zeile.setLineWidth(breite - einzug);
        zeile.setPosition({einzug, hoehe});
        hoehe += zeile.height();
    }
    satz.endLayout();
    return hoehe;
}

}  // namespace

// The space Qt's common style leaves on either side of an item's text: the focus frame margin plus
// one pixel. Without a widget the application's style answers.
int Listenzeichner::Textrand(const QWidget* liste) {
    QStyle* stil = liste ? liste->style() : QApplication::style();
    return stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1;
}

Listenzeichner::Listenzeichner(Listenfeld& liste) : QStyledItemDelegate(&liste), mListe(liste) {}

// A top-level folder is set in by one step, which makes room for its triangle, and its children at
// depth 1 by two. Plain top-level rows, rows of a source and columns after the first get none.
int Listenzeichner::Einzug(const QModelIndex& index) const {
    if (index.column() != 0) return 0;
    const Listenmodell::Zeile* zeile = mListe.mModell->Gespeichert(index.row());
    if (!zeile || (zeile->Tiefe == 0 && !zeile->Ordner)) return 0;
    return (zeile->Tiefe + 1) * kEinzug;
}

void Listenzeichner::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // A copy, because its rectangle and text are changed below while option.rect stays the whole
    // cell for hooks and grid.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* stil = widget ? widget->style() : QApplication::style();
    const int zeile = index.row();
    const int spalte = index.column();
    Zeichnung g(*painter, option.rect);

    const bool hintergrund = mListe.Event_CellBackgroundPaint(g, zeile, spalte);
    if (!hintergrund) stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const int einzug = Einzug(index);
    if (einzug > 0) {
        // Not checked for null: Einzug() is above 0 only for a stored row.
        const Listenmodell::Zeile* z = mListe.mModell->Gespeichert(zeile);
        if (z->Ordner) {
            // The triangle takes the last step of the indent, right before the text: at depth 2
            // that is from 2 to 3 times kEinzug.
            Zeichnung dreieck = g.Clip(einzug - kEinzug, 0, kEinzug, option.rect.height());
            dreieck.ForeColor = opt.palette.color(QPalette::Text);
            const int mitte = option.rect.height() / 2;
            // An open folder points down, a closed one to the right.
            if (z->Offen)
                dreieck.FillPolygon({{4, mitte - 2}, {12, mitte - 2}, {8, mitte + 3}});
            else
                dreieck.FillPolygon({{6, mitte - 4}, {6, mitte + 4}, {11, mitte}});
        }
        opt.rect.setLeft(opt.rect.left() + einzug);
    }

    // Where the text's baseline would go, as the runtime told its hook.
    const int x = einzug + 2;
    // Centres ascent plus descent in the row: with height 20, ascent 12 and descent 4 the baseline
    // is at 14, the text reaching from 2 to 18.
    const int y = (option.rect.height() + opt.fontMetrics.ascent() - opt.fontMetrics.descent()) / 2;
    // A hook that painted the text itself gets no second text or icon from the style; a check box
    // is still drawn.
    if (mListe.Event_CellTextPaint(g, zeile, spalte, x, y)) {
        opt.text.clear();
        opt.icon = QIcon();
    }
    // The background is painted above (or by the hook): the item's own
    // drawing adds text and check box only.
    opt.backgroundBrush = Qt::NoBrush;
    opt.features &= ~QStyleOptionViewItem::Alternate;
    // Without this the style would lay its selection colour over the background the hook has
    // painted.
    if (hintergrund) opt.state &= ~QStyle::State_Selected;
    // A wrapped text is set here: the style would end a long word in "…".
    QString umbruch;
    QRect textplatz;
    if (mListe.wordWrap() && !opt.text.isEmpty()) {
        // Asked while `opt` still holds its text, since the style lays the item out from the
        // option. The indent is already taken off opt.rect.
        textplatz = stil->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                        .adjusted(Textrand(widget), 0, -Textrand(widget), 0);
        // Empties opt.text so that drawControl() does not draw the text a second time.
        umbruch = std::exchange(opt.text, QString());
    }
    stil->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (!umbruch.isEmpty()) {
        QTextLayout satz(umbruch, opt.font);
        const qreal hoehe = Umbrechen(satz, textplatz.width(), opt.displayAlignment);
        // Picks the colour group by the item's state, so wrapped text turns grey or inactive along
        // with the rest of the list.
        QPalette::ColorGroup gruppe =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (gruppe == QPalette::Normal && !(opt.state & QStyle::State_Active))
            gruppe = QPalette::Inactive;
        painter->save();
        painter->setPen(opt.palette.color(gruppe, opt.state & QStyle::State_Selected
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        // Centred vertically: lines of 30 in a place of 40 start 5 below its top.
        satz.draw(painter,
                  QPointF(textplatz.left(), textplatz.top() + (textplatz.height() - hoehe) / 2));
        painter->restore();
    }

    // Lines run along the bottom and right edges only, so neighbouring cells share one. Drawn
    // last, they lie over background and selection. Senkrecht leaves out the horizontal line,
    // Waagrecht the vertical one.
    if (mListe.mGitter != Listenfeld::Gitter::Keins) {
        g.ForeColor = opt.palette.color(QPalette::Mid);
        const int b = option.rect.width();
        const int h = option.rect.height();
        if (mListe.mGitter != Listenfeld::Gitter::Senkrecht) g.DrawLine(0, h - 1, b - 1, h - 1);
        if (mListe.mGitter != Listenfeld::Gitter::Waagrecht) g.DrawLine(b - 1, 0, b - 1, h - 1);
    }
}

QSize Listenzeichner::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    if (!mListe.wordWrap()) {
        // Without wrapping, mZeilenhoehe is the exact row height, and a negative value leaves it
        // to the style. With wrapping it is a minimum, applied at the end.
        if (mListe.mZeilenhoehe >= 0) groesse.setHeight(mListe.mZeilenhoehe);
        return groesse;
    }
    // A row of one line as the style makes it, and as many lines more as the
    // text breaks into where its painted cell ends, after the indent.
    const QString text = index.data(Qt::DisplayRole).toString();
    const int breite = mListe.columnWidth(index.column()) - Einzug(index) - 2 * Textrand(&mListe);
    if (!text.isEmpty() && breite > 0) {
        QTextLayout satz(text, option.font);
        const qreal hoehe = Umbrechen(satz, breite, Qt::AlignLeft);
        // Adds what goes beyond one line: a style height of 20, a font height of 16 and three
        // lines of 16 give 20 + 32 = 52. A single line adds nothing.
        groesse.rheight() += std::max(0, qCeil(hoehe) - option.fontMetrics.height());
    }
    groesse.setHeight(std::max(groesse.height(), mListe.mZeilenhoehe));
    return groesse;
}

QWidget* Listenzeichner::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* feld = new QLineEdit(parent);
    feld->setFrame(false);
    // Recorded before the hook runs, so the open field and its cell are already known when the
    // list is told of the focus.
    mEditor = feld;
    mBearbeitet = index;
    mListe.Event_CellGotFocus(index.row(), index.column());
    return feld;
}

void Listenzeichner::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QRect r = option.rect;
    // Starts the field behind the indent, which leaves a folder's triangle visible.
    r.setLeft(r.left() + Einzug(index));
    editor->setGeometry(r);
}

void Listenzeichner::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    // The text is compared before and after, so the list hears of an action only when the stored
    // text really changed, not when a field closes unchanged or the model refuses the value.
    const QString vorher = model->data(index, Qt::EditRole).toString();
    QStyledItemDelegate::setModelData(editor, model, index);
    if (model->data(index, Qt::EditRole).toString() != vorher)
        mListe.Event_CellAction(index.row(), index.column());
}

void Listenzeichner::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // A field that is no longer the current one leaves the record of its successor alone. The
    // state is cleared before the hook runs, and SetOffeneZelle(-1, -1) takes back the one-time
    // permission to edit.
    if (editor == mEditor) {
        mEditor = nullptr;
        mBearbeitet = QPersistentModelIndex();
        mListe.mModell->SetOffeneZelle(-1, -1);
        mListe.Event_CellLostFocus(index.row(), index.column());
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool Listenzeichner::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mEditor || event->type() != QEvent::KeyPress || !mBearbeitet.isValid())
        return QStyledItemDelegate::eventFilter(watched, event);
    const QString taste = Tastatur::Tastentext(*static_cast<QKeyEvent*>(event));
    const int zeile = mBearbeitet.row();
    const int spalte = mBearbeitet.column();
    // The list's hook sees the key first; if it returns true the key is used up and neither the
    // field nor the moves below get it.
    if (!taste.isEmpty() && mListe.Event_CellKeyDown(zeile, spalte, taste)) return true;

    int naechsteZeile = -1;
    int naechsteSpalte = 0;
    if (taste == QChar(Tastatur::kTab)) {
        // Tab goes one cell to the right and from the last column to the start of the next row:
        // with 3 columns, row 4 column 1 leads to row 4 column 2, and that to row 5 column 0.
        naechsteZeile = spalte + 1 < mListe.ColumnCount() ? zeile : zeile + 1;
        naechsteSpalte = spalte + 1 < mListe.ColumnCount() ? spalte + 1 : 0;
    } else if (taste == QChar(Tastatur::kEingabe)) {
        // Enter goes to the next row, in column 0 whatever column was edited.
        naechsteZeile = zeile + 1;
    } else if (taste == QChar(Tastatur::kEscape)) {
        QWidget* editor = mEditor;
        // Closes without commitData, so what was typed is dropped.
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    } else {
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    QWidget* editor = mEditor;
    // The text has to be committed while the field still exists, hence before closing. NoHint
    // keeps the view from choosing a next cell of its own.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    // After the last row nothing more is opened and editing ends.
    if (naechsteZeile < mListe.ListCount()) mListe.SpaeterOeffnen(naechsteZeile, naechsteSpalte);
    return true;
}

}  // namespace merix
