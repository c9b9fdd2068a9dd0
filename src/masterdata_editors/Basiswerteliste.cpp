/*
 * Builds the window parts that the editors of simple name lists share and wires the behaviour
 * common to them: opening a name, enabling minus and removing a row. The buttons bbAdd and
 * pbFertig get no action here, so a subclass has to attach its own. Changes affect only the rows
 * on display.
 */
#include "masterdata_editors/Basiswerteliste.h"

#include <QLineEdit>

#include "controls/Listenknopf.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

Basiswerteliste::Basiswerteliste(const QString& ueberschrift)
    : Fenster(Rahmenart::Modal, QStringLiteral("Basiswerte")) {
    Anfangsgroesse(*this, QSize(300, 300));
    setMinimumSize(300, 300);
    setMaximumSize(32000, 32000);

    stHead = new Beschriftung(this);
    stHead->SetName(QStringLiteral("stHead"));
    stHead->Platzieren(20, 14, 260, 20);
    stHead->SetText(ueberschrift);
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
    lbEintraege->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont zwoelf = lbEintraege->font();
    zwoelf.setPointSize(12);
    lbEintraege->setFont(zwoelf);

    bbAdd = Listenknopf(this, "bbAdd", 20, 260, "Plus.bmp", true);
    bbDel = Listenknopf(this, "bbDel", 40, 260, "Minus.bmp", true);
    // Nothing is selected at first. The Change handler below then lets the button follow the
    // selection.
    bbDel->SetEnabled(false);

    pbFertig = new Druckknopf(this);
    pbFertig->SetName(QStringLiteral("pbFertig"));
    pbFertig->Platzieren(210, 260, 70, 20);
    pbFertig->SetAnker(false, false, true, true);
    pbFertig->SetCaption(QStringLiteral("Fertig"));
    pbFertig->SetDefault(true);

    // A double click can also come with no row selected; the index is then negative and there is
    // no cell to open.
    lbEintraege->DoubleClick = [this] {
        if (lbEintraege->ListIndex() >= 0) lbEintraege->EditCell(lbEintraege->ListIndex(), 0);
    };
    lbEintraege->CellGotFocus = [this](int, int) {
        // Typing replaces the name.
        if (auto* feld = qobject_cast<QLineEdit*>(lbEintraege->ActiveCell())) feld->selectAll();
    };
    lbEintraege->Change = [this] { bbDel->SetEnabled(lbEintraege->ListIndex() >= 0); };
    bbDel->Action = [this] {
        // Checked again although the button is disabled without a selection, so that no negative
        // row number is ever passed on.
        if (lbEintraege->ListIndex() >= 0) lbEintraege->RemoveRow(lbEintraege->ListIndex());
    };
}

}  // namespace merix
