#pragma once

#include <array>
#include <memory>

#include "costing_windows/Kalkulationsfensterbasis.h"
#include "platform/Dictionary.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Steuerelementfeld.h"
#include "platform/gui/Textfeld.h"

namespace merix {

class Bevelknopf;
class Druckknopf;
class OffsetKalkulationsklasse;
class Offsetklasse;

// The costing of one job on one sheet-fed offset press: the paper, up to
// eight inks with their coverage on either side, the end size and sheet
// inputs, the margin, and the summary of plates, ink, sheets, hours and their
// costs. Bounds are stored under "Offsetkalkulation" and the press's key.
//
// The ink grid never asks the press: all eight rows of both sides always
// take an ink, whatever the press's inking units and perfecting, which enter
// only the costing's machine time.
class OffsetKalkulation : public Kalkulationsfensterbasis {
    Q_OBJECT

  public:
    static constexpr int kZeilen = 8;

    // Loads the press and the inks; the window is built but not yet opened.
    explicit OffsetKalkulation(qint64 maschinenID);
    ~OffsetKalkulation() override;

    // The press of the window, loaded once; a key without a row gives an
    // empty press that keeps the key.
    std::shared_ptr<Offsetklasse> DieMaschine;
    // Made when the window opens and kept until it closes; a drop reads into
    // the same object.
    std::shared_ptr<OffsetKalkulationsklasse> DieKalkulation;
    // Every offset ink by name, in name order, read once when the window is
    // made: inks entered later reach only windows made afterwards.
    Dictionary<qint64> Druckfarben;
    // The inks of the base colours C, M, Y and K (0: none); for each the ink
    // last by name.
    std::array<quint64, 4> GFID{};
    // The coverage in percent a newly chosen ink starts with.
    qint64 Deckungsvoreinstellung = 0;

    qint64 MaschinenID() const override;

    // The ink row i (0 to 7) of a side.
    Popupmenue* pmFarbeSchoen(int i) const { return mFarbeSchoen(i); }
    Popupmenue* pmFarbeWider(int i) const { return mFarbeWider(i); }
    Textfeld* efDeckungSchoen(int i) const { return mDeckungSchoen(i); }
    Textfeld* efDeckungWider(int i) const { return mDeckungWider(i); }
    Bevelknopf* bb4CSchoen() const { return mVierfarbSchoen; }
    Bevelknopf* bb4Cwider() const { return mVierfarbWider; }
    Druckknopf* PushButton1() const { return mBerechnen; }

  protected:
    Kalkulationsbasis* Modell() const override;
    void ModellErzeugen() override;
    XmlDocument ModellXML() const override;
    void ModellLaden(const XmlDocument& dokument) override;
    void NachDerMarge() override;
    void FarbenZeigen() override;
    void ZusammenfassungFuellen() override;

  private:
    void CreateControls();
    void FarbenLesen();

    Popupmenue* Farbpopup(int seite, int zeile) const;
    Textfeld* Deckungsfeld(int seite, int zeile) const;

    void pmFarbe_Open(Popupmenue& popup);
    void pmFarbe_Change(int seite, int zeile);
    void efDeckung_GotFocus(Textfeld& feld);
    void efDeckung_LostFocus(int seite, int zeile);
    void bb4C_Action(int seite);
    void PushButton1_Action();

    Steuerelementfeld<Popupmenue> mFarbeSchoen{QStringLiteral("pmFarbeSchoen")};
    Steuerelementfeld<Popupmenue> mFarbeWider{QStringLiteral("pmFarbeWider")};
    Steuerelementfeld<Textfeld> mDeckungSchoen{QStringLiteral("efDeckungSchoen")};
    Steuerelementfeld<Textfeld> mDeckungWider{QStringLiteral("efDeckungWider")};
    Bevelknopf* mVierfarbSchoen = nullptr;
    Bevelknopf* mVierfarbWider = nullptr;
    Druckknopf* mBerechnen = nullptr;
};

}  // namespace merix
