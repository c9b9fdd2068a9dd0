/*
 * Keeps a tab bar and a page panel on one index: a tab click passes through the panel's SetValue,
 * whose Change sets the tab and raises Event_Change, and a SetValue from code joins that path at
 * the panel.
 */
#include "platform/gui/Registerfeld.h"

#include <QTabBar>

#include "platform/gui/Seitenfeld.h"

namespace merix {

Registerfeld::Registerfeld(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      mReiter(new QTabBar(this)),
      mSeiten(new Seitenfeld(this)) {
    mReiter->setDrawBase(true);
    connect(mReiter, &QTabBar::currentChanged, mSeiten, &Seitenfeld::SetValue);
    mSeiten->Change = [this] {
        // After a click the tab bar already has this index, so it emits nothing and the round ends
        // here.
        mReiter->setCurrentIndex(mSeiten->Value());
        Event_Change();
    };
    Anordnen();
}

void Registerfeld::SetTabs(const QStringList& beschriftungen) {
    // The first tab added emits currentChanged(0) at once; the panel has no page yet and ignores
    // it.
    for (const QString& text : beschriftungen) mReiter->addTab(text);
    mSeiten->SetPanelCount(mReiter->count());
    Anordnen();
}

int Registerfeld::PanelCount() const {
    return mSeiten->PanelCount();
}

QWidget* Registerfeld::Seite(int seite) const {
    return mSeiten->Seite(seite);
}

int Registerfeld::Value() const {
    return mSeiten->Value();
}

void Registerfeld::SetValue(int seite) {
    mSeiten->SetValue(seite);
}

void Registerfeld::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Anordnen();
}

void Registerfeld::Anordnen() {
    const int hoehe = mReiter->sizeHint().height();
    mReiter->setGeometry(0, 0, width(), hoehe);
    // With a height of 300 and tabs of 30 the pages get 270; a lower field than its tabs gives 0,
    // not a negative height.
    mSeiten->setGeometry(0, hoehe, width(), std::max(0, height() - hoehe));
    mSeiten->SeitengroesseSetzen();
}

void Registerfeld::Event_Change() {
    if (Change) Change();
}

}  // namespace merix
