#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Farbeneditor.h"

namespace merix {

class OffsetFarbenklasse;
class efStrukturDouble;
class efStrukturInteger;
class efStrukturText;

// The editor of one offset ink: name, ink type, content and price of one
// can, and consumption at full coverage, which the offset costing prices the
// ink from. Only the offset ink list opens it, one window per stored ink; the
// ink tells the window of every flip of its changed flag.
class OffsetFarbenEditor : public Farbeneditor {
    Q_OBJECT

  public:
    // The stored ink of that key; 0 a new one ("NEU", spot colour, 100 g/m²).
    explicit OffsetFarbenEditor(qint64 key);
    ~OffsetFarbenEditor() override;

    OffsetFarbenklasse& Farbe() const { return *mFarbe; }

    efStrukturText* efName = nullptr;
    efStrukturInteger* efInhalt = nullptr;
    efStrukturDouble* efPreis = nullptr;
    efStrukturDouble* efVerbrauch = nullptr;

  protected:
    Textfeld& Namensfeld() const override;
    QString Grundfarbe() const override;
    void GrundfarbeSetzen(const QString& code) override;

  private:
    void CreateControls();

    std::shared_ptr<OffsetFarbenklasse> mFarbe;
};

}  // namespace merix
