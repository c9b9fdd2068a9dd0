#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "masterdata_editors/Farbeneditor.h"

namespace merix {

class IndigoFarbenklasse;
class Kontrollkaestchen;
class Textfeld;

// The editor of one ink of the digital presses. Every input is stored into
// the ink when its control is left (the check box and the popup at once) and
// shown again as stored, so that a figure the ink cannot take is seen
// replaced at once. The ink list opens one editor per stored ink.
class IndigoFarbenEditor : public Farbeneditor {
    Q_OBJECT

  public:
    // The stored ink of that key; 0 a new one.
    explicit IndigoFarbenEditor(quint64 id);
    ~IndigoFarbenEditor() override;

    IndigoFarbenklasse& Farbe() const { return *mFarbe; }

    Kontrollkaestchen* cbDoubleImpression = nullptr;
    Textfeld* efName = nullptr;
    Textfeld* efImpressions = nullptr;
    Textfeld* efPreis = nullptr;
    Textfeld* efMinimum = nullptr;
    Textfeld* efVorrat = nullptr;

  protected:
    Textfeld& Namensfeld() const override { return *efName; }
    QString Grundfarbe() const override;
    void GrundfarbeSetzen(const QString& code) override;

  private:
    void CreateControls();
    // A whole-number field: its value, at least `untergrenze`.
    void GanzzahlBinden(Textfeld* feld, qint64 IndigoFarbenklasse::*wert, qint64 untergrenze);

    std::shared_ptr<IndigoFarbenklasse> mFarbe;
};

}  // namespace merix
