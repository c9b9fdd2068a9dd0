#pragma once

#include <QToolBar>
#include <functional>

#include "platform/gui/Werkzeugknopf.h"

namespace merix {

class Menueeintrag;

// A toolbar whose items code finds by name and by position. A click on an
// item raises Action; a drop-down item shows its menu (through Kontextmenue)
// and a choice raises DropDownMenuAction with the chosen row.
class Werkzeugleiste : public QToolBar {
    Q_OBJECT
  public:
    explicit Werkzeugleiste(QWidget* parent = nullptr);

    // The toolbar owns the item.
    Werkzeugknopf* Append(Werkzeugknopf* item);
    void AppendSeparator();
    int Count() const { return int(mKnoepfe.size()); }
    // nullptr for a position or name no item has; names match without
    // regard to letter case.
    Werkzeugknopf* Item(int position) const;
    Werkzeugknopf* Item(const QString& name) const;

    std::function<void(Werkzeugknopf& item)> Action;
    std::function<void(Werkzeugknopf& item, Menueeintrag& gewaehlt)> DropDownMenuAction;

  protected:
    virtual void Event_Action(Werkzeugknopf& item);
    virtual void Event_DropDownMenuAction(Werkzeugknopf& item, Menueeintrag& gewaehlt);

  private:
    void Geklickt(Werkzeugknopf* item);

    std::vector<Werkzeugknopf*> mKnoepfe;
};

}  // namespace merix
