/*
 * Wires the embedded customer list to the customer editor and to the deletion of customers. The
 * constructor embeds the list, gives it its configuration and hands it one callback per command;
 * those about a row turn its key into text and pass it on to Merixmodul. No callback reloads the
 * list itself: that is left to the next activation and to the change reports ListeEinbetten
 * subscribes to.
 */
#include "lists/gui/Kundenlistenfenster.h"

#include "controls/PrintableListbox.h"
#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/Dokumentlisten.h"
#include "lists/gui/ccSQLMainliste.h"

namespace merix {

Kundenlistenfenster::Kundenlistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mKundenliste(ListeEinbetten(QStringLiteral("Kundenliste"), QStringLiteral("Kundenliste"),
                                  Merixmodul::Dokumentliste::Kunden)) {
    Dokumentlisten::Kundenliste(mKundenliste->Konfiguration);
    // Asked anew at each call instead of being stored, so an editor registered after this window
    // was built still counts.
    mKundenliste->EditorVorhanden = [] { return EditorVorhanden(Merixmodul::Editorart::Kunde); };
    mKundenliste->EditSelection = [this](const QVariant& s) { Kundenliste_EditSelection(s); };
    mKundenliste->DuplicateElement = [this](const QVariant& s) { Kundenliste_DuplicateElement(s); };
    mKundenliste->DeleteElement = [this](const QVariant& s) { Kundenliste_DeleteElement(s); };
    mKundenliste->CreateNewElement = [this] { Kundenliste_CreateNewElement(); };
    AddMenuHandlers();
    MenuHandler(QStringLiteral("ExportierenPDFExport"),
                [this] { return ExportierenPDFExport_Action(); });
}

Kundenlistenfenster::~Kundenlistenfenster() = default;

void Kundenlistenfenster::Activate() {
    mKundenliste->BuildQuery();
}

bool Kundenlistenfenster::ExportierenPDFExport_Action() {
    mKundenliste->lbListe->Ausdrucken(Title());
    return true;
}

void Kundenlistenfenster::Kundenliste_CreateNewElement() {
    Merixmodul::KundeBearbeiten(QString(), false);
}

void Kundenlistenfenster::Kundenliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::KundeBearbeiten(schluessel.toString(), false);
}

// Differs from editing only in the second argument: true takes the customer number as the source
// of a copy.
void Kundenlistenfenster::Kundenliste_DuplicateElement(const QVariant& schluessel) {
    Merixmodul::KundeBearbeiten(schluessel.toString(), true);
}

void Kundenlistenfenster::Kundenliste_DeleteElement(const QVariant& schluessel) {
    // Refuses a customer to whom orders or offers refer, else asks.
    Merixmodul::KundeLoeschenMitRueckfrage(schluessel.toString());
}

}  // namespace merix
