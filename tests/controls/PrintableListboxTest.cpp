/*
 * Drives the list control through its context menu, its painting and its printing to PDF, and
 * checks the result in the control, in a grabbed image or in the text read back from the file.
 * Scripted answers replace the file dialog, a recorder replaces the viewer that opens finished
 * files, and an installed handler replaces the popup menu and picks an entry by its captions.
 * Answers and handlers must be in place before the call that uses them. The printing tests go from
 * page layout through whole files to failures, refreshes during printing and several lists in one
 * file.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <set>

#include "controls/PrintableListbox.h"
#include "database/Dateitypen.h"
#include "documents/Listenschreiber.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Zeichnung.h"
#include "platform/gui/Zeilenquelle.h"
#include "preferences/Prefs.h"
#include "testkit/Dateigrenze.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::Abarbeiten;
using test::PdfText;

// Takes the place of the program that would show a printed file: it notes the local path and
// reports success, so a test can count the openings.
class Aufzeichner : public UrlOeffner {
  public:
    bool Oeffnen(const QUrl& url) override {
        Geoeffnet << url.toLocalFile();
        return true;
    }
    QStringList Geoeffnet;
};

// Makes up the text of a cell when asked and notes the row, so a test can see which rows the list
// fetched. The set is sorted, hence its last element is the highest row asked for; it is mutable
// because Zelle is const.
class Zaehlquelle : public Zeilenquelle {
  public:
    explicit Zaehlquelle(int zeilen) : mZeilen(zeilen) {}
    int Zeilenzahl() const override { return mZeilen; }
    QString Zelle(int zeile, int spalte) const override {
        gefragt.insert(zeile);
        return QStringLiteral("Zeile %1/%2").arg(zeile).arg(spalte);
    }
    mutable std::set<int> gefragt;

  private:
    int mZeilen;
};

class PrintableListboxTest : public test::Kontrolltest {
  protected:
    void SetUp() override {
        Kontrolltest::SetUp();
        mViewer = std::make_shared<Aufzeichner>();
        UrlOeffner::Install(mViewer);
        // The same fonts on every machine.
        for (const char* rolle : {"ReportUeberschriftart", "Feldbezeichnerschriftart",
                                  "Feldinhalteschriftart", "PDFStandardschriftart"})
            Prefs::PrefSetString(QString::fromLatin1(rolle), true, false, u"DejaVuSans"_qs);
    }
    void TearDown() override {
        // The menu handler refers to the fixture and to the arguments of the Rechtsklick or the
        // test that installed it, so it is removed before the fixture ends.
        Kontextmenue::Installieren(nullptr);
        UrlOeffner::Install(nullptr);
        Kontrolltest::TearDown();
    }

    // Three columns of 100, 100 and 200 pixels.
    PrintableListbox* NeueListe(int zeilen = 5) {
        auto* liste = new PrintableListbox(mFenster);
        liste->Platzieren(10, 10, 400, 300);
        liste->SetColumnCount(3);
        liste->SetColumnWidths(u"100,100,*"_qs);
        liste->SetHasHeading(true);
        liste->SetHeading(0, u"Nummer"_qs);
        liste->SetHeading(1, u"Kunde"_qs);
        liste->SetHeading(2, u"Betrag"_qs);
        for (int r = 0; r < zeilen; ++r)
            liste->AddRow({QString::number(r), QStringLiteral("Kunde %1").arg(r), u"12,50"_qs});
        // A control made in an open window is shown by hand.
        if (mFenster->isVisible()) liste->show();
        return liste;
    }

    // Right-clicks the list x pixels from its left edge, keeps the menu it was
    // shown and chooses the entry at the end of the captions' path (none for
    // an empty path).
    void Rechtsklick(PrintableListbox* liste, int x, const QStringList& pfad) {
        // A host that answers true, as the lists of the program do.
        if (!liste->ConstructContextualMenu)
            liste->ConstructContextualMenu = [](Menueeintrag&, int, int) { return true; };
        // The handler stands for the user: it writes the menu down as it was shown, then descends
        // one level per caption. It holds pfad by reference, which works because sendEvent below
        // runs it before Rechtsklick returns.
        Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
            // Taken before an entry is chosen, so mMenue keeps the check marks from before the
            // command.
            mMenue = Beschreiben(wurzel);
            Menueeintrag* eintrag = &wurzel;
            for (const QString& text : pfad) {
                Menueeintrag* kind = nullptr;
                for (int i = 0; i < eintrag->Count() && !kind; ++i)
                    if (eintrag->Item(i)->Text() == text) kind = eintrag->Item(i);
                if (!kind) {
                    ADD_FAILURE() << "no entry " << text.toStdString();
                    return nullptr;
                }
                eintrag = kind;
            }
            return pfad.isEmpty() ? nullptr : eintrag;
        });
        // x and 60 count from the list's own corner, while the event goes to the viewport, which
        // need not start at that corner; mapFrom converts between the two.
        const QPoint stelle = liste->viewport()->mapFrom(liste, QPoint(x, 60));
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, stelle,
                                   liste->viewport()->mapToGlobal(stelle));
        QApplication::sendEvent(liste->viewport(), &ereignis);
    }

    // Each entry as "caption[tag]" with "*" when checked, children indented.
    static QStringList Beschreiben(const Menueeintrag& menue, const QString& einzug = {}) {
        // Depth first: an entry is followed by its own children, whose indent grows by two spaces
        // per level. A checked size 12 below Schriftgröße reads "  12[SG]*".
        QStringList zeilen;
        for (int i = 0; i < menue.Count(); ++i) {
            const Menueeintrag* e = menue.Item(i);
            QString zeile = einzug + e->Text();
            if (!e->Tag().toString().isEmpty()) zeile += u'[' + e->Tag().toString() + u']';
            if (e->Checked()) zeile += u'*';
            zeilen << zeile << Beschreiben(*e, einzug + u"  "_qs);
        }
        return zeilen;
    }

    // Trimming removes the indent, so equal captions from different submenus are told apart by
    // their tags alone, as Keine[HL1]* and Keine[VL1]* are.
    QStringList Angehakt() const {
        QStringList haken;
        for (const QString& zeile : mMenue)
            if (zeile.endsWith(u'*')) haken << zeile.trimmed();
        return haken;
    }

    test::Testdatenbank mDatenbank;
    test::ScriptedDialogsInstaller mDialoge;
    std::shared_ptr<Aufzeichner> mViewer;
    QTemporaryDir mOrdner;
    QStringList mMenue;
};

// Runs one right click per case on a new list. Vorher prepares the list, X and Pfad say where to
// click and what to choose, and Pruefen gets the list after the command together with the menu as
// it looked before it.
TEST_F(PrintableListboxTest, TheContextMenuFormatsTheList) {
    struct Fall {
        const char* Was;
        std::function<void(PrintableListbox*)> Vorher;
        int X;
        QStringList Pfad;
        std::function<void(PrintableListbox*, const QStringList& menue, const QStringList& haken)>
            Pruefen;
    };
    const Fall faelle[] = {
        {"alignment entries carry the click's x; Zentriert centres the column there",
         [](PrintableListbox* l) { l->SetListIndex(4); },
         153,
         {"Ausrichtung", "Zentriert"},
         [](PrintableListbox* l, const QStringList& menue, const QStringList&) {
             // The tag joins the command and the click's x. With widths 100, 100 and 200, x = 153
             // lies between 100 and 200, so the command hits column 1 and its neighbours keep the
             // standard alignment.
             EXPECT_TRUE(menue.contains(u"  Linksbündig[ARL153]"_qs))
                 << menue.join(u'\n').toStdString();
             EXPECT_TRUE(menue.contains(u"  Zentriert[ARZ153]"_qs));
             EXPECT_TRUE(menue.contains(u"  Rechtsbündig[ARR153]"_qs));
             EXPECT_EQ(l->ColumnAlignment(1), PrintableListbox::kZentriert);
             EXPECT_EQ(l->ColumnAlignment(0), PrintableListbox::kStandard);
             EXPECT_EQ(l->ColumnAlignment(2), PrintableListbox::kStandard);
         }},
        {"Rechtsbündig in the last column",
         {},
         300,
         {"Ausrichtung", "Rechtsbündig"},
         [](PrintableListbox* l, const QStringList&, const QStringList&) {
             EXPECT_EQ(l->ColumnAlignment(2), PrintableListbox::kRechtsbuendig)
                 << l->columnWidth(0) << " " << l->columnWidth(1) << " " << l->columnWidth(2) << " "
                 << l->viewport()->width();
         }},
        {"a click beside every column aligns nothing",
         {},
         399,
         {"Ausrichtung", "Zentriert"},
         [](PrintableListbox* l, const QStringList&, const QStringList&) {
             // 399 is the last pixel of a list 400 wide; the columns end before it, so the choice
             // finds no column.
             for (int k = 0; k < 3; ++k) EXPECT_EQ(l->ColumnAlignment(k), 0);
         }},
        {"size 24 gives row height 38",
         {},
         20,
         {"Schriftgröße", "24"},
         [](PrintableListbox* l, const QStringList&, const QStringList&) {
             EXPECT_EQ(l->TextSize(), 24.0f);
             EXPECT_EQ(l->DefaultRowHeight(), 38);
             EXPECT_EQ(l->visualRect(l->Modell()->index(1, 0)).height(), 38);
         }},
        {"size 6 gives row height 9",
         {},
         20,
         {"Schriftgröße", "6"},
         [](PrintableListbox* l, const QStringList&, const QStringList&) {
             EXPECT_EQ(l->DefaultRowHeight(), 9);
         }},
        {"a size the menu does not offer checks none",
         [](PrintableListbox* l) { l->SetTextSize(13); },
         20,
         {},
         [](PrintableListbox*, const QStringList&, const QStringList& haken) {
             EXPECT_TRUE(haken.filter(u"[SG]"_qs).isEmpty()) << haken.join(u' ').toStdString();
         }},
        {"size 12 checks 12 only",
         [](PrintableListbox* l) { l->SetTextSize(12); },
         20,
         {},
         [](PrintableListbox*, const QStringList&, const QStringList& haken) {
             EXPECT_EQ(haken.filter(u"[SG]"_qs), QStringList{u"12[SG]*"_qs});
         }},
        {"Keine stores 1",
         {},
         20,
         {"Linien", "Horizontal", "Keine"},
         [](PrintableListbox* l, const QStringList&, const QStringList& haken) {
             // The marks are from before the choice, when no line style had been set; the entry
             // for 1 is checked then as well. After the choice the list holds 1 itself.
             EXPECT_TRUE(haken.contains(u"Keine[HL1]*"_qs)) << "0 shows as Keine";
             EXPECT_EQ(l->GridLinesHorizontal(), 1);
         }},
        {"Stark for vertical lines",
         {},
         20,
         {"Linien", "Vertikal", "Stark"},
         [](PrintableListbox* l, const QStringList&, const QStringList&) {
             EXPECT_EQ(l->GridLinesVertical(), 4);
             EXPECT_EQ(l->GridLines(), Listenfeld::Gitter::Senkrecht);
         }},
        {"Fett flips Bold and shows it",
         [](PrintableListbox* l) { l->SetItalic(true); },
         20,
         {"Auszeichnung", "Fett"},
         [](PrintableListbox* l, const QStringList&, const QStringList& haken) {
             // Fett is absent here although Bold is true below: the marks were noted before the
             // command ran. Italic, set in Vorher, has to survive the change of the font.
             EXPECT_EQ(haken,
                       QStringList({u"Kursiv[AZI]*"_qs, u"Keine[HL1]*"_qs, u"Keine[VL1]*"_qs}));
             EXPECT_TRUE(l->Bold());
             EXPECT_TRUE(l->font().bold());
             EXPECT_TRUE(l->font().italic());
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        PrintableListbox* liste = NeueListe();
        Oeffnen();
        if (fall.Vorher) fall.Vorher(liste);
        Rechtsklick(liste, fall.X, fall.Pfad);
        Abarbeiten();
        fall.Pruefen(liste, mMenue, Angehakt());
        // The lists share one place in the window, so this one goes before the next is made.
        delete liste;
    }
}

// The host's entries come first and its answer decides; its action handler
// sees every choice after the command has been carried out.
TEST_F(PrintableListboxTest, TheHostsHandlersFrameTheListsOwnSteps) {
    PrintableListbox* liste = NeueListe();
    QStringList protokoll;
    liste->ConstructContextualMenu = [&](Menueeintrag& basis, int, int) {
        basis.Append(new Menueeintrag(u"EditColumns"_qs, u"Spalten verwalten..."_qs));
        basis.Append(new Menueeintrag(QString(), u"-"_qs));
        return true;
    };
    liste->ContextualMenuAction = [&](Menueeintrag& eintrag) {
        // The suffix is read from the list at the moment of the call; "Fett fett" below thus
        // proves that Bold was flipped before the handler ran.
        protokoll << eintrag.Text() + (liste->Bold() ? u" fett"_qs : QString());
        return true;
    };
    liste->Open = [&] { protokoll << liste->Leselinienfarbe().name(); };
    Oeffnen();
    Rechtsklick(liste, 20, {"Auszeichnung", "Fett"});
    QStringList oben;
    // Beschreiben indents the entries of submenus, so a leading space marks what is not on the top
    // level.
    for (const QString& zeile : mMenue)
        if (!zeile.startsWith(u' ')) oben << zeile;
    EXPECT_EQ(oben, QStringList({u"Spalten verwalten..."_qs, u"-"_qs, u"Ausrichtung"_qs, u"-"_qs,
                                 u"Schriftgröße"_qs, u"Auszeichnung"_qs, u"-"_qs, u"Linien"_qs}));
    EXPECT_EQ(protokoll, QStringList({u"#ddddff"_qs, u"Fett fett"_qs}));

    // Without a host handler the list answers false, and the menu stays shut.
    liste->ConstructContextualMenu = nullptr;
    bool gezeigt = false;
    Kontextmenue::Installieren([&](Menueeintrag&, QPoint) -> Menueeintrag* {
        gezeigt = true;
        return nullptr;
    });
    // The event is sent by hand because Rechtsklick would install a host handler wherever none is
    // set.
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(20, 40),
                               liste->viewport()->mapToGlobal(QPoint(20, 40)));
    QApplication::sendEvent(liste->viewport(), &ereignis);
    EXPECT_FALSE(gezeigt);
}

TEST_F(PrintableListboxTest, ReadingLinesTintEveryOtherRow) {
    PrintableListbox* liste = NeueListe();
    int hostaufrufe = 0;
    // Returning false leaves the background to the list, whose tint is still expected; the hook is
    // asked in both states.
    liste->CellBackgroundPaint = [&](Zeichnung&, int, int) {
        ++hostaufrufe;
        return false;
    };
    Oeffnen();
    // The style marks the current row of a list with the focus.
    liste->clearFocus();
    // The right end of the last column holds no text.
    auto farbe = [&](int zeile) {
        const QRect zelle = liste->visualRect(liste->Modell()->index(zeile, 2));
        const QImage bild = liste->viewport()->grab().toImage();
        // Five pixels in from the cell's right edge and half way down; the mask drops the alpha
        // byte, so the colour compares with 0xDDDDFF.
        return bild.pixelColor(zelle.right() - 5, zelle.center().y()).rgb() & 0xFFFFFF;
    };
    for (bool an : {false, true}) {
        SCOPED_TRACE(an);
        liste->SetLeseLinien(an);
        hostaufrufe = 0;
        for (int zeile = 0; zeile < 5; ++zeile) {
            // With the lines on, rows 0, 2 and 4 are tinted and rows 1 and 3 are not; with them
            // off, none is.
            const bool getoent = an && zeile % 2 == 0;
            EXPECT_EQ(farbe(zeile) == 0xDDDDFF, getoent)
                << zeile << " " << std::hex << farbe(zeile) << " focus " << liste->hasFocus()
                << " cur " << liste->currentIndex().row();
        }
        EXPECT_GT(hostaufrufe, 0);
    }
    EXPECT_EQ(liste->Leselinienfarbe(), QColor(0xDD, 0xDD, 0xFF)) << "nothing stored";
}

// Leselinien flips the flag, repaints the rows shown and leaves no row
// selected, without asking the source for rows it does not show.
TEST_F(PrintableListboxTest, LeselinienOnAnOnDemandListLoadsNoRows) {
    PrintableListbox* liste = NeueListe(0);
    auto quelle = std::make_shared<Zaehlquelle>(50000);
    liste->SetZeilenquelle(quelle);
    Oeffnen();
    // A selected row is needed first, or the -1 below would prove nothing.
    liste->SetListIndex(3);
    Abarbeiten();
    // Opening and selecting may have asked for rows too; those are forgotten, so from here on the
    // set holds what the command and its repaint ask for.
    quelle->gefragt.clear();
    Rechtsklick(liste, 20, {"Linien", "Leselinien"});
    EXPECT_TRUE(liste->LeseLinien());
    EXPECT_EQ(liste->ListIndex(), -1);
    // What the list shows now is all it ever asked for.
    liste->viewport()->grab();
    ASSERT_FALSE(quelle->gefragt.empty());
    EXPECT_LT(*quelle->gefragt.rbegin(), 100);
    EXPECT_EQ(liste->Zeilenobjekte(), 0);

    // The same command on a list without rows: the flag still flips, and there is no row to
    // repaint or deselect.
    PrintableListbox* leer = NeueListe(0);
    leer->Platzieren(10, 320, 400, 60);
    leer->show();
    Rechtsklick(leer, 20, {"Linien", "Leselinien"});
    EXPECT_TRUE(leer->LeseLinien());
    EXPECT_EQ(leer->ListIndex(), -1);
}

TEST(PrintableListboxDruck, ColumnsKeepTheirProportionsAndAlignments) {
    struct Fall {
        const char* Was;
        double Satzbreite;
        int Listenbreite;
        // Codes may be shorter than Breiten; the columns left over get alignment 0.
        std::vector<int> Breiten, Codes;
        std::vector<qint64> Breite, Start, Ausrichtung;
    };
    // Widths are scaled by Satzbreite / Listenbreite and cut to whole numbers: with 760 / 1000,
    // 333 gives 253.08 and so 253, 467 gives 354.92 and so 354. A start is the sum of the cut
    // widths before it, 152 + 253 = 405. Codes 1, 2 and 3 become 0, 1 and 2; 4 becomes 2, while 0
    // and 7 become 0.
    const Fall faelle[] = {
        {"ratio 0.76",
         760,
         1000,
         {200, 333, 467},
         {1, 2, 3},
         {152, 253, 354},
         {0, 152, 405},
         {0, 1, 2}},
        {"codes 0 and 4 and unknown codes",
         760,
         1000,
         {100, 100, 100, 100},
         {0, 4, 7},
         {76, 76, 76, 76},
         {0, 76, 152, 228},
         {0, 2, 0, 0}},
        {"a column without width", 500, 500, {0, 50}, {}, {0, 50}, {0, 0}, {0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        const auto masse = PrintableListbox::Druckspalten(fall.Satzbreite, fall.Listenbreite,
                                                          fall.Breiten, fall.Codes);
        EXPECT_EQ(masse.Breite, fall.Breite);
        EXPECT_EQ(masse.Start, fall.Start);
        EXPECT_EQ(masse.Ausrichtung, fall.Ausrichtung);
    }
    // The last column is written to the right edge: 760 - 405, not its 354.
    EXPECT_EQ(760 - PrintableListbox::Druckspalten(760, 1000, {200, 333, 467}, {}).Start[2], 355);
}

// Begins the list's first page lower, so that its first row starts where
// the test wants it.
class Tiefschreiber : public Listenschreiber {
  public:
    Tiefschreiber(Dictionary<QVariant>& werte, double erste)
        : Listenschreiber(werte, true), mErste(erste) {}
    // The base class begins the page first, then the position is overwritten. From the second page
    // on the writer keeps its own start, so a row that moves over finds an ordinary page.
    void Append() override {
        Listenschreiber::Append();
        if (GetPageCount() == 1) AktY(mErste);
    }

  private:
    double mErste;
};

TEST_F(PrintableListboxTest, ARowBeginsANewPageOnlyWhenNotOneLineFits) {
    PrintableListbox* liste = NeueListe(1);
    Oeffnen();
    // Content leading 10.8 and no footer: the bottom of the writing area is
    // 42.519685, so a row still begins at 53.32 and not at 53.31.
    for (const auto& [zeilenanfang, seiten] : {std::pair{53.32, 1}, std::pair{53.31, 2}}) {
        Dictionary<QVariant> werte;
        // The start handed over lies one leading of 10.8 above the row, 64.12 for 53.32. Positions
        // count upwards from the foot of the page: 53.32 - 10.8 = 42.52 is still above the bottom
        // of 42.519685, 53.31 - 10.8 = 42.51 is not.
        Tiefschreiber schreiber(werte, zeilenanfang + 10.8);
        liste->Selbstausgabe(schreiber);
        EXPECT_EQ(schreiber.GetPageCount(), seiten) << zeilenanfang;
    }
}

TEST_F(PrintableListboxTest, PrintingWritesTheFileAndOpensIt) {
    // The footer's marks are replaced at printing by the title, the page number and the page
    // count, as "Angebote Seite 1 von 1" shows below.
    Prefs::PrefSetString(u"kufbottommitte"_qs, true, false, u"<dhl> Seite <dpn> von <dpc>"_qs);
    // No rows, and a list wider than its box: the second column is cut at the
    // edge of the writing area, the third starts beyond it and stays empty.
    PrintableListbox* liste = NeueListe(0);
    liste->SetColumnWidths(u"300,300,300"_qs);
    liste->SetHeading(2, u"Unsichtbar"_qs);
    Oeffnen();
    const QString datei = mOrdner.filePath(u"Angebote.pdf"_qs);
    {
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write(QByteArray(100000, 'x'));
    }
    // The answer is queued before the call, since Ausdrucken asks for the file itself.
    mDialoge->QueueSaveFile(datei);
    liste->Ausdrucken(u"Angebote"_qs);

    const auto frage = mDialoge->CallsOf(test::ScriptedDialogs::CallKind::SaveFile);
    ASSERT_EQ(frage.size(), 1u);
    EXPECT_EQ(frage[0].SuggestedName, u"Angebote"_qs);
    ASSERT_EQ(frage[0].Types.size(), 1u);
    EXPECT_EQ(frage[0].Types[0].Name, Dateitypen::DateitypPDF().Name);
    // A list without rows still gives a page with its headings.
    EXPECT_EQ(test::PdfSeitenzahl(datei), 1);
    const QString text = PdfText(datei);
    EXPECT_TRUE(text.contains(u"Nummer"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Kunde"_qs));
    EXPECT_FALSE(text.contains(u"Unsichtbar"_qs));
    EXPECT_TRUE(text.contains(u"Angebote Seite 1 von 1"_qs));
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);
    EXPECT_TRUE(mDialoge->Messages().isEmpty());

    // Cancelling the file choice prints nothing.
    mDialoge->QueueSaveFile(QString());
    liste->Ausdrucken(u"Noch einmal"_qs);
    // The count stays at the one opening from before, yet the new title has been taken over
    // although nothing was printed.
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);
    EXPECT_EQ(liste->MainTitle(), u"Noch einmal"_qs);
}

// Printed columns keep a gap as the screen's cells do: a right-aligned
// postcode ran into the town beside it, heading and cells alike. Check-box
// columns and cells a hook prints print as the list shows them, not as the
// text behind them.
TEST_F(PrintableListboxTest, PrintedColumnsKeepAGapAndShowWhatTheListShows) {
    // Built by hand instead of by NeueListe, because the test needs five columns and its own
    // alignments. The right-aligned PLZ stands directly before Ort, the pair that would touch
    // without a gap.
    auto* liste = new PrintableListbox(mFenster);
    liste->Platzieren(10, 10, 500, 300);
    liste->SetColumnCount(5);
    liste->SetColumnWidths(u"2*,50,3*,60,60"_qs);
    liste->SetHasHeading(true);
    liste->SetHeadings({u"Nummer"_qs, u"PLZ"_qs, u"Ort"_qs, u"Blatt"_qs, u"Voll?"_qs});
    liste->SetColumnAlignment(0, PrintableListbox::kRechtsbuendig);
    liste->SetColumnAlignment(1, PrintableListbox::kRechtsbuendig);
    liste->SetColumnType(3, Listenmodell::Spaltenart::Kontrollkaestchen);
    liste->AddRow({u"10063"_qs, u"79111"_qs, u"Freiburg im Breisgau"_qs, u"500"_qs, u"1"_qs});
    // Row 0 is checked and row 1 is left as made, so both marks have to turn up, ☑ beside the text
    // 500 and ☐ in a cell without text.
    liste->SetCellCheck(0, 3, true);
    liste->AddRow({u"10064"_qs, u"79098"_qs, u"Lörrach"_qs, QString(), u"0"_qs});
    // The hook gets the cell's text and may replace it. True means that the text is printed as it
    // stands now, false leaves the cell to the list; here the flags 1 and 0 turn into ✓ and ✗.
    liste->Druckzelle = [](int, int spalte, QString& text) {
        if (spalte != 4) return false;
        text = PrintableListbox::Hakenzeichen(text == u"1"_qs);
        return true;
    };
    Oeffnen();
    const QString datei = mOrdner.filePath(u"Kunden.pdf"_qs);
    mDialoge->QueueSaveFile(datei);
    liste->Ausdrucken(u"Kundenliste"_qs);
    // Splitting at white space makes the gap testable: without one, 79111 and Freiburg would come
    // out as one word and neither would be found.
    const QStringList woerter = PdfText(datei).split(QRegularExpression(u"\\s+"_qs));
    for (const char* wort : {"Nummer", "PLZ", "Ort", "10063", "79111", "Freiburg", "Lörrach", "☑",
                             "500", "☐", "✓", "✗"})
        EXPECT_TRUE(woerter.contains(QString::fromUtf8(wort)))
            << wort << " in " << woerter.join(u' ').toStdString();
    // The number and the mark of a cell stay one word apart, "0" and "1" of
    // the flag print as its marks only.
    EXPECT_FALSE(woerter.contains(u"1"_qs) || woerter.contains(u"0"_qs))
        << woerter.join(u' ').toStdString();
}

// The old file was deleted before the new one was written, and the file was
// opened even when it could not be written.
TEST_F(PrintableListboxTest, AFailedPrintingKeepsTheOldFileAndOpensNothing) {
    PrintableListbox* liste = NeueListe(40);
    Oeffnen();
    const QString datei = mOrdner.filePath(u"Liste.pdf"_qs);
    {
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("old list");
    }
    mDialoge->QueueSaveFile(datei);
    // The limit covers the printing alone: the old file is written before it is set, and it is
    // lifted again before the file is read. The check behind it stops the test where no limit
    // could be set, since the printing would then have no reason to fail.
    test::Dateigrenze grenze(1024);
    ASSERT_TRUE(grenze.Gesetzt());
    liste->Ausdrucken(u"Liste"_qs);
    grenze.Aufheben();

    EXPECT_EQ(mDialoge->Messages().size(), 1) << mDialoge->Messages().join(u'\n').toStdString();
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.readAll(), "old list");
    EXPECT_TRUE(mViewer->Geoeffnet.isEmpty());
}

// The printing's clock, which stands still unless a row moves it on.
class Druckuhr {
  public:
    Druckuhr() {
        // The function given to the list holds this, so the clock must outlive the printings that
        // use it, and the destructor takes it out again.
        PrintableListbox::DruckuhrSetzen([this] { return mJetzt; });
    }
    ~Druckuhr() { PrintableListbox::DruckuhrSetzen({}); }
    void Weiter(qint64 ms) { mJetzt += ms; }

  private:
    qint64 mJetzt = 0;
};

// Rows that are slow to come, and a list that is refreshed with fewer rows
// while windows paint between the printed rows.
class Langsame : public Zeilenquelle {
  public:
    Langsame(int zeilen, Druckuhr& uhr) : mZeilen(zeilen), mUhr(uhr) {}
    int Zeilenzahl() const override { return mZeilen; }
    QString Zelle(int zeile, int spalte) const override {
        if (zeile >= mZeilen) ADD_FAILURE() << "row " << zeile << " of " << mZeilen;
        // Time moves on by 80 ms per request for the first cell and stands still for the other
        // cells. The member is a reference, so the const method may move the clock.
        if (zeile == 0 && spalte == 0) mUhr.Weiter(80);
        return QStringLiteral("Zeile %1").arg(zeile);
    }

  private:
    int mZeilen;
    Druckuhr& mUhr;
};

TEST_F(PrintableListboxTest, AListRefreshedDuringPrintingPrintsTheRowsItLostEmpty) {
    Druckuhr uhr;
    PrintableListbox* liste = NeueListe(0);
    liste->SetZeilenquelle(std::make_shared<Langsame>(20, uhr));
    Oeffnen();
    // A timer of 0 ms waits until events are processed. That does not happen between here and
    // Ausdrucken, so the swap from 20 rows to 3 falls inside the printing, at a point where it
    // lets events run.
    QTimer::singleShot(
        0, liste, [liste, &uhr] { liste->SetZeilenquelle(std::make_shared<Langsame>(3, uhr)); });
    const QString datei = mOrdner.filePath(u"Kuerzer.pdf"_qs);
    mDialoge->QueueSaveFile(datei);
    liste->Ausdrucken(u"Kuerzer"_qs);
    EXPECT_EQ(liste->ListCount(), 3) << "the list was refreshed while it printed";
    const QString text = PdfText(datei);
    EXPECT_TRUE(text.contains(u"Zeile 0"_qs)) << text.toStdString();
    // Row 19 existed when the printing began but not when its turn came, so its text is missing
    // from the file.
    EXPECT_FALSE(text.contains(u"Zeile 19"_qs));
}

TEST_F(PrintableListboxTest, PrintingInPartsNumbersAllPagesInOneSeries) {
    Prefs::PrefSetString(u"kufbottommitte"_qs, true, false, u"<dhl> Seite <dpn> von <dpc>"_qs);
    // 60 rows fill two pages and 110 fill three, so the first list takes pages 1 and 2 and the
    // second pages 3 to 5.
    PrintableListbox* erste = NeueListe(60);
    PrintableListbox* zweite = NeueListe(110);
    zweite->SetHeading(0, u"Rechnung"_qs);
    Oeffnen();
    const QString datei = mOrdner.filePath(u"Teile.pdf"_qs);
    mDialoge->QueueSaveFile(datei);
    // The caller owns the job: it is lent to the two parts by plain pointer and handed over for
    // good to FinishTeiledruck, which ends the file.
    std::unique_ptr<PrintableListbox::Druckauftrag> druck = erste->InitTeileDruck(u"Erste"_qs);
    ASSERT_TRUE(druck);
    // An empty title keeps the one given to InitTeileDruck; a title that is set takes over from
    // that list's first page.
    erste->Teiledruck(druck.get(), QString());
    zweite->Teiledruck(druck.get(), u"Zweite"_qs);
    erste->FinishTeiledruck(std::move(druck));

    ASSERT_EQ(test::PdfSeitenzahl(datei), 5);
    for (int seite = 1; seite <= 5; ++seite) {
        const QString text = PdfText(datei, seite);
        const QString titel = seite <= 2 ? u"Erste"_qs : u"Zweite"_qs;
        // Even page 1 names the total of 5, although the second list was added later.
        EXPECT_TRUE(text.contains(QStringLiteral("%1 Seite %2 von 5").arg(titel).arg(seite)))
            << seite << text.toStdString();
    }
    EXPECT_TRUE(PdfText(datei, 3).trimmed().startsWith(u"Rechnung"_qs));
    EXPECT_EQ(mViewer->Geoeffnet, QStringList{QFileInfo(datei).canonicalFilePath()});

    // A cancelled beginning gives no writer, and the other steps do nothing.
    mDialoge->QueueSaveFile(QString());
    std::unique_ptr<PrintableListbox::Druckauftrag> keiner = erste->InitTeileDruck(u"X"_qs);
    EXPECT_FALSE(keiner);
    erste->Teiledruck(keiner.get(), u"X"_qs);
    erste->FinishTeiledruck(std::move(keiner));
    EXPECT_EQ(mViewer->Geoeffnet.size(), 1);
}

}  // namespace
}  // namespace merix
