#include "platform/gui/Listenzeichner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "platform/gui/Listenfeld.h"
#include "platform/gui/Tastatur.h"

namespace merix {

Listenzeichner::Listenzeichner(Listenfeld& liste) : QStyledItemDelegate(&liste), mListe(liste) {}

int Listenzeichner::Einzug(const QModelIndex& index) const {
    if (index.column() != 0) return 0;
    const Listenmodell::Zeile* zeile = mListe.mModell->Gespeichert(index.row());
    if (!zeile || (zeile->Tiefe == 0 && !zeile->Ordner)) return 0;
    return (zeile->Tiefe + 1) * kEinzug;
}

void Listenzeichner::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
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
        const Listenmodell::Zeile* z = mListe.mModell->Gespeichert(zeile);
        if (z->Ordner) {
            Zeichnung dreieck = g.Clip(einzug - kEinzug, 0, kEinzug, option.rect.height());
            dreieck.ForeColor = opt.palette.color(QPalette::Text);
            const int mitte = option.rect.height() / 2;
            if (z->Offen)
                dreieck.FillPolygon({{4, mitte - 2}, {12, mitte - 2}, {8, mitte + 3}});
            else
                dreieck.FillPolygon({{6, mitte - 4}, {6, mitte + 4}, {11, mitte}});
        }
        opt.rect.setLeft(opt.rect.left() + einzug);
    }

    // Where the text's baseline would go, as the runtime told its hook.
    const int x = einzug + 2;
    const int y = (option.rect.height() + opt.fontMetrics.ascent() - opt.fontMetrics.descent()) / 2;
    if (mListe.Event_CellTextPaint(g, zeile, spalte, x, y)) {
        opt.text.clear();
        opt.icon = QIcon();
    }
    // The background is painted above (or by the hook): the item's own
    // drawing adds text and check box only.
    opt.backgroundBrush = Qt::NoBrush;
    opt.features &= ~QStyleOptionViewItem::Alternate;
    if (hintergrund) opt.state &= ~QStyle::State_Selected;
    stil->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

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
    if (mListe.mZeilenhoehe >= 0) groesse.setHeight(mListe.mZeilenhoehe);
    return groesse;
}

QWidget* Listenzeichner::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* feld = new QLineEdit(parent);
    feld->setFrame(false);
    mEditor = feld;
    mBearbeitet = index;
    mListe.Event_CellGotFocus(index.row(), index.column());
    return feld;
}

void Listenzeichner::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QRect r = option.rect;
    r.setLeft(r.left() + Einzug(index));
    editor->setGeometry(r);
}

void Listenzeichner::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    const QString vorher = model->data(index, Qt::EditRole).toString();
    QStyledItemDelegate::setModelData(editor, model, index);
    if (model->data(index, Qt::EditRole).toString() != vorher)
        mListe.Event_CellAction(index.row(), index.column());
}

void Listenzeichner::destroyEditor(QWidget* editor, const QModelIndex& index) const {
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
    if (!taste.isEmpty() && mListe.Event_CellKeyDown(zeile, spalte, taste)) return true;

    int naechsteZeile = -1;
    int naechsteSpalte = 0;
    if (taste == QChar(Tastatur::kTab)) {
        naechsteZeile = spalte + 1 < mListe.ColumnCount() ? zeile : zeile + 1;
        naechsteSpalte = spalte + 1 < mListe.ColumnCount() ? spalte + 1 : 0;
    } else if (taste == QChar(Tastatur::kEingabe)) {
        naechsteZeile = zeile + 1;
    } else if (taste == QChar(Tastatur::kEscape)) {
        QWidget* editor = mEditor;
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    } else {
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    QWidget* editor = mEditor;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (naechsteZeile < mListe.ListCount()) mListe.SpaeterOeffnen(naechsteZeile, naechsteSpalte);
    return true;
}

}  // namespace merix
