#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "editors/Struktureditoren.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Angebotsklasse;
class Angebotstoolbar;
class Bevelknopf;
class CoCoAnschriften;
class CoCoGruppeneditor;
class CoCoKundeAP;
class CoCoTextMitBausteinen;
class Menueeintrag;
class Popupmenue;
class Registerfeld;
class Trennlinie;
class Werkzeugknopf;
class ccDatum;
class ccUhrzeit;
class efStrukturText;
class efStrukturTextArea;
class pmStatistikgruppenwaehler;

// The editor of one offer: its header data, its position groups, its texts
// and its addresses on four pages, and a toolbar that saves, prints and turns
// the offer into an order. Every change goes into the offer at once; the
// offer is stored only by a save command or the closing question.
//
// Key 0 makes a new offer, and a copy of a stored offer is made with the
// copy flag; both are stored before the window shows them. The controls sit
// under the toolbar as the design places them in a content area of
// 700 × 600.
class Angebotseditor : public Struktureditoren {
    Q_OBJECT

  public:
    Angebotseditor(quint64 key, bool duplikat);
    ~Angebotseditor() override;

    // The edited offer; the same object as ObjectToEdit.
    Angebotsklasse& Angebot() const { return *mAngebot; }

    // "Bearbeiten Angebot Nr. <number>", or "Bearbeiten Angebot <title>"
    // while the offer has no number.
    void Titelzeilenaktualisierung();

    Angebotstoolbar* Angebotstoolbar1 = nullptr;
    Trennlinie* Separator2 = nullptr;
    Registerfeld* tpMain = nullptr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efTitel = nullptr;
    CoCoKundeAP* CoCoKundeAP1 = nullptr;
    efStrukturText* efAngNummer = nullptr;
    Bevelknopf* bbAutonummer = nullptr;
    ccDatum* DatAngebot = nullptr;
    ccUhrzeit* UhrAngebot = nullptr;
    Popupmenue* pmMitarbeiter = nullptr;
    ccDatum* datLiefertermin = nullptr;
    ccUhrzeit* UhrLiefertermin = nullptr;
    pmStatistikgruppenwaehler* pmStg = nullptr;
    efStrukturTextArea* efNotizen = nullptr;
    CoCoGruppeneditor* ccGruppeneditor1 = nullptr;
    CoCoTextMitBausteinen* CoCoVortext = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtext = nullptr;
    CoCoAnschriften* CoCoRechnungsanschrift = nullptr;
    CoCoAnschriften* CoCoLieferanschrift = nullptr;

  protected:
    void Activate() override;
    void BeingConstructed() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    void Open() override;
    void SetChangeState(bool changed) override;

  private:
    void CreateControls();
    void Binden();

    void Angebotstoolbar1_Action(Werkzeugknopf& item);
    void Angebotstoolbar1_DropDownMenuAction(Werkzeugknopf& item, Menueeintrag& gewaehlt);
    void ccGruppeneditor1_Open();
    void CoCoKundeAP1_Open();
    void efAngNummer_TextChange();
    void bbAutonummer_Action();
    void pmStg_Open();
    void pmStg_Change();
    void DatAngebot_Changed();
    void datLiefertermin_Changed();
    // The PDF item prints only an offer with a number.
    void PdfFreigeben();

    std::shared_ptr<Angebotsklasse> mAngebot;
    // While pmStg shows the offer's product group: a group it does not list
    // leaves the offer's as it is.
    bool mStgLaden = false;
};

}  // namespace merix
