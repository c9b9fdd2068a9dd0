#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Stammdateneditor.h"
#include "masterdata_editors/Zeitkostenseite.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"
#include "platform/gui/Textfeld.h"

namespace merix {

class Indigoklasse;
class Listenfeld;
class Registerfeld;
class efStrukturDouble;
class efStrukturText;

// The editor of one digital production press: its machine-hour rate on
// "Zeitkosten", its inking units and speeds on "Eigenschaften" and its
// impression prices with the order flat fee on "Stückkosten". Opening it
// closes the digital-press costing window of the same press, so that no
// window goes on costing with a copy of the press that is about to change.
class IndigoEditor : public Stammdateneditor {
    Q_OBJECT

  public:
    // The stored press of that id; 0, or an id without a row, a new one.
    explicit IndigoEditor(quint64 id);
    ~IndigoEditor() override;

    Indigoklasse& Presse() const { return *mPresse; }

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efMaschinenName = nullptr;
    Registerfeld* tpGruppen = nullptr;
    Textfeld* efFarbwerke = nullptr;
    Steuerelementfeld<Textfeld> efImpPH{QStringLiteral("efImpPH")};
    Listenfeld* lbImpressionpreise = nullptr;
    efStrukturDouble* efKlickIn = nullptr;

  protected:
    QString GespeicherterTitel() const override;

  private:
    void CreateControls();
    void SeiteEigenschaften(QWidget* seite);
    void SeiteStueckkosten(QWidget* seite);
    void lbImpressionpreise_Open();
    void lbImpressionpreise_CellLostFocus(int zeile, int spalte);
    bool lbImpressionpreise_CellKeyDown(int zeile, int spalte, const QString& key);

    std::shared_ptr<Indigoklasse> mPresse;
};

}  // namespace merix
