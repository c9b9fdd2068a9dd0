#pragma once

#include <QString>
#include <memory>

#include "database/OffeneEditoren.h"
#include "editors/Struktureditoren.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Auftragsklasse;
class CalendarCanvas;
class CoCoAnschriften;
class CoCoGruppeneditor;
class CoCoKundeAP;
class CoCoTextMitBausteinen;
class Leinwand;
class Menueeintrag;
class Popupmenue;
class Rechnungsklasse;
class Rechnungstoolbar;
class Registerfeld;
class Werkzeugknopf;
class efStrukturText;
class efStrukturTextArea;
class pmStatistikgruppenwaehler;

// The editor of one invoice: its header, the position groups, texts and
// billing address of the order it bills (the invoice's own copy of it), and
// a toolbar that saves, cancels and prints the invoice or a credit note.
//
// Made with an order, it edits a new invoice of that order as stored, which
// is written only by a save; made without one, it shows the stored invoice
// of the number. A number that matches no stored invoice shows an invoice
// without order, which the window never saves. The controls sit under the
// toolbar as the design places them in a content area of 700 × 600.
class Rechnungseditor : public Struktureditoren {
    Q_OBJECT

  public:
    // An empty number with an order takes the next invoice number, or the
    // order's own.
    Rechnungseditor(const QString& nummer, const Auftragsklasse* auftrag);
    ~Rechnungseditor() override;

    // The edited invoice; the same object as ObjectToEdit.
    Rechnungsklasse& Rechnung() const { return *mRechnung; }

    Rechnungstoolbar* Rechnungstoolbar1 = nullptr;
    Registerfeld* tpMain = nullptr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efTitel = nullptr;
    CoCoKundeAP* CoCoKundeAP1 = nullptr;
    efStrukturText* efAngNummer = nullptr;
    Leinwand* caAbdeckung = nullptr;
    efStrukturText* efAufNummer1 = nullptr;
    Leinwand* caAbdeckung1 = nullptr;
    Popupmenue* pmSachbearbeiter = nullptr;
    pmStatistikgruppenwaehler* pmWarengruppe = nullptr;
    efStrukturTextArea* efNotizen = nullptr;
    CalendarCanvas* ccAngebot = nullptr;
    CalendarCanvas* ccLiefertermin = nullptr;
    CalendarCanvas* ccLieferdatum = nullptr;
    CalendarCanvas* ccLieferdatum1 = nullptr;
    CalendarCanvas* ccStornodatum = nullptr;
    CoCoGruppeneditor* ccGruppeneditor1 = nullptr;
    CoCoTextMitBausteinen* CoCoVortextAB = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtextAB = nullptr;
    CoCoAnschriften* CoCoRechnungsanschrift = nullptr;
    efStrukturText* efZahlungsziel = nullptr;

  protected:
    void BeingConstructed() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    void Open() override;
    void SetChangeState(bool changed) override;

  private:
    void CreateControls();
    void Binden();
    CalendarCanvas* NeuesDatum(QWidget* seite, const QString& name, int top, bool nurLesen);
    // The invoice's order; null for an invoice without one.
    Auftragsklasse* Auftrag() const;

    void Rechnungstoolbar1_Open();
    void Rechnungstoolbar1_Action(Werkzeugknopf& item);
    void Rechnungstoolbar1_DropDownMenuAction(Werkzeugknopf& item, Menueeintrag& gewaehlt);
    void Sichern();
    void Stornieren();
    void ccGruppeneditor1_Open();
    void CoCoKundeAP1_Open();
    void Nummernfeld_GotFocus();
    void pmWarengruppe_Open();
    void pmWarengruppe_Change();
    void ccStornodatum_Open();
    void ccLieferdatum_Edited();
    // The print set of the invoice's template; nothing uses it yet.
    void RechnungDrucken();

    std::shared_ptr<Rechnungsklasse> mRechnung;
    // A stored invoice takes its copies once it is shown; a new one stays
    // changed until it is saved.
    bool mGeladen = false;
    // While pmWarengruppe shows the order's product group: a group it does
    // not list leaves the order's as it is.
    bool mWarengruppeLaden = false;
    bool mSummierend = false;
};

// Asks every open invoice editor whose invoice holds that order (number
// matched apart from the letter case of ASCII letters) to close as the user
// would. The first "Weiter bearbeiten" ends the round and is the answer;
// otherwise the answer of the last editor asked, or KeinEditor.
Merixmodul::Schliessantwort RechnungseditorenDesAuftragsSchliessen(const QString& auftragsnummer);

}  // namespace merix
