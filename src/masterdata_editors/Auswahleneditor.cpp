#include "masterdata_editors/Auswahleneditor.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "database/Grunddaten.h"
#include "database/Sperren.h"
#include "database/Stammdatenpflege.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Steuerelement.h"

static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

Auswahleneditor::Auswahleneditor(const QString& liste)
    : Fenster(Rahmenart::Modal, QStringLiteral("Basiswerte")) {
    ListenbilderLaden();
    Anfangsgroesse(*this, QSize(300, 300));
    setMinimumSize(300, 300);
    setMaximumSize(32000, 32000);

    stHead = new Beschriftung(this);
    stHead->SetName(QStringLiteral("stHead"));
    stHead->Platzieren(20, 14, 260, 20);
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

    const auto knopf = [this](const QString& name, int left, int width) {
        auto* b = new Bevelknopf(this);
        b->SetName(name);
        b->Platzieren(left, 260, width, 20);
        b->SetAnker(true, false, false, true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    bbAdd = knopf(QStringLiteral("bbAdd"), 20, 20);
    bbAdd->SetIcon(QStringLiteral("Plus.bmp"));
    bbDel = knopf(QStringLiteral("bbDel"), 40, 20);
    bbDel->SetIcon(QStringLiteral("Minus.bmp"));
    bbDel->SetEnabled(false);
    bbSort = knopf(QStringLiteral("bbSort"), 72, 50);
    bbSort->SetCaption(QStringLiteral("A - Z"));
    bbSort->setFont(fett);

    pbFertig = new Druckknopf(this);
    pbFertig->SetName(QStringLiteral("pbFertig"));
    pbFertig->Platzieren(210, 260, 70, 20);
    pbFertig->SetAnker(false, false, true, true);
    pbFertig->SetCaption(QStringLiteral("Fertig"));
    pbFertig->SetDefault(true);

    SetTitle(liste);
    stHead->SetText(liste);
    Laden();

    lbEintraege->DoubleClick = [this] { lbEintraege_DoubleClick(); };
    lbEintraege->CellGotFocus = [this](int, int) { lbEintraege_CellGotFocus(); };
    lbEintraege->Change = [this] { lbEintraege_Change(); };
    pbFertig->Action = [this] { pbFertig_Action(); };
    bbAdd->Action = [this] { bbAdd_Action(); };
    bbDel->Action = [this] { bbDel_Action(); };
    bbSort->Action = [this] { bbSort_Action(); };
}

void Auswahleneditor::Event_Open() {
    Fenstergeometrie(this);
}

void Auswahleneditor::Laden() {
    lbEintraege->DeleteAllRows();
    Merixmodul::FehlerZuruecksetzen();
    for (const QString& eintrag : Merixmodul::AuswahllisteLaden(stHead->Text()))
        lbEintraege->AddRow(eintrag);
}

void Auswahleneditor::lbEintraege_DoubleClick() {
    if (lbEintraege->ListIndex() >= 0) lbEintraege->EditCell(lbEintraege->ListIndex(), 0);
}

void Auswahleneditor::lbEintraege_CellGotFocus() {
    // Typing replaces the entry.
    if (auto* feld = qobject_cast<QLineEdit*>(lbEintraege->ActiveCell())) feld->selectAll();
}

void Auswahleneditor::lbEintraege_Change() {
    bbDel->SetEnabled(lbEintraege->ListIndex() >= 0);
}

bool Auswahleneditor::Sichern() {
    QStringList eintraege;
    for (int i = 0; i < lbEintraege->ListCount(); ++i) eintraege << lbEintraege->Cell(i, 0);
    return Merixmodul::AuswahllisteSichern(stHead->Text(), eintraege);
}

void Auswahleneditor::pbFertig_Action() {
    // A cell still being edited keeps what was typed.
    Steuerelement::FokusEntziehen(this);
    lbEintraege->EditierenBeenden();
    if (!Sichern()) return;
    if (stHead->Text().compare(QLatin1String("Nummernarten"), Qt::CaseInsensitive) == 0)
        Merixmodul::NummernartenLaden();
    Schliessen();
}

void Auswahleneditor::bbAdd_Action() {
    lbEintraege->AddRow(QStringLiteral("NEU"));
    lbEintraege->EditCell(lbEintraege->LastIndex(), 0);
}

void Auswahleneditor::bbDel_Action() {
    if (lbEintraege->ListIndex() >= 0) lbEintraege->RemoveRow(lbEintraege->ListIndex());
}

void Auswahleneditor::bbSort_Action() {
    QStringList texte;
    for (int i = 0; i < lbEintraege->ListCount(); ++i) texte << lbEintraege->Cell(i, 0);
    std::sort(texte.begin(), texte.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    for (int i = 0; i < texte.size(); ++i) lbEintraege->SetCell(i, 0, texte.at(i));
}

}  // namespace merix
