/*
 * Lists the stored offset inks and supplies the base list window with what is specific to them.
 * Activation leads to a full refill, which tags the first cell of each row with the ink's ID. The
 * last column holds a base colour code that ZelleZeichnen() draws instead of leaving it as text.
 */
#include "masterdata_editors/OffsetFarbenliste.h"

#include "controls/Farbenlistenzeichner.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "masterdata_editors/OffsetFarbenEditor.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Listenfeld.h"
#include "records/OffsetFarbenklasse.h"

namespace merix {

namespace {

// Must match the place of "F" in the headings and of Grundfarbe in the AddRow() call.
constexpr int kGrundfarbe = 3;

}  // namespace

OffsetFarbenliste::OffsetFarbenliste()
    : Farbenliste({"Offset-Druckfarben",
                   "lbODFarben",
                   "*,100,86,30",
                   {"Name", "Preis", "Menge (g)", "F"},
                   {1, 2},
                   "Löschen von Einheiten ist noch nicht implementiert!"}) {
    // Another name for the base window's list, not a second one.
    lbODFarben = &Liste();
}

void OffsetFarbenliste::Event_Activate() {
    IndFarbenlisteFuellen();
}

void OffsetFarbenliste::IndFarbenlisteFuellen() {
    lbODFarben->DeleteAllRows();
    const auto farben = Merixmodul::Offsetfarben();
    // Without a result the list stays empty, as the old rows are already gone.
    if (!farben) return;
    const QString geldformat = Merixmodul::Waehrungsformat();
    for (const Merixmodul::Offsetfarbeintrag& farbe : *farben) {
        lbODFarben->AddRow(QStringList{
            farbe.Name,
            Format(farbe.Preis, geldformat),
            // The stored double's own text would read "1000.0".
            farbe.Menge ? Format(*farbe.Menge, QStringLiteral("0.###")) : QString(),
            farbe.Grundfarbe,
        });
        // LastIndex() means the row just added, so the tag has to follow AddRow() directly.
        lbODFarben->SetCellTag(lbODFarben->LastIndex(), 0, farbe.ID);
    }
}

bool OffsetFarbenliste::ZelleZeichnen(Zeichnung& g, int zeile, int spalte) {
    if (spalte != kGrundfarbe) return false;
    Farbenlistenzeichner::GrundfarbeZeichnen(g, lbODFarben->Cell(zeile, spalte),
                                             lbODFarben->font());
    return true;
}

Fenster* OffsetFarbenliste::EditorOeffnen(qint64 schluessel) {
    return new OffsetFarbenEditor(schluessel);
}

// Reads the ID from the record at the time of the call, not the key the editor was opened with. A
// window of another type yields no key.
std::optional<qint64> OffsetFarbenliste::SchluesselVon(Fenster* fenster) const {
    if (auto* editor = qobject_cast<OffsetFarbenEditor*>(fenster)) return editor->Farbe().ID;
    return std::nullopt;
}

}  // namespace merix
