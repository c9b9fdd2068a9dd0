/*
 * Stacks two tool buttons and forwards their clicks through virtual methods to the Up and Down
 * callbacks; a subclass that overrides such a method decides whether the callback still runs.
 */
#include "platform/gui/Pfeiltasten.h"

#include <QToolButton>

namespace merix {

namespace {

QToolButton* Pfeil(QWidget* eltern, Qt::ArrowType richtung) {
    auto* knopf = new QToolButton(eltern);
    knopf->setArrowType(richtung);
    knopf->setAutoRepeat(true);
    // A click leaves the keyboard focus where it was, for instance in the number field.
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

}  // namespace

Pfeiltasten::Pfeiltasten(QWidget* parent)
    : QWidget(parent),
      Steuerelement(this),
      mHoch(Pfeil(this, Qt::UpArrow)),
      mRunter(Pfeil(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    connect(mHoch, &QToolButton::clicked, this, [this] { Event_Up(); });
    connect(mRunter, &QToolButton::clicked, this, [this] { Event_Down(); });
}

void Pfeiltasten::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The lower arrow takes the odd pixel: a height of 25 gives 12 and 13, leaving no gap.
    const int haelfte = height() / 2;
    mHoch->setGeometry(0, 0, width(), haelfte);
    mRunter->setGeometry(0, haelfte, width(), height() - haelfte);
}

void Pfeiltasten::Event_Up() {
    if (Up) Up();
}

void Pfeiltasten::Event_Down() {
    if (Down) Down();
}

}  // namespace merix
