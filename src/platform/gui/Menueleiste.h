#pragma once

#include <QMenuBar>
#include <QPointer>
#include <vector>

#include "platform/gui/Menueeintrag.h"

namespace merix {

class Menueempfaenger;

// The one menu bar of the program, shared by every window: its children are
// the top-level menus. The choice of an item runs, in this order, the item's
// own action, the command of the active window (then of the containers
// embedded in it), the command of the application. Before a menu opens and
// before a shortcut is carried out the items are brought up to date: an item
// that enables itself becomes selectable exactly when one of them has a
// command for it, then the application's and the active window's enabling
// events run.
class Menueleiste : public Menueeintrag {
    Q_OBJECT

  public:
    Menueleiste();
    ~Menueleiste() override;

    // Shows the bar in the frame's menu bar widget; one widget at a time.
    void Anbringen(QMenuBar* anzeige);
    QMenuBar* Anzeige() const { return mAnzeige; }

    void Vorbereiten();
    void Ausfuehren(Menueeintrag* item);

    // The bar shown last, or nullptr.
    static Menueleiste* Aktuelle();

  protected:
    QWidget* Kinderanzeige() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Freischalten(Menueeintrag* item, const std::vector<Menueempfaenger*>& empfaenger);

    QPointer<QMenuBar> mAnzeige;
};

}  // namespace merix
