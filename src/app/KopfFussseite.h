#pragma once

#include <QPointer>

#include "platform/gui/Steuerelementfeld.h"

class QWidget;

namespace merix {

class Beschriftung;
class Bevelknopf;
class Fenster;
class Gruppenrahmen;
class PrefDoubleEF;
class PrefIntegerEF;
class Textfeld;

// The settings page of the header and footer lines of printed lists: three
// lines each, their font size and rule, and the variable palette whose
// variables are dragged into the lines.
class KopfFussseite {
  public:
    // The palette is lent to the window while it is open.
    KopfFussseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen,
                  Fenster& fenster);
    KopfFussseite(const KopfFussseite&) = delete;
    KopfFussseite& operator=(const KopfFussseite&) = delete;

    Gruppenrahmen* GroupBox1 = nullptr;
    Gruppenrahmen* GroupBox2 = nullptr;
    Textfeld* tfListenkopfLinks = nullptr;
    Textfeld* tfListenkopfMitte = nullptr;
    Textfeld* tfListenkopfRechts = nullptr;
    Textfeld* tfListenFussLinks = nullptr;
    Textfeld* tfListenFussMitte = nullptr;
    Textfeld* tfListenFussRechts = nullptr;
    PrefIntegerEF* piefKopfFussSchriftgrad = nullptr;
    PrefDoubleEF* pdefKUFLinie = nullptr;
    Bevelknopf* bbVariablenKUF = nullptr;

    // Gives the palette back to its own parent, for the window is closing.
    void PaletteZurueckgeben();

  private:
    Fenster& mFenster;
    // The variable palette while it is lent to the window (see
    // bbVariablenKUF_Action), with the parent it goes back to.
    QPointer<Fenster> mPalette;
    QPointer<QWidget> mPaletteneltern;

    void bbVariablenKUF_Action();
};

}  // namespace merix
