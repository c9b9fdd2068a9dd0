#include "masterdata_editors/Warengruppeneditor.h"

#include <QLineEdit>

#include "controls/Listenknopf.h"
#include "database/Grunddaten.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

Warengruppeneditor::Warengruppeneditor() : Fenster(Rahmenart::Modal, QStringLiteral("Basiswerte")) {
    Anfangsgroesse(*this, QSize(300, 300));
    setMinimumSize(300, 300);
    setMaximumSize(32000, 32000);

    stHead = new Beschriftung(this);
    stHead->SetName(QStringLiteral("stHead"));
    stHead->Platzieren(20, 14, 260, 20);
    stHead->SetText(QStringLiteral("Warengruppen"));
    QFont fett = stHead->font();
    fett.setBold(true);
    stHead->setFont(fett);

    lbEintraege = new Listenfeld(this);
    lbEintraege->SetName(QStringLiteral("lbEintraege"));
    lbEintraege->Platzieren(20, 46, 260, 202);
    lbEintraege->SetAnker(true, true, true, true);
    lbEintraege->SetColumnCount(1);
    lbEintraege->SetHasHeading(false);
    lbEintraege->SetDefaultRowHeight(16);
    lbEintraege->SetGridLines(Listenfeld::Gitter::Waagrecht);
    lbEintraege->SetEnableDragReorder(true);
    lbEintraege->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont zwoelf = lbEintraege->font();
    zwoelf.setPointSize(12);
    lbEintraege->setFont(zwoelf);

    bbAdd = Listenknopf(this, "bbAdd", 20, 260, "Plus.bmp", true);
    bbDel = Listenknopf(this, "bbDel", 40, 260, "Minus.bmp", true);
    bbDel->SetEnabled(false);

    pbFertig = new Druckknopf(this);
    pbFertig->SetName(QStringLiteral("pbFertig"));
    pbFertig->Platzieren(210, 260, 70, 20);
    pbFertig->SetAnker(false, false, true, true);
    pbFertig->SetCaption(QStringLiteral("Fertig"));
    pbFertig->SetDefault(true);
    QFont knopfschrift = pbFertig->font();
    knopfschrift.setPointSize(12);
    pbFertig->setFont(knopfschrift);

    Laden();

    lbEintraege->Change = [this] { bbDel->SetEnabled(lbEintraege->ListIndex() >= 0); };
    lbEintraege->DoubleClick = [this] {
        if (lbEintraege->ListIndex() >= 0) lbEintraege->EditCell(lbEintraege->ListIndex(), 0);
    };
    lbEintraege->CellGotFocus = [this](int, int) {
        // Typing replaces the name.
        if (auto* feld = qobject_cast<QLineEdit*>(lbEintraege->ActiveCell())) feld->selectAll();
    };
    bbAdd->Action = [this] { bbAdd_Action(); };
    bbDel->Action = [this] {
        if (lbEintraege->ListIndex() >= 0) lbEintraege->RemoveRow(lbEintraege->ListIndex());
    };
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
    NextID = naechster.value_or(1);
    if (!gruppen) return;
    for (const Merixmodul::Statistikgruppeneintrag& gruppe : *gruppen) {
        lbEintraege->AddRow(gruppe.Name);
        lbEintraege->SetCellTag(lbEintraege->LastIndex(), 0, qint64(gruppe.ID));
    }
}

void Warengruppeneditor::bbAdd_Action() {
    lbEintraege->AddRow(QStringLiteral("NEU"));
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
    return !Sichern();
}

}  // namespace merix
