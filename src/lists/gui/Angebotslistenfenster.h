#pragma once

#include <QString>
#include <QVariant>

#include "lists/gui/ListenWindowBasis.h"

namespace merix {

// All offers of the client in one SQL list: the starting point for creating,
// opening, duplicating and deleting offers. A row's key is its offer's AngID.
class Angebotslistenfenster : public ListenWindowBasis {
    Q_OBJECT

  public:
    explicit Angebotslistenfenster(const QString& prefsname);
    ~Angebotslistenfenster() override;

    ccSQLMainliste* Angebotsliste() const { return mAngebotsliste; }

  protected:
    void Activate() override;

  private:
    void Angebotsliste_DeleteElement(const QVariant& schluessel);
    void Angebotsliste_EditSelection(const QVariant& schluessel);
    void Angebotsliste_DuplicateElement(const QVariant& schluessel);
    void Angebotsliste_CreateNewElement();

    ccSQLMainliste* mAngebotsliste;
};

}  // namespace merix
