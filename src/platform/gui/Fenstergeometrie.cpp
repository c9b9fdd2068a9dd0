#include "platform/gui/Fenstergeometrie.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>

#include "platform/gui/Fenster.h"

namespace merix {

namespace {

// The area the screens span, from the origin to their largest right and
// bottom edge. Sought once per run: windows opened later are fitted against
// the arrangement the program found at first, as long as it found any.
QSize Bildschirmausdehnung() {
    static QSize ausdehnung;
    if (ausdehnung.width() <= 0 || ausdehnung.height() <= 0) {
        int rechts = 0;
        int unten = 0;
        for (const QScreen* bildschirm : QGuiApplication::screens()) {
            const QRect r = bildschirm->geometry();
            rechts = std::max(rechts, r.x() + r.width());
            unten = std::max(unten, r.y() + r.height());
        }
        ausdehnung = QSize(rechts, unten);
    }
    return ausdehnung;
}

}  // namespace

QRect Eingepasst(QRect grenzen, QSize minimum, bool datensatzeditor, QSize ausdehnung) {
    int left = grenzen.x();
    int top = grenzen.y();
    int width = grenzen.width();
    int height = grenzen.height();
    if (datensatzeditor) top = std::max(top, 100);
    width = std::max(width, minimum.width());
    height = std::max(height, minimum.height());
    const int rechts = ausdehnung.width();
    const int unten = ausdehnung.height();
    if (rechts > 0 && unten > 0) {
        width = std::min(width, rechts);
        height = std::min(height, unten - 30);
        left = std::min(left, rechts - width);
        top = std::min(top, unten - height);
        left = std::max(left, 0);
        top = std::max(top, 30);
    }
    return QRect(left, top, width, height);
}

QRect Inhaltsgrenzen(const QWidget* fenster) {
    if (const auto* eigenes = qobject_cast<const Fenster*>(fenster)) return eigenes->Grenzen();
    return fenster->geometry();
}

void InhaltsgrenzenSetzen(QWidget* fenster, const QRect& grenzen) {
    if (auto* eigenes = qobject_cast<Fenster*>(fenster))
        eigenes->SetGrenzen(grenzen);
    else
        fenster->setGeometry(grenzen);
}

void Fenstergeometrie(QWidget* fenster) {
    if (!fenster) return;
    const auto* eigenes = qobject_cast<const Fenster*>(fenster);
    QSize ausdehnung;
    // A document window lives in the MDI area, whose size follows the frame.
    if (eigenes && eigenes->Rahmen() && eigenes->Rahmen()->mdiArea())
        ausdehnung = eigenes->Rahmen()->mdiArea()->viewport()->size();
    else
        ausdehnung = Bildschirmausdehnung();
    const QRect vorher = Inhaltsgrenzen(fenster);
    const QRect nachher = Eingepasst(vorher, fenster->minimumSize(),
                                     eigenes && eigenes->IstDatensatzeditor(), ausdehnung);
    if (nachher != vorher) InhaltsgrenzenSetzen(fenster, nachher);
}

}  // namespace merix
