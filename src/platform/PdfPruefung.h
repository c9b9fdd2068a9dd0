#pragma once

#include <QByteArray>
#include <optional>

namespace merix {

// The number of pages of PDF data that the import (PdfSchreiber's
// OpenImportBuffer) can read: nothing for data that do not begin as a PDF
// file does or that qpdf cannot open. Beside the import, which is the one
// place that opens PDF data.
std::optional<int> PdfSeitenzahl(const QByteArray& pdf);

}  // namespace merix
