/*
 * Checks the positions a PDF list writer reports and the words that end up in its files. The tests
 * put settings into the preferences and values into a dictionary, open pages with Append, write
 * row by row, and read the words back through pdftotext once CloseFile has succeeded. The writer's
 * y runs upwards from the bottom edge, while the boxes read back run downwards from the top, so
 * heights from the two are never compared directly. The current position AktY and the lowest point
 * MaxY tie the columns of a row together.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <vector>

#include "documents/Listenschreiber.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/PdfPruefung.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using test::PdfText;

// Sizes in points, 72 to the inch: 210 mm * 72 / 25.4 gives 595.28, 297 mm gives 841.89 and a
// margin of 15 mm gives 42.52. All digits are kept because EXPECT_DOUBLE_EQ tolerates a difference
// in the last few bits only.
constexpr double kA4Breite = 595.2755905511812;
constexpr double kA4Hoehe = 841.8897637795276;
constexpr double kRand = 42.519685039370074;

void Einstellen(const char* schluessel, const QString& wert) {
    Prefs::PrefSetString(QString::fromLatin1(schluessel), true, false, wert);
}

// The same fonts on every machine.
void DejaVuSchriften() {
    // The widths and line breaks expected below hold only for a fixed font, so all four roles are
    // set before a test makes its writer.
    for (const char* rolle : {"ReportUeberschriftart", "Feldbezeichnerschriftart",
                              "Feldinhalteschriftart", "PDFStandardschriftart"})
        Einstellen(rolle, QStringLiteral("DejaVuSans"));
}

// The boxes of the words on a page as poppler reads them, y from the top.
std::vector<std::pair<QString, QRectF>> Woerter(const QString& datei, int seite) {
    QProcess prozess;
    prozess.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
                   QStringLiteral("-l"), QString::number(seite), datei, QStringLiteral("-")});
    // The output is taken in one piece after the process has ended. If the tool cannot start,
    // there is no output, the list stays empty and the callers' checks on the words fail.
    prozess.waitForFinished(60000);
    const QString html = QString::fromUtf8(prozess.readAllStandardOutput());
    // Static, so the pattern is compiled once for all calls. The text group can stop at the next
    // "<" because a "<" within a word arrives escaped.
    static const QRegularExpression wort(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<std::pair<QString, QRectF>> woerter;
    for (const auto& treffer : wort.globalMatch(html)) {
        const double x0 = treffer.captured(1).toDouble(), y0 = treffer.captured(2).toDouble();
        QString text = treffer.captured(5);
        // The ampersand must come last: a word "&lt;" arrives as "&amp;lt;", and decoding "&amp;"
        // first would turn it into "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        woerter.push_back({text, QRectF(QPointF(x0, y0), QPointF(treffer.captured(3).toDouble(),
                                                                 treffer.captured(4).toDouble()))});
    }
    return woerter;
}

// Gives the first word on the page that equals the text exactly. Words are split at blanks, so a
// text with a blank in it is not found. A missing word fails the test without ending it, and the
// caller goes on with an empty box.
QRectF Wortbox(const QString& datei, int seite, const QString& text) {
    for (const auto& [wort, box] : Woerter(datei, seite))
        if (wort == text) return box;
    ADD_FAILURE() << "kein Wort " << text.toStdString() << " auf Seite " << seite;
    return {};
}

TEST(Listenschreiber, PageFrameFromTheSettings) {
    struct Fall {
        const char* Was;
        QStringList Einstellungen;  // key, value, key, value ...
        bool Quer;
        double Breite, Hoehe;
        // Expected heights above the bottom edge. A header, a footer or a line that is not set
        // reports 0 as its position.
        double RandOben, RandUnten, KopfPosition, KopfLinie, FussPosition, FussLinie;
    };
    const double h = kA4Hoehe;
    // Header and footer each take three font sizes off the writing area, and their lines lie one
    // and a half sizes in: at 9 points that is 42.52 + 27 = 69.52 and 42.52 + 13.5 = 56.02 from
    // the edge. Without a line strength the line's position is 0, but the 27 points are still
    // taken.
    const std::vector<Fall> faelle{
        {"Vorgaben", {}, false, kA4Breite, h, h - kRand, kRand, 0, 0, 0, 0},
        {"Kopf und Fuss mit Linien",
         {"kufheadlinks", "Liste", "kufbottomrechts", "<dpn>", "KFSchriftgrad", "9",
          "kufLinienstaerke", "0.5"},
         false,
         kA4Breite,
         h,
         h - 69.519685039370074,
         69.519685039370074,
         h - kRand,
         h - 56.019685039370074,
         kRand,
         56.019685039370074},
        {"nur Kopf, ohne Linie",
         {"kufheadmitte", "Liste", "KFSchriftgrad", "9"},
         false,
         kA4Breite,
         h,
         h - kRand - 27,
         kRand,
         h - kRand,
         0,
         0,
         0},
        {"quer", {}, true, h, kA4Breite, kA4Breite - kRand, kRand, 0, 0, 0, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        // Settings must not carry over from one case to the next: the third case expects no footer
        // although the second has set one.
        test::Testdatenbank db;
        // Takes the list in pairs. The bound on i + 1 keeps the value's index in range and lets an
        // empty list pass without a step.
        for (qsizetype i = 0; i + 1 < fall.Einstellungen.size(); i += 2)
            Einstellen(qPrintable(fall.Einstellungen[i]), fall.Einstellungen[i + 1]);
        Dictionary<QVariant> werte;
        Listenschreiber schreiber(werte, fall.Quer);
        EXPECT_DOUBLE_EQ(schreiber.GetPageWidth(), fall.Breite);
        EXPECT_DOUBLE_EQ(schreiber.GetPageHeight(), fall.Hoehe);
        EXPECT_DOUBLE_EQ(schreiber.RandLinks(), kRand);
        EXPECT_DOUBLE_EQ(schreiber.Satzbreite(), fall.Breite - 2 * kRand);
        EXPECT_DOUBLE_EQ(schreiber.RandOben(), fall.RandOben);
        EXPECT_DOUBLE_EQ(schreiber.RandUnten(), fall.RandUnten);
        EXPECT_DOUBLE_EQ(schreiber.KopfPosition(), fall.KopfPosition);
        EXPECT_DOUBLE_EQ(schreiber.KopfLinienPosition(), fall.KopfLinie);
        EXPECT_DOUBLE_EQ(schreiber.FussPosition(), fall.FussPosition);
        EXPECT_DOUBLE_EQ(schreiber.FussLinienposition(), fall.FussLinie);
        EXPECT_DOUBLE_EQ(schreiber.Zwischenheadheight(), 28);
        // No page is open before the first Append, so the position is still 0; Append moves it to
        // the top of the writing area.
        EXPECT_EQ(schreiber.AktY(), 0);
        schreiber.Append();
        EXPECT_DOUBLE_EQ(schreiber.AktY(), fall.RandOben);
    }
}

// SetUp runs once the members exist, so the test database is there before the fonts go into the
// preferences. The page frame test above does without this class because it writes no text and
// needs no fixed fonts.
class ListenschreiberTest : public ::testing::Test {
  protected:
    void SetUp() override { DejaVuSchriften(); }
    QString Datei(const char* name) const { return mOrdner.filePath(QString::fromLatin1(name)); }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    QTemporaryDir mOrdner;
    // The writer reads this dictionary while it works and puts the page number and count into it.
    // Values set after its construction therefore still count, and the dictionary has to outlive
    // the writer.
    Dictionary<QVariant> mWerte;
};

// Spaltensatz writes a column from the current AktY and only pushes MaxY down. Spaltenendsatz
// writes the last column and then moves AktY to the lowest point of the row, so every column of a
// row starts at the same height.
TEST_F(ListenschreiberTest, RowsEndBelowTheirLowestColumnAndHeadingsTakeTheirRoom) {
    Listenschreiber schreiber(mWerte, true);
    schreiber.CreateNewPDF(Datei("zeilen.pdf"));
    schreiber.Append();
    schreiber.InitFeldInhalt();
    EXPECT_DOUBLE_EQ(schreiber.GetLeading(), 10.8);
    const double oben = schreiber.AktY();

    // Texts of one, three and two lines in columns 40 points wide.
    schreiber.Spaltensatz(QStringLiteral("Eins"), 0, 40, 0, false);
    schreiber.Spaltensatz(QStringLiteral("Drei Zeilen hier"), 100, 40, 0, false);
    // The three-line column sets the lowest point, 3 * 10.8 = 32.4 below the start, while AktY
    // waits for the end of the row.
    EXPECT_DOUBLE_EQ(schreiber.MaxY(), oben - 3 * 10.8);
    EXPECT_DOUBLE_EQ(schreiber.AktY(), oben);
    schreiber.Spaltenendsatz(QStringLiteral("Zwei Zeilen"), schreiber.Satzbreite() - 40, 2, false);
    // The closing column has two lines, yet the row ends below the three lines of the column
    // before it.
    EXPECT_DOUBLE_EQ(schreiber.AktY(), oben - 3 * 10.8);
    EXPECT_DOUBLE_EQ(schreiber.MaxY(), schreiber.AktY());

    // The last column takes the rest of the writing area.
    schreiber.Spaltenendsatz(QStringLiteral("Mittig"), 300, 1, false);
    EXPECT_DOUBLE_EQ(schreiber.AktY(), oben - 4 * 10.8);

    // The same value again leaves the column's rectangle as it was: the text
    // goes on at the column's left edge.
    schreiber.Spaltensatz(QString(), 300, 100, 0, false);
    schreiber.AktY(schreiber.AktY());
    schreiber.WriteFTextNorm(0, QStringLiteral("Spaltenrest"));

    // A heading uses up exactly the 28 points that Zwischenheadheight reports, so a caller can
    // reckon with its room beforehand.
    const double vorKopf = schreiber.AktY();
    schreiber.PrintZwischenhead(QStringLiteral("Zwischenkopf"));
    EXPECT_DOUBLE_EQ(schreiber.AktY(), vorKopf - 28);
    schreiber.EndPage();
    ASSERT_TRUE(schreiber.CloseFile());

    const QString datei = Datei("zeilen.pdf");
    EXPECT_NEAR(Wortbox(datei, 1, QStringLiteral("Spaltenrest")).left(), kRand + 300, 0.05);
    // Ten points in from the margin on the bar, its top 14 points below the old AktY.
    const QRectF kopf = Wortbox(datei, 1, QStringLiteral("Zwischenkopf"));
    EXPECT_NEAR(kopf.left(), kRand + 10, 0.05);
    const QRectF mittig = Wortbox(datei, 1, QStringLiteral("Mittig"));
    // On the landscape page the column runs from 42.52 + 300 = 342.52 to the right margin and is
    // 756.85 - 300 = 456.85 wide, which puts its middle at 342.52 + 228.43 = 570.95.
    EXPECT_NEAR(mittig.center().x(), kRand + 300 + (kA4Hoehe - 2 * kRand - 300) / 2, 0.05);
    EXPECT_EQ(mDialoge->Messages(), QStringList());
}

// Writes one word into ever narrower columns and compares what the page shows. A column too narrow
// even for the ellipsis, or with no width at all, must still let the call return.
TEST_F(ListenschreiberTest, ShortenedColumnsEndInAnEllipsisAndNeverLoop) {
    Listenschreiber schreiber(mWerte, true);
    schreiber.CreateNewPDF(Datei("kuerzen.pdf"));
    schreiber.Append();
    schreiber.InitFeldbeschriftung();
    const QString wort = QStringLiteral("Bezeichnung");
    // Measured after InitFeldbeschriftung, because the width depends on the font that call sets.
    const double breit = schreiber.GetTextWidth(wort);
    struct Fall {
        const char* Was;
        double Anfang;
        double Breite;  // below 0: the last column, from Anfang to the right edge
        bool Kuerzen;
        QString Geschrieben;
    };
    const double rechts = schreiber.Satzbreite();
    // Shortening drops at least two characters: 0.01 points too little turns the 11 letters of
    // "Bezeichnung" into 9 and the ellipsis. The half-width case leaves its text empty here, as
    // its exact length depends on the font, and is checked at the end.
    const std::vector<Fall> faelle{
        {"passt", 0, breit, true, wort},
        {"ein Zeichen zu breit", 0, breit - 0.01, true, QStringLiteral("Bezeichnu…")},
        {"halb so breit", 0, breit / 2, true, QString()},
        {"schmaler als die Ellipse", 0, 1, true, QStringLiteral("…")},
        {"ohne Breite", 0, 0, true, QString()},
        {"letzte Spalte hinter dem Rand", rechts + 20, -1, true, QString()},
        {"ungekuerzt", 0, breit - 0.01, false, wort},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        const double y = schreiber.AktY();
        if (fall.Breite < 0) {
            schreiber.Spaltenendsatz(wort, fall.Anfang, 0, fall.Kuerzen);
        } else {
            schreiber.Spaltensatz(wort, fall.Anfang, fall.Breite, 0, fall.Kuerzen);
            // A row marker in the last column keeps the cases on lines of their own.
            schreiber.Spaltenendsatz(QStringLiteral("Fall"), rechts - 50, 0, false);
        }
        if (fall.Breite < 0) {
            // A last column that begins to the right of the writing area writes nothing and takes
            // no line.
            EXPECT_EQ(schreiber.AktY(), y);
        }
        // Leaves out the column of one point, where the ellipsis stands although it is wider than
        // the column.
        if (fall.Kuerzen && fall.Breite > 1 && !fall.Geschrieben.isEmpty()) {
            EXPECT_LE(schreiber.GetTextWidth(fall.Geschrieben), fall.Breite);
        }
        schreiber.AktY(schreiber.AktY() - 5);
    }
    schreiber.EndPage();
    ASSERT_TRUE(schreiber.CloseFile());

    QStringList zeilen;
    // The cases without width and beyond the edge leave no word, so the first four entries belong
    // to the first four cases and the rest to the unshortened one.
    for (const auto& [text, box] : Woerter(Datei("kuerzen.pdf"), 1))
        if (text != QLatin1String("Fall")) zeilen << text;
    const QString halb = zeilen.value(2);
    EXPECT_EQ(zeilen.mid(0, 4),
              (QStringList{wort, QStringLiteral("Bezeichnu…"), halb, QStringLiteral("…")}));
    // Unshortened, the whole word wraps within its column.
    EXPECT_EQ(zeilen.mid(4).join(QString()), wort);
    // More than five entries mean that the unshortened word was broken into at least two pieces.
    EXPECT_GT(zeilen.size(), 5);
    // Half the width keeps a shorter start of the word, still with the ellipsis.
    EXPECT_TRUE(halb.endsWith(QStringLiteral("…")) && wort.startsWith(halb.chopped(1)) &&
                halb.size() < 9)
        << halb.toStdString();
}

// The cells of an offer list in columns of several widths and each
// alignment: a shortened cell shows the longest start of its text (one
// character short of the whole at most) that fits with the ellipsis, each as
// wide as the writer measures it as one line, and sits at its column's edge
// or middle like a cell that fits.
TEST_F(ListenschreiberTest, ShortenedCellsKeepTheLongestFittingStartInTheirColumn) {
    Listenschreiber schreiber(mWerte, true);
    const QString datei = Datei("zellen.pdf");
    schreiber.CreateNewPDF(datei);
    schreiber.Append();
    schreiber.InitFeldInhalt();
    const QString ellipse = QStringLiteral("…");
    // Works out the expected text by trying every length, longest first. The search starts two
    // characters short of the whole; for "Ti" that is 0, the loop does not run, and the result is
    // the whole text or the bare ellipsis. It measures with the writer's current font, so that
    // font must still be set when it is called.
    auto erwartet = [&](const QString& text, double breite) {
        if (schreiber.GetTextWidth(text) <= breite) return text;
        for (qsizetype n = text.size() - 2; n > 0; --n)
            if (schreiber.GetTextWidth(text.first(n) + ellipse) <= breite)
                return text.first(n) + ellipse;
        return ellipse;
    };
    const QStringList texte{
        QStringLiteral("A2024-0042"),
        QStringLiteral("Offsetdruck Lindner KG"),
        QStringLiteral("Müller & Söhne GmbH"),
        QStringLiteral("Visitenkarten 4/4-farbig, 350 g/m² Bilderdruck matt"),
        QStringLiteral("1.250,75 €"),
        QStringLiteral("WWWWWWWW"),
        QStringLiteral("Ti"),
    };
    struct Zelle {
        QString Text;
        double Breite;
        int Ausrichtung;
    };
    // Records the cells in the order they are written, 2 * 7 * 7 * 3 = 294 of them, so that row i
    // of the finished file can be matched with cell i.
    std::vector<Zelle> zellen;
    // Every cell twice, as a list repeats its texts: the second time it is
    // written from what was set for it the first time.
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (const QString& text : texte)
            for (const double breite : {7.0, 23.5, 45.0, 62.25, 90.0, 140.0, 400.0})
                for (const int ausrichtung : {0, 1, 2}) {
                    zellen.push_back({text, breite, ausrichtung});
                    const double y = schreiber.AktY();
                    schreiber.Spaltensatz(text, 30, breite, ausrichtung, true);
                    // A shortened cell stays on one line even at a width of 7 points, where the
                    // text would otherwise wrap many times.
                    EXPECT_DOUBLE_EQ(schreiber.MaxY(), y - 10.8);
                    schreiber.Spaltenendsatz(QStringLiteral("Fall"), 600, 0, false);
                    EXPECT_DOUBLE_EQ(schreiber.AktY(), y - 10.8);
                    // Changes the page as soon as another line of 10.8 points would reach below
                    // the writing area. The font is not set again, so the checks on the row height
                    // also cover that it lasts beyond a page change.
                    if (schreiber.AktY() - 10.8 < schreiber.RandUnten()) {
                        schreiber.EndPage();
                        schreiber.Append();
                    }
                }
    schreiber.EndPage();
    ASSERT_TRUE(schreiber.CloseFile());

    // The words of each row, without the row marker.
    std::vector<std::vector<std::pair<QString, QRectF>>> zeilen;
    for (int seite = 1; seite <= schreiber.GetPageCount(); ++seite) {
        // A new page starts with a top of -1, more than 3 points from any word within the margins,
        // so its first word opens a new row.
        double zeilenoben = -1;
        for (const auto& [wort, box] : Woerter(datei, seite)) {
            if (wort == QLatin1String("Fall")) continue;
            // Words of one row share their top while rows lie 10.8 points apart, so a step of more
            // than 3 points begins a new row.
            if (zeilen.empty() || std::abs(box.top() - zeilenoben) > 3) zeilen.emplace_back();
            zeilenoben = box.top();
            zeilen.back().push_back({wort, box});
        }
    }
    // Stops here on a mismatch, since a lost or split row would shift every later comparison and
    // could index past the end.
    ASSERT_EQ(zeilen.size(), zellen.size());
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        const Zelle& zelle = zellen[i];
        SCOPED_TRACE(QStringLiteral("%1 in %2 pt, Ausrichtung %3")
                         .arg(zelle.Text)
                         .arg(zelle.Breite)
                         .arg(zelle.Ausrichtung)
                         .toStdString());
        QStringList woerter;
        for (const auto& wort : zeilen[i]) woerter << wort.first;
        const QString soll = erwartet(zelle.Text, zelle.Breite);
        // The reader gives ligatures as one character.
        EXPECT_EQ(woerter.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC),
                  soll.normalized(QString::NormalizationForm_KC));
        const double links = kRand + 30;
        const double breite = schreiber.GetTextWidth(soll);
        // In a column of 140 points a text 100 wide starts at 72.52 when set left, at 92.52 when
        // centred and at 112.52 when set right.
        const double anfang = zelle.Ausrichtung == 0   ? links
                              : zelle.Ausrichtung == 1 ? links + (zelle.Breite - breite) / 2
                                                       : links + zelle.Breite - breite;
        EXPECT_NEAR(zeilen[i].front().second.left(), anfang, 0.05);
        EXPECT_NEAR(zeilen[i].back().second.right(), anfang + breite, 0.05);
    }
    EXPECT_EQ(mDialoge->Messages(), QStringList());
}

// The limit belongs to the writing area: text and extra room that end exactly on RandUnten still
// fit, and 0.01 points less do not.
TEST_F(ListenschreiberTest, FitTestEndsExactlyAtTheBottomOfTheWritingArea) {
    Listenschreiber schreiber(mWerte, false);
    schreiber.Append();
    schreiber.InitFeldInhalt();
    const QString text = QStringLiteral(
        "Ein Absatz, der über die ganze Breite der Schreibfläche läuft und dabei mehr als "
        "eine Zeile braucht, damit die Breite beim Messen zählt, und noch etwas mehr Text.");
    const double hoehe = schreiber.GetFTextHeightEx(schreiber.Satzbreite(), 0, text);
    // With a single line the width would not affect the height, and the cases with different
    // widths would prove nothing.
    ASSERT_GT(hoehe, 10.8);
    struct Fall {
        double Ueber;  // room above RandUnten beyond text and extra
        double Breite;
        bool Passt;
    };
    // A width of 0 stands for the full writing width. At 100 points the same text wraps into more
    // lines and no longer fits into the room measured for the full width.
    for (const Fall& fall : {Fall{0, 0, true}, Fall{-0.01, 0, false}, Fall{0, 100, false},
                             Fall{0.01, schreiber.Satzbreite(), true}}) {
        schreiber.AktY(schreiber.RandUnten() + hoehe + 20 + fall.Ueber);
        EXPECT_EQ(schreiber.TextWillFitOnPage(text, 0, 20, fall.Breite), fall.Passt)
            << fall.Ueber << " " << fall.Breite;
    }
}

// Seven pages, some begun by Append and some by text running over. The total is known only at the
// end, yet page 1 must already show "1/7", so the placeholders are filled when the file is closed,
// each page with the heading it began with.
TEST_F(ListenschreiberTest, HeadersAndFootersCarryPageNumberCountAndThePagesHeading) {
    Einstellen("kufheadlinks", QStringLiteral("<dhl>"));
    Einstellen("kufheadmitte", QStringLiteral("Mitte"));
    Einstellen("kufheadrechts", QStringLiteral("Rechts"));
    Einstellen("kufbottommitte", QStringLiteral("<dpn>/<dpc>"));
    Einstellen("kufbottomlinks", QStringLiteral("<kbk>"));
    Einstellen("kufLinienstaerke", QStringLiteral("0.5"));
    mWerte.SetValue(QStringLiteral("kbk"), QStringLiteral("Druckerei"));
    Listenschreiber schreiber(mWerte, false);
    const QString datei = Datei("seiten.pdf");
    schreiber.CreateNewPDF(datei);
    mWerte.SetValue(QStringLiteral("dhl"), QStringLiteral("Kunden"));
    schreiber.Append();
    schreiber.EndPage();
    schreiber.Append();
    schreiber.EndPage();
    mWerte.SetValue(QStringLiteral("dhl"), QStringLiteral("Artikel"));
    schreiber.Append();
    schreiber.InitFeldInhalt();
    // These 60 lines stay on page 3. Of the 150 that follow, a few still fit there and the rest
    // run over onto pages 4 to 6.
    schreiber.WriteFTextNorm(0, QStringLiteral("Zeile\n").repeated(60));
    // The page the break begins takes the heading in force at that moment.
    mWerte.SetValue(QStringLiteral("dhl"), QStringLiteral("Papiere"));
    schreiber.WriteFTextNorm(0, QStringLiteral("Zeile\n").repeated(150));
    ASSERT_EQ(schreiber.GetPageCount(), 6);
    schreiber.EndPage();
    schreiber.Append();
    schreiber.EndPage();

    // The pass runs through in one go: nothing else gets a turn meanwhile.
    bool dazwischen = false;
    // A timer of 0 ms fires as soon as events are processed, so the flag would show if CloseFile
    // let the event loop run.
    QTimer::singleShot(0, [&dazwischen] { dazwischen = true; });
    ASSERT_TRUE(schreiber.CloseFile());
    EXPECT_FALSE(dazwischen);
    // Both are stored as text, and after the pass they keep the values of the last page.
    EXPECT_EQ(mWerte.Lookup(QStringLiteral("dpc")), QVariant(QStringLiteral("7")));
    EXPECT_EQ(mWerte.Lookup(QStringLiteral("dpn")), QVariant(QStringLiteral("7")));

    // Page 3 keeps "Artikel" although the heading changes while it is still open; "Papiere" first
    // appears on page 4.
    const QStringList titel{"Kunden",  "Kunden",  "Artikel", "Papiere",
                            "Papiere", "Papiere", "Papiere"};
    for (int seite = 1; seite <= 7; ++seite) {
        SCOPED_TRACE(seite);
        const QString text = PdfText(datei, seite);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/7").arg(seite)));
        EXPECT_TRUE(text.contains(titel[seite - 1]));
        EXPECT_TRUE(text.contains(QStringLiteral("Druckerei")));
    }
    EXPECT_TRUE(PdfText(datei, 3).contains(QStringLiteral("3/7")));

    // Left texts start at the margin, right ones end at it, centred ones sit
    // in the middle; header texts as high as a text written at H - 15 mm.
    const QRectF links = Wortbox(datei, 1, QStringLiteral("Kunden"));
    const QRectF mitte = Wortbox(datei, 1, QStringLiteral("Mitte"));
    const QRectF rechts = Wortbox(datei, 1, QStringLiteral("Rechts"));
    EXPECT_NEAR(links.left(), kRand, 0.05);
    EXPECT_NEAR(rechts.right(), kA4Breite - kRand, 0.05);
    EXPECT_NEAR(mitte.center().x(), kA4Breite / 2, 0.05);

    // A plain writer puts words at known heights in the same font and size, which gives tops to
    // compare with. The footer's text is placed one font size, 9 points, below the margin line.
    PdfSchreiber vergleich;
    const QString vergleichsdatei = Datei("vergleich.pdf");
    vergleich.CreateNewPDF(vergleichsdatei);
    vergleich.Append();
    vergleich.SetFont(QStringLiteral("DejaVuSans"), 9);
    vergleich.WriteText(kRand, kA4Hoehe - kRand, QStringLiteral("Kopf"));
    vergleich.WriteText(kRand, kRand - 9, QStringLiteral("Fuss"));
    vergleich.EndPage();
    ASSERT_TRUE(vergleich.CloseFile());
    EXPECT_NEAR(links.top(), Wortbox(vergleichsdatei, 1, QStringLiteral("Kopf")).top(), 0.05);
    EXPECT_NEAR(Wortbox(datei, 1, QStringLiteral("1/7")).top(),
                Wortbox(vergleichsdatei, 1, QStringLiteral("Fuss")).top(), 0.05);
    EXPECT_EQ(mDialoge->Messages(), QStringList());
}

TEST_F(ListenschreiberTest, WithoutHeaderOrFooterTheDictionaryStaysAndFailuresAreShown) {
    Listenschreiber schreiber(mWerte, false);
    // The folder "fehlt" does not exist. Opening reports nothing here; the failure shows in the
    // result of CloseFile and in one message that names the path.
    schreiber.CreateNewPDF(mOrdner.filePath(QStringLiteral("fehlt/liste.pdf")));
    schreiber.Append();
    schreiber.EndPage();
    EXPECT_FALSE(schreiber.CloseFile());
    // With no header or footer to fill, the caller's dictionary gets neither page number nor
    // count.
    EXPECT_FALSE(mWerte.HasKey(QStringLiteral("dpc")));
    EXPECT_FALSE(mWerte.HasKey(QStringLiteral("dpn")));
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages().first().contains(QStringLiteral("fehlt/liste.pdf")));
}

}  // namespace
}  // namespace merix
