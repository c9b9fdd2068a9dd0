#pragma once

#include <QString>
#include <optional>

#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Textfeld;

// The question for one line of text under a title, with "Sichern" and
// "Abbrechen". The dialog neither tests nor alters the answer.
class AllgemeinerStringdialog : public Fenster {
    Q_OBJECT
  public:
    AllgemeinerStringdialog();

    // Asks application-modally and returns the text confirmed with "Sichern"
    // or Enter, exactly as typed and possibly empty; nothing after
    // "Abbrechen", Escape or any other end (a close by the platform is no
    // confirmation of the proposal).
    static std::optional<QString> Ueberpruefung(const QString& prompt, const QString& proposal,
                                                const QString& title);

    // The proposal while the question is open, the confirmed text after
    // "Sichern", the empty text after "Abbrechen".
    QString Urwert;
    bool Bestaetigt = false;

    Beschriftung* stBeschriftung;
    Textfeld* efEingabe;
    Druckknopf* pbCancel;
    Druckknopf* pbOK;

  protected:
    void Event_Open() override;

  private:
    void pbOK_Action();
    void pbCancel_Action();
};

}  // namespace merix
