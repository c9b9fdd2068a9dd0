#pragma once

#include <QString>
#include <memory>

#include "controls/Struktureditoren.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

class QResizeEvent;

namespace merix {

class Ansprechpartnerklasse;
class Bevelknopf;
class ClassifiedListBox;
class Gruppenrahmen;
class Kontrollkaestchen;
class Kundenklasse;
class Kundentoolbar;
class Listenfeld;
class Menueeintrag;
class Popupmenue;
class PrintableListbox;
class Registerfeld;
class Textbereich;
class Werkzeugknopf;
class Ziehobjekt;
class efStrukturDouble;
class efStrukturText;
class efStrukturTextArea;

// The editor of one customer: address, contacts with their numbers, bank
// data, payment term, discount, delivery addresses and the customer's
// documents, on five pages. Every edit goes into the customer at once; the
// customer is stored by a save command or the closing question, except a
// deleted contact, which leaves the database at once, and a change of the
// customer number, which stores the customer with it.
//
// An empty number makes a new customer; the copy flag a new customer holding
// the values and contacts of the stored one. What needs a stored customer
// (delivery addresses, the number change, the documents page) waits for its
// first save. The controls sit under the toolbar as the design places them in
// a content area of 600 × 400.
class Kundeneditor : public Struktureditoren {
    Q_OBJECT

  public:
    Kundeneditor(const QString& nummer, bool kopie);
    ~Kundeneditor() override;

    // The edited customer; the same object as ObjectToEdit.
    Kundenklasse& Kunde() const { return *mKunde; }

    // Fills the documents page anew.
    void VorgaengeAnzeigen();

    // The height the toolbar takes above the content area.
    int Leistenhoehe() const { return mLeistenhoehe; }

    Kundentoolbar* Kundentoolbar1 = nullptr;
    Registerfeld* TabPanel1 = nullptr;
    Gruppenrahmen* subgrpbox = nullptr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    // Page "Adresse".
    efStrukturText* efFirmenanrede = nullptr;
    efStrukturText* efFirma = nullptr;
    efStrukturText* efZusatz = nullptr;
    efStrukturText* efStrasse = nullptr;
    efStrukturText* efPLZ = nullptr;
    efStrukturText* efOrt = nullptr;
    efStrukturText* efLand = nullptr;
    Textbereich* efBemerkungen = nullptr;
    // Page "Ansprechpartner".
    Listenfeld* lbAnsprechpartner = nullptr;
    Bevelknopf* bbAddAP = nullptr;
    Bevelknopf* bbDelAP = nullptr;
    efStrukturText* efAPAnrede = nullptr;
    efStrukturText* efAPTitel = nullptr;
    efStrukturText* efAPVorname = nullptr;
    ClassifiedListBox* lbAPNummern = nullptr;
    efStrukturText* efAPZuname = nullptr;
    efStrukturText* efAPPosition = nullptr;
    efStrukturText* efAPAbteilung = nullptr;
    efStrukturText* efAPGeburtsdatum = nullptr;
    efStrukturTextArea* efAPBemerkungen = nullptr;
    // Page "Bankverbindung".
    efStrukturText* efBank = nullptr;
    efStrukturText* efBankOrt = nullptr;
    efStrukturText* efBankBLZ = nullptr;
    Kontrollkaestchen* cbEinzug = nullptr;
    efStrukturText* efBankKonto = nullptr;
    efStrukturText* efBankInhaber = nullptr;
    // Page "Sonstiges".
    Bevelknopf* BevelButton2 = nullptr;
    efStrukturText* efZahlungsziel = nullptr;
    Beschriftung* stHilfeZZ = nullptr;
    efStrukturDouble* efRabatt = nullptr;
    Bevelknopf* BevelButton1 = nullptr;
    // Page "Vorgänge".
    Popupmenue* pmVorgangsanzeige = nullptr;
    PrintableListbox* lbKundenVorgaenge = nullptr;
    Beschriftung* stFazit = nullptr;
    Popupmenue* pmJahreswahl = nullptr;
    Popupmenue* pmMonatswahl = nullptr;

  protected:
    void Close() override;
    bool GetSaveTexts(QString& message, QString& explanation) override;
    void Open() override;
    // "Neuer Kunde" while the customer has no number, else "Bearbeiten Kunde
    // Nr. " and the number.
    QString GespeicherterTitel() const override;
    // Besides the state, what follows the customer's number: the title,
    // delivery addresses, the number change and the documents page.
    void SetChangeState(bool changed) override;

    void resizeEvent(QResizeEvent* event) override;

    // Shows the selected contact in its fields and its numbers, or empties
    // them without a selection.
    void FillAPFields();
    void FillAPListe();
    // The customer's contact at the selected row; nullptr for none.
    std::shared_ptr<Ansprechpartnerklasse> SelectedAP() const;
    // Writes the customer's data sheet.
    void StammblattDrucken();

  private:
    void CreateControls();
    void Binden();
    void Platzieren(Steuerelement& element, int left, int top, int width, int height);
    template <class T>
    T* Neu(QWidget* eltern, const QString& name, int left, int top, int width, int height,
           const char* anker);
    efStrukturText* Textfeld(QWidget* eltern, const QString& name, int left, int top, int width,
                             const char* anker, int hoechstzahl);
    Beschriftung* NeueBeschriftung(int index, QWidget* eltern, const QString& text, int left,
                                   int top, int width, const char* anker);

    void Kundentoolbar1_Open();
    void Kundentoolbar1_Action(Werkzeugknopf& item);

    void efBemerkungen_Open();
    void efBemerkungen_TextChange();
    void efRabatt_TextChange();
    void efZahlungsziel_GotFocus();
    void efZahlungsziel_LostFocus();
    void cbEinzug_Action();
    void cbEinzug_MouseUp();
    void BevelButton1_Action();
    void BevelButton2_Action();

    void lbAnsprechpartner_Open();
    void lbAnsprechpartner_Change();
    void bbAddAP_Action();
    void bbDelAP_Action();
    void lbAPNummern_Open();
    bool lbAPNummern_ConstructContextualMenu(Menueeintrag& basis);
    bool lbAPNummern_ContextualMenuAction(Menueeintrag& gewaehlt);
    bool lbAPNummern_DragReorderRows(int von, int nach);
    void lbAPNummern_CellLostFocus(int zeile, int spalte);
    // The contact fields write into the contact that was shown when the
    // field took the focus, and a name field rewrites that contact's row as
    // it is typed, whichever row is selected by then.
    void APFeld_GotFocus();
    void APZeileNachfuehren(const Ansprechpartnerklasse& kontakt);
    void efAPGeburtsdatum_TextChange();

    void pmVorgangsanzeige_Open();
    void pmVorgangsanzeige_Change();
    void lbKundenVorgaenge_DoubleClick();
    void lbKundenVorgaenge_DropObject(const Ziehobjekt& objekt);
    bool lbKundenVorgaenge_ConstructContextualMenu(Menueeintrag& basis);
    bool lbKundenVorgaenge_ContextualMenuAction(Menueeintrag& gewaehlt);
    bool lbKundenVorgaenge_DragRow(int zeile, Ziehobjekt& objekt);
    void pmJahreswahl_Change();
    void pmMonatswahl_Change();
    // The kind the documents page shows (the row of pmVorgangsanzeige).
    int Vorgangsart() const;
    // The filed document of the selected row; 0 without one.
    quint64 GewaehltesDokument() const;

    std::shared_ptr<Kundenklasse> mKunde;
    std::weak_ptr<Ansprechpartnerklasse> mBearbeiteterAP;
    int mLeistenhoehe = 0;
    // While the year popup is rebuilt, its emptying refills nothing.
    bool mJahreNeu = false;
};

}  // namespace merix
