/*
 * Lists the presses of all kinds in one window and routes each action to the right kind through
 * the table kArten. Every row keeps the press's id and its type word in cell tags; ArtVon turns
 * the word back into a table entry. That entry supplies the editor function for opening and
 * creating, and the table and column names for the check before a deletion. The list is rebuilt
 * from the database on activation and when a change to the machines is announced.
 */
#include "masterdata_editors/Maschinenlistenfenster.h"

#include "controls/Listenknopf.h"
#include "database/Aenderungsmelder.h"
#include "database/Editorart.h"
#include "database/Grunddaten.h"
#include "database/Loeschen.h"
#include "database/Stammdatenlisten.h"
#include "database/gui/Bearbeiten.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"

namespace merix {

namespace {

// The four kinds of press by the type word the list shows.
struct Maschinenart {
    // Ties a list row and a menu entry to this kind, so it has to match the type word that
    // Maschinenliste delivers, apart from upper and lower case.
    const char* Typ;
    const char* Menuetext;
    // Table, key column and name column, with which the deletion looks the press up again.
    const char* Tabelle;
    const char* Schluessel;
    const char* Name;
    Merixmodul::Editorart Art;
    // Called with the id of a stored press, or with 0 for a new one.
    void (*Bearbeiten)(qint64 id);
};
// The menu of the plus button offers the kinds in this order.
constexpr Maschinenart kArten[] = {
    {"Toner", "Digital Tonerbasierend (Clickpreise)", "maschinen", "msid", "msname",
     Merixmodul::Editorart::Maschine, &Merixmodul::MaschineBearbeiten},
    {"Indigo", "Indigo (Impressions)", "Indigo", "IndID", "IndName", Merixmodul::Editorart::Indigo,
     &Merixmodul::IndigoBearbeiten},
    {"Offset", "Offsetmaschine", "OffsetMaschine", "ODID", "ODName",
     Merixmodul::Editorart::Offsetmaschine, &Merixmodul::OffsetmaschineBearbeiten},
    {"LFP", "Large Format", "LFPmachine", "LfpID", "LfpName", Merixmodul::Editorart::Lfp,
     &Merixmodul::LfpBearbeiten},
};

// Gives nullptr for a type word without an entry, so callers check the result before using it.
const Maschinenart* ArtVon(const QString& typ) {
    for (const Maschinenart& art : kArten)
        if (typ.compare(QLatin1String(art.Typ), Qt::CaseInsensitive) == 0) return &art;
    return nullptr;
}

}  // namespace

Maschinenlistenfenster::Maschinenlistenfenster()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Maschinenliste")) {
    Anfangsgroesse(*this, QSize(500, 300));
    setFixedSize(500, 300);
    SetMaximierbar(false);

    lbMaschinen = new Listenfeld(this);
    lbMaschinen->SetName(QStringLiteral("lbMaschinen"));
    lbMaschinen->Platzieren(20, 14, 460, 234);
    lbMaschinen->SetColumnCount(2);
    lbMaschinen->SetColumnWidths(QStringLiteral("70%,*"));
    lbMaschinen->SetHasHeading(true);
    lbMaschinen->SetHeading(0, QStringLiteral("Bezeichnung"));
    lbMaschinen->SetHeading(1, QStringLiteral("Art"));
    lbMaschinen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    bbAddMaschine = Listenknopf(this, "bbAddMaschine", 20, 260, "Plus.bmp", true);
    bbDelMaschine = Listenknopf(this, "bbDelMaschine", 40, 260, "Minus.bmp", true);
    bbDelMaschine->SetEnabled(false);

    lbMaschinen->DoubleClick = [this] { lbMaschinen_DoubleClick(); };
    lbMaschinen->Change = [this] { bbDelMaschine->SetEnabled(lbMaschinen->ListIndex() > -1); };
    // Reacts to the press of the mouse button, so the menu opens without waiting for its release.
    bbAddMaschine->MouseDown = [this](int, int) { return bbAddMaschine_MouseDown(); };
    bbDelMaschine->Action = [this] { bbDelMaschine_Action(); };
    // A machine saved in its editor is listed at once, though the editor
    // beside the list is the active window.
    Merixmodul::Aenderungsmelder::Beobachten(this, Merixmodul::Dokumentliste::Maschinen, [this] {
        // An announcement that arrives while the window is not open is ignored; Event_Activate
        // reads the list anyway.
        if (IstOffen(this)) MaschinenlisteFuellen();
    });
}

void Maschinenlistenfenster::Event_Open() {
    Fenstergeometrie(this);
}

void Maschinenlistenfenster::Event_Activate() {
    MaschinenlisteFuellen();
}

void Maschinenlistenfenster::MaschinenlisteFuellen() {
    const auto maschinen = Merixmodul::Maschinenliste();
    lbMaschinen->DeleteAllRows();
    // After a failed read the list stays empty and does not go on showing old rows.
    if (!maschinen) return;
    for (const Merixmodul::Maschineneintrag& maschine : *maschinen) {
        lbMaschinen->AddRow(QStringList{maschine.Name, maschine.Typ});
        const int zeile = lbMaschinen->LastIndex();
        // Column 0 carries the id and column 1 the type word. Both are needed together, since the
        // id alone does not say which table it belongs to.
        lbMaschinen->SetCellTag(zeile, 0, maschine.ID);
        lbMaschinen->SetCellTag(zeile, 1, maschine.Typ);
    }
}

void Maschinenlistenfenster::lbMaschinen_DoubleClick() {
    const int zeile = lbMaschinen->ListIndex();
    if (zeile < 0) return;
    if (const Maschinenart* art = ArtVon(lbMaschinen->CellTag(zeile, 1).toString()))
        art->Bearbeiten(lbMaschinen->CellTag(zeile, 0).toLongLong());
}

bool Maschinenlistenfenster::bbAddMaschine_MouseDown() {
    // The entries live in this local root, so the chosen one is used before the method returns.
    Menueeintrag wurzel;
    for (const Maschinenart& art : kArten)
        wurzel.AddRow(QString::fromUtf8(art.Menuetext), QString::fromLatin1(art.Typ));
    // Without a choice there is no entry, and nothing is opened.
    if (Menueeintrag* gewaehlt = Kontextmenue::Zeigen(wurzel))
        if (const Maschinenart* art = ArtVon(gewaehlt->Tag().toString())) art->Bearbeiten(0);
    return false;
}

void Maschinenlistenfenster::bbDelMaschine_Action() {
    const int zeile = lbMaschinen->ListIndex();
    if (zeile < 0) return;
    const Maschinenart* art = ArtVon(lbMaschinen->CellTag(zeile, 1).toString());
    if (!art) return;
    const qint64 id = lbMaschinen->CellTag(zeile, 0).toLongLong();
    // Reads the press again under its key, because the list may be older than the database.
    const Merixmodul::Maschinenfund fund = Merixmodul::MaschineNachSchluessel(
        QLatin1String(art->Tabelle), QLatin1String(art->Schluessel), QLatin1String(art->Name), id);
    // A failed read says nothing about whether the press still exists, so the deletion stops
    // without touching the list.
    if (!fund.Gelesen) return;
    if (!fund.Name) {
        // Deleted elsewhere since the list was read: show what is stored.
        MaschinenlisteFuellen();
        return;
    }
    // The question shows the name as stored now, which may differ from the one in the list.
    const QString name = *fund.Name;

    Question frage;
    frage.Message = QStringLiteral("Möchten Sie die Maschine \"%1\" wirklich löschen?").arg(name);
    frage.Explanation = QStringLiteral(
        "Diese Aktion kann nicht widerrufen werden, die gelöschen Daten sind unwiederbringlich "
        "verloren!");
    frage.ActionButton = QStringLiteral("Abbrechen");
    frage.AlternateButton = QStringLiteral("Löschen");
    // "Löschen" is the alternate button, so only that answer goes on; any other ends here with
    // nothing deleted.
    if (Dialogs::Current().Ask(frage) != QuestionAnswer::Alternate) return;
    Merixmodul::MaschineLoeschen(art->Art, id);
}

}  // namespace merix
