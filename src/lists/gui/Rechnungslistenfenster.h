#pragma once

#include <QString>
#include <QVariant>

#include "lists/gui/ListenWindowBasis.h"

namespace merix {

// The invoices with their amounts and customer, from which invoices are
// opened and deleted. Invoices are made from their order, never here: the
// list has no new or duplicate button. A row's key is its invoice number.
class Rechnungslistenfenster : public ListenWindowBasis {
    Q_OBJECT

  public:
    explicit Rechnungslistenfenster(const QString& prefsname);
    ~Rechnungslistenfenster() override;

    ccSQLMainliste* Rechnungsliste() const { return mRechnungsliste; }

  protected:
    void Activate() override;

  private:
    void Rechnungsliste_EditSelection(const QVariant& schluessel);
    void Rechnungsliste_DeleteElement(const QVariant& schluessel);

    ccSQLMainliste* mRechnungsliste;
};

}  // namespace merix
