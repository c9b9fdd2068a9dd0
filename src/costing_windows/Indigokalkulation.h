#pragma once

#include <array>
#include <memory>

#include "costing_windows/Kalkulationsfensterbasis.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Steuerelementfeld.h"
#include "platform/gui/Textfeld.h"

namespace merix {

class Bevelknopf;
class Druckknopf;
class IndigoKalkulationsklasse;
class Indigoklasse;

// The costing of one job on one digital production press: the paper, for
// each inking unit of the press an ink and its coverage on either side, the
// price tier, the end size and sheet inputs, the margin, and the summary of
// impressions, ink, sheets, hours and their costs. Bounds are stored under
// "Indigokalkulation" and the press's key.
class Indigokalkulation : public Kalkulationsfensterbasis {
    Q_OBJECT

  public:
    // The layout's height, with the ink row of one inking unit; each further
    // unit adds a row step, up to the highest height.
    static constexpr int kMindesthoehe = 408;
    static constexpr int kHoechsthoehe = 800;
    static constexpr int kZeilenabstand = 22;

    // Loads the press; the window is built but not yet opened.
    explicit Indigokalkulation(qint64 maschinenID);
    ~Indigokalkulation() override;

    // The press of the window, loaded once; a key without a row gives an
    // empty press without inking units.
    std::shared_ptr<Indigoklasse> DieMaschine;
    // Made when the window opens and kept until it closes; a drop reads into
    // the same object.
    std::shared_ptr<IndigoKalkulationsklasse> DieKalkulation;
    // The inks of the base colours C, M, Y and K (0: none), read on opening.
    std::array<quint64, 4> GFID{};
    // The coverage in percent a newly chosen ink starts with.
    int Deckungsvoreinstellung = 0;

    qint64 MaschinenID() const override;

    // The ink row of inking unit i; nullptr for a unit without a row.
    Popupmenue* pmFarbeSchoen(int i) const { return mFarbeSchoen(i); }
    Popupmenue* pmFarbeWider(int i) const { return mFarbeWider(i); }
    Textfeld* efDeckungSchoen(int i) const { return mDeckungSchoen(i); }
    Textfeld* efDeckungWider(int i) const { return mDeckungWider(i); }
    Popupmenue* pmStufe() const { return mStufe; }
    Bevelknopf* bb4CSchoen() const { return mAutoSchoen; }
    Bevelknopf* bb4Cwider() const { return mAutoWider; }
    Druckknopf* PushButton1() const { return mBerechnen; }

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
    // The ink rows of the press's further inking units, the window growing
    // by a row step for each.
    void FarbzeilenAnlegen();
    void GrundfarbenLesen();

    // The inking units that have a row in the window and an entry in the
    // costing's ink tables.
    int Farbwerke() const;
    Popupmenue* Farbpopup(int seite, int werk) const;
    Textfeld* Deckungsfeld(int seite, int werk) const;

    void pmFarbe_Open(Popupmenue& popup);
    void pmFarbe_Change(int seite, int werk);
    void efDeckung_GotFocus(Textfeld& feld);
    void efDeckung_LostFocus(int seite, int werk);
    void pmStufe_Change();
    bool bb4C_MouseDown(int seite);
    void PushButton1_Action();
    // Clears the side's inks, then chooses the base inks of the preset.
    void Vorbelegen(int seite, const QString& vorgabe);

    Steuerelementfeld<Popupmenue> mFarbeSchoen{QStringLiteral("pmFarbeSchoen")};
    Steuerelementfeld<Popupmenue> mFarbeWider{QStringLiteral("pmFarbeWider")};
    Steuerelementfeld<Textfeld> mDeckungSchoen{QStringLiteral("efDeckungSchoen")};
    Steuerelementfeld<Textfeld> mDeckungWider{QStringLiteral("efDeckungWider")};
    Popupmenue* mStufe = nullptr;
    Bevelknopf* mAutoSchoen = nullptr;
    Bevelknopf* mAutoWider = nullptr;
    Druckknopf* mBerechnen = nullptr;
};

}  // namespace merix
