#pragma once

#include <QString>
#include <memory>

#include "documents/PDFTextRect.h"

namespace merix::test {

// A table cell or block content of the given width in DejaVu Sans, so that
// the layout is the same on every machine.
inline std::shared_ptr<PDFTextRect> Formularzelle(double breite, const QString& text,
                                                  qint64 ausrichtung = 0) {
    auto zelle = std::make_shared<PDFTextRect>();
    zelle->Width = breite;
    zelle->Inhalt->Inhalt = text;
    zelle->Inhalt->Alignment = ausrichtung;
    zelle->Inhalt->TextFont = QStringLiteral("DejaVuSans");
    return zelle;
}

}  // namespace merix::test
