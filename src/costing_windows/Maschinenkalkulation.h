#pragma once

#include <memory>

#include "costing_windows/Kalkulationsfensterbasis.h"

namespace merix {

class Kalkulationsklasse;
class Maschinenklasse;

// The costing of one job on one click-charged toner machine: the paper, the
// colour mode of each side, the end size and sheet inputs, the margin, and
// the summary of clicks, sheets, hours and their costs. Bounds are stored
// under "Maschinenkalkulation" and the machine's key.
class Maschinenkalkulation : public Kalkulationsfensterbasis {
    Q_OBJECT

  public:
    // Loads the machine; the window is built but not yet opened.
    explicit Maschinenkalkulation(qint64 maschinenID);
    ~Maschinenkalkulation() override;

    // The machine of the window, loaded once; a key without a row gives an
    // empty machine (key 0).
    std::shared_ptr<Maschinenklasse> DieMaschine;
    // Made when the window opens and kept until it closes; a drop reads into
    // the same object.
    std::shared_ptr<Kalkulationsklasse> DieKalkulation;

    qint64 MaschinenID() const override;

    Popupmenue* pmSchoen() const { return mSchoen; }
    Popupmenue* pmWider() const { return mWider; }

  protected:
    Kalkulationsbasis* Modell() const override;
    void ModellErzeugen() override;
    XmlDocument ModellXML() const override;
    void ModellLaden(const XmlDocument& dokument) override;
    void VorDemModell() override;
    void FarbenZeigen() override;
    void ZusammenfassungFuellen() override;

  private:
    void CreateControls();
    void pmSchoen_Change();
    void pmWider_Change();

    Popupmenue* mSchoen = nullptr;
    Popupmenue* mWider = nullptr;
};

}  // namespace merix
