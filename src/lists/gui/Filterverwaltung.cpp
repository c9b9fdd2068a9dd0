/*
 * Shows the stored combined filters of one list in a modal window, where they can be added,
 * changed, copied and deleted. Filling reads them from the database and parses each one: the name
 * goes into the row tag, the stored text into the cell tag, and the parsed document into
 * mDokumente, which runs parallel to the rows. The handlers work from these by row index. After an
 * edit, copy or deletion the list is filled anew, which keeps rows and documents in step.
 */
#include "lists/gui/Filterverwaltung.h"

#include "lists/Filterbedingungen.h"
#include "lists/Filterzeilenwirt.h"
#include "lists/Kombifilter.h"
#include "lists/gui/Filterdefinition.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"

// The pictures live in the program's resources, which a static library does
// not bring in by itself.
static void ListenbilderLaden() {
    // Stands outside the namespace because the macro declares a function that has to be found in
    // the global one; inside merix it would not link.
    Q_INIT_RESOURCE(Listenbilder);
}

namespace merix {

namespace {

// The buttons are 20 wide, so left edges of 20, 40 and 60 put them side by side without a gap.
Bevelknopf* Knopf(QWidget* fenster, const char* name, const char* bild, int links) {
    auto* knopf = new Bevelknopf(fenster);
    knopf->SetName(QLatin1String(name));
    knopf->Platzieren(links, 260, 20, 20);
    knopf->SetIcon(QLatin1String(bild));
    return knopf;
}

}  // namespace

Filterverwaltung::Filterverwaltung(Filterzeilenwirt& liste)
    : Fenster(Rahmenart::Modal, QStringLiteral("Filterverwaltung")), MeineUeberkontrolle(&liste) {
    // Has to come before the buttons, whose pictures are named from these resources.
    ListenbilderLaden();
    resize(300, 300);
    setMinimumSize(300, 300);
    SetGroessenaenderbar(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    lbFilterliste = new Listenfeld(this);
    lbFilterliste->SetName(QStringLiteral("lbFilterliste"));
    lbFilterliste->Platzieren(20, 14, 260, 234);
    lbFilterliste->SetHasHeading(false);
    lbFilterliste->SetColumnCount(1);
    lbFilterliste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bbAddFilter = Knopf(this, "bbAddFilter", "Plus.bmp", 20);
    bbDupFilter = Knopf(this, "bbDupFilter", "Doppelplus.bmp", 40);
    bbDelFilter = Knopf(this, "bbDelFilter", "Minus.bmp", 60);
    // Needed although filling updates the buttons too: without a database Filterlistefuellen
    // returns before it gets there.
    bbDupFilter->SetEnabled(false);
    bbDelFilter->SetEnabled(false);
    pbFertig = new Druckknopf(this);
    pbFertig->Platzieren(200, 260, 80, 20);
    pbFertig->SetCaption(QStringLiteral("Fertig"));
    pbFertig->SetDefault(true);

    lbFilterliste->Change = [this] { lbFilterliste_Change(); };
    lbFilterliste->DoubleClick = [this] { lbFilterliste_DoubleClick(); };
    bbAddFilter->Action = [this] { bbAddFilter_Action(); };
    bbDupFilter->Action = [this] { bbDupFilter_Action(); };
    bbDelFilter->Action = [this] { bbDelFilter_Action(); };
    pbFertig->Action = [this] { Schliessen(); };

    // Comes last because it ends in lbFilterliste_Change, which uses the copy and delete buttons.
    Filterlistefuellen();
}

void Filterverwaltung::Event_Open() {
    Fenstergeometrie(this);
}

void Filterverwaltung::Filterlistefuellen() {
    lbFilterliste->DeleteAllRows();
    // Cleared along with the rows: entry n must belong to row n.
    mDokumente.clear();
    SQLiteDatabase* db = Merixmodul::Datenbank();
    if (!db) return;
    for (const auto& filter :
         Filterbedingungen::GespeicherteFilter(*db, MeineUeberkontrolle->Prefskennung())) {
        // A filter that cannot be parsed still gets a row, so that it can be deleted; its null
        // document marks it from here on.
        const XmlDocument dokument = Filterbedingungen::KombifilterLesen(filter.Inhalt);
        lbFilterliste->AddRow(dokument.IsNull() ? filter.Name + QStringLiteral(" (nicht lesbar)")
                                                : filter.Name);
        const int zeile = lbFilterliste->LastIndex();
        // The bare name, without the suffix the visible text may carry: copying and deleting find
        // the stored filter by it.
        lbFilterliste->SetRowTag(zeile, filter.Name);
        lbFilterliste->SetCellTag(zeile, 0, filter.Inhalt);
        // Null documents are appended as well, otherwise the entries of later rows would shift.
        mDokumente.append(dokument);
    }
    // Called directly, so that the buttons fit the refilled list even if the list box reports no
    // change of selection.
    lbFilterliste_Change();
}

void Filterverwaltung::lbFilterliste_Change() {
    const int zeile = lbFilterliste->ListIndex();
    // An unreadable filter can only be deleted: a copy would carry its
    // damage under a new name.
    bbDupFilter->SetEnabled(zeile >= 0 && !mDokumente.value(zeile, XmlDocument::Null()).IsNull());
    bbDelFilter->SetEnabled(zeile >= 0);
}

void Filterverwaltung::Definieren(const QString& name, const XmlDocument& dokument) {
    auto* definition = new Filterdefinition(*MeineUeberkontrolle, name, dokument);
    definition->ShowModal();
    // Refills without asking whether the filter was saved; after a cancel this just reads the same
    // filters again.
    Filterlistefuellen();
}

void Filterverwaltung::lbFilterliste_DoubleClick() {
    const int zeile = lbFilterliste->ListIndex();
    if (zeile < 0) return;
    const XmlDocument dokument = mDokumente.value(zeile, XmlDocument::Null());
    // Filterdefinition takes a null document for a new filter, so an unreadable one would open
    // under its name with empty rows.
    if (dokument.IsNull()) return;
    Definieren(lbFilterliste->RowTag(zeile).toString(), dokument);
}

void Filterverwaltung::bbAddFilter_Action() {
    Definieren(QString(), XmlDocument::Null());
}

void Filterverwaltung::bbDupFilter_Action() {
    const int zeile = lbFilterliste->ListIndex();
    if (zeile < 0) return;
    // Gathers the names of all rows, unreadable filters included, so that the copy gets one not
    // yet taken; saving under a name in use replaces that filter.
    QStringList namen;
    for (int i = 0; i < lbFilterliste->ListCount(); ++i)
        namen.append(lbFilterliste->RowTag(i).toString());
    const QString name = Kombifilter::FreierName(lbFilterliste->RowTag(zeile).toString(), namen);
    // Copies the stored text as it was read, not one rebuilt from the parsed document.
    Kombifilter::Kopieren(MeineUeberkontrolle->Prefskennung(),
                          lbFilterliste->CellTag(zeile, 0).toString(), name);
    Filterlistefuellen();
}

void Filterverwaltung::bbDelFilter_Action() {
    const int zeile = lbFilterliste->ListIndex();
    if (zeile < 0) return;
    const QString name = lbFilterliste->RowTag(zeile).toString();
    Question frage;
    frage.Title = QStringLiteral("Filter löschen");
    frage.Message = QStringLiteral("Wollen Sie den Filter \"%1\" wirklich löschen?").arg(name);
    // Return keeps the filter, as with every delete of the program.
    frage.ActionButton = QStringLiteral("Behalten");
    frage.AlternateButton = QStringLiteral("Löschen");
    // Only the explicit choice of the second button deletes; any other answer keeps the filter.
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Alternate) return;
    Kombifilter::Loeschen(MeineUeberkontrolle->Prefskennung(), name);
    Filterlistefuellen();
}

}  // namespace merix
