/*
 * Runs the offer list window: the constructor embeds a list, fills its configuration and binds its
 * hooks, which pass a row's key on to the shared functions that edit or delete an offer. The key
 * arrives as a QVariant and is turned into an unsigned 64-bit number. The list is queried again on
 * each activation.
 */
#include "lists/gui/Angebotslistenfenster.h"

#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/Dokumentlisten.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

Angebotslistenfenster::Angebotslistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mAngebotsliste(ListeEinbetten(QStringLiteral("Angebotsliste"),
                                    QStringLiteral("Angebotsliste"),
                                    Merixmodul::Dokumentliste::Angebote)) {
    Dokumentlisten::Angebotsliste(mAngebotsliste->Konfiguration);
    mAngebotsliste->EditorVorhanden = [] {
        return EditorVorhanden(Merixmodul::Editorart::Angebot);
    };
    mAngebotsliste->DeleteElement = [this](const QVariant& s) { Angebotsliste_DeleteElement(s); };
    mAngebotsliste->EditSelection = [this](const QVariant& s) { Angebotsliste_EditSelection(s); };
    mAngebotsliste->DuplicateElement = [this](const QVariant& s) {
        Angebotsliste_DuplicateElement(s);
    };
    mAngebotsliste->CreateNewElement = [this] { Angebotsliste_CreateNewElement(); };
    AddMenuHandlers();
}

Angebotslistenfenster::~Angebotslistenfenster() = default;

void Angebotslistenfenster::Activate() {
    // Offers saved or deleted elsewhere while the window was in the background show up on return.
    mAngebotsliste->BuildQuery();
}

void Angebotslistenfenster::Angebotsliste_DeleteElement(const QVariant& schluessel) {
    if (!LoeschenBestaetigt(
            QStringLiteral("Angebot löschen"),
            QStringLiteral("Wollen Sie das Angebot wirklich löschen?"),
            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. Das Angebot und "
                           "alle enthaltenen Daten werden endgültig aus der Datenbank entfernt.")))
        return;
    // A failed delete has been reported; a done one reloads the list.
    Merixmodul::AngebotLoeschen(schluessel.toULongLong());
}

void Angebotslistenfenster::Angebotsliste_EditSelection(const QVariant& schluessel) {
    // The key column has to stay numeric: QVariant turns a text that is no number into 0, which is
    // the value for a new offer.
    Merixmodul::AngebotBearbeiten(schluessel.toULongLong(), false);
}

void Angebotslistenfenster::Angebotsliste_DuplicateElement(const QVariant& schluessel) {
    // Takes the key of the offer to copy from; only the second argument sets this apart from
    // opening it.
    Merixmodul::AngebotBearbeiten(schluessel.toULongLong(), true);
}

void Angebotslistenfenster::Angebotsliste_CreateNewElement() {
    Merixmodul::AngebotBearbeiten(0, false);
}

}  // namespace merix
