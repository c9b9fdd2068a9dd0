#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "Rohpruefung.h"
#include "platform/PdfSchreiber.h"

namespace merix::bench {

// A shop's letterhead page: its name, the address line, the bank line at the
// foot and a rule, as the PDF a letterhead setting holds.
inline QByteArray Kopfbogenseite(const QString& zeile) {
    constexpr double kLinks = 56.69291338583;
    QTemporaryDir ordner;
    PdfSchreiber schreiber;
    schreiber.CreateNewPDF(ordner.filePath(QStringLiteral("kopf.pdf")));
    schreiber.Append();
    schreiber.SetFont(QStringLiteral("DejaVuSerif-Bold"), 18);
    schreiber.WriteText(kLinks, 790, QStringLiteral("Druckerei Lindner KG"));
    schreiber.SetFont(QStringLiteral("DejaVuSans"), 8);
    schreiber.WriteText(kLinks, 770, zeile);
    schreiber.WriteText(kLinks, 30,
                        QStringLiteral("Sparkasse Neustadt · IBAN DE12 3456 7890 "
                                       "1234 5678 90 · USt-IdNr. DE123456789"));
    schreiber.SetLineWidth(0.8);
    schreiber.MoveTo(kLinks, 760);
    schreiber.LineTo(538, 760);
    schreiber.StrokePath();
    schreiber.EndPage();
    QFile pdf(ordner.filePath(QStringLiteral("kopf.pdf")));
    Verlangt(schreiber.CloseFile() && pdf.open(QIODevice::ReadOnly), "no letterhead page");
    return pdf.readAll();
}

}  // namespace merix::bench
