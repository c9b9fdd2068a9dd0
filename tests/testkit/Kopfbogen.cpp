/*
 * Draws a line of text with a rule below it through PdfSchreiber into a temporary folder, which
 * goes with the file when the function returns.
 */
#include "testkit/Kopfbogen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/PdfSchreiber.h"

namespace merix::test {

QString KopfbogenEinstellung(const QString& text) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("kopf.pdf"));
    PdfSchreiber schreiber;
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    schreiber.SetFont(QStringLiteral("DejaVuSerif-Bold"), 16);
    schreiber.WriteText(56, 790, text);
    schreiber.MoveTo(56, 780);
    schreiber.LineTo(540, 780);
    schreiber.StrokePath();
    schreiber.EndPage();
    // The file must be closed before it is read back. A failed check does not stop here.
    EXPECT_TRUE(schreiber.CloseFile());
    QFile pdf(datei);
    EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
    return QString::fromLatin1(pdf.readAll().toBase64());
}

}  // namespace merix::test
