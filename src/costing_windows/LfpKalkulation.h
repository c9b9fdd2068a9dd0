#pragma once

#include <memory>

#include "costing_windows/Kalkulationsfensterbasis.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"
#include "platform/gui/Textfeld.h"

namespace merix {

class Ausklappdreieck;
class LFPklasse;
class LfpKalkulationsklasse;
class Popupmenue;

// The costing of one job on one large-format printer: the paper, the print
// quality, the coverage on either side for all inks at once or for each ink,
// the end size and sheet inputs, the margin, and the summary of square
// metres, edge, ink, paper, hours and their costs. Bounds are stored under
// "LfpKalkulation" and the printer's key.
class LfpKalkulation : public Kalkulationsfensterbasis {
    Q_OBJECT

  public:
    // The window's own methods alone set its height, between these; the
    // layout is drawn at the design height.
    static constexpr int kMindesthoehe = 428;
    static constexpr int kHoechsthoehe = 800;
    static constexpr int kEntwurfshoehe = 500;
    static constexpr int kZeilenabstand = 22;

    // Loads the printer and makes the costing before the controls exist; the
    // window is built but not yet opened.
    explicit LfpKalkulation(qint64 maschinenID);
    ~LfpKalkulation() override;

    // The printer of the window, loaded once; a key without a row gives an
    // empty printer without inks.
    std::shared_ptr<LFPklasse> DieMaschine;
    // Kept for the window's whole life; a drop reads into the same object.
    std::shared_ptr<LfpKalkulationsklasse> DieKalkulation;

    qint64 MaschinenID() const override;

    Popupmenue* pmStufe() const { return mStufe; }
    // The coverage row of ink i; nullptr for an ink without a row.
    Textfeld* efDeckungSchoen(int i) const { return mDeckungSchoen(i); }
    Textfeld* efDeckungWider(int i) const { return mDeckungWider(i); }
    Beschriftung* stFarbname(int i) const { return mFarbname(i); }
    Ausklappdreieck* dtEinzelfarben() const { return mEinzelfarben; }
    Kontrollkaestchen* cbWiderdruck() const { return mWiderdruck; }

    // The quality popup, paper, coverage rows and the window's height from
    // the coverage mode, then the inputs as the other windows show them.
    void Basisanzeige() override;
    // The automatic pages per sheet, as a write of the window's own.
    void Geometrieberechnung() override;

  protected:
    Kalkulationsbasis* Modell() const override;
    // The costing was made with the window.
    void ModellErzeugen() override {}
    XmlDocument ModellXML() const override;
    void ModellLaden(const XmlDocument& dokument) override;
    std::unique_ptr<Auftragseingaben> Eingaben() const override;
    void NachDerMarge() override;
    void ZusammenfassungFuellen() override;
    void MargeSetzen(double marge) override;
    // A printer that takes no sheets is offered roll papers only.
    void Event_Activate() override;

  private:
    void CreateControls();
    // One coverage row for each further ink of the printer.
    void DeckungszeilenAnlegen();
    void DeckungenZeigen();
    void HoeheSetzen(int hoehe);
    // The printer's inks that have a row in the window.
    int Deckungszeilen() const;

    void pmStufe_Change();
    void efDeckung_GotFocus(Textfeld& feld);
    void efDeckung_LostFocus(int seite, Textfeld& feld);
    void dtEinzelfarben_Action();
    void cbWiderdruck_Action();

    Popupmenue* mStufe = nullptr;
    Steuerelementfeld<Textfeld> mDeckungSchoen{QStringLiteral("efDeckungSchoen")};
    Steuerelementfeld<Textfeld> mDeckungWider{QStringLiteral("efDeckungWider")};
    Steuerelementfeld<Beschriftung> mFarbname{QStringLiteral("stFarbname")};
    Ausklappdreieck* mEinzelfarben = nullptr;
    Kontrollkaestchen* mWiderdruck = nullptr;
};

}  // namespace merix
