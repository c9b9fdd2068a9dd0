/*
 * An address text field that can also be filled by a drop or from the customer, with a work menu
 * for both the field and the customer's address list. A drop and the automatic address both go
 * through ForceChange. The menu's commands take the customer number from MeinKunde, and
 * Workmenu_CheckMenuItems enables them by the state found when the menu is checked.
 */
#include "controls/CoCoAnschriften.h"

#include "controls/CoCoKundeAP.h"
#include "controls/efStrukturTextArea.h"
#include "database/Anschrift.h"
#include "platform/Dialogs.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Ziehtypen.h"

namespace merix {

CoCoAnschriften::CoCoAnschriften(QWidget* parent) : CoCoTextbasis(parent) {}

void CoCoAnschriften::ForceChange(const QString& text) {
    // The new text must be in place before the change is announced, so that whoever reads the
    // field then finds it.
    efInhalt->SetText(text);
    TextChangeMelden();
}

void CoCoAnschriften::Event_Open() {
    AcceptRawDataDrop(Ziehtypen::kLieferanschrift);
    CoCoTextbasis::Event_Open();
}

void CoCoAnschriften::Event_DropObject(const Ziehobjekt& objekt) {
    // Objects without a delivery address are ignored and leave the text as it is.
    if (objekt.RawDataAvailable(Ziehtypen::kLieferanschrift))
        ForceChange(objekt.RawData(Ziehtypen::kLieferanschrift));
}

QString CoCoAnschriften::Kundennummer() const {
    // Empty without a picker; the menu check treats that like a picker without a number.
    return MeinKunde ? MeinKunde->Kundennummer() : QString();
}

void CoCoAnschriften::Workmenu_GiveMeMenuValues(Menueeintrag& menue) {
    Eintrag(menue, "AddToAdresses",
            QStringLiteral("Zu den Lieferanschriften des Kunden hinzufügen"));
    Eintrag(menue, "AutomaticAdress", QStringLiteral("Automatische Berechnung"));
    Eintrag(menue, "ShowAdressList", QStringLiteral("Anschriftenliste zeigen"));
}

void CoCoAnschriften::Workmenu_CheckMenuItems(Menueeintrag& menue) {
    // Without a picker there is no customer, and every command needs one.
    const bool kunde = !Kundennummer().isEmpty();
    // An empty field has no address to add, so this entry needs text as well as a customer.
    Freigeben(menue, "AddToAdresses", kunde && !Text().isEmpty());
    Freigeben(menue, "AutomaticAdress", kunde);
    // The list window must also be registered under the name that the command later creates it by.
    Freigeben(menue, "ShowAdressList",
              kunde && Fensterregister::Vorhanden(
                           QString::fromUtf8(Fensterregister::kLieferanschrifteneditor)));
}

void CoCoAnschriften::Workmenu_MenueSelected(Menueeintrag& gewaehlt) {
    const QString nummer = Kundennummer();
    if (NameIst(gewaehlt, "AddToAdresses")) {
        // A failed insert has been reported; it is never confirmed.
        if (Merixmodul::LieferanschriftHinzufuegen(nummer, Text()))
            Dialogs::Current().MsgBox(
                QStringLiteral("Diese Anschrift wurde den Anschriften des Kunden hinzugefügt."));
    } else if (NameIst(gewaehlt, "AutomaticAdress")) {
        // This replaces whatever text the field holds, without asking.
        if (MeinKunde) ForceChange(MeinKunde->AutoAnschrift());
    } else if (NameIst(gewaehlt, "ShowAdressList")) {
        // When no window comes back, nothing is shown.
        if (Fenster* liste = Fensterregister::Erzeugen(
                QString::fromUtf8(Fensterregister::kLieferanschrifteneditor), nummer))
            liste->ShowModal();
    }
}

}  // namespace merix
