/*
 * Turns the look of a list box into a one-element XML text and applies such a text again. Text and
 * Anwenden share the attribute names, so a property added or renamed in one must change in the
 * other too. Anwenden ends by working out the row height, which the text does not carry, from the
 * text size.
 */
#include "lists/Listboxoptik.h"

#include <QtGlobal>
#include <charconv>
#include <cmath>

#include "database/Wertehilfen.h"
#include "database/XmlHilfen.h"
#include "platform/Xml.h"
#include "platform/Zahlentext.h"

namespace merix {

namespace {

const QString kElement = QStringLiteral("Listboxoptik");

// The shortest text that reads back to the same single-precision value:
// "12", "10.5".
QString FloatText(float wert) {
    char puffer[32];
    // to_chars writes no closing zero, so the length comes from the end it returns. It ignores the
    // locale, so 10.5 keeps its point.
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return QString::fromLatin1(puffer, int(ergebnis.ptr - puffer));
}

// Anything but "true", in whatever mix of case, counts as false, "1" and an empty text included.
bool Wahr(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString Listboxoptik::Text() const {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlNode element = dokument.AppendElement(kElement);
    element.SetAttribute(QStringLiteral("TextSize"), FloatText(TextSize));
    element.SetAttribute(QStringLiteral("GridLineHorizontal"), QString::number(GridLineHorizontal));
    element.SetAttribute(QStringLiteral("GridLineVertikal"), QString::number(GridLineVertikal));
    element.SetAttribute(QStringLiteral("LeseLinien"), Merixmodul::BoolText(LeseLinien));
    element.SetAttribute(QStringLiteral("Bold"), Merixmodul::BoolText(Bold));
    element.SetAttribute(QStringLiteral("Italic"), Merixmodul::BoolText(Italic));
    element.SetAttribute(QStringLiteral("Underline"), Merixmodul::BoolText(Underline));
    return dokument.ToString();
}

void Listboxoptik::Anwenden(const QString& text) {
    XmlNode element;
    if (!text.isEmpty()) {
        try {
            XmlDocument dokument(text);
            element = dokument.DocumentElement();
        } catch (const XmlException& fehler) {
            qWarning("Listboxoptik: stored text is no XML (%s); default look applied",
                     qUtf8Printable(fehler.Message()));
        }
    }
    // An empty text and one that fails to parse leave the node as constructed, so both take the
    // default branch.
    if (!element.IsNull() && Merixmodul::XMLNameIst(element, kElement)) {
        const Dictionary<QString> werte = Merixmodul::XMLKnotenLesen(element);
        if (const QString* wert = werte.Find(QStringLiteral("TextSize")))
            TextSize = float(Val(*wert));
        if (const QString* wert = werte.Find(QStringLiteral("GridLineHorizontal")))
            GridLineHorizontal = int(Merixmodul::GanzzahlAusText(*wert));
        if (const QString* wert = werte.Find(QStringLiteral("GridLineVertikal")))
            GridLineVertikal = int(Merixmodul::GanzzahlAusText(*wert));
        if (const QString* wert = werte.Find(QStringLiteral("LeseLinien")))
            LeseLinien = Wahr(*wert);
        if (const QString* wert = werte.Find(QStringLiteral("Bold"))) Bold = Wahr(*wert);
        if (const QString* wert = werte.Find(QStringLiteral("Italic"))) Italic = Wahr(*wert);
        if (const QString* wert = werte.Find(QStringLiteral("Underline"))) Underline = Wahr(*wert);
    } else {
        Schriftname = QStringLiteral("System");
        // The default here is 12, not the 0 a new object starts with: applying an empty text gives
        // a row height of 19 instead of -1.
        TextSize = 12;
        GridLineHorizontal = 0;
        GridLineVertikal = 0;
        LeseLinien = Bold = Italic = Underline = false;
    }
    // Cut off, not rounded: 10.5 gives 16.8 and so a height of 16.
    Zeilenhoehe = TextSize > 0 ? int(std::trunc(double(TextSize) * 1.6)) : -1;
}

}  // namespace merix
