#pragma once

#include <QSet>
#include <QString>

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Listenfeld;
class Zeichnung;
class Ziehobjekt;

// The article palette "Artikelliste": the articles under one bold folder row
// per article group (articles without a group under the empty one), each
// group's rows read when it opens. Article rows are dragged onto a
// document's position list ("aRTi", the ArtID as digits), opened in the
// article editor by a double click, made with plus or "Neuanlage" and
// deleted with minus or "Löschen". The opened groups stay open across the
// refills at every activation and after every article save.
class ArtikelListenfenster : public Fenster {
    Q_OBJECT
  public:
    ArtikelListenfenster();

    Listenfeld* lbArtikel = nullptr;
    Bevelknopf* bbAddArtikel = nullptr;
    Bevelknopf* bbRemoveArtikel = nullptr;

    // The texts of the opened group rows, for as long as the window lives.
    QSet<QString> Geoeffnete;

    // Refills the tree and opens the groups of Geoeffnete again.
    void Basisfuellung();
    // Stores an article "NEU" and opens it in the article editor.
    void NeuenArtikelAnlegen();
    // Deletes the selected article after the user's confirmation.
    void ArtikelEntfernen();

  protected:
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;

  private:
    void lbArtikel_ExpandRow(int zeile);
    void lbArtikel_DoubleClick();
    bool lbArtikel_DragRow(int zeile, Ziehobjekt& objekt);
    bool lbArtikel_CellTextPaint(Zeichnung& g, int zeile, int x, int y);
    // The selected row's ArtID; empty for a group row or no selection.
    QString GewaehlterArtikel() const;
};

}  // namespace merix
