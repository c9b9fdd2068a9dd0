#pragma once

#include "platform/gui/Fenster.h"

namespace merix {

class Listenfeld;
class Zeichnung;

// The contact phone list: one row per customer that has contact persons with
// numbers, showing its first contact-number pair; a customer with more pairs
// is a folder whose other pairs are read when it is opened, each time anew.
// Read-only: nothing in it opens another window. Customer rows alternate
// reading-line flags, which their child rows share.
class APTelefonliste : public Fenster {
    Q_OBJECT

  public:
    APTelefonliste();
    ~APTelefonliste() override;

    Listenfeld* ListBox1() const { return mListBox1; }

    // The preference key of the window's bounds.
    static const QString kPrefsname;

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    void ListBox1_Open();
    void ListBox1_ExpandRow(int zeile);
    bool ListBox1_CellBackgroundPaint(Zeichnung& g, int zeile, int spalte);
    bool ListBox1_CellTextPaint(Zeichnung& g, int zeile, int spalte, int x, int y);

    Listenfeld* mListBox1;
};

}  // namespace merix
