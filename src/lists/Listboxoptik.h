#pragma once

#include <QString>

namespace merix {

// The look of a list's list box that the list keeps across program runs,
// and its stored text: the XML record "Listboxoptik". The control applies
// the value to its list box and reads it back before it closes.
struct Listboxoptik {
    // The look before any record applied: size left to the system, standard
    // grid lines, default row height.
    QString Schriftname = QStringLiteral("System");
    float TextSize = 0;
    int GridLineHorizontal = 0;
    int GridLineVertikal = 0;
    bool LeseLinien = false;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // -1 leaves the row height to the list box.
    int Zeilenhoehe = -1;

    // The record of the current look (neither font name nor row height).
    QString Text() const;

    // Applies a stored record: the attributes it holds change their
    // property, the others stay. An empty text, another document element,
    // or a text that is not well-formed XML (logged) give the default look,
    // so that a damaged setting can never stop the list from opening. The
    // row height follows the text size in every case.
    void Anwenden(const QString& text);
};

}  // namespace merix
