#pragma once

#include <QString>
#include <vector>

// Reading back a written PDF with the command-line tools that the build
// installs (poppler's pdftotext, qpdf).
namespace merix::test {

// The text of the file, of one page when seite > 0, in reading order.
QString PdfText(const QString& datei, int seite = 0);

// The number of pages of the file; -1 when it does not read.
int PdfSeitenzahl(const QString& datei);

// Per page of the file: how many form XObjects it places (the letterheads
// are such objects) and how many images it shows.
struct Seiteninhalt {
    int FormXObjekte = 0;
    int Bilder = 0;
};
std::vector<Seiteninhalt> Seiteninhalte(const QString& datei);

// True when qpdf --check finds the file sound; the tool's report otherwise.
bool PdfGeprueft(const QString& datei, QString* bericht = nullptr);

}  // namespace merix::test
