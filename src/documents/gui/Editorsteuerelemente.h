#pragma once

#include <QString>
#include <QWidget>

#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementanlage.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Ziehobjekt.h"

// How the form editors lay out their controls from the design: the kit's
// placed control, and the labels and text areas of the editors.
namespace merix::Editorsteuerelemente {

using Steuerelementanlage::Element;

// A right-aligned label, 20 pixels high.
inline Beschriftung* Bezeichnung(QWidget* eltern, const char* name, const QString& text, int left,
                                 int top, int width, const char* anker) {
    auto* label = Element<Beschriftung>(eltern, name, left, top, width, 20, anker);
    label->SetText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A text area for a form text: Tab moves on, and the variable list's rows go
// in at the caret as typed text would.
inline Textbereich* Textflaeche(QWidget* eltern, const char* name, int left, int top, int width,
                                int height, const char* anker) {
    auto* feld = Element<Textbereich>(eltern, name, left, top, width, height, anker);
    feld->setTabChangesFocus(true);
    feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    feld->AcceptTextDrop();
    feld->DropObject = [feld](const Ziehobjekt& objekt) {
        if (objekt.TextAvailable()) feld->SetSelText(objekt.Text());
    };
    return feld;
}

}  // namespace merix::Editorsteuerelemente
