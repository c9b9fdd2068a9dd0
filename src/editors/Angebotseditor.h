#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "editors/Belegeditor.h"

namespace merix {

class Angebotsklasse;
class Angebotstoolbar;
class Bevelknopf;
class CoCoTextMitBausteinen;
class Popupmenue;
class Trennlinie;
class Werkzeugknopf;
class ccDatum;
class ccUhrzeit;

// The editor of one offer: its header data, its position groups, its texts
// and its addresses on four pages, and a toolbar that saves, prints and turns
// the offer into an order. The offer is stored only by a save command or
// the closing question.
//
// Key 0 makes a new offer, and a copy of a stored offer is made with the
// copy flag; both are stored before the window shows them.
class Angebotseditor : public Belegeditor {
    Q_OBJECT

  public:
    Angebotseditor(quint64 key, bool duplikat);
    ~Angebotseditor() override;

    // The edited offer; the same object as ObjectToEdit.
    Angebotsklasse& Angebot() const { return *mAngebot; }

    Angebotstoolbar* Angebotstoolbar1 = nullptr;
    Trennlinie* Separator2 = nullptr;
    Bevelknopf* bbAutonummer = nullptr;
    ccDatum* DatAngebot = nullptr;
    ccUhrzeit* UhrAngebot = nullptr;
    Popupmenue* pmMitarbeiter = nullptr;
    ccDatum* datLiefertermin = nullptr;
    ccUhrzeit* UhrLiefertermin = nullptr;
    // The offer's name of the product-group popup.
    pmStatistikgruppenwaehler*& pmStg = pmWarengruppe;
    CoCoTextMitBausteinen* CoCoVortext = nullptr;
    CoCoTextMitBausteinen* CoCoVNachtext = nullptr;

  protected:
    void Activate() override;
    void BeingConstructed() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    // "Bearbeiten Angebot Nr. <number>", or "Bearbeiten Angebot <title>"
    // while the offer has no number; it follows the number and the title as
    // they are typed.
    QString GespeicherterTitel() const override;

    Dokumentkopf Kopf() const override;
    void SetKopf(const Dokumentkopf& kopf) override;
    PositionsGruppenListenKlasse* Gruppen() const override;
    Dokumenttoolbar* Leiste() const override;
    void Leistenaktion(Werkzeugknopf& item) override;
    void Drucken(const Dokumenttoolbar::Drucksache& wahl) override;
    void TitelGeaendert() override { TitelZeigen(); }
    // An offer saved without a number cannot be printed: the user learns
    // once per window how it gets one.
    void DataSaved() override;

  private:
    void CreateControls();
    void Binden();

    void efAngNummer_TextChange();
    void bbAutonummer_Action();
    // The PDF item prints only an offer with a number.
    void PdfFreigeben();
    // True when "Auftrag" may make an order of the offer.
    bool WeiterenAuftragZulassen();

    std::shared_ptr<Angebotsklasse> mAngebot;
    bool mOhneNummerGemeldet = false;
};

}  // namespace merix
