#pragma once

#include <QString>

#include "platform/gui/Bevelknopf.h"

namespace merix {

// The "Hilfe" button of the editors and dialogs: a click opens the window's
// page of the online manual in the system's browser, and the window hears
// nothing of it. The window only places the button and sets URL.
class Helpbutton : public Bevelknopf {
    Q_OBJECT
  public:
    explicit Helpbutton(QWidget* parent = nullptr);

    // The complete address of the page (Hilfeseite gives one for a topic);
    // empty opens the manual's start page. Read at every click.
    QString URL;

    // What a click does: the address, or the start page for an empty one.
    static bool Oeffnen(const QString& url);

  protected:
    void Event_Action() override;
};

}  // namespace merix
