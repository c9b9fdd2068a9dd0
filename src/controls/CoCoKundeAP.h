#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Xml.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

class Ansprechpartnerklasse;
class CoCoAnschriften;
class Kombinationsfeld;
class Kundenklasse;
class Popupmenue;

// The customer and contact picker of the record editors: a combo box listing
// every customer ("display name --> number") and a popup of the chosen
// customer's contacts. It loads the chosen customer and contact, keeps the
// host's billing and delivery address fields in step with them and tells the
// host through its events, after which it lets the editor window re-check its
// record. It must sit on a record editor (Struktureditoren).
//
// The customer changes when the user chooses a row, presses Return in the
// combo box, leaves it or drops a customer ("kUNd") on the picker; typing
// alone changes nothing, so a half-typed name never drops the customer or
// the addresses. A number counts only when exactly one customer has it.
//
// The host hears Open twice while the picker opens, the second time with the
// customer list filled; each time it sets the address fields and calls
// Initialisierung with the same values.
class CoCoKundeAP : public QWidget, public Steuerelement {
    Q_OBJECT
  public:
    explicit CoCoKundeAP(QWidget* parent = nullptr);
    ~CoCoKundeAP() override;

    // The chosen customer and contact as the picker loaded them; none without.
    std::shared_ptr<Kundenklasse> Kunde;
    std::shared_ptr<Ansprechpartnerklasse> Ansprechpartner;
    // The host's address fields; either may stay empty.
    QPointer<CoCoAnschriften> Rechnungsadresse;
    QPointer<CoCoAnschriften> Lieferadresse;

    // The customer number; empty for none. Setting it is the customer change:
    // the customer with its first contact, both address fields given the new
    // automatic address, Kundenaenderung and APAenderung, CheckChanged.
    QString Kundennummer() const { return mKundennummer; }
    void SetKundennummer(const QString& nummer);
    // The contact id; 0 for none. Setting it is the contact change: an
    // address field still holding the previous automatic address gets the
    // new one, APAenderung, CheckChanged.
    quint64 AnsprechpartnerID() const { return mAnsprechpartnerid; }
    void SetAnsprechpartnerID(quint64 id);

    // Open is the control's own hook (Steuerelement::Open).
    std::function<void()> APAenderung;
    std::function<void()> Kundenaenderung;

    // The postal address block of the customer and contact; empty without a
    // customer.
    virtual QString AutoAnschrift() const;
    // The picker prints nothing of its own: always the null document.
    virtual XmlDocument DruckXML() const;
    // Sets customer and contact as they are, silently: no event, no change
    // of the address fields, no CheckChanged.
    virtual void Initialisierung(const QString& kundennummer, quint64 apid);
    // Brings the two controls up to date with the held records.
    virtual void ShowValues();

    Kombinationsfeld* cobokunde;
    Popupmenue* pmAP;

  protected:
    void Event_Open() override;
    void Event_DropObject(const Ziehobjekt& objekt) override;

  private:
    void APListenfuellung();
    void Kundenlistenfuellung();
    void AnschriftenNeu(const QString& alt, const QString& neu, bool immer);
    void EditorPruefen();
    void cobokunde_Open();
    void cobokunde_DropObject(const Ziehobjekt& objekt);
    // The text's number, when the user has done with it.
    void cobokunde_Change();
    bool cobokunde_KeyDown(const QString& key);
    void pmAP_Change();

    QString mKundennummer;
    quint64 mAnsprechpartnerid = 0;
    // While ShowValues puts the held values into the controls.
    bool mZeigtWerte = false;
};

}  // namespace merix
