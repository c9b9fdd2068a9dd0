/*
 * Assembles a toolbar from named items and turns a choice in the print menu into a document kind
 * and a letterhead code. Positions follow the order of the calls, so a derived toolbar appends the
 * save item first and the closing group last. The print menu grows separately: NeueDrucksachenwahl
 * makes the root, Untermenue adds a kind with its two variants, and DrucksachenwahlSetzen hands
 * the tree to the PDF item. GewaehlteDrucksache later reads back the tags written there.
 */
#include "controls/Dokumenttoolbar.h"

#include "controls/Helpbutton.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Werkzeugknopf.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void ToolbarbilderLaden() {
    Q_INIT_RESOURCE(Toolbarbilder);
}

namespace merix {

namespace {

const QString kPdfButton = QStringLiteral("PDFButton");

}  // namespace

Dokumenttoolbar::Dokumenttoolbar(QWidget* parent) : Werkzeugleiste(parent) {
    // The initialiser of a function-local static runs once, so further toolbars do not load the
    // pictures again.
    static const bool geladen = [] {
        ToolbarbilderLaden();
        return true;
    }();
    Q_UNUSED(geladen);
}

Werkzeugknopf* Dokumenttoolbar::Anhaengen(const QString& name, const QString& caption,
                                          Werkzeugknopf::Art art, bool enabled,
                                          const QString& icon) {
    auto* knopf = new Werkzeugknopf(name, caption, art);
    knopf->setEnabled(enabled);
    knopf->setToolTip({});
    if (!icon.isEmpty()) knopf->SetIcon(icon);
    return Append(knopf);
}

void Dokumenttoolbar::SichernAnhaengen() {
    SichernButton =
        Anhaengen(QStringLiteral("SichernButton"), QStringLiteral("Sichern"),
                  Werkzeugknopf::Art::Knopf, false, QStringLiteral("media-floppy-3.5-2.png"));
}

void Dokumenttoolbar::PdfUndHilfeAnhaengen(bool mitMenue) {
    PDFButton = Anhaengen(kPdfButton, QStringLiteral("PDF erzeugen"),
                          mitMenue ? Werkzeugknopf::Art::Ausklappmenue : Werkzeugknopf::Art::Knopf,
                          true, QStringLiteral("application-pdf.png"));
    Austreiber = Anhaengen(QStringLiteral("Austreiber"), {}, Werkzeugknopf::Art::Freiraum, true);
    ToolItem1 = Anhaengen(QStringLiteral("ToolItem1"), QStringLiteral("Ohne Titel"),
                          Werkzeugknopf::Art::Trenner, true);
    HilfeButton = Anhaengen(QStringLiteral("HilfeButton"), QStringLiteral("Hilfe"),
                            Werkzeugknopf::Art::Knopf, true, QStringLiteral("help-3.png"));
}

std::optional<Dokumenttoolbar::Drucksache> Dokumenttoolbar::GewaehlteDrucksache(
    const Werkzeugknopf& item, const Menueeintrag& gewaehlt) const {
    if (item.Name().compare(kPdfButton, Qt::CaseInsensitive) != 0) return std::nullopt;
    const Drucksache wahl = Zerlegen(gewaehlt.Tag().toString());
    // Checked after the split, so a tag cut into a kind the host does not list yields nothing.
    if (!Drucksachenarten().contains(wahl.Art)) return std::nullopt;
    return wahl;
}

// "ABKB" gives "AB" and "KB"; "LS" gives "LS" and "OK". The kind is taken as two characters, so
// "RKB" would give "RK" and "KB": a toolbar that adds a code to a one-letter kind needs its own
// override.
Dokumenttoolbar::Drucksache Dokumenttoolbar::Zerlegen(const QString& tag) const {
    // A tag of two characters names a document that has no letterhead
    // variant, so it prints without.
    return {tag.left(2), tag.size() > 2 ? tag.right(2) : QStringLiteral("OK")};
}

bool Dokumenttoolbar::HilfeOeffnen(const QString& helpUrl) {
    return Helpbutton::Oeffnen(helpUrl);
}

std::unique_ptr<Menueeintrag> Dokumenttoolbar::NeueDrucksachenwahl() {
    return std::make_unique<Menueeintrag>(QStringLiteral("Drucksachenwahl"),
                                          QStringLiteral("Drucksachenwahl"));
}

void Dokumenttoolbar::Untermenue(Menueeintrag& wurzel, const QString& text,
                                 const QString& kuerzel) {
    auto* eintrag = new Menueeintrag(text, text);
    // For the kind "AB" the two rows carry the tags "ABKB" and "ABOK", which Zerlegen takes apart
    // again.
    eintrag->AddRow(QStringLiteral("Mit Kopfbogen"), kuerzel + QStringLiteral("KB"));
    eintrag->AddRow(QStringLiteral("Ohne Kopfbogen"), kuerzel + QStringLiteral("OK"));
    wurzel.Append(eintrag);
}

// PDFButton is null until PdfUndHilfeAnhaengen has run, so that call has to come first.
void Dokumenttoolbar::DrucksachenwahlSetzen(std::unique_ptr<Menueeintrag> wurzel) {
    PDFButton->SetMenu(std::move(wurzel));
}

}  // namespace merix
