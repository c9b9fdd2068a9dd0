#pragma once

#include <QColor>
#include <QString>

// Colours as the settings and the records' XML forms keep them.
namespace merix::Merixmodul {

// "&h00RRGGBB": eight hexadecimal digits, the first two always 00 (the
// system's colours are opaque).
QString FarbeAlsText(const QColor& colour);
// Reads "&h" with up to eight hexadecimal digits (letter case free; shorter
// forms such as "&h999999" too), the last six as red, green and blue; the
// colour is opaque. A text that is no colour text gives black.
QColor FarbeAusText(const QString& text);

}  // namespace merix::Merixmodul
