/*
 * Reads, stores and typesets a framed text box. Satz works in two halves: Vorsatz draws the top
 * line and sets the text, which yields the lower edge, and Nachsatz then draws the side and bottom
 * lines to that edge, so it has to run second and with the same x and y. Since y grows upward,
 * every step down the page is a subtraction. Inhalt must not be null: the constructor supplies a
 * chunk, and Clone, XMLAnhaengen and Vorsatz dereference it unchecked.
 */
#include "documents/PDFTextRect.h"

#include "database/XmlHilfen.h"
#include "documents/Formlesung.h"
#include "platform/Farbtext.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {

const QString kElement = QStringLiteral("PDFTextRect");

void Seite(Formularschreiber& schreiber, double breite, const QColor& farbe, double x1, double y1,
           double x2, double y2) {
    // A width of 0, the default, means that the side has no line. The check is needed because PDF
    // renders a stroke of width 0 as the thinnest visible line.
    if (breite <= 0) return;
    schreiber.SetStrokeColor(Formularschreiber::PDFFarbe(farbe));
    schreiber.SetLineWidth(breite);
    schreiber.MoveTo(x1, y1);
    schreiber.LineTo(x2, y2);
    schreiber.StrokePath();
}

}  // namespace

PDFTextRect::PDFTextRect(const XmlNode& element) : Inhalt(std::make_shared<PDFTextChunk>()) {
    if (element.IsElement()) XML(element);
}

std::shared_ptr<PDFTextRect> PDFTextRect::Clone() const {
    auto kopie = std::make_shared<PDFTextRect>(*this);
    // The copy constructor copies only the shared pointer, so without this step a change to the
    // copy's text would also change the original.
    kopie->Inhalt = Inhalt->Clone();
    return kopie;
}

void PDFTextRect::XML(const XmlNode& element) {
    if (!Merixmodul::XMLNameIst(element, kElement)) return;
    // Sizes are at most a page; only the offsets may be negative.
    auto zahl = [&element](const QString& name, double vorgabe) {
        const std::optional<QString> text = element.AttributeIgnoringCase(name);
        return text ? Formlesung::Groesse(name, *text) : vorgabe;
    };
    auto abstand = [&element](const QString& name) {
        const std::optional<QString> text = element.AttributeIgnoringCase(name);
        return text ? Formlesung::Lage(name, *text) : 0.0;
    };
    auto farbe = [&element](const QString& name) {
        const std::optional<QString> text = element.AttributeIgnoringCase(name);
        return text ? Merixmodul::FarbeAusText(*text) : QColor(0, 0, 0);
    };
    Height = zahl(QStringLiteral("Height"), 0);
    LineColorBottom = farbe(QStringLiteral("LineColorBottom"));
    LineColorLeft = farbe(QStringLiteral("LineColorLeft"));
    LineColorRight = farbe(QStringLiteral("LineColorRight"));
    LineColorTop = farbe(QStringLiteral("LineColorTop"));
    LinewidthBottom = zahl(QStringLiteral("LinewidthBottom"), 0);
    LineWidthLeft = zahl(QStringLiteral("LineWidthLeft"), 0);
    LinewidthRight = zahl(QStringLiteral("LinewidthRight"), 0);
    LinewidthTop = zahl(QStringLiteral("LinewidthTop"), 0);
    OffsetBottom = abstand(QStringLiteral("OffsetBottom"));
    OffsetLeft = abstand(QStringLiteral("OffsetLeft"));
    OffsetRight = abstand(QStringLiteral("OffsetRight"));
    OffsetTop = abstand(QStringLiteral("OffsetTop"));
    Width = zahl(QStringLiteral("Width"), 100);
    // Only elements are read: a stray text or comment is no chunk.
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (kind.IsElement()) Inhalt = std::make_shared<PDFTextChunk>(kind);
}

XmlNode PDFTextRect::XMLAnhaengen(XmlNode eltern) const {
    XmlNode element = eltern.AppendElement(kElement);
    auto zahl = [&element](const char* name, double wert) {
        element.SetAttribute(QLatin1String(name), Str(wert));
    };
    auto farbe = [&element](const char* name, const QColor& wert) {
        element.SetAttribute(QLatin1String(name), Merixmodul::FarbeAlsText(wert));
    };
    zahl("Height", Height);
    farbe("LineColorBottom", LineColorBottom);
    farbe("LineColorLeft", LineColorLeft);
    farbe("LineColorRight", LineColorRight);
    farbe("LineColorTop", LineColorTop);
    zahl("LinewidthBottom", LinewidthBottom);
    zahl("LineWidthLeft", LineWidthLeft);
    zahl("LinewidthRight", LinewidthRight);
    zahl("LinewidthTop", LinewidthTop);
    zahl("OffsetBottom", OffsetBottom);
    zahl("OffsetLeft", OffsetLeft);
    zahl("OffsetRight", OffsetRight);
    zahl("OffsetTop", OffsetTop);
    zahl("Width", Width);
    Inhalt->XMLAnhaengen(element);
    return element;
}

double PDFTextRect::Satz(Formularschreiber& schreiber, double x, double y,
                         const Werte& werte) const {
    const double unten = Vorsatz(schreiber, x, y, werte);
    Nachsatz(schreiber, x, y, unten);
    return unten;
}

double PDFTextRect::Vorsatz(Formularschreiber& schreiber, double x, double y,
                            const Werte& werte) const {
    Seite(schreiber, LinewidthTop, LineColorTop, x, y, x + Width, y);
    // Height 0 stands for no set height and is handed on as 0. Otherwise the offsets come off:
    // Height 50 with offsets 5 and 3 leaves 42 for the text.
    const double hoehe = Height > 0 ? Height - OffsetTop - OffsetBottom : 0;
    // The side offsets narrow the text but not the frame: Width 100 with offsets 4 and 6 gives a
    // column 90 wide, starting at x + 4.
    const double r = Inhalt->Setzen(schreiber, &werte, x + OffsetLeft, y - OffsetTop,
                                    Width - OffsetLeft - OffsetRight, hoehe, false);
    // The edge comes from the text, not from Height. For an empty text Setzen returns the top it
    // was given, so a box at y 700 with offsets 5 and 3 closes at 692.
    return r - OffsetBottom;
}

void PDFTextRect::Nachsatz(Formularschreiber& schreiber, double x, double y, double unten) const {
    Seite(schreiber, LineWidthLeft, LineColorLeft, x, y, x, unten);
    Seite(schreiber, LinewidthRight, LineColorRight, x + Width, y, x + Width, unten);
    Seite(schreiber, LinewidthBottom, LineColorBottom, x, unten, x + Width, unten);
}

}  // namespace merix
