#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/gui/Werkzeugleiste.h"

namespace merix {

class Menueeintrag;

// The toolbar of the record editors of offers, orders, invoices, customers
// and articles: save, the editor's next step, print and help, with the help
// item at the right end. The hosts tell the items apart by name and reach
// them by position (0 is always the save item), so the order of the items is
// part of what the hosts rely on. Every toolbar starts with its save item
// disabled.
class Dokumenttoolbar : public Werkzeugleiste {
    Q_OBJECT
  public:
    // A printed document chosen from the print menu: its kind ("AB", "LS",
    // "AZ", "AG", "R", "G") and the letterhead code ("KB" prints over the
    // letterhead, anything else without it).
    struct Drucksache {
        QString Art;
        QString Kopfbogen;
        bool MitKopfbogen() const { return Kopfbogen == QStringLiteral("KB"); }
    };

    Werkzeugknopf* SichernButton = nullptr;
    Werkzeugknopf* PDFButton = nullptr;
    Werkzeugknopf* Austreiber = nullptr;
    Werkzeugknopf* ToolItem1 = nullptr;
    Werkzeugknopf* HilfeButton = nullptr;

    // What the host prints for a choice from the drop-down menu: nothing
    // unless the item is the PDF item and the tag names a kind this toolbar's
    // host prints.
    std::optional<Drucksache> GewaehlteDrucksache(const Werkzeugknopf& item,
                                                  const Menueeintrag& gewaehlt) const;

    // Opens the editor's help address in the browser, the manual's start
    // page when the editor has none.
    static bool HilfeOeffnen(const QString& helpUrl);

  protected:
    explicit Dokumenttoolbar(QWidget* parent);

    // Appends an item without tooltip; an empty icon name gives none.
    Werkzeugknopf* Anhaengen(const QString& name, const QString& caption, Werkzeugknopf::Art art,
                             bool enabled, const QString& icon = {});
    // The save item, the first of every toolbar.
    void SichernAnhaengen();
    // The PDF item with its menu or as a plain button, then the space, the
    // separator and the help item that close every toolbar.
    void PdfUndHilfeAnhaengen(bool mitMenue);

    // Splits a tag into kind and letterhead code by the host's rule.
    virtual Drucksache Zerlegen(const QString& tag) const;
    // The kinds the host prints; none without a print menu.
    virtual QStringList Drucksachenarten() const { return {}; }
    // The print menu "Drucksachenwahl" as the PDF item's drop-down menu.
    static void Untermenue(Menueeintrag& wurzel, const QString& text, const QString& kuerzel);
    void DrucksachenwahlSetzen(std::unique_ptr<Menueeintrag> wurzel);
    static std::unique_ptr<Menueeintrag> NeueDrucksachenwahl();
};

}  // namespace merix
