#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "database/OffeneEditoren.h"
#include "editors/Belegeditor.h"

namespace merix {

class Auftragsklasse;
class Auftragstoolbar;
class CoCoTextMitBausteinen;
class Kontrollkaestchen;
class Leinwand;
class Popupmenue;
class Trennlinie;
class Werkzeugknopf;
class ccDatum;
class ccUhrzeit;

// The editor of one current order: its header, delivery dates, shipping
// method and closed flag, its position groups, the texts of the order
// confirmation and of the delivery note and its addresses on five pages, and
// a toolbar that saves, prints and turns the order into an invoice. The
// order is stored only by a save command or the closing question.
//
// An offer id makes a new order from that offer; the copy flag with a number
// makes an unsaved copy of the stored order (asking its number); otherwise
// the number loads the stored order, and the empty number makes a new one.
class AktAuftragseditor : public Belegeditor {
    Q_OBJECT

  public:
    AktAuftragseditor(const QString& nummer, quint64 angebotsID, bool duplikat);
    ~AktAuftragseditor() override;

    // The edited order; the same object as ObjectToEdit.
    Auftragsklasse& Auftrag() const { return *mAuftrag; }

    Auftragstoolbar* tbTools = nullptr;
    Trennlinie* Separator1 = nullptr;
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
    Kontrollkaestchen* cbAbgeschlossen = nullptr;
    CoCoTextMitBausteinen* CoCoVortextAB = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtextAB = nullptr;
    CoCoTextMitBausteinen* CoCoVortextLS = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtextLS = nullptr;

  protected:
    void BeingConstructed() override;
    // The number a first save gave the order, and the delivery date the
    // invoice button filled in.
    void DataSaved() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    QString GespeicherterTitel() const override;

    Dokumentkopf Kopf() const override;
    void SetKopf(const Dokumentkopf& kopf) override;
    PositionsGruppenListenKlasse* Gruppen() const override;
    Dokumenttoolbar* Leiste() const override;
    void Leistenaktion(Werkzeugknopf& item) override;
    void Drucken(const Dokumenttoolbar::Drucksache& wahl) override;

  private:
    void CreateControls();
    void Binden();

    void tbTools_Open();
    void RechnungErstellen();
    // The delivery date as the order holds it: a save or a delivery note
    // may fill it in.
    void LieferdatumZeigen();
    void pmVersandart_Open();
    void pmVersandart_Change();
    void cbAbgeschlossen_Action();

  public:
    // The print set of a template, kept in ABDruck ("Auftragsbestaetigung")
    // or LSDruck ("Lieferschein"); nothing in the program calls it.
    void AuftragDrucken(const QString& vorlage);

  private:
    std::shared_ptr<Auftragsklasse> mAuftrag;
};

// Asks the open order editor of that number, then the invoice editors of the
// order, to close as the user would; the first "Weiter bearbeiten" ends the
// round and is the answer.
Merixmodul::Schliessantwort AuftragseditorenSchliessen(
    const Merixmodul::OffeneEditoren::Schliessanfrage& auftragseditor, const QString& nummer);

}  // namespace merix
