#include "platform/Farbtext.h"

namespace merix::Merixmodul {

QString FarbeAlsText(const QColor& colour) {
    return QStringLiteral("&h") +
           QStringLiteral("%1").arg(colour.rgb() & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

// Read by hand: every text block of a form carries five colours, and a
// pattern match for each made reading a large form slow.
QColor FarbeAusText(const QString& text) {
    const QStringView rest = QStringView(text).trimmed();
    if (rest.size() < 3 || rest.size() > 10 || rest[0] != u'&' ||
        (rest[1] != u'h' && rest[1] != u'H'))
        return QColor(Qt::black);
    uint wert = 0;
    for (const QChar zeichen : rest.sliced(2)) {
        const char16_t c = zeichen.unicode();
        uint ziffer;
        if (c >= u'0' && c <= u'9') {
            ziffer = uint(c - u'0');
        } else if (c >= u'a' && c <= u'f') {
            ziffer = uint(c - u'a' + 10);
        } else if (c >= u'A' && c <= u'F') {
            ziffer = uint(c - u'A' + 10);
        } else {
            return QColor(Qt::black);
        }
        wert = wert << 4 | ziffer;
    }
    return QColor::fromRgb(QRgb(0xFF000000u | (wert & 0xFFFFFFu)));
}

}  // namespace merix::Merixmodul
