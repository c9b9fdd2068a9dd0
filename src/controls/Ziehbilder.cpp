/*
 * Loads pictures and cuts them to the outline of a second picture; if either is missing, the first
 * is returned uncut.
 */
#include "controls/Ziehbilder.h"

#include <QBitmap>
#include <QImage>

#include "platform/gui/Bilder.h"

namespace merix::Ziehbilder {

QPixmap Ziehbild(const QString& name, const QString& maske) {
    QPixmap bild = Bilder::Bild(name);
    const QImage umriss = maske.isEmpty() ? QImage() : Bilder::Bild(maske).toImage();
    // Matches exact white only; near-white counts as another colour.
    if (!bild.isNull() && !umriss.isNull())
        bild.setMask(
            QBitmap::fromImage(umriss.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor)));
    return bild;
}

QPixmap Kalkulation() {
    // Loaded on the first call, since a QPixmap needs the running application.
    static const QPixmap bild = Ziehbild(QStringLiteral("accessories-calculator-bild.png"),
                                         QStringLiteral("accessories-calculator-maske.png"));
    return bild;
}

}  // namespace merix::Ziehbilder
