/*
 * Shows the articles as a two-level tree in a single-column list, with group rows as folders and
 * article rows beneath them. The cell tag carries the whole distinction: an article row holds its
 * ID there as digits, a group row holds nothing, and selection, double click, drag, drawing and
 * deletion all decide by it. Basisfuellung rebuilds the group rows on opening, on activation and
 * on a reported article change, while lbArtikel_ExpandRow reads a group's articles when its row
 * opens. Geoeffnete links the two by remembering opened groups by their text, since row numbers do
 * not survive a refill.
 */
#include "masterdata_editors/ArtikelListenfenster.h"

#include <QCursor>

#include "controls/Listenknopf.h"
#include "controls/PrefsFenster.h"
#include "database/Aenderungsmelder.h"
#include "database/Datenbankhilfen.h"
#include "database/Loeschen.h"
#include "database/Stammdatenlisten.h"
#include "database/Stammdatenpflege.h"
#include "database/gui/Bearbeiten.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Bilder.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Ziehobjekt.h"
#include "platform/gui/Ziehtypen.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a function where it is used, and
// inside merix that declaration would name a function that does not exist.
static void ListenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

namespace {

// Saving and restoring the window bounds must use the same key, or the stored position is not
// found again.
const QString kGrenzen = QStringLiteral("Artikelpalettenprefs");

}  // namespace

ArtikelListenfenster::ArtikelListenfenster()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Artikelliste")) {
    ListenbilderLaden();
    Anfangsgroesse(*this, QSize(300, 300));
    setMinimumSize(300, 300);
    setMaximumSize(32000, 32000);
    SetMaximierbar(false);

    lbArtikel = new Listenfeld(this);
    lbArtikel->SetName(QStringLiteral("lbArtikel"));
    lbArtikel->Platzieren(20, 14, 260, 244);
    lbArtikel->SetAnker(true, true, true, true);
    lbArtikel->SetColumnCount(1);
    lbArtikel->SetHasHeading(false);
    lbArtikel->SetEnableDrag(true);
    // Articles often differ only at the end of a long name ("Briefumschlag
    // DIN lang ohne Fenster" / "mit Fenster"): each is read whole.
    lbArtikel->SetZeilenumbruch(true);

    bbAddArtikel = Listenknopf(this, "bbAddArtikel", 20, 264, "Plus.bmp", true);
    bbRemoveArtikel = Listenknopf(this, "bbRemoveArtikel", 40, 264, "Minus.bmp", true);
    bbRemoveArtikel->SetEnabled(false);

    lbArtikel->ExpandRow = [this](int zeile) { lbArtikel_ExpandRow(zeile); };
    lbArtikel->CollapseRow = [this](int zeile) { Geoeffnete.remove(lbArtikel->Cell(zeile, 0)); };
    lbArtikel->DoubleClick = [this] { lbArtikel_DoubleClick(); };
    lbArtikel->DragRow = [this](int zeile, Ziehobjekt& objekt) {
        return lbArtikel_DragRow(zeile, objekt);
    };
    // Follows the tag and not just the selection, so selecting a group row leaves the minus button
    // disabled.
    lbArtikel->Change = [this] { bbRemoveArtikel->SetEnabled(!GewaehlterArtikel().isEmpty()); };
    lbArtikel->CellTextPaint = [this](Zeichnung& g, int zeile, int, int x, int y) {
        return lbArtikel_CellTextPaint(g, zeile, x, y);
    };
    bbAddArtikel->Action = [this] { NeuenArtikelAnlegen(); };
    bbRemoveArtikel->Action = [this] { ArtikelEntfernen(); };
    MenuHandler(QStringLiteral("BearbeitenNeuanlage"), [this] { NeuenArtikelAnlegen(); });
    MenuHandler(
        QStringLiteral("EditClear"), [this] { ArtikelEntfernen(); },
        [this] { return !GewaehlterArtikel().isEmpty(); });
    // A change reported while the window is not open needs no refill, because Event_Open fills the
    // list anyway.
    Merixmodul::Aenderungsmelder::Beobachten(this, Merixmodul::Dokumentliste::Artikel, [this] {
        if (IstOffen(this)) Basisfuellung();
    });
}

void ArtikelListenfenster::Event_Open() {
    Prefs::PrefRestoreWindowBounds(this, false, true, kGrenzen);
    Basisfuellung();
}

void ArtikelListenfenster::Event_Activate() {
    Basisfuellung();
}

void ArtikelListenfenster::Event_Close() {
    Prefs::PrefSaveWindowBounds(kGrenzen, false, true, this);
}

QString ArtikelListenfenster::GewaehlterArtikel() const {
    const int zeile = lbArtikel->ListIndex();
    return zeile < 0 ? QString() : lbArtikel->CellTag(zeile, 0).toString();
}

// If the groups cannot be read, the list stays empty but Geoeffnete is kept, so the next
// successful refill opens the same groups. With groups in rows 0, 1 and 2, of which 0 and 2 are
// open, row 2 is expanded first; expanding row 0 first with five articles would push the last
// group to row 7.
void ArtikelListenfenster::Basisfuellung() {
    lbArtikel->DeleteAllRows();
    const auto gruppen = Merixmodul::Artikelgruppenordner();
    if (!gruppen) return;
    for (const QString& gruppe : *gruppen) lbArtikel->AddFolder(gruppe);
    // From the end, so that the articles an opening inserts never move a row
    // still to be visited.
    for (int zeile = lbArtikel->ListCount() - 1; zeile >= 0; --zeile)
        if (Geoeffnete.contains(lbArtikel->Cell(zeile, 0))) lbArtikel->SetExpanded(zeile, true);
}

void ArtikelListenfenster::lbArtikel_ExpandRow(int zeile) {
    const QString gruppe = lbArtikel->Cell(zeile, 0);
    // Noted before the articles are read, so a group whose read fails still counts as open and is
    // tried again at the next refill. For a group reopened by Basisfuellung the insert changes
    // nothing, as the set already holds it.
    Geoeffnete.insert(gruppe);
    const auto artikel = Merixmodul::ArtikelDerGruppe(gruppe);
    if (!artikel) return;
    for (const Merixmodul::Artikeleintrag& eintrag : *artikel) {
        lbArtikel->AddRow(eintrag.Bezeichnung);
        // The tag has to follow its AddRow directly, while LastIndex still means that row; an
        // untagged article would be treated as a group.
        lbArtikel->SetCellTag(lbArtikel->LastIndex(), 0, QString::number(eintrag.ID));
    }
}

void ArtikelListenfenster::lbArtikel_DoubleClick() {
    const int zeile = lbArtikel->ListIndex();
    if (zeile < 0) return;
    const QString artikel = GewaehlterArtikel();
    // No tag means a group row, where the double click toggles the folder.
    if (artikel.isEmpty()) {
        lbArtikel->SetExpanded(zeile, !lbArtikel->Expanded(zeile));
        return;
    }
    Merixmodul::ArtikelBearbeiten(artikel.toULongLong());
}

bool ArtikelListenfenster::lbArtikel_DragRow(int zeile, Ziehobjekt& objekt) {
    // Reads the tag of the dragged row itself, which does not depend on the current selection.
    const QString artikel = lbArtikel->CellTag(zeile, 0).toString();
    if (artikel.isEmpty()) return false;
    objekt.SetRawData(Ziehtypen::kArtikel, artikel);
    objekt.DragPicture = Bilder::Bild(QStringLiteral("Download.png"));
    objekt.Griffpunkt = QPoint(objekt.DragPicture.width() / 2, objekt.DragPicture.height() / 2);
    return true;
}

bool ArtikelListenfenster::lbArtikel_CellTextPaint(Zeichnung& g, int zeile, int x, int y) {
    // Article rows return before anything is drawn; only group rows are painted here and report
    // true.
    if (!lbArtikel->CellTag(zeile, 0).toString().isEmpty()) return false;
    // Group rows in bold.
    g.ForeColor = lbArtikel->palette().color(
        zeile == lbArtikel->ListIndex() ? QPalette::HighlightedText : QPalette::Text);
    g.Bold = true;
    g.DrawString(lbArtikel->Cell(zeile, 0), x, y);
    return true;
}

void ArtikelListenfenster::NeuenArtikelAnlegen() {
    // No editor for an article that was not stored: its save would make a
    // second one.
    if (const qint64 id = Merixmodul::ArtikelAnlegen()) Merixmodul::ArtikelBearbeiten(quint64(id));
}

void ArtikelListenfenster::ArtikelEntfernen() {
    // The ID is copied before the question is asked, so the article deleted is the one named in
    // the message even if the list is refilled or the selection moves meanwhile.
    const QString artikel = GewaehlterArtikel();
    if (artikel.isEmpty()) return;
    Question frage;
    frage.Message = QStringLiteral("Wollen Sie den Artikel \"%1\" wirklich löschen?")
                        .arg(lbArtikel->Cell(lbArtikel->ListIndex(), 0));
    frage.Explanation = QStringLiteral("Dieser Vorgang kann nicht widerrufen werden!");
    frage.ActionButton = QStringLiteral("Nicht löschen");
    frage.AlternateButton = QStringLiteral("Ja, löschen");
    // Only the alternate button deletes; every other answer, including the action button "Nicht
    // löschen", leaves the article alone.
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Alternate) return;
    Merixmodul::ArtikelLoeschen(artikel.toULongLong());
}

}  // namespace merix
