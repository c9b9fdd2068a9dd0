#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Stammdateneditor.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class OffsetFarbenklasse;
class Popupmenue;
class efStrukturDouble;
class efStrukturInteger;
class efStrukturText;

// The editor of one offset ink: name, ink type, content and price of one
// can, and consumption at full coverage, which the offset costing prices the
// ink from. Only the offset ink list opens it, one window per command; the
// ink tells the window of every flip of its changed flag.
class OffsetFarbenEditor : public Stammdateneditor {
    Q_OBJECT

  public:
    // The stored ink of that key; 0 a new one ("NEU", spot colour, 100 g/m²).
    explicit OffsetFarbenEditor(qint64 key);
    ~OffsetFarbenEditor() override;

    OffsetFarbenklasse& Farbe() const { return *mFarbe; }

    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    Popupmenue* pmFarbtyp = nullptr;
    efStrukturText* efName = nullptr;
    efStrukturInteger* efInhalt = nullptr;
    efStrukturDouble* efPreis = nullptr;
    efStrukturDouble* efVerbrauch = nullptr;

  protected:
    void Open() override;

  private:
    void CreateControls();
    void pmFarbtyp_Open();
    void pmFarbtyp_Change();

    std::shared_ptr<OffsetFarbenklasse> mFarbe;
};

}  // namespace merix
