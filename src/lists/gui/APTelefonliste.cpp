/*
 * Fills a three-column list box with customers and their contact numbers and paints it with
 * striped rows and bold customer names. The constructor binds the list box's hooks: the open hook
 * reads the customers, the expand hook reads one customer's pairs each time a folder is opened.
 * Cell tags carry the state between them: tag 0 of a customer row holds the number the expand hook
 * queries by, tag 1 holds the stripe flag the background painter reads.
 */
#include "lists/gui/APTelefonliste.h"

#include "controls/PrefsFenster.h"
#include "lists/Telefonlistenabfrage.h"
#include "lists/gui/ListenWindowBasis.h"
#include "platform/Datenbank.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Zeichnung.h"
#include "preferences/Prefs.h"

namespace merix {

const QString APTelefonliste::kPrefsname = QStringLiteral("APTelefonliste");

APTelefonliste::APTelefonliste()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Untitled")), mListBox1(new Listenfeld(this)) {
    ListenWindowBasis::Anfangsgroesse(*this, {600, 300});
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    SetMaximierbar(false);

    mListBox1->SetName(QStringLiteral("ListBox1"));
    mListBox1->Platzieren(20, 14, 560, 266);
    mListBox1->SetAnker(true, true, true, true);
    mListBox1->SetColumnCount(3);
    mListBox1->SetHasHeading(false);
    mListBox1->SetDefaultRowHeight(20);
    QFont schrift = mListBox1->font();
    schrift.setPointSize(12);
    mListBox1->setFont(schrift);
    mListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    mListBox1->Open = [this] { ListBox1_Open(); };
    mListBox1->ExpandRow = [this](int zeile) { ListBox1_ExpandRow(zeile); };
    mListBox1->CellBackgroundPaint = [this](Zeichnung& g, int zeile, int spalte) {
        return ListBox1_CellBackgroundPaint(g, zeile, spalte);
    };
    mListBox1->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int x, int y) {
        return ListBox1_CellTextPaint(g, zeile, spalte, x, y);
    };
}

APTelefonliste::~APTelefonliste() = default;

void APTelefonliste::Event_Open() {
    // Reads under the same key that Event_Close saves under; changing one alone would lose the
    // stored bounds.
    Prefs::PrefRestoreWindowBounds(this, false, true, kPrefsname);
}

void APTelefonliste::Event_Close() {
    Prefs::PrefSaveWindowBounds(kPrefsname, false, true, this);
}

void APTelefonliste::ListBox1_Open() {
    SQLiteDatabase* db = Merixmodul::Datenbank();
    // Without a database the result is empty just as after a failed statement, so both take the
    // early return below.
    const auto kunden = db ? Telefonlistenabfrage::Kunden(*db) : std::nullopt;
    mListBox1->DeleteAllRows();
    // A failed statement leaves the list empty, without a message.
    if (!kunden) return;
    for (const Telefonlistenabfrage::Kunde& kunde : *kunden) {
        // Paare counts the first pair too, which the row itself shows: with 1 there is nothing to
        // unfold, with 3 the folder later yields two child rows.
        if (kunde.Paare > 1)
            mListBox1->AddFolder(kunde.Anzeige);
        else
            mListBox1->AddRow(kunde.Anzeige);
        // Only customer rows are added here, so the index counts customers and its parity
        // alternates: 0 is flagged, 1 is not, 2 is again.
        const int zeile = mListBox1->LastIndex();
        mListBox1->SetCellTag(zeile, 0, kunde.Kundennummer);
        mListBox1->SetCell(zeile, 1, kunde.Erstes.Name);
        mListBox1->SetCell(zeile, 2, kunde.Erstes.Anzeige());
        // Each customer keeps its flag, whatever rows open above it later.
        mListBox1->SetCellTag(zeile, 1, zeile % 2 == 0);
    }
}

void APTelefonliste::ListBox1_ExpandRow(int zeile) {
    SQLiteDatabase* db = Merixmodul::Datenbank();
    const QString kundennummer = mListBox1->CellTag(zeile, 0).toString();
    const auto paare = db ? Telefonlistenabfrage::Paare(*db, kundennummer) : std::nullopt;
    // A result that has shrunk to one pair or none since the list was filled passes this test but
    // adds no rows, as the loop starts at 1.
    if (!paare) return;
    const QVariant leselinie = mListBox1->CellTag(zeile, 1);
    // Starts with the name on the customer row, so a second number of that contact gets an empty
    // name cell: for pairs of A, A, B the two child rows show blank and B.
    QString voriger = mListBox1->Cell(zeile, 1);
    // The customer row shows the first pair already.
    for (std::size_t i = 1; i < paare->size(); ++i) {
        const Telefonlistenabfrage::Paar& paar = (*paare)[i];
        mListBox1->AddRow(QString());
        // Relies on LastIndex naming the row just added, also when other customers follow below
        // the opened one.
        const int kind = mListBox1->LastIndex();
        // The name only on the first line of each run of one contact's lines.
        if (paar.Name.compare(voriger, Qt::CaseInsensitive) != 0) {
            mListBox1->SetCell(kind, 1, paar.Name);
            voriger = paar.Name;
        }
        mListBox1->SetCell(kind, 2, paar.Anzeige());
        mListBox1->SetCellTag(kind, 1, leselinie);
    }
}

bool APTelefonliste::ListBox1_CellBackgroundPaint(Zeichnung& g, int zeile, int) {
    // Lines past the last row have no tag to read; false leaves them to the list box.
    if (zeile >= mListBox1->ListCount()) return false;
    if (mListBox1->CellTag(zeile, 1).toBool()) {
        g.ForeColor = Prefs::PrefGetColor(QStringLiteral("LeseLinienFarbe"),
                                          QColor(0xDD, 0xDD, 0xFF), true, true);
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    // The selected row shows the list's selection background.
    return zeile != mListBox1->ListIndex();
}

// True means the text has been drawn here; with false the list box draws the cell itself, as it
// does for child rows and for columns 1 and 2.
bool APTelefonliste::ListBox1_CellTextPaint(Zeichnung& g, int zeile, int spalte, int x, int y) {
    // The customer's name is bold; the kit's list box has no bold cells.
    if (spalte != 0 || mListBox1->Tiefe(zeile) != 0) return false;
    g.Bold = true;
    g.DrawString(mListBox1->Cell(zeile, 0), x, y);
    return true;
}

}  // namespace merix
