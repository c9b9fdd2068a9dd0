#pragma once

#include <QList>

#include "platform/Xml.h"
#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Druckknopf;
class Filterzeilenwirt;
class Listenfeld;

// Lists the stored combined filters of one list by name. New and changed
// filters are defined in Filterdefinition; the window itself deletes a
// filter (after asking) and stores a copy under a name not yet used. A
// stored text that is no XML is listed as unreadable: it can be deleted,
// but neither opened nor copied.
class Filterverwaltung : public Fenster {
    Q_OBJECT
  public:
    explicit Filterverwaltung(Filterzeilenwirt& liste);

    Filterzeilenwirt* MeineUeberkontrolle;

    // Fills the list box from the database; no row is selected afterwards.
    void Filterlistefuellen();

    // Per row: the name as stored (its row tag), and the stored text (the
    // tag of cell 0).
    Listenfeld* lbFilterliste;
    Bevelknopf* bbAddFilter;
    Bevelknopf* bbDupFilter;
    Bevelknopf* bbDelFilter;
    Druckknopf* pbFertig;

  protected:
    void Event_Open() override;

  private:
    void lbFilterliste_Change();
    void lbFilterliste_DoubleClick();
    void bbAddFilter_Action();
    void bbDupFilter_Action();
    void bbDelFilter_Action();
    // Shows the definition window modally, then fills the list again.
    void Definieren(const QString& name, const XmlDocument& dokument);

    // Per row: its stored document, null when the text is no XML.
    QList<XmlDocument> mDokumente;
};

}  // namespace merix
