/*
 * Holds a stack of pages and turns the stack's currentChanged into Event_Change, with mSeite as
 * the page last reported, and sizes hidden pages like the shown one.
 */
#include "platform/gui/Seitenfeld.h"

#include <QSignalBlocker>
#include <QVariant>

namespace merix {

Seitenfeld::Seitenfeld(QWidget* parent) : QStackedWidget(parent), Steuerelement(this) {
    connect(this, &QStackedWidget::currentChanged, this, [this](int seite) {
        if (seite == mSeite) return;
        mSeite = seite;
        Event_Change();
    });
}

void Seitenfeld::SetPanelCount(int anzahl) {
    // The design's pages; the first one shown is no change.
    const QSignalBlocker stumm(this);
    while (count() < anzahl) {
        auto* seite = new QWidget;
        // Platzieren looks for this property on the parent and then converts window coordinates to
        // the page's own.
        seite->setProperty("merixFensterkoordinaten", true);
        addWidget(seite);
    }
    // The blocked signal did not reach the lambda, so mSeite catches up here.
    mSeite = currentIndex();
    SeitengroesseSetzen();
}

void Seitenfeld::SeitengroesseSetzen() {
    const QRect innen = contentsRect();
    for (int i = 0; i < count(); ++i) widget(i)->setGeometry(innen);
}

void Seitenfeld::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    SeitengroesseSetzen();
}

void Seitenfeld::SetValue(int seite) {
    // An index outside the pages, such as -1 from a tab bar without tabs, changes nothing.
    if (seite >= 0 && seite < count()) setCurrentIndex(seite);
}

void Seitenfeld::Event_Change() {
    if (Change) Change();
}

}  // namespace merix
