/*
 * Checks PDF files in two ways: text, page count and soundness come from command-line tools run
 * through Ausfuehren, the objects on each page from the qpdf library within the process.
 */
#include "testkit/PdfPruefung.h"

#include <QProcess>
#include <QStringList>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace merix::test {

namespace {

// Gives the tool's output and error text together. The status is -1 when the tool does not start,
// crashes or takes longer than 60 seconds; the text then need not be the tool's own.
QString Ausfuehren(const QString& programm, const QStringList& argumente, int* status) {
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000)) {
        *status = -1;
        return programm + QStringLiteral(" lief nicht: ") + prozess.errorString();
    }
    *status = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    return QString::fromUtf8(prozess.readAll());
}

}  // namespace

QString PdfText(const QString& datei, int seite) {
    QStringList argumente{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (seite > 0)
        argumente << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l")
                  << QString::number(seite);
    // The dash sends the text to standard output instead of a file.
    argumente << datei << QStringLiteral("-");
    int status = 0;
    return Ausfuehren(QStringLiteral("pdftotext"), argumente, &status);
}

int PdfSeitenzahl(const QString& datei) {
    int status = 0;
    const QString ausgabe =
        Ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), datei}, &status);
    bool zahl = false;
    const int seiten = ausgabe.trimmed().toInt(&zahl);
    // Both tests are needed: a warning mixed into the output makes the number unreadable even
    // where the tool succeeds.
    return status == 0 && zahl ? seiten : -1;
}

bool PdfGeprueft(const QString& datei, QString* bericht) {
    int status = 0;
    const QString ausgabe =
        Ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--check"), datei}, &status);
    if (bericht) *bericht = ausgabe;
    // Warnings count as failure too, since qpdf then ends with a status other than 0.
    return status == 0;
}

std::vector<Seiteninhalt> Seiteninhalte(const QString& datei) {
    QPDF pdf;
    // Throws when the file cannot be opened or parsed, unlike the functions above, which report
    // failure in their result.
    pdf.processFile(datei.toLocal8Bit().constData());
    std::vector<Seiteninhalt> inhalte;
    for (auto& seite : QPDFPageDocumentHelper(pdf).getAllPages())
        inhalte.push_back({int(seite.getFormXObjects().size()), int(seite.getImages().size())});
    return inhalte;
}

}  // namespace merix::test
