#pragma once

#include <QString>
#include <optional>

#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Textfeld;

// The question for one line of text with a single "OK" and no cancel button:
// the caller decides what an empty answer means. Escape does not end it.
class Zeileneingabe : public Fenster {
    Q_OBJECT
  public:
    Zeileneingabe();

    // Asks modally within the owner's window (application-modal without one)
    // and returns the field's text as typed once "OK" was pressed; nothing
    // when the platform closed the window, which counts as a cancel.
    static std::optional<QString> HoleEineZeile(QWidget* owner, const QString& prompt,
                                                const QString& proposal);

    Beschriftung* stPrompt;
    Textfeld* efWert;
    Druckknopf* pbFettich;

  protected:
    void Event_Open() override;

  private:
    void pbFettich_Action();
};

}  // namespace merix
