#pragma once

#include <QString>
#include <memory>

#include "database/OffeneEditoren.h"
#include "editors/Belegeditor.h"

namespace merix {

class Auftragsklasse;
class CalendarCanvas;
class CoCoTextMitBausteinen;
class Leinwand;
class Popupmenue;
class Rechnungsklasse;
class Rechnungstoolbar;
class Werkzeugknopf;

// The editor of one invoice: its header, the position groups, texts and
// billing address of the order it bills (the invoice's own copy of it), and
// a toolbar that saves, cancels and prints the invoice or a credit note.
//
// Made with an order, it edits a new invoice of that order as stored, which
// is written only by a save; made without one, it shows the stored invoice
// of the number. A number that matches no stored invoice shows an invoice
// without order, which the window never saves.
class Rechnungseditor : public Belegeditor {
    Q_OBJECT

  public:
    // An empty number with an order takes the next invoice number, or the
    // order's own.
    Rechnungseditor(const QString& nummer, const Auftragsklasse* auftrag);
    ~Rechnungseditor() override;

    // The edited invoice; the same object as ObjectToEdit.
    Rechnungsklasse& Rechnung() const { return *mRechnung; }

    Rechnungstoolbar* Rechnungstoolbar1 = nullptr;
    Leinwand* caAbdeckung = nullptr;
    efStrukturText* efAufNummer1 = nullptr;
    Leinwand* caAbdeckung1 = nullptr;
    Popupmenue* pmSachbearbeiter = nullptr;
    CalendarCanvas* ccAngebot = nullptr;
    CalendarCanvas* ccLiefertermin = nullptr;
    CalendarCanvas* ccLieferdatum = nullptr;
    CalendarCanvas* ccLieferdatum1 = nullptr;
    CalendarCanvas* ccStornodatum = nullptr;
    CoCoTextMitBausteinen* CoCoVortextAB = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtextAB = nullptr;
    efStrukturText* efZahlungsziel = nullptr;

  protected:
    void BeingConstructed() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    QString GespeicherterTitel() const override;
    void Open() override;
    void SetChangeState(bool changed) override;

    Dokumentkopf Kopf() const override;
    void SetKopf(const Dokumentkopf& kopf) override;
    PositionsGruppenListenKlasse* Gruppen() const override;
    // The groups are the order's, priced for the order's customer.
    QString Positionskunde() const override;
    Dokumenttoolbar* Leiste() const override;
    void Leistenaktion(Werkzeugknopf& item) override;
    void Drucken(const Dokumenttoolbar::Drucksache& wahl) override;

  private:
    void CreateControls();
    void Binden();
    CalendarCanvas* NeuesDatum(QWidget* seite, const QString& name, int top, bool nurLesen);
    // The invoice's order; null for an invoice without one.
    Auftragsklasse* Auftrag() const;

    void Rechnungstoolbar1_Open();
    void Stornieren();
    void Nummernfeld_GotFocus();
    void ccStornodatum_Open();
    void ccLieferdatum_Edited();
    // The print set of the invoice's template; nothing uses it yet.
    void RechnungDrucken();

    std::shared_ptr<Rechnungsklasse> mRechnung;
    // A stored invoice takes its copies once it is shown; a new one stays
    // changed until it is saved.
    bool mGeladen = false;
    bool mSummierend = false;
};

// Asks every open invoice editor whose invoice holds that order (number
// matched apart from the letter case of ASCII letters) to close as the user
// would. The first "Weiter bearbeiten" ends the round and is the answer;
// otherwise the answer of the last editor asked, or KeinEditor.
Merixmodul::Schliessantwort RechnungseditorenDesAuftragsSchliessen(const QString& auftragsnummer);

}  // namespace merix
