#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Stammdateneditor.h"
#include "masterdata_editors/Zeitkostenseite.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Kontrollkaestchen;
class Offsetklasse;
class Registerfeld;
class efStrukturDouble;
class efStrukturInteger;
class efStrukturText;

// The editor of one sheet-fed offset press: its machine-hour rate on
// "Zeitkosten" and the press data the offset costing reads on "Eigenschaften",
// "Druckplatten" and "Abmessungen". The press tells the window of every flip
// of its changed flag, so "Speichern" follows the press at once. Opening it
// closes the offset costing window of the same press, so that no window goes
// on costing with a copy of the press that is about to change.
class OffsetEditor : public Stammdateneditor {
    Q_OBJECT

  public:
    // The stored press of that id; 0, or an id without a row, a new one.
    explicit OffsetEditor(quint64 id);
    ~OffsetEditor() override;

    Offsetklasse& Presse() const { return *mPresse; }

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efMaschinenName = nullptr;
    Registerfeld* tpGruppen = nullptr;

    // "Eigenschaften"
    efStrukturInteger* efFarbwerke = nullptr;
    Kontrollkaestchen* cbWendung = nullptr;
    efStrukturInteger* efDruckeProStunde = nullptr;
    efStrukturInteger* efRuestzeit = nullptr;
    efStrukturDouble* efZusatzkostenProTausend = nullptr;
    efStrukturDouble* efAuftragspauschale = nullptr;
    // "Druckplatten"
    efStrukturDouble* efPlattenbreite = nullptr;
    efStrukturDouble* efPlattenhoehe = nullptr;
    efStrukturDouble* efPlattenpreis = nullptr;
    efStrukturDouble* efZusatzkostenProPlatte = nullptr;
    efStrukturInteger* efPlattenruestzeit = nullptr;
    efStrukturInteger* efAuflagenstabilitaet = nullptr;
    // "Abmessungen": whole millimetres of the press's decimal sizes.
    efStrukturInteger* efMaxBogenBreite = nullptr;
    efStrukturInteger* efMaxBogenHoehe = nullptr;
    efStrukturInteger* efGreiferrand = nullptr;

  protected:
    QString GespeicherterTitel() const override;

  private:
    void CreateControls();
    void Pressenfelder();

    std::shared_ptr<Offsetklasse> mPresse;
};

}  // namespace merix
