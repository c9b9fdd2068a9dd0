#include "platform/Farbtext.h"

#include <QRegularExpression>

namespace merix::Merixmodul {

QString FarbeAlsText(const QColor& colour) {
    return QStringLiteral("&h") +
           QStringLiteral("%1").arg(colour.rgb() & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

QColor FarbeAusText(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^&[hH]([0-9A-Fa-f]{1,8})$"));
    const auto treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch()) return QColor(Qt::black);
    const uint wert = treffer.captured(1).toUInt(nullptr, 16);
    return QColor::fromRgb(QRgb(0xFF000000u | (wert & 0xFFFFFFu)));
}

}  // namespace merix::Merixmodul
