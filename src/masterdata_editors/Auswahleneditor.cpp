/*
 * Loads one named selection list into the window built by the base class, lets it be edited there
 * and stores it again as a whole. The rows on display are the only working copy. The text of
 * stHead is heading and key in one: loading and storing both use it as the list name, so it must
 * not be changed while the window is open.
 */
#include "masterdata_editors/Auswahleneditor.h"

#include <QStringList>
#include <algorithm>

#include "database/Grunddaten.h"
#include "database/Sperren.h"
#include "database/Stammdatenpflege.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Steuerelement.h"

namespace merix {

Auswahleneditor::Auswahleneditor(const QString& liste) : Basiswerteliste(liste) {
    bbSort = new Bevelknopf(this);
    bbSort->SetName(QStringLiteral("bbSort"));
    bbSort->Platzieren(72, 260, 50, 20);
    bbSort->SetAnker(true, false, false, true);
    bbSort->setFocusPolicy(Qt::NoFocus);
    bbSort->SetCaption(QStringLiteral("A - Z"));
    bbSort->setFont(stHead->font());

    SetTitle(liste);
    // Relies on the base constructor, which has already created lbEintraege and put the list name
    // into stHead.
    Laden();

    pbFertig->Action = [this] { pbFertig_Action(); };
    bbAdd->Action = [this] { bbAdd_Action(); };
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

bool Auswahleneditor::Sichern() {
    QStringList eintraege;
    for (int i = 0; i < lbEintraege->ListCount(); ++i) eintraege << lbEintraege->Cell(i, 0);
    return Merixmodul::AuswahllisteSichern(stHead->Text(), eintraege);
}

void Auswahleneditor::pbFertig_Action() {
    // A cell still being edited keeps what was typed.
    Steuerelement::FokusEntziehen(this);
    lbEintraege->EditierenBeenden();
    // A failed store ends here, before the reload and before closing. The number kinds are
    // reloaded only after a successful store, so that they reflect the new entries.
    if (!Sichern()) return;
    if (stHead->Text().compare(QLatin1String("Nummernarten"), Qt::CaseInsensitive) == 0)
        Merixmodul::NummernartenLaden();
    Schliessen();
}

void Auswahleneditor::bbAdd_Action() {
    lbEintraege->AddRow(QStringLiteral("NEU"));
    lbEintraege->EditCell(lbEintraege->LastIndex(), 0);
}

void Auswahleneditor::bbSort_Action() {
    // The button takes no focus: a cell still open would otherwise write
    // what was typed into the entry sorted into its row.
    lbEintraege->EditierenBeenden();
    // Sorts a copy of the texts by the rules of the user's locale and writes them back over the
    // same rows, so the number of rows stays the same.
    QStringList texte;
    for (int i = 0; i < lbEintraege->ListCount(); ++i) texte << lbEintraege->Cell(i, 0);
    std::sort(texte.begin(), texte.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    for (int i = 0; i < texte.size(); ++i) lbEintraege->SetCell(i, 0, texte.at(i));
}

}  // namespace merix
