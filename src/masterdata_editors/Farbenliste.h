#pragma once

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <optional>

#include "platform/gui/Fenster.h"

namespace merix {

class Bevelknopf;
class Listenfeld;
class Zeichnung;

// What the lists of the offset inks and of the digital-press inks share: the
// fixed window of 500 × 300, the list box with its headings, grid lines and
// 12-point rows, plus and minus below it, a press on the headings that
// neither sorts nor selects, and a double click that opens the selected
// row's ink. They differ in their columns and rows, in the painted cells and
// in the editor they open, told by the layout and the functions below.
class Farbenliste : public Fenster {
    Q_OBJECT

  public:
    Bevelknopf* AddIndFarbe = nullptr;
    Bevelknopf* DelIndFarbe = nullptr;

    // Reads the inks afresh into the list.
    virtual void IndFarbenlisteFuellen() = 0;

  protected:
    struct Aufbau {
        const char* Titel;
        const char* Listenname;
        const char* Spaltenbreiten;
        std::initializer_list<const char*> Ueberschriften;
        std::initializer_list<int> Rechtsbuendig;
        // What minus says: deleting is not offered here.
        const char* Loeschhinweis;
    };
    explicit Farbenliste(const Aufbau& aufbau);

    Listenfeld& Liste() const { return *mListe; }

    // A new editor of the ink of that key, 0 for a new ink; nullptr when
    // none can be made.
    virtual Fenster* EditorOeffnen(qint64 schluessel) = 0;
    // The key of the ink the window edits now, for an editor of this list's
    // inks; nothing for any other window.
    virtual std::optional<qint64> SchluesselVon(Fenster* fenster) const = 0;
    // Paints a cell that shows more than its text; false leaves it its text.
    virtual bool ZelleZeichnen(Zeichnung& g, int zeile, int spalte) = 0;

    void Event_Open() override;

  private:
    void Liste_DoubleClick();
    // A stored ink has one editor: an open one is brought to the front, so
    // that no second window saves its older values over the first one's.
    // Every new ink gets an editor of its own. The list reads the inks again
    // after each save of an editor it opened, so a new ink shows at once.
    void Bearbeiten(qint64 schluessel);

    Listenfeld* mListe = nullptr;
    QString mLoeschhinweis;
};

}  // namespace merix
