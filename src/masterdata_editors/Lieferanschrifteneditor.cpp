/*
 * Shows one customer's delivery addresses in a list and edits the selected one in the text area
 * beside it. Adding and deleting write to the database and then rebuild the list from it, with
 * AktID carrying the selection across the rebuild. Typing is stored at every text change under the
 * key of the selected row, while the list itself catches up when the field loses the focus. Two
 * flags keep the program's own changes apart from the user's: mFuellen while the list is rebuilt,
 * mTextVonCode while the text area is loaded.
 */
#include "masterdata_editors/Lieferanschrifteneditor.h"

#include <QFontDatabase>

#include "controls/Helpbutton.h"
#include "controls/Listenknopf.h"
#include "database/Anschrift.h"
#include "database/Loeschen.h"
#include "database/Stammdatenpflege.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Textbereich.h"
#include "platform/gui/Zeichnung.h"
#include "platform/gui/Ziehobjekt.h"
#include "platform/gui/Ziehtypen.h"

// Stands outside namespace merix because Q_INIT_RESOURCE declares an external function where it is
// used; inside a namespace that declaration would name a function that does not exist, and linking
// would fail.
static void AnschriftenbilderLaden() {
    Q_INIT_RESOURCE(Listenbilder);
    Q_INIT_RESOURCE(Hilfebilder);
}

namespace merix {

namespace {

constexpr int kRand = 10;
// Distance of the first baseline from the top of the cell; the text hangs from this value, not
// from the line height.
constexpr int kErsteGrundlinie = 11;

// The lines of the text as they fit into the width, broken between words
// (a word longer than the width stands alone).
QStringList Umbrechen(const Zeichnung& g, const QString& text, int breite) {
    QStringList zeilen;
    // "\r\n" is replaced before the single "\r", otherwise one line end would turn into two.
    // Splitting an empty text still gives one empty part, so the result has at least one line.
    for (const QString& absatz : QString(text)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .replace(u'\r', u'\n')
                                     .split(u'\n')) {
        QString zeile;
        for (const QString& wort : absatz.split(u' ')) {
            const QString laenger = zeile.isEmpty() ? wort : zeile + u' ' + wort;
            // The test for an empty line lets a word that is too wide stand alone instead of
            // pushing out an empty line before it. With a width of 160, a line of 120 that would
            // measure 175 with the next word is closed, and that word begins the next line.
            if (!zeile.isEmpty() && g.StringWidth(laenger) > breite) {
                zeilen << zeile;
                zeile = wort;
            } else {
                zeile = laenger;
            }
        }
        // The rest of each paragraph is added here, so blank lines in an address survive as empty
        // lines.
        zeilen << zeile;
    }
    return zeilen;
}

}  // namespace

Lieferanschrifteneditor::Lieferanschrifteneditor(const QString& kundennummer)
    : Fenster(Rahmenart::Modal, QStringLiteral("Untitled")), KundenID(kundennummer) {
    AnschriftenbilderLaden();
    Anfangsgroesse(*this, QSize(440, 192));
    setFixedSize(440, 192);
    SetMaximierbar(false);

    lbAdressen = new Listenfeld(this);
    lbAdressen->SetName(QStringLiteral("lbAdressen"));
    lbAdressen->Platzieren(10, 10, 180, 138);
    lbAdressen->SetColumnCount(1);
    lbAdressen->SetHasHeading(false);
    lbAdressen->SetDefaultRowHeight(60);
    lbAdressen->SetEnableDrag(true);
    lbAdressen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont klein = lbAdressen->font();
    klein.setPointSize(10);
    lbAdressen->setFont(klein);

    bbAddAdresse = Listenknopf(this, "bbAddAdresse", 10, 160, "Plus.bmp");
    bbDelAdresse = Listenknopf(this, "bbDelAdresse", 30, 160, "Minus.bmp");
    // No row is selected yet; lbAdressen_Change enables this button and the text area together
    // once one is.
    bbDelAdresse->SetEnabled(false);

    efAdresse = new Textbereich(this);
    efAdresse->SetName(QStringLiteral("efAdresse"));
    efAdresse->Platzieren(202, 10, 218, 138);
    // Tab moves on to the next control instead of writing a tab character into the address.
    efAdresse->setTabChangesFocus(true);
    efAdresse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont zwoelf = efAdresse->font();
    zwoelf.setPointSize(12);
    efAdresse->setFont(zwoelf);
    efAdresse->SetEnabled(false);

    pbOK = new Druckknopf(this);
    pbOK->SetName(QStringLiteral("pbOK"));
    pbOK->Platzieren(340, 160, 80, 20);
    pbOK->SetCaption(QStringLiteral("OK"));
    pbOK->SetDefault(true);
    // Every edit is stored as it is made, so Escape closes as "OK" does.
    pbOK->SetCancel(true);

    HilfeButton = new Helpbutton(this);
    HilfeButton->SetName(QStringLiteral("HilfeButton"));
    HilfeButton->Platzieren(258, 158, 70, 22);
    HilfeButton->SetCaption(QStringLiteral("Hilfe"));
    HilfeButton->SetIcon(QStringLiteral("16-message-info.png"));
    HilfeButton->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));

    Steuerelement::Tabreihenfolge({lbAdressen, efAdresse, pbOK});

    lbAdressen->Open = [this] { AdressenlisteFuellen(); };
    // While the list is rebuilt its changes are ignored; AdressenlisteFuellen calls the handler
    // once itself at the end.
    lbAdressen->Change = [this] {
        if (!mFuellen) lbAdressen_Change();
    };
    lbAdressen->CellTextPaint = [this](Zeichnung& g, int zeile, int, int, int) {
        return lbAdressen_CellTextPaint(g, zeile);
    };
    lbAdressen->DragRow = [this](int zeile, Ziehobjekt& objekt) {
        objekt.SetRawData(Ziehtypen::kLieferanschrift, lbAdressen->Cell(zeile, 0));
        return true;
    };
    bbAddAdresse->Action = [this] { bbAddAdresse_Action(); };
    bbDelAdresse->Action = [this] { bbDelAdresse_Action(); };
    efAdresse->TextChange = [this] { efAdresse_TextChange(); };
    // The list shows the edited text once the user leaves the field.
    efAdresse->LostFocus = [this] { AdressenlisteFuellen(); };
    pbOK->Action = [this] { Schliessen(); };
}

void Lieferanschrifteneditor::Event_Open() {
    Fenstergeometrie(this);
}

// Reads back the LAID that AdressenlisteFuellen put into the cell tag as decimal text. Callers
// check for a negative row first; a tag that is no number would give 0.
qint64 Lieferanschrifteneditor::Schluessel(int zeile) const {
    return lbAdressen->CellTag(zeile, 0).toString().toLongLong();
}

void Lieferanschrifteneditor::TextZeigen(const QString& text) {
    // Without the flag, showing an address would run efAdresse_TextChange and write the text just
    // loaded back to the database.
    mTextVonCode = true;
    efAdresse->SetText(text);
    mTextVonCode = false;
}

void Lieferanschrifteneditor::AdressenlisteFuellen() {
    // The row to select again is the one of AktID as the refill begins; the
    // emptying must not forget it.
    const qint64 wieder = AktID;
    mFuellen = true;
    lbAdressen->SetListIndex(-1);
    lbAdressen->DeleteAllRows();
    // If the addresses cannot be read, the list stays empty and the closing call switches editing
    // and deleting off.
    if (const auto anschriften = Merixmodul::LieferanschriftenDesKunden(KundenID)) {
        for (const Merixmodul::Lieferanschrifteintrag& anschrift : *anschriften) {
            lbAdressen->AddRow(anschrift.LAInhalt);
            lbAdressen->SetCellTag(lbAdressen->LastIndex(), 0, QString::number(anschrift.LAID));
            // With AktID 7 and stored addresses 3, 7 and 9, the second row is selected, index 1.
            if (anschrift.LAID == wieder) lbAdressen->SetListIndex(lbAdressen->LastIndex());
        }
    }
    mFuellen = false;
    // Brings buttons, text and AktID in line with the new rows; AktID becomes -1 if its address is
    // no longer among them.
    lbAdressen_Change();
}

void Lieferanschrifteneditor::lbAdressen_Change() {
    const int zeile = lbAdressen->ListIndex();
    bbDelAdresse->SetEnabled(zeile >= 0);
    efAdresse->SetEnabled(zeile >= 0);
    AktID = zeile < 0 ? -1 : Schluessel(zeile);
    // The text comes from the list cell, not from the database, so the list has to be refilled
    // after an edit before a row shows its new text.
    TextZeigen(zeile < 0 ? QString() : lbAdressen->Cell(zeile, 0));
}

bool Lieferanschrifteneditor::lbAdressen_CellTextPaint(Zeichnung& g, int zeile) {
    g.ForeColor = Qt::black;
    g.TextSize = 10;
    // The text size has to be set before this, since the line height and the wrapping are both
    // measured with it.
    const double zeilenhoehe = g.TextHeight();
    double grundlinie = kErsteGrundlinie;
    for (const QString& teil : Umbrechen(g, lbAdressen->Cell(zeile, 0), g.Width() - 2 * kRand)) {
        // Stops at the first line whose top lies below the cell; a line cut by the lower edge is
        // still drawn. With a height of 60, an ascent of 10 and lines of 12, the baselines 11 to
        // 59 are drawn and 71 ends the loop, as 61 exceeds 60.
        if (grundlinie - g.TextAscent() > g.Height()) break;
        g.DrawString(teil, kRand, int(grundlinie));
        grundlinie += zeilenhoehe;
    }
    return true;
}

void Lieferanschrifteneditor::efAdresse_TextChange() {
    if (mTextVonCode) return;
    const int zeile = lbAdressen->ListIndex();
    if (zeile < 0) return;
    (void)Merixmodul::LieferanschriftInhaltSetzen(Schluessel(zeile), efAdresse->Text());
}

void Lieferanschrifteneditor::bbAddAdresse_Action() {
    // A failed insert has been reported and selects nothing.
    if (const auto laid = Merixmodul::LieferanschriftHinzufuegen(KundenID, QStringLiteral("NEU")))
        AktID = *laid;
    AdressenlisteFuellen();
}

void Lieferanschrifteneditor::bbDelAdresse_Action() {
    const int zeile = lbAdressen->ListIndex();
    if (zeile < 0) return;
    (void)Merixmodul::LieferanschriftLoeschen(Schluessel(zeile));
    // Leaves no row selected after the refill, whatever the deletion returned.
    AktID = -1;
    AdressenlisteFuellen();
}

}  // namespace merix
