#pragma once

#include <QString>
#include <QStringList>

namespace merix {

// One font family of the host-font catalogue.
struct PDFfontClass {
    QString Familie;
    // The PostScript names of the family's faces in the order they were
    // reported; never empty once the family is in the catalogue.
    QStringList PSName;
};

}  // namespace merix
