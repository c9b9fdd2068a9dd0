#pragma once

#include <QPointer>

#include "controls/CoCoTextbasis.h"

namespace merix {

class CoCoKundeAP;

// The address field of the document editors: one postal address of the
// document as free text, which follows the customer and contact chosen in the
// editor's picker (MeinKunde, set by the picker when it opens). Its work menu
// stores the text as a further delivery address of the customer, recomputes
// the automatic address and opens the customer's delivery addresses. A
// dropped delivery address ("LiAn") replaces the text.
//
// Hosts set the caption through stCaption and put a loaded address into
// efInhalt directly.
class CoCoAnschriften : public CoCoTextbasis {
    Q_OBJECT
  public:
    explicit CoCoAnschriften(QWidget* parent = nullptr);

    // The picker whose customer and contact the field follows.
    QPointer<CoCoKundeAP> MeinKunde;

    // Replaces the whole text and raises TextChange, whatever the focus.
    void ForceChange(const QString& text);

  protected:
    void Event_Open() override;
    void Event_DropObject(const Ziehobjekt& objekt) override;
    void Workmenu_GiveMeMenuValues(Menueeintrag& menue) override;
    void Workmenu_CheckMenuItems(Menueeintrag& menue) override;
    void Workmenu_MenueSelected(Menueeintrag& gewaehlt) override;

  private:
    QString Kundennummer() const;
};

}  // namespace merix
