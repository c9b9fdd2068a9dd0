/*
 * Edits text modules, which are grouped by document kind and by their place before or after the
 * document's items. The group menu and the two radio buttons together form Filterwort,
 * FelderFuellen lists the modules stored under it, and selecting one loads its text. Edits are
 * written straight away, text on each change and names when the cell is left. Rows carry their
 * module's key as a tag, and because every refill renumbers the rows, code that refills finds its
 * module again by key through Auswaehlen.
 */
#include "masterdata_editors/Textbausteineditor.h"

#include "controls/Listenknopf.h"
#include "database/Loeschen.h"
#include "database/Stammdatenpflege.h"
#include "database/Textbausteine.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Steuerelement.h"
#include "platform/gui/Tastatur.h"
#include "platform/gui/Textbereich.h"

namespace merix {

Textbausteineditor::Textbausteineditor()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Textbausteine bearbeiten")) {
    Anfangsgroesse(*this, QSize(600, 400));
    setFixedSize(600, 400);
    SetMaximierbar(false);

    pmGruppe = new Popupmenue(this);
    pmGruppe->SetName(QStringLiteral("pmGruppe"));
    pmGruppe->Platzieren(20, 14, 192, 20);

    // Index 0 stands for the text before and index 1 for the text after; FelderFuellen reads only
    // button 0 to tell them apart. Both start disabled until a group is selected.
    const auto radio = [this](int index, int left, const char* text, bool an) {
        auto* rb = rbVornach.Hinzufuegen(index, new Optionsfeld(this));
        rb->Platzieren(left, 46, 90, 20);
        rb->SetCaption(QString::fromUtf8(text));
        rb->SetValue(an);
        rb->SetEnabled(false);
    };
    radio(0, 20, "Vortext", true);
    radio(1, 122, "Nachtext", false);

    lbHeadlines = new Listenfeld(this);
    lbHeadlines->SetName(QStringLiteral("lbHeadlines"));
    lbHeadlines->Platzieren(20, 78, 192, 270);
    lbHeadlines->SetColumnCount(1);
    lbHeadlines->SetHasHeading(false);
    lbHeadlines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbHeadlines->SetEnabled(false);

    efText = new Textbereich(this);
    efText->SetName(QStringLiteral("efText"));
    efText->Platzieren(224, 14, 356, 366);
    efText->setTabChangesFocus(true);
    efText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efText->SetEnabled(false);

    bbAddBaustein = Listenknopf(this, "bbAddBaustein", 20, 360, "Plus.bmp");
    bbDelBaustein = Listenknopf(this, "bbDelBaustein", 39, 360, "Minus.bmp");
    bbAddBaustein->SetEnabled(false);
    bbDelBaustein->SetEnabled(false);

    pmGruppe->Open = [this] { pmGruppe_Open(); };
    pmGruppe->Change = [this] { GruppeGewechselt(); };
    // Both buttons share the handler of the group menu, since either choice changes Filterwort and
    // so the whole list.
    rbVornach.Binden([this](Optionsfeld& rb) { rb.Action = [this] { GruppeGewechselt(); }; });
    lbHeadlines->DoubleClick = [this] { lbHeadlines_DoubleClick(); };
    lbHeadlines->CellLostFocus = [this](int zeile, int spalte) {
        lbHeadlines_CellLostFocus(zeile, spalte);
    };
    lbHeadlines->Change = [this] { lbHeadlines_Change(); };
    // Return and Tab end the name's edit; the list is refilled then, so no
    // next row's cell opens.
    lbHeadlines->CellKeyDown = [this](int, int, const QString& taste) {
        if (taste != QChar(Tastatur::kTab) && taste != QChar(Tastatur::kEingabe)) return false;
        lbHeadlines->EditierenBeenden();
        return true;
    };
    efText->TextChange = [this] { efText_TextChange(); };
    bbAddBaustein->Action = [this] { bbAddBaustein_Action(); };
    bbDelBaustein->Action = [this] { bbDelBaustein_Action(); };
}

void Textbausteineditor::Event_Open() {
    Fenstergeometrie(this);
    FelderFuellen();
}

void Textbausteineditor::pmGruppe_Open() {
    pmGruppe->SetListIndex(-1);
    pmGruppe->DeleteAllRows();
    // The tag, not the caption, goes into Filterwort and so into the stored modules: a caption can
    // be reworded freely, while a changed tag would no longer find the modules saved under the old
    // one.
    const struct {
        const char* Text;
        const char* Tag;
    } gruppen[] = {{"Angebot", "TextAngebot"},
                   {"Auftragsbestätigung", "TextAB"},
                   {"Lieferschein", "TextLS"},
                   {"Rechnung", "TextRg"}};
    for (const auto& gruppe : gruppen)
        pmGruppe->AddRow(QString::fromUtf8(gruppe.Text), QString::fromLatin1(gruppe.Tag));
    pmGruppe->SetListIndex(0);
}

void Textbausteineditor::GruppeGewechselt() {
    FokusNehmen();
    FelderFuellen();
}

// Ends open edits while the rows they belong to still exist. A name being edited is stored by its
// row's key, so this has to happen before rows are deleted or a selection is read.
void Textbausteineditor::FokusNehmen() {
    Steuerelement::FokusEntziehen(this);
    lbHeadlines->EditierenBeenden();
}

qint64 Textbausteineditor::Schluessel(int zeile) const {
    // The tag holds the key as decimal text. No row gives 0, and so does a tag that is not a
    // number.
    return zeile < 0 ? 0 : lbHeadlines->CellTag(zeile, 0).toString().toLongLong();
}

void Textbausteineditor::TextZeigen(const QString& text) {
    // Marks the change as made by code, so efText_TextChange does not write it into the selected
    // module. The flag covers only notifications that arrive while SetText is running.
    mTextVonCode = true;
    efText->SetText(text);
    mTextVonCode = false;
}

// Rebuilds the list for the chosen group and leaves nothing selected and the text area empty.
// Callers that want a row selected afterwards must do so themselves.
void Textbausteineditor::FelderFuellen() {
    FokusNehmen();
    TextZeigen(QString());
    const bool gruppe = pmGruppe->ListIndex() >= 0;
    bbAddBaustein->SetEnabled(gruppe);
    rbVornach(0)->SetEnabled(gruppe);
    rbVornach(1)->SetEnabled(gruppe);
    lbHeadlines->SetEnabled(gruppe);
    lbHeadlines->SetListIndex(-1);
    lbHeadlines->DeleteAllRows();
    if (!gruppe) {
        Filterwort.clear();
        return;
    }
    // The tag and the side are joined: "TextAngebot" with button 0 set gives "TextAngebotVor",
    // otherwise "TextAngebotNach". New modules are created under the same word.
    Filterwort = pmGruppe->RowTag(pmGruppe->ListIndex()).toString() +
                 (rbVornach(0)->Value() ? QStringLiteral("Vor") : QStringLiteral("Nach"));
    const auto bausteine = Merixmodul::TextbausteineDerGruppe(Filterwort);
    // If the modules cannot be read the list stays empty, though Filterwort is already set.
    if (!bausteine) return;
    for (const Merixmodul::Textbausteineintrag& baustein : *bausteine) {
        lbHeadlines->AddRow(baustein.TBKennung);
        lbHeadlines->SetCellTag(lbHeadlines->LastIndex(), 0, QString::number(baustein.TBID));
    }
}

// Selects the row whose key matches and returns its number, or -1 if the current list has no such
// module, for example after a change of group.
int Textbausteineditor::Auswaehlen(qint64 tbid) {
    for (int zeile = 0; zeile < lbHeadlines->ListCount(); ++zeile)
        if (Schluessel(zeile) == tbid) {
            lbHeadlines->SetListIndex(zeile);
            return zeile;
        }
    return -1;
}

void Textbausteineditor::lbHeadlines_Change() {
    const int zeile = lbHeadlines->ListIndex();
    bbDelBaustein->SetEnabled(zeile >= 0);
    efText->SetEnabled(zeile >= 0);
    if (zeile < 0) {
        TextZeigen(QString());
        return;
    }
    // A text that cannot be read is shown as empty; the display itself writes nothing back.
    TextZeigen(Merixmodul::TextbausteinInhalt(Schluessel(zeile)).value_or(QString()));
    // Typing replaces the whole text.
    efText->SetSelStart(0);
    efText->SetSelLength(int(efText->Text().size()));
    efText->setFocus();
}

void Textbausteineditor::efText_TextChange() {
    // Only the user's edits are written: an emptied area on a refill or a
    // module's text being shown is no change of any module.
    if (mTextVonCode) return;
    // Without a selected row there is no key to store the text under.
    const int zeile = lbHeadlines->ListIndex();
    if (zeile < 0) return;
    (void)Merixmodul::TextbausteinInhaltSetzen(Schluessel(zeile), efText->Text());
}

void Textbausteineditor::lbHeadlines_DoubleClick() {
    if (lbHeadlines->ListIndex() >= 0) lbHeadlines->EditCell(lbHeadlines->ListIndex(), 0);
}

void Textbausteineditor::lbHeadlines_CellLostFocus(int zeile, int spalte) {
    if (spalte != 0) return;
    // Read before the refill, after which the same row number may belong to another module.
    const qint64 tbid = Schluessel(zeile);
    // A failed rename has been reported; the refill shows the stored name.
    (void)Merixmodul::TextbausteinKennungSetzen(tbid, lbHeadlines->Cell(zeile, 0));
    FelderFuellen();
    Auswaehlen(tbid);
}

void Textbausteineditor::bbAddBaustein_Action() {
    // Stores a name still being edited before the new module joins the list.
    FokusNehmen();
    const auto tbid = Merixmodul::TextbausteinAnlegen(Filterwort);
    // Refills even when creating failed, so the list shows what is stored. On success the new row
    // is then looked up by key, as its position depends on the order in which the modules are
    // returned.
    FelderFuellen();
    if (!tbid) return;
    const int zeile = Auswaehlen(*tbid);
    if (zeile >= 0) lbHeadlines->EditCell(zeile, 0);
}

void Textbausteineditor::bbDelBaustein_Action() {
    FokusNehmen();
    // Read only after FokusNehmen, because ending a name edit refills the list and may move the
    // selected module to another row.
    const int zeile = lbHeadlines->ListIndex();
    if (zeile < 0) return;
    (void)Merixmodul::TextbausteinLoeschen(Schluessel(zeile));
    lbHeadlines->SetListIndex(-1);
    FelderFuellen();
}

}  // namespace merix
