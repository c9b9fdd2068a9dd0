#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "database/OffeneEditoren.h"
#include "editors/Struktureditoren.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Auftragsklasse;
class Auftragstoolbar;
class CoCoAnschriften;
class CoCoGruppeneditor;
class CoCoKundeAP;
class CoCoTextMitBausteinen;
class Kontrollkaestchen;
class Leinwand;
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

// The editor of one current order: its header, delivery dates, shipping
// method and closed flag, its position groups, the texts of the order
// confirmation and of the delivery note and its addresses on five pages, and
// a toolbar that saves, prints and turns the order into an invoice. Every
// change goes into the order at once; the order is stored only by a save
// command or the closing question.
//
// An offer id makes a new order from that offer; the copy flag with a number
// makes an unsaved copy of the stored order (asking its number); otherwise
// the number loads the stored order, and the empty number makes a new one.
class AktAuftragseditor : public Struktureditoren {
    Q_OBJECT

  public:
    AktAuftragseditor(const QString& nummer, quint64 angebotsID, bool duplikat);
    ~AktAuftragseditor() override;

    // The edited order; the same object as ObjectToEdit.
    Auftragsklasse& Auftrag() const { return *mAuftrag; }

    Auftragstoolbar* tbTools = nullptr;
    Trennlinie* Separator1 = nullptr;
    Registerfeld* tpMain = nullptr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efTitel = nullptr;
    CoCoKundeAP* CoCoKundeAP1 = nullptr;
    efStrukturText* efAngNummer = nullptr;
    Leinwand* caAbdeckung = nullptr;
    ccDatum* DatAngebot = nullptr;
    ccUhrzeit* UhrAngebot = nullptr;
    efStrukturText* efAufNummer1 = nullptr;
    Leinwand* caAbdeckung1 = nullptr;
    ccDatum* DatLiefertermin = nullptr;
    ccUhrzeit* uhrLiefertermin = nullptr;
    Popupmenue* pmVersandart = nullptr;
    ccDatum* DatLieferdatum = nullptr;
    ccUhrzeit* UhrLieferdatum = nullptr;
    Popupmenue* pmSachbearbeiter = nullptr;
    pmStatistikgruppenwaehler* pmWarengruppe = nullptr;
    Kontrollkaestchen* cbAbgeschlossen = nullptr;
    efStrukturTextArea* efNotizen = nullptr;
    CoCoGruppeneditor* ccGruppeneditor1 = nullptr;
    CoCoTextMitBausteinen* CoCoVortextAB = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtextAB = nullptr;
    CoCoTextMitBausteinen* CoCoVortextLS = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtextLS = nullptr;
    CoCoAnschriften* CoCoRechnungsanschrift = nullptr;
    CoCoAnschriften* CoCoLieferanschrift = nullptr;

  protected:
    void BeingConstructed() override;
    void Close() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    void Open() override;
    void SetChangeState(bool changed) override;
    QString GespeicherterTitel() const override;

  private:
    void CreateControls();
    void Binden();

    void tbTools_Open();
    void tbTools_Action(Werkzeugknopf& item);
    void tbTools_DropDownMenuAction(Werkzeugknopf& item, Menueeintrag& gewaehlt);
    // False when the order is still changed: the save failed or was
    // cancelled at the number prompt.
    bool Sichern();
    void RechnungErstellen();
    void ccGruppeneditor1_Open();
    void CoCoKundeAP1_Open();
    void pmVersandart_Open();
    void pmVersandart_Change();
    void pmWarengruppe_Open();
    void pmWarengruppe_Change();
    void cbAbgeschlossen_Action();
    void DatLiefertermin_Changed();
    void DatLieferdatum_Changed();

  public:
    // The print set of a template, kept in ABDruck ("Auftragsbestaetigung")
    // or LSDruck ("Lieferschein"); nothing in the program calls it.
    void AuftragDrucken(const QString& vorlage);

  private:
    std::shared_ptr<Auftragsklasse> mAuftrag;
    // While a control shows the order's value: what it reports then is no
    // edit (a product group the popup does not list stays the order's).
    bool mLaden = false;
};

// Asks the open order editor of that number, then the invoice editors of the
// order, to close as the user would; the first "Weiter bearbeiten" ends the
// round and is the answer.
Merixmodul::Schliessantwort AuftragseditorenSchliessen(
    const Merixmodul::OffeneEditoren::Schliessanfrage& auftragseditor, const QString& nummer);

}  // namespace merix
