#pragma once

#include <QString>
#include <QVariant>

#include "lists/gui/ListenWindowBasis.h"

namespace merix {

class Menueeintrag;

// The orders with their customer and contact person, from which orders are
// opened, created, duplicated and deleted. By default only the current
// orders (AufAktuell 1: not yet invoiced) are listed; the window's context
// menu switches to all orders and back, and the choice is kept for the next
// opening. A row's key is its order number.
class AktAuftragslistenfenster : public ListenWindowBasis {
    Q_OBJECT

  public:
    explicit AktAuftragslistenfenster(const QString& prefsname);
    ~AktAuftragslistenfenster() override;

    ccSQLMainliste* Auftragsliste() const { return mAuftragsliste; }

    bool ShowOnlyActual() const { return mShowOnlyActual; }
    // A change sets the list's fixed condition and reloads it.
    void SetShowOnlyActual(bool nurAktuelle);

  protected:
    void Activate() override;
    void Event_Close() override;
    bool Event_ConstructContextualMenu(Menueeintrag& basis, int x, int y);
    bool Event_ContextualMenuAction(Menueeintrag& gewaehlt);
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Auftragsliste_EditSelection(const QVariant& schluessel);
    void Auftragsliste_CreateNewElement();
    void Auftragsliste_DeleteElement(const QVariant& schluessel);
    void Auftragsliste_DuplicateElement(const QVariant& schluessel);
    void Auftragsliste_Open();

    ccSQLMainliste* mAuftragsliste;
    bool mShowOnlyActual = true;
};

}  // namespace merix
