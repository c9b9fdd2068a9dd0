#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace merix {

// A PDF document written page by page: pages, reusable blocks (templates),
// imported pages of other PDFs, formatted text in a rectangle and simple
// graphics. Lengths are points; y grows upward from the page's lower edge.
//
// Every page is kept as a list of drawing operations and the whole document
// is rendered when the file is closed, so a written page can be opened again
// (EditPage) for the page numbers that only the finished document knows.
// Imported pages (letterheads) are placed under the pages as form XObjects
// after the pages are written; nothing is rasterised.
//
// Results of drawing calls need not be examined: failures reach Event_Error
// and the output goes on.
class PdfSchreiber {
  public:
    // Codes passed to Event_Error.
    enum Fehlercode : qint64 {
        kImportFehlerhaft = 1,  // the imported data are no PDF or are damaged
        kImportSeiteFehlt = 2,  // no imported file, or it lacks the page
        kVorlageUnbekannt = 3,  // a template handle that names no template
        kKeineSeite = 4,        // drawing while no page or template is open
        kDateiNichtGeschrieben = 5,
        kSeiteUnbekannt = 6,  // EditPage of a page that does not exist
    };
    // The kind of error passed with the code.
    enum Fehlerart : qint64 { kFehler = 1, kSchwererFehler = 2 };

    enum Flaechenart { kFuellen = 1, kUmranden = 2, kFuellenUndUmranden = 3 };

    PdfSchreiber();
    virtual ~PdfSchreiber();
    PdfSchreiber(const PdfSchreiber&) = delete;
    PdfSchreiber& operator=(const PdfSchreiber&) = delete;

    // Set-up.
    // The fonts of the folder (and its subfolders when rekursiv) become
    // usable by PostScript name.
    void AddFontSearchPath(const QString& ordner, bool rekursiv);
    // The size of the pages appended from now on; A4 portrait until set.
    void SetPageWidth(double punkte);
    void SetPageHeight(double punkte);

    // Pages. Page numbers count from 1.
    // Only remembers the file: nothing is written before CloseFile.
    void CreateNewPDF(const QString& datei);
    // The entries of the document information, numbered as the PDF library
    // of the system numbers them.
    enum Dokumentinfo : int {
        kAutor = 0,
        kErzeuger = 1,
        kStichwoerter = 2,
        kProduzent = 3,
        kThema = 4,
        kTitel = 5,
    };
    // Sets one entry of the document information that CloseFile writes; an
    // unknown entry is ignored.
    void SetDocInfo(int eintrag, const QString& text);
    // A new page at the end, which becomes the current page. A writer that
    // frames its pages overrides it, so that every page gets the frame.
    virtual void Append();
    void EndPage();
    // Makes a written page current again; false when it does not exist.
    bool EditPage(int seite);
    int GetPageCount() const;
    // Of the current page, or of the next page to be appended when none is
    // open.
    double GetPageWidth() const;
    double GetPageHeight() const;
    // Renders every page, places the imported pages and writes the file in
    // one step: true only when all of it was written. A failure leaves a file
    // that existed before untouched. A writer with a last pass over the pages
    // overrides it.
    virtual bool CloseFile();

    // Templates. Handles are greater than 0.
    // Reads a PDF file from memory for ImportPage; false (reported) when the
    // data are no readable PDF.
    bool OpenImportBuffer(const QByteArray& pdf);
    // A template of the page of the open import; 0 (reported) when there is
    // no such page.
    qint64 ImportPage(int seite);
    void CloseImportFile();
    // Drawing goes into a new template of that size until EndTemplate.
    qint64 BeginTemplate(double breite, double hoehe);
    void EndTemplate();
    // Draws the template with its lower left corner at (x, y); a width or
    // height of 0 keeps the template's own.
    void PlaceTemplate(qint64 vorlage, double x, double y, double breite, double hoehe);
    // The same, showing only what falls inside the rectangle (page
    // coordinates, y upward from its lower edge).
    void PlaceTemplateClipped(qint64 vorlage, double x, double y, double breite, double hoehe,
                              const QRectF& ausschnitt);
    double TemplateWidth(qint64 vorlage) const;
    double TemplateHeight(qint64 vorlage) const;

    // Text. Font names are PostScript names or family names; an unknown name
    // gives the fallback family.
    void SetFont(const QString& name, double groesse);
    QString GetFontName() const;
    double GetFontSize() const;
    // The distance from one line to the next in formatted text.
    void SetLeading(double punkte);
    double GetLeading() const;
    // The rectangle of WriteFText: upper left corner, width and height. A
    // height of 0 has no lower edge.
    void SetTextRect(double x, double oben, double breite, double hoehe);
    // Formatted text from the top of the text rectangle down. Alignment 0
    // left, 1 centred, 2 right, 3 justified. A carriage return or line feed
    // starts a paragraph; the inline codes \FT[font] \FS[size] \LD[leading]
    // \TR[rise] change font, size, leading and baseline rise from there on,
    // \le# \ce# \re# \ju# the alignment of the paragraph they stand in and
    // of the ones after it, \ul# \st# \us# switch underline, strike-out or both
    // on and off; "\\" is a backslash. When the next line does not fit into
    // the rectangle, Event_PageBreak is raised and the text goes on in the
    // rectangle then set. False when the handler stopped the text.
    bool WriteFText(int ausrichtung, const QString& text);
    // The height the same text takes at that width: the same layout as
    // WriteFText, without a lower edge.
    double GetFTextHeightEx(double breite, int ausrichtung, const QString& text);
    // The lower edge of the last line WriteFText wrote.
    double GetLastTextPosY() const;
    // Formatted text as WriteFText writes it, shortened to the width of the
    // text rectangle: a text wider than it (measured as one line, inline
    // codes and all) gives way to its longest start, one character short of
    // the whole at most, that fits followed by "…", or to "…" alone.
    bool WriteFTextShortened(int ausrichtung, const QString& text);
    // One line in the current font, without inline codes.
    double GetTextWidth(const QString& text);
    void WriteText(double x, double grundlinie, const QString& text);

    // Graphics. Colours are 0xRRGGBB.
    static quint32 RGB(int rot, int gruen, int blau);
    void SetFillColor(quint32 farbe);
    void SetStrokeColor(quint32 farbe);
    void SetLineWidth(double punkte);
    // The PDF line cap: 0 butt, 1 round, 2 projecting square.
    void SetLineCapStyle(int art);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // Both stroke the path in the line width; ClosePath closes it first.
    void StrokePath();
    void ClosePath();
    void Rectangle(double x, double unten, double breite, double hoehe, Flaechenart art);
    // Font, size, leading, colours, line width and cap.
    void SaveGraphicState();
    void RestoreGraphicState();

    // What the writer drew on the page, placed templates included and cut to
    // their clipping, in page coordinates (y upward: top() is the lowest
    // edge); imported pages are not counted. Empty for an empty or unknown
    // page.
    QRectF Zeichenumfang(int seite) const;

  protected:
    // Raised when the next line of formatted text does not fit into the text
    // rectangle. The handler may lay out text itself; when it returns 0 the
    // interrupted text goes on at the top of the text rectangle then set, any
    // other value drops the rest of it. By default a new page is appended and
    // the text rectangle kept.
    virtual int Event_PageBreak(double letztesX, double letztesY, bool umbruch);
    // Raised for every failure; the output goes on. By default only logged.
    virtual int Event_Error(qint64 code, const QString& meldung, qint64 art);

  private:
    struct Daten;
    std::unique_ptr<Daten> d;

    void Fehler(qint64 code, const QString& meldung, qint64 art = kFehler);
    void KeineSeite();
    double Setzen(const QString& text, int ausrichtung, double breite, bool schreiben,
                  bool* fortgesetzt);
    // The text as WriteFTextShortened writes it; ganz is its width, and
    // schaetzen guesses the cut from the characters' advances first; probe,
    // if given, tells whether the guessed text fits.
    QString Eingepasst(const QString& text, double breite, double ganz, bool schaetzen,
                       const std::function<bool(const QString&)>& probe);
};

}  // namespace merix
