/*
 * Shows the customer groups in a list whose row tags hold the database ids, so that a row finds
 * its record whatever its title says. Opening the list reads the groups; the two buttons change
 * the database first and the list after it. A title edited in a cell stays in the list until
 * KundengruppenSichern passes the rows on to be stored.
 */
#include "app/Kundengruppenseite.h"

#include <utility>
#include <vector>

#include "app/Einstellungsbausteine.h"
#include "controls/Listenknopf.h"
#include "database/Kundengruppen.h"
#include "platform/Datenbank.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Listenfeld.h"
#include "support/LetzteAktion.h"

namespace merix {

Kundengruppenseite::Kundengruppenseite(QWidget* seite) {
    lbKundengruppen = new Listenfeld(seite);
    lbKundengruppen->SetName(QStringLiteral("lbKundengruppen"));
    lbKundengruppen->Platzieren(208, 30, 264, 300);
    lbKundengruppen->SetColumnCount(2);
    // The second column gets no width; the titles are in column 0, which is also the one edited
    // and stored.
    lbKundengruppen->SetColumnWidths(QStringLiteral("100%,0%"));
    lbKundengruppen->SetHasHeading(false);
    bbAddKundengruppe = Listenknopf(seite, "bbAddKundengruppe", 484, 30, "Plus.bmp");
    bbDelKundengruppe = Listenknopf(seite, "bbDelKundengruppe", 484, 310, "Minus.bmp");
    // No row is selected yet; the Change handler enables the button once one is.
    bbDelKundengruppe->SetEnabled(false);

    lbKundengruppen->Open = [this] { lbKundengruppen_Open(); };
    lbKundengruppen->Change = [this] {
        bbDelKundengruppe->SetEnabled(lbKundengruppen->ListIndex() >= 0);
    };
    lbKundengruppen->DoubleClick = [this] {
        if (lbKundengruppen->ListIndex() >= 0)
            lbKundengruppen->EditCell(lbKundengruppen->ListIndex(), 0);
    };
    bbAddKundengruppe->Action = [this] { bbAddKundengruppe_Action(); };
    bbDelKundengruppe->Action = [this] { bbDelKundengruppe_Action(); };
}

void Kundengruppenseite::lbKundengruppen_Open() {
    LetzteAktionSetzen(QStringLiteral("Einstellungseditor Kundengruppenliste"));
    // Cleared before the checks below, so that rows of an earlier reading don't remain and get
    // stored by KundengruppenSichern under their old ids.
    lbKundengruppen->DeleteAllRows();
    if (!Merixmodul::Datenbank()) return;
    // A failed read has been reported; the list stays empty.
    const auto gruppen = Merixmodul::KundengruppenLesen();
    if (!gruppen) return;
    for (const auto& [id, titel] : *gruppen) {
        lbKundengruppen->AddRow(titel);
        lbKundengruppen->SetRowTag(lbKundengruppen->LastIndex(), id);
    }
}

void Kundengruppenseite::bbAddKundengruppe_Action() {
    // The record comes first, since its id is needed for the tag; if that fails, no row appears.
    // Two additions in a row give two rows named NEU, told apart by their tags.
    const auto id = Merixmodul::KundengruppeAnlegen(QStringLiteral("NEU"));
    if (!id) return;
    lbKundengruppen->AddRow(QStringLiteral("NEU"));
    const int zeile = lbKundengruppen->LastIndex();
    lbKundengruppen->SetRowTag(zeile, *id);
    lbKundengruppen->EditCell(zeile, 0);
}

void Kundengruppenseite::bbDelKundengruppe_Action() {
    const int zeile = lbKundengruppen->ListIndex();
    if (zeile < 0) return;
    if (!EndgueltigLoeschen(QStringLiteral("Kundengruppe löschen"),
                            QStringLiteral("Wollen Sie die Kundengruppe wirklich löschen?"),
                            QStringLiteral("Dieser Vorgang kann nicht rückgängig gemacht werden. "
                                           "Die Kundengruppe wird endgültig aus der Datenbank "
                                           "entfernt.")))
        return;
    // Ends an open cell edit while its row still exists.
    lbKundengruppen->EditierenBeenden();
    // If the database refuses, the row stays, so the list still matches the stored groups.
    if (!Merixmodul::KundengruppeLoeschen(lbKundengruppen->RowTag(zeile).toLongLong())) return;
    lbKundengruppen->RemoveRow(zeile);
    // The next row has moved up to this number and must not be taken for the selected one.
    lbKundengruppen->SetListIndex(-1);
}

bool Kundengruppenseite::KundengruppenSichern() {
    // A title still being typed belongs to the list first.
    lbKundengruppen->EditierenBeenden();
    // Without a database there is nothing to store, which does not count as a failure.
    if (!Merixmodul::Datenbank()) return true;
    std::vector<std::pair<qint64, QString>> titel;
    for (int zeile = 0; zeile < lbKundengruppen->ListCount(); ++zeile)
        titel.emplace_back(lbKundengruppen->RowTag(zeile).toLongLong(),
                           lbKundengruppen->Cell(zeile, 0));
    // Passes the titles of the whole list, changed or not, in one call.
    return Merixmodul::KundengruppentitelSichern(titel);
}

}  // namespace merix
