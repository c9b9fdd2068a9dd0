#include "platform/gui/Rahmenfenster.h"

#include <QMdiArea>

namespace merix {

namespace {
Rahmenfenster* gInstanz = nullptr;
}

Rahmenfenster::Rahmenfenster(QWidget* parent)
    : QMainWindow(parent), mMdiBereich(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Merix"));
    mMdiBereich->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mMdiBereich);
    gInstanz = this;
}

Rahmenfenster::~Rahmenfenster() {
    if (gInstanz == this) gInstanz = nullptr;
}

Rahmenfenster* Rahmenfenster::Instanz() {
    return gInstanz;
}

}  // namespace merix
