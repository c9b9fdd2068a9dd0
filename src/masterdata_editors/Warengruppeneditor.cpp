/*
 * Holds the product groups as list rows while the window is open and turns the rows back into
 * groups when it closes. Each row carries its group's key as the tag of its only edited cell, so
 * renaming or moving a row leaves the key attached. Loading also sets the counter for new keys and
 * the flag that decides whether closing may store anything.
 */
#include "masterdata_editors/Warengruppeneditor.h"

#include "database/Grunddaten.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

Warengruppeneditor::Warengruppeneditor() : Basiswerteliste(QStringLiteral("Warengruppen")) {
    lbEintraege->SetEnableDragReorder(true);
    QFont knopfschrift = pbFertig->font();
    knopfschrift.setPointSize(12);
    pbFertig->setFont(knopfschrift);

    Laden();

    bbAdd->Action = [this] { bbAdd_Action(); };
    pbFertig->Action = [this] { Schliessen(); };
}

void Warengruppeneditor::Event_Open() {
    Fenstergeometrie(this);
}

void Warengruppeneditor::Laden() {
    lbEintraege->DeleteAllRows();
    const auto gruppen = Merixmodul::StatistikgruppenNachName();
    const auto naechster = Merixmodul::NaechsterStatistikgruppenschluessel();
    mGeladen = gruppen && naechster;
    // The 1 only fills in for a next key that could not be read; mGeladen is false then, so keys
    // counted from it are not stored.
    NextID = naechster.value_or(1);
    if (!gruppen) return;
    for (const Merixmodul::Statistikgruppeneintrag& gruppe : *gruppen) {
        lbEintraege->AddRow(gruppe.Name);
        lbEintraege->SetCellTag(lbEintraege->LastIndex(), 0, qint64(gruppe.ID));
    }
}

void Warengruppeneditor::bbAdd_Action() {
    lbEintraege->AddRow(QStringLiteral("NEU"));
    // The key is used up at once, even if the row is removed before closing: with NextID 8, two
    // additions get 8 and 9.
    lbEintraege->SetCellTag(lbEintraege->LastIndex(), 0, NextID++);
    lbEintraege->EditCell(lbEintraege->LastIndex(), 0);
}

bool Warengruppeneditor::Sichern() {
    std::vector<Merixmodul::Statistikgruppeneintrag> gruppen;
    for (int zeile = 0; zeile < lbEintraege->ListCount(); ++zeile)
        gruppen.push_back(
            {lbEintraege->CellTag(zeile, 0).toULongLong(), lbEintraege->Cell(zeile, 0)});
    if (!Merixmodul::StatistikgruppenErsetzen(gruppen)) return false;
    Merixmodul::StatistikgruppenLaden();
    return true;
}

bool Warengruppeneditor::Event_CancelClose(bool) {
    // A name still being typed belongs to the list.
    Steuerelement::FokusEntziehen(this);
    lbEintraege->EditierenBeenden();
    // A list that did not load would empty the table.
    if (!mGeladen) return false;
    // The result means "cancel the close", hence the negation.
    return !Sichern();
}

}  // namespace merix
