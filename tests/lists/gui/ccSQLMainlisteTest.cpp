/*
 * Drives ccSQLMainliste, a list box filled from the database, through mouse, key and menu events
 * and checks its rows, statements, stored preferences, exports and log output. The fixture inserts
 * records into a test database, builds a configured list in a test window and counts the list's
 * load notices in mLadungen. Configuration that has to take part in opening is set between
 * NeueListe(false) and Oeffnen(). Loading is partly deferred to the event loop, which Abarbeiten()
 * runs, so a check before that call sees a list still reading and one after it a finished list.
 * Hooks for menus, dialogs, messages and the key clock are static and have to be taken out again
 * once a test is done.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "controls/ExportDialog.h"
#include "controls/PrintableListbox.h"
#include "database/Listenindizes.h"
#include "lists/Dokumentlisten.h"
#include "lists/Listenzeilenquelle.h"
#include "lists/gui/ccFilterzeile.h"
#include "lists/gui/ccSQLMainliste.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Menueleiste.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehobjekt.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/UrlAufzeichner.h"

namespace merix {
namespace {

using test::Abarbeiten;

// Entries are separated by semicolons and read column|table|type|caption. Their order does not
// decide the order on screen: AngAuftrag stands fourth here but is shown last, because kStandard
// lists it last.
const QString kFelder = QStringLiteral(
    "AngTitel|Angebote|String|Titel;AngNummer|Angebote|String|Angebotsnr.;AngAbgabe|Angebote|"
    "Datetime|Angebotsdatum;AngAuftrag|Angebote|Boolean|Auftrag?;AngLiefertermin|Angebote|"
    "Datetime|Liefertermin;KnNummer|Angebote|String|Kundennr.;KnAnzeige|Kunden|String|Kunde");
// The columns as first shown, in display order: column|width|format|alignment. "AngTitel|4*||1" is
// a column with the relative width 4*, no format and alignment 1, which is kLinksbuendig. The
// format Pict draws a tick or cross in place of the text.
const QString kStandard = QStringLiteral(
    "AngTitel|4*||1;AngNummer|1*||1;AngAbgabe|2*|Shortdatetime|1;AngLiefertermin|2*|"
    "Shortdatetime|1;KnNummer|1*||1;KnAnzeige|3*||1;AngAuftrag|1*|Pict|1");

// Fixture for one configured list in the window mFenster of the base class. Tests of the plain
// list use it directly; the tests that save while a list is reading extend it further down.
class ccSQLMainlisteTest : public test::Kontrolltest {
  protected:
    // The three hooks are static and would outlive the test, and some of the installed handlers
    // refer to local variables of the test that set them. They are therefore taken out before the
    // base class tears down.
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        Modalanzeige::Installieren(nullptr);
        ccSQLMainliste::SpaltenauswahlInstallieren(nullptr);
        Kontrolltest::TearDown();
    }

    // Adds one offer for customer K1, numbered A-1, A-2 and so on in the order of the calls. The
    // assertion leaves only this helper: after a failed insert the test is marked as failed, but
    // its remaining lines still run.
    void Angebot(const QString& titel, const QString& abgabe, bool auftrag = false) {
        ASSERT_TRUE(mDb.Db().SQLExecute(
            QStringLiteral("insert into Angebote (AngTitel, AngNummer, AngAbgabe, AngAuftrag, "
                           "KnNummer) values (?,?,?,?,'K1')"),
            {titel, QStringLiteral("A-%1").arg(++mNummer), abgabe, auftrag ? 1 : 0}));
    }

    // The offer list as its window configures it, in the test's window.
    ccSQLMainliste* NeueListe(bool oeffnen = true) {
        // The list belongs to the window it is created in and goes when that window is deleted, so
        // tests never delete it.
        auto* liste = new ccSQLMainliste(mFenster);
        liste->Platzieren(0, 0, 600, 400);
        liste->Konfiguration.Feldliste = kFelder;
        liste->Konfiguration.Tabellenliste = QStringLiteral("Angebote|AngID");
        // The joins are left joins because Angebot() stores no contact for its offers; an inner
        // join would drop those rows from the list.
        liste->Konfiguration.FromClause = QStringLiteral(
            " from Angebote left join Ansprechpartner on Angebote.APID=Ansprechpartner.APID "
            "left join Kunden on Ansprechpartner.KnNummer=Kunden.KnNummer");
        liste->Konfiguration.Standardbelegung = kStandard;
        // Prefix of the keys under which the list keeps its state: this name followed by
        // Sortierung, Filter or Aktfeldliste.
        liste->Konfiguration.mPrefskennung = QStringLiteral("AngeboteStdMainlist");
        // Raised when a load is reported, so mLadungen tells how many loads the host has heard of.
        // The tests use it to catch a load too many or too few.
        liste->ListeAktualisiert = [this](const QString&) { ++mLadungen; };
        // With oeffnen false the caller can still change the configuration or add a second list to
        // the window, and then has to call Oeffnen() itself.
        if (oeffnen) Oeffnen();
        return liste;
    }

    // Closes the test's window (storing the list's preferences) and starts a
    // new one.
    void NeuesFenster() {
        // The closed window is deleted while the event loop runs, so pointers to its lists and
        // their controls must not be used after this call. Whatever a test still needs from them
        // it reads beforehand.
        mFenster->Schliessen();
        Abarbeiten();
        mFenster = new test::Kontrollfenster(mProtokoll);
    }

    // In viewport coordinates, and only for the cell in column 0, not for the whole row. A click
    // on its centre therefore also makes column 0 the clicked column.
    static QRect Zeilenrechteck(ccSQLMainliste* liste, int zeile) {
        return liste->lbListe->visualRect(liste->lbListe->model()->index(zeile, 0));
    }

    // Clicks a column heading the way a user sorts. The event goes to the header's viewport, which
    // is the widget that receives the mouse in a Qt item view, and the loop runs afterwards so
    // that the reload is done when the caller looks.
    static void Ueberschrift(ccSQLMainliste* liste, int spalte) {
        QHeaderView* kopf = liste->lbListe->header();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
        Abarbeiten();
    }

    // Covers the rows listed so far, from the top. While a long list is still reading, that is
    // fewer than the statement would yield.
    static QStringList Spalte(ccSQLMainliste* liste, int spalte) {
        QStringList texte;
        for (int i = 0; i < liste->lbListe->ListCount(); ++i)
            texte.append(liste->lbListe->Cell(i, spalte));
        return texte;
    }

    // The export dialog, when it shows, exports into that file. Without
    // `warten` nothing else runs meanwhile (no reading on idle).
    void ExportBestaetigen(const QString& pfad, bool warten) {
        // The file name has to be queued before the dialog is confirmed, since the scripted save
        // dialog takes its answer from this queue. The handler below runs after this function has
        // returned and so captures its flag by value.
        mDialoge->QueueSaveFile(pfad);
        Modalanzeige::Installieren([warten](Fenster& f) {
            // The dialog deletes itself once it has closed.
            const QPointer<QWidget> offen(&f);
            f.Show();
            if (warten) Abarbeiten();
            // The cast is unchecked: while this handler is installed, the only modal window a test
            // may bring up is the export dialog.
            static_cast<ExportDialog&>(f).pbOK->Push();
            if (warten) Abarbeiten();
            // Once OK has closed the dialog, it may already be deleted. The guarded pointer is
            // tested first, so f is touched only while it exists, and Schliessen() runs only if OK
            // left it open.
            if (offen && Fenster::IstOffen(&f)) f.Schliessen();
        });
    }

    // Lines of an exported file, which end in a carriage return. Empty parts are dropped, so the
    // last terminator adds no line. Index 0 is the heading line and the rows start at index 1. A
    // file that cannot be opened gives an empty list, which then fails the caller's check of the
    // size.
    static QStringList Exportzeilen(const QString& pfad) {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(datei.readAll()).split(u'\r', Qt::SkipEmptyParts);
    }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    // Last offer number given out. GoogleTest builds a new fixture object for each test, so
    // numbering starts at A-1 every time.
    int mNummer = 0;
    // Load notices counted so far. Tests set it back to 0 when only the loads from then on matter.
    int mLadungen = 0;
};

TEST_F(ccSQLMainlisteTest, OpeningBuildsTheColumnsAndPlacesTheButtons) {
    Angebot(u"Flyer"_qs, u"2024-05-02 10:00:00"_qs);
    ccSQLMainliste* liste = NeueListe(false);
    // A second list in the same window with two of its three actions switched off, for comparing
    // the buttons. It has no ListeAktualisiert handler, so the count of 1 checked below is the
    // offer list's alone.
    auto* rechnungen = new ccSQLMainliste(mFenster);
    rechnungen->Platzieren(0, 0, 600, 400);
    rechnungen->Konfiguration.Feldliste = u"RngNummer|Rechnungen|String|Rechnungsnr."_qs;
    rechnungen->Konfiguration.Tabellenliste = u"Rechnungen|RngNummer"_qs;
    rechnungen->Konfiguration.FromClause = u" from Rechnungen"_qs;
    rechnungen->Konfiguration.Standardbelegung = u"RngNummer|1*||1"_qs;
    rechnungen->NewIsPossible = false;
    rechnungen->DuplicateIsPossible = false;
    Oeffnen();

    PrintableListbox* lb = liste->lbListe;
    ASSERT_EQ(lb->ColumnCount(), 7);
    QStringList titel;
    for (int k = 0; k < 7; ++k) titel << lb->Heading(k);
    EXPECT_EQ(titel, QStringList({"Titel", "Angebotsnr.", "Angebotsdatum", "Liefertermin",
                                  "Kundennr.", "Kunde", "Auftrag?"}));
    EXPECT_EQ(lb->ColumnWidths(), u"4*,1*,2*,2*,1*,3*,1*"_qs);
    EXPECT_EQ(lb->ColumnAlignment(0), PrintableListbox::kLinksbuendig);
    EXPECT_EQ(lb->ListCount(), 1);
    // A listed row needs no row object of its own, which is what lets long lists stay cheap.
    EXPECT_EQ(lb->Zeilenobjekte(), 0);
    EXPECT_EQ(mLadungen, 1);

    // Both lists are 600 by 400. The buttons are 20 wide and start at 378, that is 22 above the
    // bottom edge. A hidden button keeps its place: the invoice list's delete button stays at x 40
    // although the two to its left are not shown.
    const struct {
        ccSQLMainliste* Liste;
        Bevelknopf* Knopf;
        QRect Platz;
        bool Sichtbar;
    } knoepfe[] = {
        {liste, liste->bbAddData, {0, 378, 20, 20}, true},
        {liste, liste->bbDupData, {20, 378, 20, 20}, true},
        {liste, liste->bbDelData, {40, 378, 20, 20}, true},
        {rechnungen, rechnungen->bbAddData, {0, 378, 20, 20}, false},
        {rechnungen, rechnungen->bbDupData, {20, 378, 20, 20}, false},
        {rechnungen, rechnungen->bbDelData, {40, 378, 20, 20}, true},
    };
    for (const auto& k : knoepfe) {
        SCOPED_TRACE(k.Knopf->Name().toStdString());
        EXPECT_EQ(k.Knopf->geometry(), k.Platz);
        EXPECT_EQ(k.Knopf->Visible(), k.Sichtbar);
    }
    // The list box ends 28 pixels above the container's bottom: 400 - 28 = 372, and 500 - 28 = 472
    // after the resize, where the buttons move to 500 - 22 = 478.
    EXPECT_EQ(lb->geometry(), QRect(0, 0, 600, 372));
    // The list box follows the container; the buttons keep to the bottom left.
    liste->resize(800, 500);
    Abarbeiten();
    EXPECT_EQ(lb->geometry(), QRect(0, 0, 800, 472));
    EXPECT_EQ(liste->bbDelData->geometry(), QRect(40, 478, 20, 20));
}

// Follows one row's key, the AngID named in Tabellenliste, from the row through selection, buttons
// and keyboard to the host's callbacks.
TEST_F(ccSQLMainlisteTest, RowsAndButtonsHandTheRowKeyToTheHost) {
    Angebot(u"Flyer"_qs, u"2024-05-02 10:00:00"_qs);
    Angebot(u"Plakat"_qs, u"2024-05-03 10:00:00"_qs);
    // The database assigns the key, so it is looked up by title and not assumed.
    const qint64 plakat =
        mDb.Db().SelectValue(u"select AngID from Angebote where AngTitel='Plakat'"_qs).toLongLong();
    ccSQLMainliste* liste = NeueListe();
    QStringList ereignisse;
    liste->EditSelection = [&](const QVariant& s) { ereignisse << u"Edit "_qs + s.toString(); };
    liste->DeleteElement = [&](const QVariant& s) { ereignisse << u"Delete "_qs + s.toString(); };
    liste->DuplicateElement = [&](const QVariant& s) { ereignisse << u"Dup "_qs + s.toString(); };
    liste->CreateNewElement = [&] { ereignisse << u"New"_qs; };
    QWidget* zeilen = liste->lbListe->viewport();
    // The list has no sort yet, so the row is searched for by its title instead of taken as the
    // second.
    const int zeile = Spalte(liste, 0).indexOf(u"Plakat"_qs);

    // Delete needs a selected row and starts disabled. The double click below selects the row as
    // well as opening it, which is why the buttons are enabled afterwards.
    EXPECT_FALSE(liste->bbDelData->Enabled());
    QTest::mouseDClick(zeilen, Qt::LeftButton, {}, Zeilenrechteck(liste, zeile).center());
    Abarbeiten();
    EXPECT_EQ(ereignisse, QStringList({u"Edit "_qs + QString::number(plakat)}));
    EXPECT_TRUE(liste->bbDelData->Enabled());
    EXPECT_TRUE(liste->bbDupData->Enabled());
    QTest::mouseClick(liste->bbDelData, Qt::LeftButton);
    QTest::mouseClick(liste->bbDupData, Qt::LeftButton);
    QTest::mouseClick(liste->bbAddData, Qt::LeftButton);
    // The first entry is the edit from the double click; mid(1) leaves the three button events.
    // Creating needs no row and carries no key.
    EXPECT_EQ(ereignisse.mid(1), QStringList({u"Delete "_qs + QString::number(plakat),
                                              u"Dup "_qs + QString::number(plakat), u"New"_qs}));

    // Return opens the selected row as the double click does.
    ereignisse.clear();
    liste->lbListe->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(liste->lbListe, Qt::Key_Return);
    Abarbeiten();
    EXPECT_EQ(ereignisse, QStringList({u"Edit "_qs + QString::number(plakat)}));

    // Below the rows nothing is selected and nothing opens.
    ereignisse.clear();
    // Two rows do not fill the 372 pixels of the list box, so a point 10 pixels above the lower
    // edge hits empty space. Such a click also clears the selection made before.
    QTest::mouseDClick(zeilen, Qt::LeftButton, {}, QPoint(20, zeilen->height() - 10));
    Abarbeiten();
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_FALSE(liste->bbDelData->Enabled());

    // A reload takes the selection and the two buttons with it.
    QTest::mouseClick(zeilen, Qt::LeftButton, {}, Zeilenrechteck(liste, 0).center());
    ASSERT_TRUE(liste->bbDupData->Enabled());
    liste->BuildQuery();
    EXPECT_EQ(liste->lbListe->ListIndex(), -1);
    EXPECT_FALSE(liste->bbDelData->Enabled());
    EXPECT_FALSE(liste->bbDupData->Enabled());
    EXPECT_TRUE(liste->bbAddData->Enabled());

    // Events the host leaves alone are not raised.
    liste->EditSelection = nullptr;
    QTest::mouseDClick(zeilen, Qt::LeftButton, {}, Zeilenrechteck(liste, 0).center());
    Abarbeiten();
    EXPECT_TRUE(ereignisse.isEmpty());
}

// Sorting is done by the statement's order by and not by rearranging shown rows, so each heading
// click has to cause exactly one further load.
TEST_F(ccSQLMainlisteTest, HeadingClicksSortInTheDatabase) {
    // The titles tell collations apart. "Müller" is expected between "muel" and "muf", so ü sorts
    // like "ue"; as a plain u it would come after "muf". Its capital M among small letters also
    // shows that case does not count.
    for (const char* titel : {"muf", "Müller", "muel", "Anton", "Zeh"})
        Angebot(QString::fromUtf8(titel), u"2024-05-0%1 10:00:00"_qs.arg(mNummer + 1));
    ccSQLMainliste* liste = NeueListe();
    const int vorher = mLadungen;

    // The first click on a heading sorts up, the next on the same heading sorts down.
    // Listensortierung holds the column and the direction, 1 for up and -1 for down.
    Ueberschrift(liste, 2);
    EXPECT_EQ(mLadungen, vorher + 1);
    EXPECT_TRUE(
        liste->Zeilen()->Abfrage().Anweisung().endsWith(u" order by Angebote.AngAbgabe"_qs));
    EXPECT_EQ(liste->Sortierung(), (Listensortierung{2, 1}));
    Ueberschrift(liste, 2);
    EXPECT_EQ(mLadungen, vorher + 2);
    EXPECT_TRUE(
        liste->Zeilen()->Abfrage().Anweisung().endsWith(u" order by Angebote.AngAbgabe desc"_qs));
    EXPECT_EQ(Spalte(liste, 0).first(), u"Zeh"_qs);
    EXPECT_EQ(liste->lbListe->header()->sortIndicatorSection(), 2);
    EXPECT_EQ(liste->lbListe->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    Ueberschrift(liste, 0);
    EXPECT_EQ(Spalte(liste, 0), QStringList({"Anton", "muel", "Müller", "muf", "Zeh"}));
    Ueberschrift(liste, 0);
    EXPECT_EQ(Spalte(liste, 0), QStringList({"Zeh", "muf", "Müller", "muel", "Anton"}));

    // Setting the sort from code waits for the next load.
    const int geladen = mLadungen;
    // Only the setting changes here. Code that sets a sort has to call BuildQuery() itself before
    // the rows follow.
    liste->SetSortierung({1, -1});
    EXPECT_EQ(mLadungen, geladen);
}

TEST_F(ccSQLMainlisteTest, PictureCellsSitWhereTheAlignmentPutsThem) {
    // Worked for a cell 60 wide and a picture 12 wide: alignments 0 and 1 keep 5 pixels from the
    // left, 2 centres it at (60 - 12) / 2 = 24, and 3 keeps 5 pixels from the right at 60 - 12 - 5
    // = 43.
    const struct {
        int Ausrichtung;
        int X;
    } faelle[] = {{0, 5}, {1, 5}, {2, 24}, {3, 43}};
    for (const auto& f : faelle)
        EXPECT_EQ(ccSQLMainliste::Bildposition(60, 12, f.Ausrichtung), f.X) << f.Ausrichtung;
    // The pixel loop below walks a fixed 12 by 12 square, so a picture of another width would have
    // to stop the test here.
    ASSERT_EQ(ccSQLMainliste::CheckBild().width(), 12);
    ASSERT_EQ(ccSQLMainliste::KreuzBild().width(), 12);

    Angebot(u"Auftrag"_qs, u"2024-05-02 10:00:00"_qs, true);
    Angebot(u"Offen"_qs, u"2024-05-03 10:00:00"_qs, false);
    ccSQLMainliste* liste = NeueListe();
    PrintableListbox* lb = liste->lbListe;
    // The default layout puts this column at the left. Centring it makes the painted position
    // match the alignment 2 passed to Bildposition() below.
    lb->SetColumnAlignment(6, PrintableListbox::kZentriert);
    const QImage bild = lb->viewport()->grab().toImage();
    const QImage check = ccSQLMainliste::CheckBild().toImage();
    const QImage kreuz = ccSQLMainliste::KreuzBild().toImage();
    for (int zeile = 0; zeile < 2; ++zeile) {
        const QRect zelle = lb->visualRect(lb->model()->index(zeile, 6));
        const int x = zelle.left() + ccSQLMainliste::Bildposition(zelle.width(), 12, 2);
        // Which picture belongs in the row is decided by its title, so the comparison does not
        // depend on the order of the rows.
        const QImage& erwartet = lb->Cell(zeile, 0) == u"Auftrag"_qs ? check : kreuz;
        // The picture's coloured pixels stand at x, 2 pixels below the top.
        int gleich = 0;
        int farbig = 0;
        for (int py = 0; py < 12; ++py)
            for (int px = 0; px < 12; ++px) {
                const QColor soll = erwartet.pixelColor(px, py);
                // White counts as background and is left out, since the cell's own colour may show
                // there.
                if (soll == Qt::white) continue;
                ++farbig;
                // A row under the mouse is tinted a little.
                const QColor ist = bild.pixelColor(x + px, zelle.top() + 2 + py);
                // Adds 1 when red, green and blue each differ by less than 32, which leaves room
                // for the tint.
                gleich += std::abs(ist.red() - soll.red()) < 32 &&
                          std::abs(ist.green() - soll.green()) < 32 &&
                          std::abs(ist.blue() - soll.blue()) < 32;
            }
        // Without this an entirely white picture would pass, with 0 matching pixels out of 0.
        EXPECT_GT(farbig, 0);
        EXPECT_EQ(gleich, farbig) << "row " << zeile;
    }
    // The text stays for sorting, printing and export.
    EXPECT_EQ(Spalte(liste, 6), QStringList({"Ja", "Nein"}));
}

// Changes width, alignment, font, reading lines and sort in one window, then checks both the
// stored text and a second list that reads it back under the same preference name.
TEST_F(ccSQLMainlisteTest, ClosingAndReopeningKeepColumnsLookAndSort) {
    for (int i = 0; i < 3; ++i)
        Angebot(u"Angebot %1"_qs.arg(i), u"2024-05-0%1 10:00:00"_qs.arg(i + 1));
    ccSQLMainliste* liste = NeueListe();
    liste->lbListe->SetColumnAlignment(1, PrintableListbox::kRechtsbuendig);
    liste->lbListe->SetBold(true);
    liste->lbListe->SetLeseLinien(true);
    // A dragged column loses its relative width: 4* becomes 150 pixels, and that is what the
    // stored layout has to say below.
    liste->lbListe->header()->resizeSection(0, 150);
    // Two clicks give column 2 sorted down, stored as "2,-1".
    Ueberschrift(liste, 2);
    Ueberschrift(liste, 2);
    // The widths have to be read while the window is open, since the list goes with it.
    QStringList breiten;
    for (int k = 0; k < 7; ++k) breiten << QString::number(liste->lbListe->ColumnWidth(k));
    NeuesFenster();

    // The default "?" tells a missing entry from one stored empty. For the filter the empty text
    // is expected, so it must have been written.
    auto lesen = [](const char* suffix) {
        return Prefs::PrefGetString(u"AngeboteStdMainlist"_qs + QLatin1String(suffix), u"?"_qs,
                                    true, true);
    };
    EXPECT_EQ(lesen("Sortierung"), u"2,-1"_qs);
    EXPECT_EQ(lesen("Filter"), QString());
    EXPECT_TRUE(lesen("Aktfeldliste").startsWith(u"AngTitel|150||1;AngNummer|"_qs));
    EXPECT_TRUE(lesen("Aktfeldliste").endsWith(u"|Pict|1"_qs));

    mLadungen = 0;
    liste = NeueListe();
    PrintableListbox* lb = liste->lbListe;
    EXPECT_EQ(lb->ColumnWidths(), breiten.join(u','));
    EXPECT_EQ(lb->ColumnWidth(0), 150);
    EXPECT_EQ(lb->ColumnAlignment(1), PrintableListbox::kRechtsbuendig);
    EXPECT_TRUE(lb->Bold());
    EXPECT_TRUE(lb->LeseLinien());
    EXPECT_EQ(liste->Sortierung(), (Listensortierung{2, -1}));
    EXPECT_TRUE(lb->header()->isSortIndicatorShown());
    // One load while opening, in the database's order; the restored sort
    // applies from the next.
    EXPECT_EQ(mLadungen, 1);
    EXPECT_FALSE(liste->Zeilen()->Abfrage().Anweisung().contains(u"order by"_qs));
    // This load is the first to use the restored sort. The third offer, "Angebot 2", has the
    // latest date and so comes first.
    liste->BuildQuery();
    EXPECT_EQ(Spalte(liste, 0).first(), u"Angebot 2"_qs);
}

// Takes one filter through its whole life: chosen from the menu, typed, replaced, stored on
// closing, restored on opening and removed again.
TEST_F(ccSQLMainlisteTest, TypingIntoTheFilterRowNarrowsTheListAndTheFilterIsKept) {
    for (const char* titel : {"Flyer Sommer", "Plakat", "Flyer Winter", "Karte"})
        Angebot(QString::fromUtf8(titel), u"2024-05-02 10:00:00"_qs);
    ccSQLMainliste* liste = NeueListe(false);
    // Entries of column|caption that the filter row's menu offers. They are set before opening,
    // when the row is prepared.
    liste->Konfiguration.Filtermoeglichkeiten = u"AngTitel|Titel;AngNummer|Nummer"_qs;
    Oeffnen();
    ccFilterzeile* zeile = liste->ccFilterzeile1;
    // The row takes the bottom strip to the right of the buttons, which end at x 60. It stops 3
    // pixels short of the right edge, 69 + 528 = 597, and reaches the bottom, 376 + 24 = 400.
    EXPECT_EQ(zeile->geometry(), QRect(69, 376, 528, 24));
    EXPECT_EQ(liste->lbListe->ListCount(), 4);

    // The row's menu offers the list's filter captions; "Titel" "enthält".
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        Menueeintrag* direkt = wurzel.Item(0);
        for (int i = 0; direkt && i < direkt->Count(); ++i)
            if (direkt->Item(i)->Tag().toString() == u"AngTitel"_qs) return direkt->Item(i);
        return nullptr;
    });
    QTest::mouseClick(zeile->bbFiltersteuerung, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(zeile->bbFiltersteuerung->Caption(), u"Titel"_qs);
    // Small letters find "Flyer", so the filter ignores case as well as filtering while the user
    // types.
    QTest::keyClicks(zeile->efStringkonstante, "flyer");
    Abarbeiten();
    EXPECT_EQ(Spalte(liste, 0), QStringList({"Flyer Sommer", "Flyer Winter"}));
    // A quote is a letter to look for, not a piece of the statement.
    QTest::keyClicks(zeile->efStringkonstante, "' or 1=1 --");
    Abarbeiten();
    EXPECT_EQ(liste->lbListe->ListCount(), 0);
    zeile->efStringkonstante->SetText(u"Winter"_qs);
    Abarbeiten();
    EXPECT_EQ(Spalte(liste, 0), QStringList({"Flyer Winter"}));
    // Adds a sort to the stored state, so that the reopened list has both a filter and a sort to
    // restore.
    Ueberschrift(liste, 0);
    // Read before the window closes, because the filter row is deleted with it; afterwards it is
    // compared with the stored text.
    const QString definition = zeile->Definition();
    NeuesFenster();

    EXPECT_EQ(Prefs::PrefGetString(u"AngeboteStdMainlistFilter"_qs, {}, true, true), definition);
    mLadungen = 0;
    liste = NeueListe(false);
    liste->Konfiguration.Filtermoeglichkeiten = u"AngTitel|Titel"_qs;
    Oeffnen();
    EXPECT_EQ(liste->ccFilterzeile1->bbFiltersteuerung->Caption(), u"Titel"_qs);
    EXPECT_EQ(liste->ccFilterzeile1->efStringkonstante->Text(), u"Winter"_qs);
    EXPECT_EQ(Spalte(liste, 0), QStringList({"Flyer Winter"}));
    // The stored filter loads once more, with the stored sort.
    EXPECT_EQ(mLadungen, 2);
    EXPECT_TRUE(liste->Zeilen()->Abfrage().Anweisung().contains(u"order by"_qs));

    // Choosing "Keine Filterung" lists every row and stores an empty filter.
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        return wurzel.Item(wurzel.Count() - 1);
    });
    QTest::mouseClick(liste->ccFilterzeile1->bbFiltersteuerung, Qt::LeftButton);
    Abarbeiten();
    EXPECT_EQ(liste->lbListe->ListCount(), 4);
    NeuesFenster();
    EXPECT_EQ(Prefs::PrefGetString(u"AngeboteStdMainlistFilter"_qs, u"?"_qs, true, true),
              QString());
}

// A stored filter from elsewhere that the database cannot take: the list
// opens, tells the user and shows every row, instead of crashing on a filter
// nested 20,000 deep or showing none when the database refuses the statement.
TEST_F(ccSQLMainlisteTest, AFilterTheDatabaseCannotTakeIsReportedAndTheListShowsAllRows) {
    for (const char* titel : {"Flyer", "Plakat"})
        Angebot(QString::fromUtf8(titel), u"2024-05-02"_qs);
    // One condition on the title, used as the building block of the two filters below.
    const QString teil =
        u"<Feldfilter Feldname=\"AngTitel\" Operator=\"0\"><Suchwort>y</Suchwort></Feldfilter>"_qs;
    // The outer filter opens one level and the repetition 20,000 more, so 20,001 closing pairs are
    // needed for the text to be balanced XML. It is then refused for its depth and not for its
    // form.
    const QString tief = u"<CompFilter Titel=\"Tief\">"_qs + teil + u"<und>"_qs +
                         (u"<CompFilter>"_qs + teil + u"<und>"_qs).repeated(20000) + teil +
                         u"</und></CompFilter>"_qs.repeated(20001);
    // Wide where the other is deep: the first condition and 100 alternatives make 101 side by side
    // in a single filter.
    QString lang = u"<CompFilter Titel=\"Lang\">"_qs + teil;
    for (int i = 0; i < 100; ++i) lang += u"<oder>"_qs + teil + u"</oder>"_qs;
    const struct {
        QString filter;
        QString meldung;
    } faelle[] = {
        {tief, u"Der Filter \"Tief\""_qs},
        {lang + u"</CompFilter>"_qs, u"Der Filter \"Lang\""_qs},
        // A column the table lacks: the database refuses the statement.
        {u"<Feldfilter Feldname=\"AngFehlt\" Operator=\"0\"><Suchwort>y</Suchwort></Feldfilter>"_qs,
         u"Die Liste konnte mit diesem Filter nicht gelesen werden"_qs},
    };
    for (const auto& fall : faelle) {
        // Written straight to the preferences before the list exists, because the list takes up
        // its stored filter as it opens.
        Prefs::PrefSetString(u"AngeboteStdMainlistFilter"_qs, true, true, fall.filter);
        ccSQLMainliste* liste = NeueListe(false);
        // AngFehlt is made known to the list although the table has no such column, so the filter
        // gets as far as the database.
        liste->Konfiguration.Feldliste = kFelder + u";AngFehlt|Angebote|String|Fehlt"_qs;
        Oeffnen();
        // Two rows are the whole table, so the unusable filter is no longer in effect.
        EXPECT_EQ(liste->lbListe->ListCount(), 2) << qPrintable(fall.meldung);
        // The same scripted dialogs serve all three cases, so the most recent message is the one
        // that belongs to this case.
        const QStringList meldungen = mDialoge->Messages();
        ASSERT_FALSE(meldungen.isEmpty()) << qPrintable(fall.meldung);
        EXPECT_TRUE(meldungen.last().startsWith(fall.meldung)) << qPrintable(meldungen.last());
        NeuesFenster();
    }
}

TEST_F(ccSQLMainlisteTest, TheContextMenuOffersTheColumnChooserOnlyWhenThereIsOne) {
    ccSQLMainliste* liste = NeueListe();
    QStringList menue;
    QString waehlen;
    // Records the texts of the menu and picks the entry that equals waehlen. Both variables are
    // captured by reference, so assigning waehlen later changes what the next right click chooses.
    Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        menue.clear();
        Menueeintrag* gewaehlt = nullptr;
        for (int i = 0; i < wurzel.Count(); ++i) {
            menue << wurzel.Item(i)->Text();
            if (wurzel.Item(i)->Text() == waehlen) gewaehlt = wurzel.Item(i);
        }
        return gewaehlt;
    });
    // sendEvent() returns only when the event has been handled, so menue is filled as soon as this
    // returns.
    auto rechtsklick = [&] {
        QWidget* zeilen = liste->lbListe->viewport();
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(20, 20),
                                   zeilen->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(zeilen, &ereignis);
    };

    rechtsklick();
    ASSERT_FALSE(menue.isEmpty());
    EXPECT_EQ(menue.first(), u"Ausrichtung"_qs);

    int geoeffnet = 0;
    // Installed for the class and not for one list, so the handler is given the list whose menu
    // was used and checks that it is the right one.
    ccSQLMainliste::SpaltenauswahlInstallieren([&](ccSQLMainliste& l) {
        EXPECT_EQ(&l, liste);
        ++geoeffnet;
    });
    waehlen = u"Spalten verwalten..."_qs;
    rechtsklick();
    ASSERT_GE(menue.size(), 3);
    EXPECT_EQ(menue.mid(0, 3), QStringList({"Spalten verwalten...", "-", "Ausrichtung"}));
    EXPECT_EQ(geoeffnet, 1);
}

// Two lists over the same offers differ only in mDragKennung. Without it a row refuses to be
// dragged; with it the drag object carries the row's AngID as text under that type.
TEST_F(ccSQLMainlisteTest, RowsAreDraggedOnlyWithADragTypeAndCarryTheKey) {
    Angebot(u"Flyer"_qs, u"2024-05-02 10:00:00"_qs);
    const QString schluessel = mDb.Db().SelectValue(u"select AngID from Angebote"_qs).toString();
    ccSQLMainliste* ohne = NeueListe(false);
    ccSQLMainliste* mit = NeueListe(false);
    mit->mDragKennung = Ziehtypen::kArtikel;
    Oeffnen();

    Ziehobjekt objekt;
    EXPECT_FALSE(ohne->lbListe->EnableDrag());
    EXPECT_FALSE(ohne->lbListe->DragRow(0, objekt));
    EXPECT_TRUE(mit->lbListe->EnableDrag());
    ASSERT_TRUE(mit->lbListe->DragRow(0, objekt));
    EXPECT_EQ(objekt.RawData(Ziehtypen::kArtikel), schluessel);
}

// A Qt message handler is a plain function pointer, so the lambdas installed below cannot capture
// anything and write here instead. The list lasts as long as the program, so a test has to clear
// it before it listens.
QStringList& Meldungen() {
    static QStringList meldungen;
    return meldungen;
}

// The list holds a selected row before the failure, so the test sees old rows and enabled buttons
// being taken away and not merely never appearing.
TEST_F(ccSQLMainlisteTest, AFailingStatementLeavesTheListEmptyAndLogsWhy) {
    Angebot(u"Flyer"_qs, u"2024-05-02 10:00:00"_qs);
    ccSQLMainliste* liste = NeueListe();
    QTest::mouseClick(liste->lbListe->viewport(), Qt::LeftButton, {},
                      Zeilenrechteck(liste, 0).center());
    ASSERT_TRUE(liste->bbDelData->Enabled());

    // The condition becomes part of the statement and names a column that does not exist, so the
    // next load fails.
    liste->Konfiguration.FixFilter = u"Angebote.GibtEsNicht=1"_qs;
    Meldungen().clear();
    // The handler is in place only during the load, and the former one returns before the checks,
    // so other output does not mix in.
    const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { Meldungen() << text; });
    const int geladen = mLadungen;
    liste->BuildQuery();
    qInstallMessageHandler(vorher);

    EXPECT_EQ(liste->lbListe->ListCount(), 0);
    EXPECT_FALSE(liste->bbDelData->Enabled());
    // The host is told of a failed load too, otherwise it would keep showing the old row count. No
    // message box appears, unlike with a stored filter that fails while the list opens.
    EXPECT_EQ(mLadungen, geladen + 1);
    EXPECT_TRUE(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::MsgBox).empty());
    EXPECT_TRUE(Meldungen().join(u'\n').contains(u"GibtEsNicht"_qs))
        << Meldungen().join(u'\n').toStdString();
}

// A picture column prints the tick or cross it shows, not the "Ja" or
// "Nein" behind it; the export still writes the text.
TEST_F(ccSQLMainlisteTest, APictureColumnPrintsItsTickOrCross) {
    Angebot(u"Flyer"_qs, u"2024-05-01 10:00:00"_qs, true);
    Angebot(u"Plakat"_qs, u"2024-05-02 10:00:00"_qs, false);
    ccSQLMainliste* liste = NeueListe();
    // Takes the place of the program that would show the finished PDF, so that printing opens
    // nothing on the machine running the test.
    auto viewer = std::make_shared<test::UrlAufzeichner>();
    UrlOeffner::Install(viewer);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"Angebote.pdf"_qs);
    mDialoge->QueueSaveFile(datei);
    liste->lbListe->Ausdrucken(u"Angebote"_qs);
    UrlOeffner::Install(nullptr);
    // Splitting at white space gives whole words, so "Ja" and "Nein" are found only as words of
    // their own and not inside another word.
    const QStringList woerter = test::PdfText(datei).split(QRegularExpression(u"\\s+"_qs));
    EXPECT_TRUE(woerter.contains(u"Flyer"_qs)) << woerter.join(u' ').toStdString();
    EXPECT_EQ(woerter.count(u"✓"_qs), 1) << woerter.join(u' ').toStdString();
    EXPECT_EQ(woerter.count(u"✗"_qs), 1);
    EXPECT_FALSE(woerter.contains(u"Ja"_qs) || woerter.contains(u"Nein"_qs));
}

// Exports through the window's menu and not through the list box directly, so it also checks that
// the command finds its way to the list.
TEST_F(ccSQLMainlisteTest, ExportWritesEveryFilteredRowInTheListsOrder) {
    // More rows than the row source keeps, so that the export must read
    // past what the screen has loaded.
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    // Every third offer is a "Karte": 500 of them, from 0000 to 1497. The number is padded to four
    // digits so that the order of the texts is the order of the numbers.
    for (int i = 0; i < 1500; ++i)
        Angebot(i % 3 == 0 ? u"Karte %1"_qs.arg(i, 4, 10, QChar(u'0')) : u"Brief %1"_qs.arg(i),
                u"2024-05-01 10:00:00"_qs);
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    ccSQLMainliste* liste = NeueListe();
    // "Titel" "beginnt mit" "Karte".
    liste->ccFilterzeile1->SetDefinition(
        u"<Feldfilter Feldname=\"AngTitel\" Operator=\"1\"><Suchwort>Karte</Suchwort>"
        "</Feldfilter>"_qs);
    liste->SetSortierung({0, -1});
    liste->BuildQuery();
    ASSERT_EQ(liste->lbListe->ListCount(), 500);

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Export.txt"_qs);
    ExportBestaetigen(pfad, true);
    // The menu item of the window that holds the list.
    Menueleiste leiste;
    auto* dateimenue = new Menueeintrag(u"FileMenu"_qs, u"Datei"_qs);
    leiste.Append(dateimenue);
    auto* export_ = new Menueeintrag(u"DateiExportieren"_qs, u"Exportieren"_qs);
    dateimenue->Append(export_);
    auto* eintrag = new Menueeintrag(ccSQLMainliste::kExportBefehl, u"Listeninhalte als CSV"_qs);
    // Starts disabled, so the check after Vorbereiten() shows that the list in the window has
    // enabled it.
    eintrag->SetEnabled(false);
    export_->Append(eintrag);
    leiste.Anbringen(mRahmen->menuBar());
    leiste.Vorbereiten();
    EXPECT_TRUE(eintrag->Enabled());
    leiste.Ausfuehren(eintrag);
    Abarbeiten();

    const QStringList zeilen = Exportzeilen(pfad);
    // The heading line and 500 rows. Sorted down by title, 1497 comes first and 0000 last.
    ASSERT_EQ(zeilen.size(), 501);
    EXPECT_TRUE(zeilen[1].startsWith(u"\"Karte 1497\""_qs));
    EXPECT_TRUE(zeilen[500].startsWith(u"\"Karte 0000\""_qs));
}

// Looks at the list in its half-read state: nothing up to the last BuildQuery() runs the event
// loop, so reading on idle cannot finish the list unnoticed.
TEST_F(ccSQLMainlisteTest, ALongListGrowsAsItIsScrolledYetExportsEveryRow) {
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    for (int i = 0; i < 2600; ++i)
        Angebot(u"Angebot %1"_qs.arg(i, 4, 10, QChar(u'0')), u"2024-05-01 10:00:00"_qs);
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    ccSQLMainliste* liste = NeueListe();
    PrintableListbox* lb = liste->lbListe;
    // The load of the opening is left out; from here on the counter covers both reloads of this
    // test.
    mLadungen = 0;
    liste->BuildQuery();
    const int zuerst = lb->ListCount();
    EXPECT_LT(zuerst, 2600);
    EXPECT_FALSE(liste->Zeilen()->Vollstaendig());
    EXPECT_EQ(mLadungen, 0);  // the count waits for every key
    // Scrolling to the end reads on.
    lb->verticalScrollBar()->setValue(lb->verticalScrollBar()->maximum());
    EXPECT_GT(lb->ListCount(), zuerst);

    // The export reads what is still unread, before the idle reading has run.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Export.txt"_qs);
    // The flag is false so that the dialog is confirmed without running the event loop. Otherwise
    // idle reading could fetch the missing rows and hide whether the export does so.
    ExportBestaetigen(pfad, false);
    lb->ExportierenAlsTabText();
    const QStringList zeilen = Exportzeilen(pfad);
    ASSERT_EQ(zeilen.size(), 2601);
    EXPECT_TRUE(zeilen[2600].startsWith(u"\"Angebot 2599\""_qs));

    // The rest follows on idle, and the host hears of the load once.
    liste->BuildQuery();
    Abarbeiten();
    EXPECT_EQ(lb->ListCount(), 2600);
    EXPECT_TRUE(liste->Zeilen()->Vollstaendig());
    EXPECT_EQ(mLadungen, 1);
}

// Each typed key searched every row the list knew, reading their cells, and
// took longer than the typing interval: "Flyer" typed into the offer list of
// a long-running shop selected "Eintrittskarten…". The database finds the
// row; typed on, the letters search together (the clock is the test's, so no
// key comes too late).
TEST_F(ccSQLMainlisteTest, TypingAWordSelectsItsRowWithoutReadingEveryRow) {
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    // The special titles are placed so that position matters: "Falzflyer" at 1200 comes before
    // "Flyer A5 Sommerfest" at 1900, "flyer DIN lang" follows at 2300, and "Überweisungsträger" at
    // 700 lies before them.
    for (int i = 0; i < 2600; ++i) {
        const QString titel = i == 1900   ? u"Flyer A5 Sommerfest"_qs
                              : i == 1200 ? u"Falzflyer"_qs
                              : i == 2300 ? u"flyer DIN lang"_qs
                              : i == 700  ? u"Überweisungsträger"_qs
                                          : u"Eintrittskarten %1"_qs.arg(i, 4, 10, QChar(u'0'));
        Angebot(titel, u"2024-05-01 10:00:00"_qs);
    }
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    ccSQLMainliste* liste = NeueListe();
    PrintableListbox* lb = liste->lbListe;
    Abarbeiten();
    ASSERT_EQ(lb->ListCount(), 2600);
    qint64 jetzt = 0;
    // The clock refers to a local variable and is static, so it has to be removed before the test
    // returns.
    Listenfeld::TastenuhrInstallieren([&jetzt] { return jetzt; });
    lb->setFocus();
    // Painting makes the list fetch the visible rows, so that they are already part of the count
    // taken next and are not put down to the typing.
    lb->viewport()->grab();
    const int gehalten = liste->Zeilen()->GehalteneZeilen();

    // Title of the selected row, or an empty text when nothing is selected.
    const auto gewaehlt = [&] {
        return lb->ListIndex() < 0 ? QString() : lb->Cell(lb->ListIndex(), 0);
    };
    const struct Fall {
        const char* Getippt;
        qint64 Pause;
        const char* Erwartet;
    } faelle[] = {
        {"F", 0, "Falzflyer"},
        {"lyer", 0, "Flyer A5 Sommerfest"},
        {"f", 10'000, "flyer DIN lang"},
        {"ü", 10'000, "Überweisungsträger"},
        {"Eintrittskarten 0042", 10'000, "Eintrittskarten 0042"},
        {"q", 10'000, "Eintrittskarten 0042"},
    };
    for (const Fall& fall : faelle) {
        jetzt += fall.Pause;
        // As the keyboard sends them, with the letter's text ("ü" too).
        for (const QChar zeichen : QString::fromUtf8(fall.Getippt)) {
            const Qt::Key taste =
                zeichen == u'ü' ? Qt::Key_Udiaeresis : Qt::Key(QChar(zeichen).toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, lb, taste, QString(zeichen), Qt::NoModifier);
        }
        EXPECT_EQ(gewaehlt(), QString::fromUtf8(fall.Erwartet)) << fall.Getippt;
    }
    // The rows shown and those around the ones found, no more.
    EXPECT_LE(liste->Zeilen()->GehalteneZeilen(), gehalten + 5 * Listenzeilenquelle::kBlockzeilen);
    Listenfeld::TastenuhrInstallieren(nullptr);
}

// A date, amount or yes/no column searched every row for its cells: the
// database holds "2024-02-29 09:15:00", 1234.5 and 1 where the cells show
// "29.02.24 09:15", "1.234,50 €" and "Ja", and a key took seconds in a long
// list. So did a text longer than the database's longest pattern. Each is
// found by the text its cell shows, under the same rules as a text column:
// the current column, from the row after the current one, letter case
// aside, then from the top.
TEST_F(ccSQLMainlisteTest, TypingIntoADateAmountOrYesNoColumnFindsTheShownText) {
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    // Row numbers equal i, and the odd values sit at known rows: the leap day at 1900, the only
    // "Ja" at 2300, 1,234.50 at 2100 and the only negative amount at 700. The other rows share one
    // date, "Nein" and 12.50.
    for (int i = 0; i < 2600; ++i) {
        const QString titel = u"Eintrittskarten %1"_qs.arg(i, 4, 10, QChar(u'0'));
        Angebot(titel, i == 1900 ? u"2024-02-29 09:15:00"_qs : u"2023-05-01 10:00:00"_qs,
                i == 2300);
        ASSERT_TRUE(
            mDb.Db().SQLExecute(u"insert into Rechnungen (RngNummer, RngBrutto) values (?,?)"_qs,
                                {u"R%1"_qs.arg(i, 4, 10, QChar(u'0')), i == 2100  ? 1234.5
                                                                       : i == 700 ? -12.0
                                                                                  : 12.5}));
    }
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    qint64 jetzt = 0;
    Listenfeld::TastenuhrInstallieren([&jetzt] { return jetzt; });
    ccSQLMainliste* angebote = NeueListe(false);
    auto* rechnungen = new ccSQLMainliste(mFenster);
    rechnungen->Platzieren(0, 0, 600, 400);
    rechnungen->Konfiguration.Feldliste =
        u"RngNummer|Rechnungen|String|Rechnungsnr.;RngBrutto|Rechnungen|Double|Bruttobetrag"_qs;
    rechnungen->Konfiguration.Tabellenliste = u"Rechnungen|RngNummer"_qs;
    rechnungen->Konfiguration.FromClause = u" from Rechnungen"_qs;
    rechnungen->Konfiguration.Standardbelegung =
        u"RngNummer|1*||1;RngBrutto|1*|###,###,##0.00\\ \\€|3"_qs;
    rechnungen->Konfiguration.mPrefskennung = u"RechnungsStdMainlist"_qs;
    Oeffnen();
    Abarbeiten();
    // Rows each list holds after painting, kept apart because the two are typed into separately.
    int gehalten[2] = {};
    ccSQLMainliste* listen[] = {angebote, rechnungen};
    for (int l = 0; l < 2; ++l) {
        ASSERT_EQ(listen[l]->lbListe->ListCount(), 2600);
        listen[l]->lbListe->viewport()->grab();
        gehalten[l] = listen[l]->Zeilen()->GehalteneZeilen();
    }
    // Makes sure of the shown form first, since the amounts typed below are given in this form and
    // not as the stored number.
    ASSERT_EQ(rechnungen->lbListe->Cell(2100, 1), u"1.234,50 €"_qs);

    // 20 matching characters and 60,000 that match nothing. No title contains this, so the
    // selection has to stay at 2300.
    const QString lang = u"Eintrittskarten 0042"_qs + QString(60'000, u'x');
    // Liste is the index into listen, Spalte the column typed into, Pause the time added to the
    // clock beforehand and Erwartet the row that has to be selected afterwards.
    const struct Fall {
        int Liste;
        int Spalte;
        QString Getippt;
        qint64 Pause;
        int Erwartet;
    } faelle[] = {
        {0, 2, u"29.02."_qs, 10'000, 1900}, {0, 2, u"24 09:1"_qs, 0, 1900},
        {0, 2, u"2"_qs, 10'000, 1900},      {0, 2, u"01.05.23 10:00"_qs, 10'000, 1901},
        {0, 2, u"31."_qs, 10'000, 1901},    {0, 6, u"j"_qs, 10'000, 2300},
        {0, 6, u"A"_qs, 0, 2300},           {0, 6, u"N"_qs, 10'000, 2301},
        {0, 6, u"J"_qs, 10'000, 2300},      {0, 0, lang, 10'000, 2300},
        {1, 1, u"1.2"_qs, 10'000, 2100},    {1, 1, u"1.234,50 €"_qs, 10'000, 2100},
        {1, 1, u"12,5"_qs, 10'000, 2101},   {1, 1, u"-"_qs, 10'000, 700},
        {1, 1, u"1"_qs, 10'000, 701},
    };
    // Column last made current in each list, -1 for none. The current cell is set only when the
    // column changes, so that otherwise each search starts from the row the previous case found.
    int gesetzt[2] = {-1, -1};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Getippt.left(20).toStdString());
        PrintableListbox* lb = listen[fall.Liste]->lbListe;
        lb->setFocus();
        const int zeile = lb->ListIndex() < 0 ? 0 : lb->ListIndex();
        if (gesetzt[fall.Liste] != fall.Spalte) {
            lb->setCurrentIndex(lb->model()->index(zeile, fall.Spalte));
            gesetzt[fall.Liste] = fall.Spalte;
        }
        jetzt += fall.Pause;
        // The long text is handed over in one call instead of as 60,020 separate key events.
        if (fall.Getippt.size() > 100) {
            lb->keyboardSearch(fall.Getippt);
        } else {
            // As the keyboard sends them, with the character's text.
            for (const QChar zeichen : fall.Getippt)
                QTest::sendKeyEvent(QTest::Click, lb, Qt::Key(zeichen.toUpper().unicode()),
                                    QString(zeichen), Qt::NoModifier);
        }
        EXPECT_EQ(lb->ListIndex(), fall.Erwartet);
    }
    // The rows shown and those around the ones found, no more.
    for (int l = 0; l < 2; ++l)
        EXPECT_LE(listen[l]->Zeilen()->GehalteneZeilen(),
                  gehalten[l] + 6 * Listenzeilenquelle::kBlockzeilen)
            << l;
    Listenfeld::TastenuhrInstallieren(nullptr);
}

// A client switch closes every window, the front one first, and then the
// client file, all before control is back in the event loop; the closed
// windows go only after the next client's start screen, which runs the event
// loop meanwhile. Two lists were reloading then (the one behind reloads when
// it comes to the front): neither reads on, and neither reaches the closed
// file.
TEST_F(ccSQLMainlisteTest, ListsStillReadingWhenTheirClientIsSwitchedReadNothingMore) {
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    for (int i = 0; i < 3000; ++i) Angebot(u"Angebot %1"_qs.arg(i), u"2024-05-01 10:00:00"_qs);
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    // Guarded pointers, because the test has to tell whether the lists still exist after their
    // windows have closed.
    const QPointer<ccSQLMainliste> hinten = NeueListe();
    // Replaces only the fixture's pointer. The first window stays open behind the new one, so two
    // windows take part in the switch.
    mFenster = new test::Kontrollfenster(mProtokoll);
    const QPointer<ccSQLMainliste> vorne = NeueListe();
    mFenster = nullptr;
    const QList<QPointer<ccSQLMainliste>> listen{hinten, vorne};
    // Rows each list had read when it closed. A list whose Close never ran keeps -1, which no
    // count can equal, so the comparison at the end would fail.
    QList<int> gelesen(listen.size(), -1);
    for (qsizetype i = 0; i < listen.size(); ++i) {
        ccSQLMainliste* liste = listen[i];
        // Reloading without running the event loop leaves both lists in the middle of reading,
        // with their idle work still outstanding.
        liste->BuildQuery();
        ASSERT_FALSE(liste->Zeilen()->Vollstaendig());
        liste->Close = [liste, &gelesen, i] { gelesen[i] = liste->Zeilen()->GeleseneZeilen(); };
    }

    // The order is the point of the test: windows first, then the database, and no event loop in
    // between. Only then does processEvents() give a timer left running its chance to read from
    // the closed file.
    ASSERT_TRUE(Fensterliste::AlleSchliessen(false));
    Merixmodul::DatenbankSchliessen();
    QCoreApplication::processEvents();

    for (qsizetype i = 0; i < listen.size(); ++i) {
        SCOPED_TRACE(i);
        const ccSQLMainliste* liste = listen[i];
        // The lists must still exist here, otherwise the checks below would say nothing about what
        // a closed list does. They go only with the Abarbeiten() at the end.
        ASSERT_NE(liste, nullptr) << "closed windows stay until the start screen is done";
        for (const QTimer* zeitgeber : liste->findChildren<QTimer*>())
            EXPECT_FALSE(zeitgeber->isActive()) << "stopped as its window closed";
        EXPECT_FALSE(liste->Zeilen()->Verbunden());
        EXPECT_EQ(liste->Zeilen()->GeleseneZeilen(), gelesen[i]) << "read after its close";
    }
    Abarbeiten();
    EXPECT_FALSE(hinten);
    EXPECT_FALSE(vorne);
}

// The first thousand keys of a long list are read, then a save changes rows
// still to come and rows already read, as an editor's save does while the
// list goes on reading on idle.
class ListeWaehrendEinerSpeicherung : public ccSQLMainlisteTest {
  protected:
    void SetUp() override {
        ccSQLMainlisteTest::SetUp();
        // The date sorts walk their indexes, as on every shop's file.
        ASSERT_TRUE(Merixmodul::ListenindizesAnlegen(mDb.Db()));
    }

    // 2020-01-01 08:00 plus that many hours, so a higher number gives a later date: Datum(499) is
    // 20 days and 19 hours on, 2020-01-22 03:00:00. Written year first and padded, the texts sort
    // as the times do.
    static QString Datum(int stunde) {
        return QDateTime(QDate(2020, 1, 1), QTime(8, 0))
            .addSecs(qint64(stunde) * 3600)
            .toString(u"yyyy-MM-dd hh:mm:ss"_qs);
    }

    // Loads sorted up by the column, with only the first keys read.
    void Laden(ccSQLMainliste* liste, int spalte) {
        // Replaces the counting handler from NeueListe(), so mLadungen no longer changes after
        // this and the text of the last notice is kept instead.
        liste->ListeAktualisiert = [this](const QString& text) { mZeilenzahl = text; };
        liste->SetSortierung({spalte, 1});
        liste->BuildQuery();
        ASSERT_FALSE(liste->Zeilen()->Vollstaendig());
        ASSERT_LE(liste->Zeilen()->GeleseneZeilen(), 1000);
    }

    // Runs the statements in the order given and commits them, on the same connection the list
    // reads from.
    void Speichern(const QStringList& anweisungen) {
        for (const QString& sql : anweisungen)
            ASSERT_TRUE(mDb.Db().SQLExecute(sql)) << qPrintable(sql);
        ASSERT_TRUE(mDb.Db().Commit());
    }

    // Stops after 100 rounds, so a list that never finishes fails the checks instead of hanging
    // the test. The last round lets work through that completion itself has put off, such as the
    // notice to the host.
    static void ZuEndeLesen(ccSQLMainliste* liste) {
        for (int i = 0; i < 100 && !liste->Zeilen()->Vollstaendig(); ++i) Abarbeiten();
        Abarbeiten();
    }

    // Text of the latest notice, such as "3000 von insgesamt 3000": rows listed, then rows stored.
    QString mZeilenzahl;
};

TEST_F(ListeWaehrendEinerSpeicherung, ListsEveryOfferOnceInTheStoredOrder) {
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    // Offer A-n gets the date of hour n - 1, so sorted by date it stands in row n - 1 until the
    // save.
    for (int i = 0; i < 3000; ++i) Angebot(u"Angebot %1"_qs.arg(i + 1), Datum(i));
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    ccSQLMainliste* liste = NeueListe();
    Laden(liste, 2);

    // Offer 6, read already, moves to the end; offer 2000, not read yet,
    // loses its date and so moves before every read row.
    Speichern({u"update Angebote set AngAbgabe='2099-01-01 00:00:00' where AngNummer='A-6'"_qs,
               u"update Angebote set AngAbgabe='0000-00-00 00:00:00' where AngNummer='A-2000'"_qs});
    ZuEndeLesen(liste);

    PrintableListbox* lb = liste->lbListe;
    EXPECT_EQ(mZeilenzahl, u"3000 von insgesamt 3000"_qs);
    ASSERT_EQ(lb->ListCount(), 3000);
    // The row count alone would not notice one offer listed twice while another is missing; 3000
    // different keys in 3000 rows rule that out.
    QSet<qint64> schluessel;
    for (int i = 0; i < lb->ListCount(); ++i) schluessel.insert(lb->RowTag(i).toLongLong());
    EXPECT_EQ(schluessel.size(), 3000);
    // The zero date sorts before any real one. A-2000 in front pushes the rows down by one and A-6
    // leaving moves those after it up by one, so A-7 is still in row 6.
    EXPECT_EQ(lb->Cell(0, 1), u"A-2000"_qs);
    EXPECT_EQ(lb->Cell(2999, 1), u"A-6"_qs);
    EXPECT_EQ(lb->Cell(6, 1), u"A-7"_qs);
}

TEST_F(ListeWaehrendEinerSpeicherung, AReSavedInvoiceShowsItsCellsAndNoBlankRow) {
    ASSERT_TRUE(mDb.Db().SQLExecute(u"begin"_qs));
    for (int i = 0; i < 1500; ++i)
        ASSERT_TRUE(mDb.Db().SQLExecute(
            u"insert into Rechnungen (RngNummer, RngTitel, RngDatum) values (?,?,?)"_qs,
            {u"R-%1"_qs.arg(i + 1, 4, 10, QChar(u'0')), u"Rechnung %1"_qs.arg(i + 1), Datum(i)}));
    ASSERT_TRUE(mDb.Db().SQLExecute(u"commit"_qs));
    auto* liste = new ccSQLMainliste(mFenster);
    liste->Platzieren(0, 0, 600, 400);
    // Fills in the configuration for the invoice list, so this test works with that setup instead
    // of the fixture's offers.
    Dokumentlisten::Rechnungsliste(liste->Konfiguration);
    Oeffnen();
    Laden(liste, 2);

    // Saving an invoice writes its row anew, under a new row id; row 500 is
    // listed, its cells not read yet.
    Speichern({u"delete from Rechnungen where RngNummer='R-0500'"_qs,
               u"insert into Rechnungen (RngNummer, RngTitel, RngDatum) values ('R-0500', "
               "'Neu gespeichert', '"_qs +
                   Datum(499) + u"')"_qs});
    ZuEndeLesen(liste);

    PrintableListbox* lb = liste->lbListe;
    EXPECT_EQ(mZeilenzahl, u"1500 von insgesamt 1500"_qs);
    ASSERT_EQ(lb->ListCount(), 1500);
    // Collects the row numbers with an empty first cell, so that a failure names them.
    QStringList leer;
    for (int i = 0; i < lb->ListCount(); ++i)
        if (lb->Cell(i, 0).isEmpty()) leer << QString::number(i);
    EXPECT_TRUE(leer.isEmpty()) << leer.join(u',').toStdString();
    EXPECT_EQ(lb->Cell(499, 1), u"Neu gespeichert"_qs);
}

// A configuration that names a column the file lacks (from an older file,
// or edited by hand): the key statement may work while the cells cannot be
// read, or, sorted by that column, fail itself. Either way the list is empty,
// counts what is stored, and says once in the log which list failed.
TEST_F(ccSQLMainlisteTest, AColumnTheTableLacksEmptiesTheListAndIsLoggedOnce) {
    for (int i = 0; i < 14; ++i) Angebot(u"Flyer %1"_qs.arg(i), u"2024-05-02 10:00:00"_qs);
    struct Fall {
        const char* name;
        Listensortierung sortierung;
    };
    // Column 1 is the missing AngAltbetrag. With {0, 0} no sort applies and it is merely
    // displayed; {1, -1} puts it into the order by as well.
    for (const Fall& fall : {Fall{"displayed only", {0, 0}}, Fall{"sorted by it", {1, -1}}}) {
        SCOPED_TRACE(fall.name);
        NeuesFenster();
        auto* liste = new ccSQLMainliste(mFenster);
        liste->Platzieren(0, 0, 600, 400);
        liste->Konfiguration.Feldliste =
            u"AngTitel|Angebote|String|Titel;AngAltbetrag|Angebote|Double|Betrag"_qs;
        liste->Konfiguration.Tabellenliste = u"Angebote|AngID"_qs;
        liste->Konfiguration.FromClause = u" from Angebote"_qs;
        liste->Konfiguration.Standardbelegung = u"AngTitel|2*||1;AngAltbetrag|1*||3"_qs;
        // The log entry has to contain this name, which is how a reader of the log finds the list
        // concerned.
        liste->Konfiguration.mPrefskennung = u"AltlisteStdMainlist"_qs;
        QString zeilenzahl;
        liste->ListeAktualisiert = [&zeilenzahl](const QString& text) { zeilenzahl = text; };
        Meldungen().clear();
        const QtMessageHandler vorher = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { Meldungen() << text; });
        Oeffnen();
        liste->SetSortierung(fall.sortierung);
        // Opening loads the list as well and may log on its own. Clearing here leaves only what
        // the reload with the sort under test writes.
        Meldungen().clear();
        liste->BuildQuery();
        Abarbeiten();
        // The list box paints and asks for cells: nothing more is logged.
        liste->lbListe->viewport()->grab();
        qInstallMessageHandler(vorher);

        EXPECT_EQ(liste->lbListe->ListCount(), 0);
        // No row is listed, yet the total still counts the 14 stored offers, since counting does
        // not touch the missing column.
        EXPECT_EQ(zeilenzahl, u"0 von insgesamt 14"_qs);
        // Has to stop the test if it fails, as the next two checks read the first entry.
        ASSERT_EQ(Meldungen().size(), 1) << Meldungen().join(u'\n').toStdString();
        EXPECT_TRUE(Meldungen()[0].contains(u"AltlisteStdMainlist"_qs));
        EXPECT_TRUE(Meldungen()[0].contains(u"AngAltbetrag"_qs));
        EXPECT_TRUE(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::MsgBox).empty());
    }
}

}  // namespace
}  // namespace merix
