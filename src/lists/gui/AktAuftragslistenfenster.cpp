/*
 * Runs the order list window: it embeds a list, hands it the order configuration and answers its
 * hooks for opening, creating, duplicating and deleting with the shared functions for orders. One
 * flag decides whether only current orders are listed. Its setter keeps flag, fixed filter and
 * query in step, and both the context menu and the restored preference go through it. The list's
 * open hook reads the preference and the window's close event writes it back.
 */
#include "lists/gui/AktAuftragslistenfenster.h"

#include <QContextMenuEvent>

#include "database/Loeschen.h"
#include "database/gui/Bearbeiten.h"
#include "lists/Dokumentlisten.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

const QString kShowOnlyActual = QStringLiteral("ShowOnlyActual");

}  // namespace

AktAuftragslistenfenster::AktAuftragslistenfenster(const QString& prefsname)
    : ListenWindowBasis(prefsname),
      mAuftragsliste(ListeEinbetten(QStringLiteral("Auftragsliste"),
                                    QStringLiteral("Auftragsliste"),
                                    Merixmodul::Dokumentliste::Auftraege)) {
    // The flag starts as true and SetShowOnlyActual ignores an equal value, so this configuration
    // has to bring the filter for current orders with it.
    Dokumentlisten::Auftragsliste(mAuftragsliste->Konfiguration);
    mAuftragsliste->EditorVorhanden = [] {
        return EditorVorhanden(Merixmodul::Editorart::AktAuftrag);
    };
    mAuftragsliste->EditSelection = [this](const QVariant& s) { Auftragsliste_EditSelection(s); };
    mAuftragsliste->CreateNewElement = [this] { Auftragsliste_CreateNewElement(); };
    mAuftragsliste->DeleteElement = [this](const QVariant& s) { Auftragsliste_DeleteElement(s); };
    mAuftragsliste->DuplicateElement = [this](const QVariant& s) {
        Auftragsliste_DuplicateElement(s);
    };
    mAuftragsliste->Open = [this] { Auftragsliste_Open(); };
    AddMenuHandlers();
}

AktAuftragslistenfenster::~AktAuftragslistenfenster() = default;

void AktAuftragslistenfenster::SetShowOnlyActual(bool nurAktuelle) {
    if (nurAktuelle == mShowOnlyActual) return;
    mShowOnlyActual = nurAktuelle;
    // Set before BuildQuery, so that the reload already uses the new condition; an empty one lists
    // all orders.
    mAuftragsliste->Konfiguration.FixFilter =
        nurAktuelle ? Dokumentlisten::kNurAktuelleAuftraege : QString();
    // While the list is still opening it has no columns and loads nothing.
    mAuftragsliste->BuildQuery();
}

void AktAuftragslistenfenster::Activate() {
    // Reloads on each activation, so that changes made in other windows meanwhile show up.
    mAuftragsliste->BuildQuery();
}

void AktAuftragslistenfenster::Auftragsliste_Open() {
    // A stored false differs from the starting flag, so it clears the filter and reloads; a stored
    // true equals it and changes nothing.
    SetShowOnlyActual(Prefs::PrefGetBoolean(kShowOnlyActual, true, true, true));
}

void AktAuftragslistenfenster::Event_Close() {
    // The preference is written here and not at each switch, so the state at closing is the one
    // that counts.
    Prefs::PrefSetBoolean(kShowOnlyActual, true, true, mShowOnlyActual);
}

bool AktAuftragslistenfenster::Event_ConstructContextualMenu(Menueeintrag& basis, int, int) {
    // The entry names what a click leads to, not the present state: while the flag is true it
    // offers the finished orders.
    basis.Append(new Menueeintrag(
        QString(), mShowOnlyActual ? QStringLiteral("Abgeschlossene Aufträge anzeigen")
                                   : QStringLiteral("Nur aktuelle Aufträge anzeigen")));
    return true;
}

// The menu has a single entry, so the chosen one needs no look; contextMenuEvent does not use the
// result.
bool AktAuftragslistenfenster::Event_ContextualMenuAction(Menueeintrag&) {
    SetShowOnlyActual(!mShowOnlyActual);
    return false;
}

void AktAuftragslistenfenster::contextMenuEvent(QContextMenuEvent* event) {
    // The list box shows a menu of its own; this one serves the rest of the
    // window.
    Menueeintrag basis;
    const QPoint p = mapFromGlobal(event->globalPos());
    if (!Event_ConstructContextualMenu(basis, p.x(), p.y()) || basis.Count() == 0) return;
    event->accept();
    // Without a choice there is no entry to act on and the flag stays as it is.
    if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(basis, event->globalPos()))
        Event_ContextualMenuAction(*gewaehlt);
}

void AktAuftragslistenfenster::Auftragsliste_EditSelection(const QVariant& schluessel) {
    Merixmodul::AuftragBearbeiten(schluessel.toString(), false);
}

void AktAuftragslistenfenster::Auftragsliste_CreateNewElement() {
    // An empty number asks for a new order. With a number, the second argument tells opening that
    // order (false) from duplicating it (true).
    Merixmodul::AuftragBearbeiten(QString(), false);
}

void AktAuftragslistenfenster::Auftragsliste_DuplicateElement(const QVariant& schluessel) {
    Merixmodul::AuftragBearbeiten(schluessel.toString(), true);
}

void AktAuftragslistenfenster::Auftragsliste_DeleteElement(const QVariant& schluessel) {
    // Read once for both the question and the deletion, so the order removed is the one the user
    // confirmed.
    const QString nummer = schluessel.toString();
    if (!LoeschenBestaetigt(
            QStringLiteral("Auftrag löschen"),
            QStringLiteral("Wollen Sie den Auftrag Nr. %1 wirklich löschen?").arg(nummer),
            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. Der Auftrag und "
                           "alle damit verbundenen Informationen werden endgültig aus der "
                           "Datenbank entfernt.")))
        return;
    // An open editor of the order is asked to close first, so that a later
    // save cannot write the deleted order back; "Weiter bearbeiten" keeps it.
    Merixmodul::AuftragMitGruppenLoeschen(nummer);
}

}  // namespace merix
