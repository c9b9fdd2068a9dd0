#pragma once

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "lists/Filterzeilenwirt.h"
#include "lists/Listenabfrage.h"
#include "lists/Listenkonfiguration.h"
#include "platform/gui/Menueempfaenger.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

class Bevelknopf;
class ccFilterzeile;
class Listenzeilenquelle;
class Menueeintrag;
class PrintableListbox;
class Zeichnung;
class Ziehobjekt;

// The configurable list of the offer, order, invoice and customer list
// windows: a printable list box fed row by row from the client database, and
// buttons for new, duplicate and delete. The list owns no record; what the
// user asks for goes to the host as an event with the row's key.
//
// The host fills Konfiguration (and the switches below) in its design, before
// the list opens. Opening reads the list's stored columns, look and sort
// order; closing stores them again, together with the filter.
//
// A load reads its rows on demand: a few screens at once, the rest on idle,
// so that twenty years of documents open without a wait. Printing and export
// first read every row, so that they take the whole load in the list's order.
class ccSQLMainliste : public QWidget,
                       public Steuerelement,
                       public Menueempfaenger,
                       public Filterzeilenwirt {
    Q_OBJECT
  public:
    static const QString kExportBefehl;

    explicit ccSQLMainliste(QWidget* parent = nullptr);
    ~ccSQLMainliste() override;

    Listenkonfiguration Konfiguration;
    // The drag type of a dragged row; empty: rows cannot be dragged.
    QString mDragKennung;
    // Read once, at the end of the opening.
    bool NewIsPossible = true;
    bool DeleteIsPossible = true;
    bool DuplicateIsPossible = true;
    // Whether a record of the list can be opened in an editor now; while it
    // answers false, the new and duplicate buttons stay disabled. Asked at
    // every load and selection change; unset counts as true.
    std::function<bool()> EditorVorhanden;
    PrintableListbox* lbListe;
    Bevelknopf* bbAddData;
    Bevelknopf* bbDupData;
    Bevelknopf* bbDelData;
    // Its condition narrows every load; its definition is stored as the
    // list's "Filter".
    ccFilterzeile* ccFilterzeile1;

    // Events to the host, each raised only when it is set. Open is the
    // control's own hook: raised while the list opens, before the columns
    // are set up. ListeAktualisiert comes once a load's rows are all read:
    // at once for a short list, else from the reading on idle.
    std::function<void()> CreateNewElement;
    std::function<void(const QVariant& schluessel)> EditSelection;
    std::function<void(const QVariant& schluessel)> DeleteElement;
    std::function<void(const QVariant& schluessel)> DuplicateElement;
    std::function<void(const QString& zeilenzahl)> ListeAktualisiert;

    // Sets the columns up from Konfiguration.SB and loads the rows.
    void Basiseinstellungen();
    // Loads the rows of the current columns, filter and sort order: the
    // first rows at once, the rest as the user scrolls or on idle. A
    // statement that fails leaves the list empty, without a message.
    void BuildQuery();

    // The list box's look as its stored text; an empty text changes nothing.
    QString Optik() const;
    void SetOptik(const QString& text);

    // The sorted column and direction. Setting them from code loads nothing:
    // the next load sorts so.
    Listensortierung Sortierung() const { return mSortierung; }
    void SetSortierung(const Listensortierung& sortierung);

    // The rows of the current load; nullptr before the first.
    const Listenzeilenquelle* Zeilen() const { return mQuelle.get(); }

    static QPixmap CheckBild();
    static QPixmap KreuzBild();
    // Where a picture of that width starts in a cell of that width under the
    // column's alignment code.
    static int Bildposition(int zellbreite, int bildbreite, int ausrichtung);

    // The column chooser, which gets the list and shows itself modally; it
    // hands a new configuration back through SB and Basiseinstellungen.
    // While none is installed the context menu does not offer it.
    static void SpaltenauswahlInstallieren(std::function<void(ccSQLMainliste&)> auswahl);

    void Event_EnableMenuItems() override;

    const Dictionary<Listenspaltenklasse>& Felderdict() const override {
        return Konfiguration.Felderdict;
    }
    const Dictionary<QString>& Filterdict() const override { return Konfiguration.Filterdict; }
    QString Prefskennung() const override { return Konfiguration.mPrefskennung; }

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    void lbListe_Change();
    void lbListe_DoubleClick();
    bool lbListe_MouseDown(int x, int y);
    bool lbListe_SortColumn(int spalte);
    bool lbListe_CellTextPaint(Zeichnung& g, int zeile, int spalte);
    bool lbListe_ConstructContextualMenu(Menueeintrag& basis);
    bool lbListe_ContextualMenuAction(Menueeintrag& gewaehlt);
    bool lbListe_DragRow(int zeile, Ziehobjekt& objekt);
    void bbAddData_Action();
    void bbDelData_Action();
    void bbDupData_Action();

    // Reads the next slice of a load's keys on idle; the last one reports the
    // load to the host.
    void Nachlesen();
    void Geladen();
    // The load read its keys afresh (the file changed while it read them).
    void NeuGelesen();
    void KnoepfeFreischalten();
    void Sortieranzeige();
    QVariant GewaehlterSchluessel() const;
    // The widths to store: the width list as given, unless the user has
    // dragged a column border since, then every column's pixels.
    QString Breitentext() const;

    std::shared_ptr<Listenzeilenquelle> mQuelle;
    Listensortierung mSortierung;
    QTimer* mNachlesen;
    // Then reads the texts of the cells that are no texts, for a search.
    QTimer* mTextlesen;
    bool mGeschlossen = false;
};

}  // namespace merix
