#pragma once

#include <QString>

#include "platform/gui/Menueeintrag.h"

namespace merix::test {

// A menu tree as indented text, one entry a line, with its tag after "#" and
// " (aus)" after an entry that cannot be chosen.
inline QString Menuetext(const Menueeintrag& e, int tiefe = 0) {
    QString text;
    for (int i = 0; i < e.Count(); ++i) {
        const Menueeintrag* k = e.Item(i);
        text += QString(tiefe * 2, u' ') + k->Text();
        if (k->Tag().isValid()) text += u'#' + k->Tag().toString();
        if (!k->Enabled()) text += QStringLiteral(" (aus)");
        text += u'\n' + Menuetext(*k, tiefe + 1);
    }
    return text;
}

}  // namespace merix::test
