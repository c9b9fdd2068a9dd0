#pragma once

#include <QString>
#include <QVariant>

#include "lists/gui/ListenWindowBasis.h"

namespace merix {

// The customers with their contact persons and numbers, one row per
// customer: customers are found, opened, created, duplicated and deleted
// here, and the list is printed to PDF ("PDF-Export"). A row's key is its
// customer number.
class Kundenlistenfenster : public ListenWindowBasis {
    Q_OBJECT

  public:
    explicit Kundenlistenfenster(const QString& prefsname);
    ~Kundenlistenfenster() override;

    ccSQLMainliste* Kundenliste() const { return mKundenliste; }

    // Prints the list box under the window's title into a PDF file the user
    // chooses; the command counts as handled.
    bool ExportierenPDFExport_Action();

  protected:
    void Activate() override;

  private:
    void Kundenliste_EditSelection(const QVariant& schluessel);
    void Kundenliste_DuplicateElement(const QVariant& schluessel);
    void Kundenliste_DeleteElement(const QVariant& schluessel);
    void Kundenliste_CreateNewElement();

    ccSQLMainliste* mKundenliste;
};

}  // namespace merix
