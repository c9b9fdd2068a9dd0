/*
 * Connects the embedded invoice list to the invoice editor and to the deletion of invoices. As the
 * list offers neither new nor duplicate, only the callbacks for editing and deleting are set. Both
 * receive the row's key and pass it on as text, and the list is queried again on activation and
 * through the change reports ListeEinbetten subscribes to.
 */
#include "lists/gui/Rechnungslistenfenster.h"

#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/Dokumentlisten.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

Rechnungslistenfenster::Rechnungslistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mRechnungsliste(ListeEinbetten(QStringLiteral("Rechnungsliste"),
                                     QStringLiteral("Rechnungsliste"),
                                     Merixmodul::Dokumentliste::Rechnungen)) {
    Dokumentlisten::Rechnungsliste(mRechnungsliste->Konfiguration);
    // With both switched off, the list needs no CreateNewElement, DuplicateElement or
    // EditorVorhanden from this window.
    mRechnungsliste->NewIsPossible = false;
    mRechnungsliste->DuplicateIsPossible = false;
    mRechnungsliste->EditSelection = [this](const QVariant& s) { Rechnungsliste_EditSelection(s); };
    mRechnungsliste->DeleteElement = [this](const QVariant& s) { Rechnungsliste_DeleteElement(s); };
    AddMenuHandlers();
}

Rechnungslistenfenster::~Rechnungslistenfenster() = default;

void Rechnungslistenfenster::Activate() {
    mRechnungsliste->BuildQuery();
}

void Rechnungslistenfenster::Rechnungsliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::RechnungBearbeiten(schluessel.toString());
}

void Rechnungslistenfenster::Rechnungsliste_DeleteElement(const QVariant& schluessel) {
    // The question is asked here, before the call, whereas the customer list leaves it to the
    // function it calls. Any answer but "Löschen" ends the method with nothing deleted.
    if (!LoeschenBestaetigt(
            QStringLiteral("Rechnung löschen"),
            QStringLiteral("Wollen Sie die Rechnung wirklich löschen?"),
            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. Die Rechnung und "
                           "alle enthaltenen Daten werden endgültig aus der Datenbank entfernt. "
                           "Bedenken Sie bitte die dadurch enstehenden (steuer-)rechtlichen "
                           "Konsequenzen!")))
        return;
    // Open editors of the invoice and of its order are asked to close first.
    Merixmodul::RechnungLoeschen(schluessel.toString());
}

}  // namespace merix
