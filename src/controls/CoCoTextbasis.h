#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

class Beschriftung;
class Menueeintrag;
class caWorkmenu;
class efStrukturTextArea;

// What the document editors' two text containers share (the texts before and
// after the positions, CoCoTextMitBausteinen, and the addresses,
// CoCoAnschriften): a caption, a multi-line text and a work-menu button, at
// their design places in a container of 300 by 100.
//
// The host hears Open twice while the container opens (once when the button
// opens, before it builds its menu, and once from the container itself) and
// sets caption and text there; it hears TextChange for the user's edits while
// the text has the focus and for every change the container makes itself,
// each followed by the CheckChanged of the editor window that holds the
// container. Text put in by code while the text has no focus raises nothing.
class CoCoTextbasis : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit CoCoTextbasis(QWidget* parent = nullptr);
    ~CoCoTextbasis() override;

    // The container's text-module group (the address field keeps it unread).
    QString BSKennung;
    // True exactly while the text has the keyboard focus.
    bool Useredits() const;
    QString Text() const;

    // Open is the control's own hook (Steuerelement::Open).
    std::function<void()> TextChange;

    Beschriftung* stCaption;
    efStrukturTextArea* efInhalt;
    caWorkmenu* Workmenu;

  protected:
    // Raises TextChange and lets the editor re-check its record.
    void TextChangeMelden();

    // The work menu: built once when the button opens, adjusted before each
    // showing, and the chosen item carried out.
    virtual void Workmenu_GiveMeMenuValues(Menueeintrag& menue) = 0;
    virtual void Workmenu_CheckMenuItems(Menueeintrag& menue) = 0;
    virtual void Workmenu_MenueSelected(Menueeintrag& gewaehlt) = 0;

    // Appends a command of the work menu.
    static Menueeintrag* Eintrag(Menueeintrag& menue, const char* name, const QString& text);
    // Whether the item has that name (letter case aside).
    static bool NameIst(const Menueeintrag& eintrag, const char* name);
    // Enables the command of that name, when the menu has it.
    static void Freigeben(Menueeintrag& menue, const char* name, bool frei);

  private:
    void Workmenu_Open();
};

}  // namespace merix
