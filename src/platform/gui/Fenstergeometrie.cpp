/*
 * Fits a window in three steps: Fenstergeometrie reads the content area, Eingepasst computes the
 * new rectangle from numbers alone, and InhaltsgrenzenSetzen writes it back. The screens' extent
 * lives in a function-local static that calls share until BildschirmquelleSetzen clears it.
 */
#include "platform/gui/Fenstergeometrie.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/gui/Fenster.h"

namespace merix {

namespace {

// The distance of the content area from the top of the screens: the title
// bar above it must stay within reach.
constexpr int kTitelleiste = 30;
// Record editors open lower, clear of the list windows' headers.
constexpr int kEditorAbstand = 100;

struct Ausdehnung {
    int Rechts = 0;
    int Unten = 0;
};

Ausdehnung& Gefunden() {
    static Ausdehnung ausdehnung;
    return ausdehnung;
}

Bildschirmquelle& Quelle() {
    static Bildschirmquelle quelle;
    return quelle;
}

QList<QRect> Bildschirme() {
    if (const Bildschirmquelle& quelle = Quelle()) return quelle();
    QList<QRect> bildschirme;
    for (const QScreen* bildschirm : QGuiApplication::screens())
        bildschirme.append(bildschirm->geometry());
    return bildschirme;
}

}  // namespace

QSize Bildschirmausdehnung() {
    Ausdehnung& a = Gefunden();
    // Zero in either direction means that no screen has been found yet.
    if (a.Rechts == 0 || a.Unten == 0) {
        for (const QRect& r : Bildschirme()) {
            // Uses x + width because QRect::right() is one less. Screens of 1920 and 1280 side by
            // side from 0 give 3200.
            a.Rechts = std::max(a.Rechts, r.x() + r.width());
            a.Unten = std::max(a.Unten, r.y() + r.height());
        }
    }
    return QSize(a.Rechts, a.Unten);
}

void BildschirmquelleSetzen(Bildschirmquelle quelle) {
    Quelle() = std::move(quelle);
    Gefunden() = Ausdehnung();
}

QRect Eingepasst(QRect grenzen, QSize minimum, bool datensatzeditor, QSize ausdehnung) {
    int left = grenzen.x();
    int top = grenzen.y();
    int width = grenzen.width();
    int height = grenzen.height();
    // In an area of 1920 x 1080, an editor at (1800, 20) sized 400 x 300 with minimum 500 x 300
    // ends at (1420, 100) sized 500 x 300. In an area only 400 high, a height of 600 shrinks to
    // 370 and top falls back to 30.
    if (datensatzeditor) top = std::max(top, kEditorAbstand);
    width = std::max(width, minimum.width());
    height = std::max(height, minimum.height());
    const int rechts = ausdehnung.width();
    const int unten = ausdehnung.height();
    if (rechts > 0 && unten > 0) {
        width = std::min(width, rechts);
        height = std::min(height, unten - kTitelleiste);
        left = std::min(left, rechts - width);
        top = std::min(top, unten - height);
        // The size was limited first, so raising left to 0 or top to 30 cannot push the far edge
        // out of the area.
        left = std::max(left, 0);
        top = std::max(top, kTitelleiste);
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
    const QRect vorher = Inhaltsgrenzen(fenster);
    const QRect nachher =
        Eingepasst(vorher, fenster->minimumSize(), eigenes && eigenes->IstDatensatzeditor(),
                   Bildschirmausdehnung());
    // A window that already fits is not touched, which spares it a needless geometry change.
    if (nachher != vorher) InhaltsgrenzenSetzen(fenster, nachher);
}

}  // namespace merix
