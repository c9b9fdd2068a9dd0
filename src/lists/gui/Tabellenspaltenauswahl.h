#pragma once

#include <QPointer>
#include <QString>

#include "lists/Listenspaltenklasse.h"
#include "lists/Spaltenbelegung.h"
#include "platform/Dictionary.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class ccSQLMainliste;
class Druckknopf;
class Helpbutton;
class Leinwand;
class Listenfeld;
class Optionsfeld;
class Popupmenue;
class Seitenfeld;
class Textfeld;
class Zeichnung;

// The dialog in which the user chooses which columns a list shows, in which
// order (rows are dragged), with which alignment (the picture in the last
// column, stepped by a click) and which display format (the editor under the
// list, on the page of the selected column's type). The rows are the whole
// working state: column 0 holds the column and its check mark, the tag of
// column 1 the format, the text of column 2 the alignment code and its tag
// the width. Closing always hands the ticked rows to the list as its new
// configuration and has it set up its columns and load again.
class Tabellenspaltenauswahl : public Fenster {
    Q_OBJECT
  public:
    explicit Tabellenspaltenauswahl(ccSQLMainliste* liste);

    QPointer<ccSQLMainliste> Parent;

    // Fills the rows from the field dictionary and the configuration instead
    // of the list's, shows the window modally and gives the configuration
    // the user left.
    QString GetNewColumns(const Dictionary<Listenspaltenklasse>& felder, const QString& belegung);

    // The configuration the ticked rows give, in their order.
    QString Belegung() const;

    Listenfeld* lbSpalten;
    Druckknopf* PushButton1;
    Seitenfeld* ppFormate;
    Beschriftung* StaticText8;
    Textfeld* efDoubleformat;
    Beschriftung* StaticText9;
    Popupmenue* pmDatumsformat;
    Popupmenue* pmDatetimeformat;
    Beschriftung* StaticText10;
    Popupmenue* pmZeitformat;
    Beschriftung* StaticText11;
    Beschriftung* StaticText12;
    Textfeld* efIntegerformat;
    Steuerelementfeld<Optionsfeld> rbBoolean{QStringLiteral("rbBoolean")};
    Leinwand* Canvas1;
    Leinwand* Canvas2;
    Beschriftung* StaticText1;
    Helpbutton* HilfeButton;

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    void Fuellen(const Dictionary<Listenspaltenklasse>& felder, const QString& belegung);
    void Zeilehinzufuegen(const Listenspaltenklasse& spalte, bool gezeigt,
                          const Spaltenbelegung::Eintrag& eintrag);

    bool lbSpalten_CellTextPaint(Zeichnung& g, int zeile, int spalte);
    bool lbSpalten_CellClick(int zeile, int spalte);
    void lbSpalten_Change();
    bool lbSpalten_MouseDown();
    void Datumspopup_Open(Popupmenue* popup, const QString& typ, const QStringList& formate);
    void Datumspopup_Change(Popupmenue* popup);
    void efDoubleformat_TextChange();
    void efIntegerformat_LostFocus();
    void rbBoolean_Action(int index);

    // The selected row's format; Formatsetzen changes it.
    QString Format() const;
    void Formatsetzen(const QString& format);
};

}  // namespace merix
