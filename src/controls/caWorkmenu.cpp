#include "controls/caWorkmenu.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMouseEvent>

#include "platform/gui/Bilder.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Zeichnung.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void WorkmenubilderLaden() {
    Q_INIT_RESOURCE(Workmenubilder);
}

namespace merix {

namespace {

// A picture of the button with the shared mask applied: black in the mask
// is opaque, white transparent, so the container shows around the round
// corners. Each is made once for the run.
QImage Maskiert(const QString& name) {
    static QHash<QString, QImage> fertig;
    const auto it = fertig.constFind(name);
    if (it != fertig.cend()) return *it;
    static const bool geladen = [] {
        WorkmenubilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
    QImage bild = Bilder::Bild(name).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage maske = Bilder::Bild(QStringLiteral("Workmenumaske.bmp")).toImage();
    for (int y = 0; y < bild.height() && y < maske.height(); ++y)
        for (int x = 0; x < bild.width() && x < maske.width(); ++x) {
            QColor farbe = bild.pixelColor(x, y);
            farbe.setAlpha(255 - qGray(maske.pixel(x, y)));
            bild.setPixelColor(x, y, farbe);
        }
    fertig.insert(name, bild);
    return bild;
}

}  // namespace

caWorkmenu::caWorkmenu(QWidget* parent) : Leinwand(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A right press opens the work menu, not a second one of the window.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

caWorkmenu::~caWorkmenu() = default;

void caWorkmenu::menueaufbau() {
    DasMenue = std::make_unique<Menueeintrag>();
    if (GiveMeMenuValues) GiveMeMenuValues(*this, *DasMenue);
}

void caWorkmenu::Event_Open() {
    menuactive = false;
    Mouseover = false;
    Leinwand::Event_Open();
    menueaufbau();
}

void caWorkmenu::Event_Close() {
    DasMenue.reset();
}

bool caWorkmenu::Event_MouseDown(int, int) {
    menuactive = true;
    // At once: the menu's own loop would show the pressed picture too late.
    Refresh();
    if (DasMenue) {
        if (CheckMenuItems) CheckMenuItems(*this, *DasMenue);
        if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(*DasMenue); gewaehlt && MenueSelected)
            MenueSelected(*this, *gewaehlt);
    }
    // The pointer may still rest on the button, but the normal picture shows
    // until it enters again.
    menuactive = false;
    Mouseover = false;
    Invalidate();
    return false;
}

void caWorkmenu::mousePressEvent(QMouseEvent* event) {
    // The kit reports left presses; any button opens the menu.
    if (event->button() != Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        Event_MouseDown(p.x(), p.y());
    }
    Leinwand::mousePressEvent(event);
}

void caWorkmenu::Event_MouseEnter() {
    Mouseover = true;
    Invalidate();
}

void caWorkmenu::Event_MouseExit() {
    Mouseover = false;
    Invalidate();
}

void caWorkmenu::Event_Paint(Zeichnung& g) {
    const QString name = menuactive  ? QStringLiteral("Workactive.bmp")
                         : Mouseover ? QStringLiteral("Workover.bmp")
                                     : QStringLiteral("Workmenu.bmp");
    g.DrawPicture(Maskiert(name), 0, 0, false);
}

}  // namespace merix
