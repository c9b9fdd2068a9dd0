#pragma once

#include "controls/CoCoTextbasis.h"

namespace merix {

// The text container of the document editors for the texts before and after
// the position list. Its work menu inserts a text module of the container's
// group (BSKennung), stores the whole or the selected text as a new module,
// makes it the default text of new documents (the global preference named
// BSKennung), opens the text-module editor and shows the variable palette.
// Text dropped on it goes in at the caret.
class CoCoTextMitBausteinen : public CoCoTextbasis {
    Q_OBJECT
  public:
    explicit CoCoTextMitBausteinen(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    // Raises no TextChange of its own.
    void SetText(const QString& text);

    // Stores the text as a module of the container's group, after asking for
    // its abbreviation (proposed from the first line of the whole text).
    void AddSomethingToBausteine(const QString& bausteintext);

  protected:
    void Event_Open() override;
    void Event_DropObject(const Ziehobjekt& objekt) override;
    void Workmenu_GiveMeMenuValues(Menueeintrag& menue) override;
    void Workmenu_CheckMenuItems(Menueeintrag& menue) override;
    void Workmenu_MenueSelected(Menueeintrag& gewaehlt) override;

  private:
    void BausteinEinsetzen(const Menueeintrag& eintrag);
    void AnDerEinfuegemarke(const QString& text);
};

}  // namespace merix
