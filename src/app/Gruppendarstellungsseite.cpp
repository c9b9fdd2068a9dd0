/*
 * Runs the settings page that lists the group displays and lets the user open, add and delete
 * them. The names come from the database in a single read that replaces all rows. Adding and
 * opening only start the modal editor with a name, and deleting only calls the database function;
 * neither touches the list directly. The rows change when the window's change observer calls
 * Gruppendarstellungslistefuellen again.
 */
#include "app/Gruppendarstellungsseite.h"

#include "app/Einstellungsbausteine.h"
#include "controls/Listenknopf.h"
#include "documents/Bausteine.h"
#include "documents/gui/Gruppendarstellungseditor.h"
#include "platform/Dialogs.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

Gruppendarstellungsseite::Gruppendarstellungsseite(QWidget* seite) {
    lbGruppendarstellungen = new Listenfeld(seite);
    lbGruppendarstellungen->SetName(QStringLiteral("lbGruppendarstellungen"));
    lbGruppendarstellungen->Platzieren(165, 14, 360, 310);
    lbGruppendarstellungen->SetColumnCount(1);
    lbGruppendarstellungen->SetHasHeading(false);
    bbAddGrpDarst = Listenknopf(seite, "bbAddGrpDarst", 165, 330, "Plus.bmp");
    bbDelGrpDarst = Listenknopf(seite, "bbDelGrpDarst", 185, 330, "Minus.bmp");
    // No row is chosen at first, so there is nothing to delete; the Change handler below turns the
    // button on and off with the selection.
    bbDelGrpDarst->SetEnabled(false);

    lbGruppendarstellungen->Open = [this] { EinmalFuellen(); };
    lbGruppendarstellungen->Change = [this] {
        bbDelGrpDarst->SetEnabled(lbGruppendarstellungen->ListIndex() >= 0);
    };
    lbGruppendarstellungen->DoubleClick = [this] { lbGruppendarstellungen_DoubleClick(); };
    bbAddGrpDarst->Action = [this] { bbAddGrpDarst_Action(); };
    bbDelGrpDarst->Action = [this] { bbDelGrpDarst_Action(); };
}

// The list may have been filled before its Open event arrives, for instance by a refresh. The flag
// then saves a second read, which would also drop the selection.
void Gruppendarstellungsseite::EinmalFuellen() {
    if (!mDarstellungenGelesen) Gruppendarstellungslistefuellen();
}

void Gruppendarstellungsseite::Gruppendarstellungslistefuellen() {
    // Set before the read, so a read that fails is not repeated by EinmalFuellen; a direct call
    // still reads again.
    mDarstellungenGelesen = true;
    const auto namen = Merixmodul::GruppendarstellungenLesen();
    lbGruppendarstellungen->DeleteAllRows();
    // A failed read gives no value and is treated as an empty list, so old names do not stay
    // visible.
    for (const QString& name : namen.value_or(QStringList())) lbGruppendarstellungen->AddRow(name);
    // After the refill an old row number could mean another name, so the selection is dropped.
    lbGruppendarstellungen->SetListIndex(-1);
}

void Gruppendarstellungsseite::lbGruppendarstellungen_DoubleClick() {
    const int zeile = lbGruppendarstellungen->ListIndex();
    // A double click with no row chosen has no name to open.
    if (zeile < 0) return;
    (new Gruppendarstellungseditor(lbGruppendarstellungen->Cell(zeile, 0)))->ShowModal();
}

void Gruppendarstellungsseite::bbAddGrpDarst_Action() {
    const auto name = Dialogs::Current().InputText(
        {}, QStringLiteral("Geben Sie einen eindeutigen Namen ein:"), QStringLiteral("Neu"));
    // A cancelled dialog gives no value and a confirmed empty field gives an empty name; both end
    // here without opening the editor.
    if (!name || name->isEmpty()) return;
    (new Gruppendarstellungseditor(*name))->ShowModal();
}

void Gruppendarstellungsseite::bbDelGrpDarst_Action() {
    const int zeile = lbGruppendarstellungen->ListIndex();
    // Tested before the question, so the user is not asked about a delete that has no row.
    if (zeile < 0) return;
    if (!EndgueltigLoeschen(QStringLiteral("Gruppendarstellung löschen"),
                            QStringLiteral("Wollen Sie die Gruppendarstellung wirklich löschen?"),
                            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. "
                                           "Die Darstellung wird endgültig aus der Datenbank "
                                           "entfernt.")))
        return;
    // A failure has been reported and changed nothing; a delete refills the
    // page's list and popup.
    (void)Merixmodul::GruppendarstellungLoeschen(lbGruppendarstellungen->Cell(zeile, 0));
}

}  // namespace merix
