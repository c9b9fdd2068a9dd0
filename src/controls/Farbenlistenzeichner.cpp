/*
 * Paints two kinds of list cell, a bold letter in its base colour and a check or cross picture,
 * straight into the Zeichnung handed in. Nothing is kept between calls.
 */
#include "controls/Farbenlistenzeichner.h"

#include "platform/gui/Bilder.h"
#include "platform/gui/Zeichnung.h"

// Stands outside the namespace because Q_INIT_RESOURCE must not be used inside one.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix::Farbenlistenzeichner {

QColor Grundfarbe(const QString& buchstabe) {
    const auto ist = [&buchstabe](const char* b) {
        return buchstabe.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (ist("C")) return QColor(0, 128, 255);
    if (ist("M")) return QColor(255, 0, 128);
    if (ist("Y")) return QColor(255, 216, 0);
    if (ist("K")) return QColor(0, 0, 0);
    return QColor(128, 128, 128);
}

void GrundfarbeZeichnen(Zeichnung& g, const QString& buchstabe, const QFont& listenschrift) {
    g.ForeColor = Grundfarbe(buchstabe);
    g.TextFont = listenschrift.family();
    // A font sized in pixels reports -1 points, so its pixel size serves instead. A 12 point font
    // puts the baseline at 14.
    const double groesse =
        listenschrift.pointSizeF() > 0 ? listenschrift.pointSizeF() : listenschrift.pixelSize();
    g.TextSize = groesse;
    g.Bold = true;
    g.DrawString(buchstabe, 5, int(groesse) + 2);
}

void WahrheitZeichnen(Zeichnung& g, const QString& text) {
    ListenbilderLaden();
    const bool ja = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    g.DrawPicture(
        Bilder::Bild(ja ? QStringLiteral("12-em-check.bmp") : QStringLiteral("12-em-cross.bmp"))
            .toImage(),
        3, 3);
}

}  // namespace merix::Farbenlistenzeichner
