#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Druckknopf;
class Helpbutton;
class Listenfeld;
class Zeichnung;
class Textbereich;
class Ziehobjekt;

// The modal window of one customer's delivery addresses: added ("NEU"),
// deleted and edited, each change written at once as a unit of work of its
// own; an address row is dragged onto a document's address field ("LiAn",
// the address's text).
class Lieferanschrifteneditor : public Fenster {
    Q_OBJECT
  public:
    explicit Lieferanschrifteneditor(const QString& kundennummer);

    // The LAID the next refill selects again; -1 for none.
    qint64 AktID = -1;
    // The customer whose addresses the window shows.
    QString KundenID;

    Listenfeld* lbAdressen = nullptr;
    Bevelknopf* bbAddAdresse = nullptr;
    Bevelknopf* bbDelAdresse = nullptr;
    Textbereich* efAdresse = nullptr;
    Druckknopf* pbOK = nullptr;
    Helpbutton* HilfeButton = nullptr;

    void AdressenlisteFuellen();

  protected:
    void Event_Open() override;

  private:
    void lbAdressen_Change();
    bool lbAdressen_CellTextPaint(Zeichnung& g, int zeile);
    void efAdresse_TextChange();
    void bbAddAdresse_Action();
    void bbDelAdresse_Action();
    qint64 Schluessel(int zeile) const;
    void TextZeigen(const QString& text);

    bool mFuellen = false;
    bool mTextVonCode = false;
};

}  // namespace merix
