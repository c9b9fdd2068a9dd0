/*
 * Keeps a text with its font, colour, alignment and leading, and writes it after filling in its
 * placeholders. Setzen either puts the whole text into one rectangle or runs it paragraph by
 * paragraph down the page, opening new pages as needed. Size and leading are coupled: setting the
 * size resets the leading, so a leading of one's own has to be assigned afterwards, as XML and
 * Clone do.
 */
#include "documents/PDFTextChunk.h"

#include <vector>

#include "database/XmlHilfen.h"
#include "documents/Formlesung.h"
#include "documents/Musterdaten.h"
#include "documents/Variablenersetzung.h"
#include "platform/Farbtext.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

const QString kElement = QStringLiteral("PDFTextChunk");

// The editors' test output fills every placeholder with its sample.
PDFTextChunk::Werte Musterwerte() {
    PDFTextChunk::Werte werte;
    for (const auto& [code, text] : *Merixmodul::Musterdaten()) werte.SetValue(code, text);
    return werte;
}

}  // namespace

PDFTextChunk::PDFTextChunk(const XmlNode& element) {
    // The preferred font holds for a new text; XML falls back to Arial when its element names no
    // font.
    TextFont = Prefs::PrefGetString(QStringLiteral("PDFStandardschriftart"), {}, true, false);
    SetTextSize(12);
    if (element.IsElement()) XML(element);
}

void PDFTextChunk::SetTextSize(double groesse) {
    mTextsize = groesse;
    // A size of 10 gives a leading of 12, and the initial size of 12 gives 14.4.
    Zeilenabstand = groesse * 1.2;
}

std::shared_ptr<PDFTextChunk> PDFTextChunk::Clone() const {
    auto kopie = std::make_shared<PDFTextChunk>();
    kopie->Alignment = Alignment;
    kopie->Inhalt = Inhalt;
    kopie->TextFarbe = TextFarbe;
    kopie->TextFont = TextFont;
    // Before the leading, which this call overwrites with its derived value.
    kopie->SetTextSize(TextSize());
    kopie->Zeilenabstand = Zeilenabstand;
    return kopie;
}

void PDFTextChunk::XML(const XmlNode& element) {
    if (!Merixmodul::XMLNameIst(element, kElement)) return;
    auto attribut = [&element](const QString& name) { return element.AttributeIgnoringCase(name); };
    Alignment = Formlesung::Code(QStringLiteral("Alignment"),
                                 attribut(QStringLiteral("Alignment")).value_or(QString()), 3);
    const std::optional<QString> farbe = attribut(QStringLiteral("TextFarbe"));
    TextFarbe = farbe ? Merixmodul::FarbeAusText(*farbe) : QColor(0, 0, 0);
    TextFont = attribut(QStringLiteral("TextFont")).value_or(QStringLiteral("Arial"));
    const std::optional<QString> groesse = attribut(QStringLiteral("TextSize"));
    // Size first, since it derives the leading that remains in force when the element has no
    // Zeilenabstand.
    SetTextSize(groesse ? Formlesung::Groesse(QStringLiteral("TextSize"), *groesse) : 12);
    if (const std::optional<QString> abstand = attribut(QStringLiteral("Zeilenabstand")))
        Zeilenabstand = Formlesung::Lage(QStringLiteral("Zeilenabstand"), *abstand);
    // Without an Inhalt child the present text is kept; if there are several, the last one counts.
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (Merixmodul::XMLNameIst(kind, QStringLiteral("Inhalt")))
            Inhalt = Merixmodul::XMLTextwert(kind);
}

XmlNode PDFTextChunk::XMLAnhaengen(XmlNode eltern) const {
    XmlNode element = eltern.AppendElement(kElement);
    element.SetAttribute(QStringLiteral("Alignment"), Str(Alignment));
    Merixmodul::XMLWertSetzen(element, QStringLiteral("Inhalt"), Inhalt, true);
    element.SetAttribute(QStringLiteral("TextFarbe"), Merixmodul::FarbeAlsText(TextFarbe));
    element.SetAttribute(QStringLiteral("TextFont"), TextFont);
    element.SetAttribute(QStringLiteral("TextSize"), Str(TextSize()));
    element.SetAttribute(QStringLiteral("Zeilenabstand"), Str(Zeilenabstand));
    return element;
}

void PDFTextChunk::TextzustandSetzen(Formularschreiber& schreiber) const {
    schreiber.SetFillColor(Formularschreiber::PDFFarbe(TextFarbe));
    schreiber.SetFont(TextFont, TextSize());
    schreiber.SetLeading(Zeilenabstand);
}

double PDFTextChunk::Setzen(Formularschreiber& schreiber, const Werte* werte, double links,
                            double oben, double breite, double hoehe, bool umbruch) const {
    // An empty text takes no space and leaves the writer untouched.
    if (Inhalt.isEmpty()) return oben;
    Werte muster;
    // Null values mean sample output. The samples live in a local that lasts to the end of the
    // call, so the pointer to it stays valid.
    if (!werte) {
        muster = Musterwerte();
        werte = &muster;
    }
    const QString text = Merixmodul::VariablenEinsetzen(Inhalt, werte);
    // The given height bounds the text in this branch; the breaking branch below works with the
    // height left on the page.
    if (!umbruch) {
        TextzustandSetzen(schreiber);
        schreiber.SetTextRect(links, oben, breite, hoehe);
        schreiber.WriteFText(int(Alignment), text);
        return schreiber.GetLastTextPosY();
    }
    const QStringList absaetze = text.split(QLatin1Char('\r'));
    TextzustandSetzen(schreiber);
    // Every paragraph is measured before anything is written.
    std::vector<double> hoehen;
    hoehen.reserve(std::size_t(absaetze.size()));
    // One height per paragraph, empty ones included, so that the index of a paragraph also finds
    // its height.
    for (const QString& absatz : absaetze)
        hoehen.push_back(schreiber.GetFTextHeightEx(breite, int(Alignment), absatz));
    double y = oben;
    double rest = schreiber.Resthoehe(oben);
    for (qsizetype i = 0; i < absaetze.size(); ++i) {
        const double h = hoehen[std::size_t(i)];
        // A paragraph that does not fit moves as a whole: with 30 left and a height of 42 it
        // starts on the next page.
        if (h > rest) {
            schreiber.Seitenwechsel();
            // Set again so that the remaining paragraphs do not depend on the font, colour or
            // leading in force after the page change.
            TextzustandSetzen(schreiber);
            // Position and remaining height are both taken anew, as the old ones belong to the
            // page just left.
            y = schreiber.Kopfkante(false, 0);
            rest = schreiber.Resthoehe(y);
        }
        if (absaetze[i].isEmpty()) {
            // An empty paragraph writes nothing but moves down by one leading, which preserves
            // blank lines between paragraphs.
            y -= Zeilenabstand;
            rest -= Zeilenabstand;
            continue;
        }
        schreiber.SetTextRect(links, y, breite, rest);
        schreiber.WriteFText(int(Alignment), absaetze[i]);
        // Both fall together so that rest stays the space below y: from y 300 and rest 200, a
        // height of 42 leads to 258 and 158.
        y -= h;
        rest -= h;
    }
    // After a page change this y refers to the new page, so a caller must not compare it with the
    // oben it passed in.
    return schreiber.GetLastTextPosY();
}

}  // namespace merix
