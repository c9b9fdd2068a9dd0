#pragma once

#include "platform/gui/Fenster.h"

namespace merix::Merixmodul {

class VariablenFormatierung;

// A floating window that holds nothing but the list of variables and
// formatting codes, so that the user can drag them into the texts of any other
// window. There is at most one; it opens where the user last left it.
class VariablenPalette : public Fenster {
    Q_OBJECT

  public:
    // The open palette, or a new one, opened and visible; the caller brings
    // it to the front with Show.
    static VariablenPalette* Holen();

    VariablenFormatierung* VariablenFormatierung1() const { return mListe; }

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    // Only Holen makes one (through Fenster::Neu).
    VariablenPalette();
    friend class merix::Fenster;

    VariablenFormatierung* mListe;
};

}  // namespace merix::Merixmodul
