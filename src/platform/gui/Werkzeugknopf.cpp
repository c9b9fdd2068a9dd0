#include "platform/gui/Werkzeugknopf.h"

#include "platform/gui/Bilder.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

Werkzeugknopf::Werkzeugknopf(const QString& name, const QString& caption, Art art)
    : mArt(art), mMenu(std::make_unique<Menueeintrag>()) {
    setObjectName(name);
    setText(caption);
    setCheckable(art == Art::Umschalter);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

Werkzeugknopf::~Werkzeugknopf() = default;

void Werkzeugknopf::SetIcon(const QString& bildname) {
    setIcon(bildname.isEmpty() ? QIcon() : QIcon(Bilder::Bild(bildname)));
}

void Werkzeugknopf::AddMenuRow(const QString& text, const QVariant& tag) {
    mMenu->AddRow(text, tag);
}

void Werkzeugknopf::DeleteAllMenuRows() {
    mMenu = std::make_unique<Menueeintrag>();
}

}  // namespace merix
