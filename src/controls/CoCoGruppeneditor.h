#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/Xml.h"
#include "platform/gui/Steuerelement.h"
#include "records/Gruppenlistenanzeige.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class Editorrueckmeldung;
class Gruppenrahmen;
class Kombinationsfeld;
class Leinwand;
class Listenfeld;
class Menueeintrag;
class PositionsGruppenKlasse;
class PositionsKlasse;
class PositionsGruppenListenKlasse;
class Popupmenue;
class Seitenfeld;
class Textbereich;
class Textfeld;
class Zeichnung;
class Ziehobjekt;
class pmStatistikgruppenwaehler;

// Edits the position groups and positions of one document inside the offer,
// order and invoice editors: the groups with their totals above, the
// positions of the selected group below. Every edit goes at once into the
// document's group list, which the host hands over in its Open handler;
// after each one the host editor re-evaluates the document's change state.
// The list in turn asks the container to refill after every summing.
class CoCoGruppeneditor : public QWidget, public Steuerelement, public Gruppenlistenanzeige {
    Q_OBJECT
  public:
    // What the container asks of the document its host edits. The host sets
    // it in its Open handler beside Gruppenliste; an unset function counts
    // as a document without that value.
    struct Wirtsverbindung {
        // The document's product group: the offer's, the order's, or the
        // product group of an invoice's order; 0 for none.
        std::function<quint64()> Statistikgruppe;
        // The number of the document's customer (for an invoice, its
        // order's); empty for none.
        std::function<QString()> Kundennummer;
    };

    explicit CoCoGruppeneditor(QWidget* parent = nullptr);
    ~CoCoGruppeneditor() override;

    double Gesamtpreis = 0;
    // The document's groups; owned by the document.
    PositionsGruppenListenKlasse* Gruppenliste = nullptr;
    bool ParentIstAngebot = false;
    Wirtsverbindung Wirt;

    // The groups as XML; they are stored with their document, never by the
    // container.
    XmlDocument XML() const;

    void Gruppenlistenfuellung() override;
    void Gruppenlisteentfernt() override;
    void RefreshLists();

    Gruppenrahmen* gbPosten;
    Listenfeld* lbPosten;
    Beschriftung* StaticText3;
    Textbereich* efPostenbeschreibung;
    Beschriftung* StaticText4;
    Textbereich* efPostenbemerkung;
    Bevelknopf* bbNeuerPosten;
    Bevelknopf* bbPostenDuplizieren;
    Bevelknopf* bbDeletePosten;
    Bevelknopf* bbPosUp;
    Bevelknopf* bbPosDown;
    Seitenfeld* PagePanel1;
    Beschriftung* StaticText5;
    Beschriftung* StaticText6;
    Textfeld* efEK;
    Leinwand* Canvas1;
    Kombinationsfeld* cbLieferant;
    Listenfeld* lbGruppen;
    Bevelknopf* bbNeueGruppe;
    Bevelknopf* bbDeleteGruppe;
    Bevelknopf* bbGruppeduplizieren;
    Beschriftung* StaticText1;
    Popupmenue* pmGruppenanzeige;
    Beschriftung* StaticText2;
    Textbereich* efGrpBeschreibung;
    pmStatistikgruppenwaehler* pmWarengruppe;
    Bevelknopf* bbGrpUp;
    Bevelknopf* bbGrpDown;
    Beschriftung* StaticText7;
    Beschriftung* stAuftragswert;
    Textbereich* efGrpAnmerkung;
    Beschriftung* Label1;
    Bevelknopf* bbProzente;

  protected:
    // Opens inside the host editor: finds Meinfenster, builds the product
    // group menu, raises Open for the host and fills the group list.
    void Event_Open() override;
    // The list outlives the window: it must not call a closed container.
    void Event_Close() override;

    // The base discount of the document's customer in percent; 0 without.
    double GetGrundrabatt();
    // The document's product group, asked afresh at each call; 0 without a
    // host link.
    quint64 GetStatistikgruppe() const;
    void PositionslisteFuellen();
    // The group selected in lbGruppen; nullptr for none.
    PositionsGruppenKlasse* GewaehlteGruppe() const;

    // The record editor that holds the container; nullptr outside one.
    Editorrueckmeldung* Meinfenster = nullptr;

    void lbPosten_Change();
    void lbPosten_CellLostFocus(int row, int column);
    void lbPosten_CellGotFocus(int row, int column);
    bool lbPosten_CellClick(int row, int column, int x, int y);
    void lbPosten_Open();
    bool lbPosten_CellKeyDown(int row, int column, const QString& key);
    bool lbPosten_DragRow(int row, Ziehobjekt& drag);
    void lbPosten_DropObject(const Ziehobjekt& obj);
    bool lbPosten_CellTextPaint(Zeichnung& g, int row, int column, int x, int y);
    void efPostenbeschreibung_TextChange();
    void efPostenbemerkung_TextChange();
    void bbNeuerPosten_Action();
    void bbPostenDuplizieren_Action();
    void bbDeletePosten_Action();
    void bbPosUp_Action();
    void bbPosDown_Action();
    void PagePanel1_Open();
    void PagePanel1_Close();
    bool StaticText5_MouseDown(int x, int y);
    void StaticText5_MouseUp(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void cbLieferant_Open();
    void cbLieferant_Change();
    void lbGruppen_Change();
    void lbGruppen_Open();
    void lbGruppen_CellLostFocus(int row, int column);
    bool lbGruppen_MouseDown(int x, int y);
    void lbGruppen_DropObject(const Ziehobjekt& obj);
    void lbGruppen_DoubleClick();
    bool lbGruppen_DragRow(int row, Ziehobjekt& drag);
    void bbNeueGruppe_Action();
    void bbDeleteGruppe_Action();
    void bbGruppeduplizieren_Action();
    void pmGruppenanzeige_Change();
    void pmGruppenanzeige_Open();
    // Lists the group formats afresh, keeping the group's own: a format made
    // in another window meanwhile is offered once it is stored, and once the
    // host is active again.
    void GruppenanzeigenAuffrischen();
    void efGrpBeschreibung_TextChange();
    void pmWarengruppe_Change();
    void bbGrpUp_Action();
    void bbGrpDown_Action();
    void efGrpAnmerkung_TextChange();
    void bbProzente_Action();

    // The menu of all product groups, one item "Statistikgruppe" per group
    // with its id as the tag, in the order of their names.
    std::unique_ptr<Menueeintrag> Statistikgruppenmenue;

  private:
    void CreateControls();
    void HandlerBinden();
    void CheckChanged();
    // Appends a new or copied group, refills and opens its name for typing.
    void GruppeAnhaengen(std::shared_ptr<PositionsGruppenKlasse> gruppe);
    // Moves the selected group to the row `nach` and selects it there.
    void GruppeVerschieben(int nach);

    // The position of a row of lbPosten in the selected group; nullptr for
    // none.
    PositionsKlasse* Position(int zeile) const;
    PositionsKlasse* GewaehltePosition() const;
    // Appends a new or copied position, sums and selects it.
    void PositionAnhaengen(PositionsGruppenKlasse& gruppe,
                           std::shared_ptr<PositionsKlasse> position);
    // Appends a position filled from the article of that key.
    void PositionAusArtikel(PositionsGruppenKlasse& gruppe, quint64 artikelID);
    // Moves the selected position to the row `nach` and selects it there.
    void PositionVerschieben(int nach);
    // Paints the host window at once, as a drop ends.
    void Neuzeichnen();

    // Set while lbPosten_Change shows the selected position: the fields'
    // change handlers then see no edit of the user's.
    bool mPositionZeigen = false;
    // The text the cell being edited opened with.
    QString mZellenanfang;
    // Set while the container gives pmWarengruppe the selected group's
    // value: the popup's Change then is no choice of the user's.
    bool mWarengruppeSetzen = false;
    bool mGruppenanzeigenFuellen = false;
};

}  // namespace merix
