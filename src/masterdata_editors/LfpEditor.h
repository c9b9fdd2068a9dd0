#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Stammdateneditor.h"
#include "masterdata_editors/Zeitkostenseite.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Bevelknopf;
class Helpbutton;
class Kontrollkaestchen;
class LFPklasse;
class Listenfeld;
class Registerfeld;
class efStrukturDouble;
class efStrukturInteger;
class efStrukturText;

// The editor of one large-format printer: its machine-hour rate on
// "Zeitkosten", its print qualities and inks on "Eigenschaften", and its
// dimensions and fixed prices on "Abmessungen". Opening it closes the
// large-format costing window of the same printer, so that no window goes on
// costing with a copy of the printer that is about to change.
//
// The printer keeps one quality and one ink per name (letter case aside). A
// name that another row of the same list holds is refused when its edit
// ends: the user is told, the cell opens again, and the row stays out of the
// printer until its name differs, so that no level or ink vanishes at the
// next save while the list still shows it.
class LfpEditor : public Stammdateneditor {
    Q_OBJECT

  public:
    // The stored printer of that key; 0, or a key without a row, a new one.
    explicit LfpEditor(quint64 id);
    ~LfpEditor() override;

    LFPklasse& Drucker() const { return *mDrucker; }

    // The text a name that another row holds is refused with.
    static QString NamensdoppelText(const QString& name);

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efMaschinenName = nullptr;
    Registerfeld* tpGruppen = nullptr;
    Listenfeld* lbQualitaeten = nullptr;
    Bevelknopf* bbAddQuality = nullptr;
    Bevelknopf* bbDelQuality = nullptr;
    Bevelknopf* bbDupQuality = nullptr;
    Listenfeld* lbTinten = nullptr;
    Bevelknopf* bbAddInk = nullptr;
    Bevelknopf* bbDelInk = nullptr;
    Bevelknopf* bbDupInk = nullptr;
    efStrukturInteger* efRollenmax = nullptr;
    efStrukturInteger* efVorlauf = nullptr;
    efStrukturInteger* efNachlauf = nullptr;
    efStrukturInteger* efDruckraender = nullptr;
    efStrukturDouble* efFixKlick = nullptr;
    Kontrollkaestchen* cbKannBlatt = nullptr;
    efStrukturDouble* efTintenverbrauch = nullptr;
    efStrukturDouble* efKlickIn = nullptr;

  protected:
    QString GespeicherterTitel() const override;

  private:
    // One of the two lists, with the row whose name is not yet the
    // printer's (added, duplicated or refused), -1 for none, and the row
    // being deleted, whose open edit is dropped with it.
    struct Liste {
        Listenfeld* lb = nullptr;
        Bevelknopf* bbDel = nullptr;
        Bevelknopf* bbDup = nullptr;
        int Neuzeile = -1;
        int Loeschzeile = -1;
    };

    void CreateControls();
    void SeiteEigenschaften(QWidget* seite);
    void SeiteAbmessungen(QWidget* seite);
    void ListeEinrichten(Liste& liste);

    void lbQualitaeten_Open();
    void lbQualitaeten_CellLostFocus(int zeile, int spalte);
    void lbQualitaeten_HeaderPressed(int spalte);
    void bbAddQuality_Action();
    void bbDupQuality_Action();
    void lbTinten_Open();
    void lbTinten_CellLostFocus(int zeile, int spalte);
    void bbAddInk_Action();
    void bbDupInk_Action();
    void cbKannBlatt_MouseUp();

    void Einheitszeigen();
    // The printer's quality or ink list built anew from the rows, in their
    // order; the row whose name is pending stays out.
    void QualitaetenUebertragen();
    void TintenUebertragen();
    // False, after telling the user and opening the cell again, when another
    // row of the list holds the name that the edit of row zeile ended on.
    bool NameFrei(Liste& liste, int zeile);
    // A row has a name: a new row left without one goes again, an emptied
    // row gets back `bisher`. False when the row is not the printer's now.
    bool NameGegeben(Liste& liste, int zeile, const QString& bisher);
    QString AlterQualitaetsname(int zeile) const;
    void ZeileAnhaengen(Liste& liste, const QStringList& texte);
    // Removes the selected row; false when none is selected.
    bool ZeileLoeschen(Liste& liste);

    std::shared_ptr<LFPklasse> mDrucker;
    Liste mQualitaeten;
    Liste mTinten;
};

}  // namespace merix
