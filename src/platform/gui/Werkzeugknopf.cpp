/*
 * One button class serves as push button, toggle, drop-down, divider and empty space, told apart
 * by mArt. The constructor sets the behaviour that follows from it, and the size and paint methods
 * branch on it again. The menu rows are only stored here; showing them is left to the code that
 * handles the click.
 */
#include "platform/gui/Werkzeugknopf.h"

#include <QPainter>
#include <QStyleOption>

#include "platform/gui/Bilder.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

Werkzeugknopf::Werkzeugknopf(const QString& name, const QString& caption, Art art)
    : mArt(art), mMenu(std::make_unique<Menueeintrag>()) {
    setObjectName(name);
    setText(caption);
    setCheckable(art == Art::Umschalter);
    // A click leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (art == Art::Trenner || art == Art::Freiraum) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (art == Art::Freiraum) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
}

// Defined here because the header only declares Menueeintrag, and unique_ptr needs the full type
// to delete it.
Werkzeugknopf::~Werkzeugknopf() = default;

void Werkzeugknopf::SetIcon(const QString& bildname) {
    setIcon(bildname.isEmpty() ? QIcon() : QIcon(Bilder::Bild(bildname)));
}

void Werkzeugknopf::AddMenuRow(const QString& text, const QVariant& tag) {
    mMenu->AddRow(text, tag);
}

void Werkzeugknopf::DeleteAllMenuRows() {
    // References obtained from Menu() earlier are invalid after this.
    mMenu = std::make_unique<Menueeintrag>();
}

void Werkzeugknopf::SetMenu(std::unique_ptr<Menueeintrag> menu) {
    // mMenu is never left null, because Menu() dereferences it unchecked.
    mMenu = menu ? std::move(menu) : std::make_unique<Menueeintrag>();
}

QSize Werkzeugknopf::sizeHint() const {
    if (mArt == Art::Freiraum) return {0, 0};
    if (mArt == Art::Trenner) {
        QStyleOption option;
        option.initFrom(this);
        return {style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, this), 0};
    }
    return QToolButton::sizeHint();
}

QSize Werkzeugknopf::minimumSizeHint() const {
    // The base class would reserve room for the caption, which these two kinds do not show.
    return mArt == Art::Trenner || mArt == Art::Freiraum ? sizeHint()
                                                         : QToolButton::minimumSizeHint();
}

void Werkzeugknopf::paintEvent(QPaintEvent* event) {
    if (mArt == Art::Freiraum) return;
    if (mArt != Art::Trenner) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The flag means the direction of the toolbar, not of the line: with it the style draws an
    // upright divider.
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
}

}  // namespace merix
