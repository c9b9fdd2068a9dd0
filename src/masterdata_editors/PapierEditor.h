#pragma once

#include <QString>
#include <QtGlobal>

#include "database/Stammdatenpflege.h"
#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Druckknopf;
class Tabellenlistbox;
class Zeichnung;

// The paper catalogue "Papierkatalog": every row of the table Papiere as a
// line of one grid, edited in place. Every finished change is written at once
// as a unit of work of its own; a failure is reported once and the grid shows
// what is stored again. The grid is filled anew on every activation, so it
// shows what other windows changed meanwhile; "Ordnen" puts the lines back
// into their sorted order. The format names come from the formats that
// start-up loaded, so a format changed meanwhile shows at the next start or
// change of client.
class PapierEditor : public Fenster {
    Q_OBJECT
  public:
    PapierEditor();

    // The PapID of the current paper, 0 for none: its line is selected after
    // every fill.
    qint64 Aktformat = 0;
    qint64 AktSpalte = 0;
    qint64 aktzeile = 0;

    Tabellenlistbox* lbPapiere = nullptr;
    Bevelknopf* bbAddPaper = nullptr;
    Bevelknopf* bbDelPaper = nullptr;
    Druckknopf* pbOrdnen = nullptr;
    Bevelknopf* bbDupPaper = nullptr;

    void PapierlisteFuellen();

    // True for a text that is a plain number: a sign, digits with a decimal
    // point and an exponent, blanks around it.
    static bool IstSchlichteZahl(const QString& text);

  protected:
    void Event_Open() override;
    void Event_Activate() override;

  private:
    void lbPapiere_Open();
    void lbPapiere_CellGotFocus(int zeile, int spalte);
    void lbPapiere_CellLostFocus(int zeile, int spalte);
    bool lbPapiere_CellTextPaint(Zeichnung& g, int zeile, int spalte);
    bool lbPapiere_CellClick(int zeile, int spalte, int x);
    void lbPapiere_Change();
    void bbAddPaper_Action();
    void bbDelPaper_Action();
    void bbDupPaper_Action();
    bool ExportierenPDFExport_Action();
    bool ExportierenListeninhaltealsTabText_Action();

    qint64 Schluessel(int zeile) const;
    // Stores one value of the paper as a unit of work; a failure, reported
    // there, refills the grid with what is stored (Geschrieben).
    bool Schreiben(Merixmodul::Papierfeld feld, const QVariant& wert, qint64 papier);
    bool Geschrieben(bool geschrieben);
    // Opens the name cell of the paper stored under the key.
    void NamenOeffnen(qint64 papier);
    void FormatWaehlen(int zeile);
    void GruppeWaehlen(int zeile);
    void FormatZeigen(int zeile);
};

}  // namespace merix
