/*
 * Takes the customer import window from choosing a file to the stored customers. The window is
 * made through the registry, reads the file with the stored settings and shows a sample on its
 * first page; fields are assigned by dropping names on the second, and the push starts a run on a
 * thread. The tests write the files byte by byte, so encodings, line ends and limits are exact,
 * and check list cells, the information line, the messages and the database. The settings live in
 * Prefs and carry over from one window to the next, so SetUp removes them and tests set those they
 * depend on before opening.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "database/Aenderungsmelder.h"
#include "database/Anwendungswerte.h"
#include "exchange/Feldzuordnungsdatei.h"
#include "exchange/gui/KundenImportFenster.h"
#include "exchange/gui/Kundenimportregistrierung.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Ausklappdreieck.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Fortschrittsbalken.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollkaestchen.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Rahmenfenster.h"
#include "platform/gui/Registerfeld.h"
#include "platform/gui/Textfeld.h"
#include "platform/gui/Ziehen.h"
#include "platform/gui/Ziehtypen.h"
#include "preferences/Prefs.h"
#include "testkit/Ereignisse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"
#include "testkit/Ziehhilfen.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The name under which the registry knows the window, converted once for registering, asking and
// creating.
const QString kKlasse = QString::fromUtf8(Fensterregister::kKundenImportFenster);

class KundenImportFensterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        QApplication::setActiveWindow(mRahmen.get());
        // The settings outlast a window, so those of an earlier test would decide how this one
        // reads its file. Without them the window falls back to its defaults.
        for (const char* schluessel :
             {"KundenImportDateiEncodingIndex", "KundenImportZeilentrennungsvorgabe",
              "KundenimportSpaltentrennzeichen", "KundenImportEnthaeltAnfuehrungszeichen"})
            Prefs::PrefRemove(QString::fromLatin1(schluessel), false, true);
        // The registry can create the window only after this; TearDown takes the entry out again.
        Merixmodul::KundenimportRegistrieren();
        Abarbeiten();
    }
    // The import window is closed and deleted before the frame is. The menu and drag handlers
    // refer to the state of the test that installed them, so they are removed before the next one
    // starts.
    void TearDown() override {
        if (mFenster) mFenster->Schliessen();
        Abarbeiten();
        Fensterregister::Registrieren(kKlasse, {});
        Kontextmenue::Installieren(nullptr);
        Ziehen::Installieren(nullptr);
        mRahmen.reset();
        Abarbeiten();
    }

    // Writes the bytes as given, without any conversion of line ends, and replaces a file of the
    // same name. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    QString Datei(const QString& name, const QByteArray& inhalt) const {
        const QString pfad = mDb.Ordner() + u'/' + name;
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        return pfad;
    }
    // Through the registry, as the menu command opens it.
    KundenImportFenster* Oeffnen(const QString& datei) {
        // The answer has to be waiting before the window is made. When the user cancels or the
        // file is refused, no window stays open and the result is null.
        mDialoge->QueueOpenFile(datei);
        mFenster = qobject_cast<KundenImportFenster*>(Fensterregister::Erzeugen(kKlasse));
        if (mFenster) mFenster->Oeffnen();
        Abarbeiten();
        return mFenster;
    }
    // The file as most shops export it: semicolons, quotes only where needed.
    KundenImportFenster* Kundenliste() {
        // Value 1 is the semicolon. The company name in the file holds a semicolon itself, so it
        // arrives whole only if the quotes are respected.
        Prefs::PrefSetInteger(QStringLiteral("KundenimportSpaltentrennzeichen"), false, true, 1);
        return Oeffnen(Datei(QStringLiteral("kunden.csv"),
                             "Nr;Firma;Telefon\r\n1;\"Meyer; S\xF6hne\";0711 1\r\n2;Beta;\r\n"));
    }
    // Drops a field on the row of the assignment list, as the mouse does.
    static void Zuweisen(KundenImportFenster& fenster, int zeile, const QString& feld) {
        Ziehobjekt objekt;
        objekt.SetRawData(Ziehtypen::kImportfeld, feld);
        Listenfeld* lb = fenster.lbZuordnung;
        // The drop goes to the middle of the row's rectangle, so the second page must be showing
        // and laid out before this is called.
        const QRect rechteck = lb->visualRect(lb->model()->index(zeile, 0));
        test::Ablegen(lb->viewport(), *objekt.AlsMimeDaten(), rechteck.center());
        Abarbeiten();
    }
    static QStringList Zuordnungen(const KundenImportFenster& fenster) {
        QStringList zeilen;
        for (int i = 0; i < fenster.lbZuordnung->ListCount(); ++i)
            zeilen << fenster.lbZuordnung->Cell(i, 0) + u'=' + fenster.lbZuordnung->Cell(i, 1);
        return zeilen;
    }
    // The menu of the disclosure triangle, choosing the entry of that name.
    void Dateimenue(KundenImportFenster& fenster, const QString& eintrag) {
        // The handler stands in for the popup: it notes the texts in mMenue for the test to
        // compare and returns the entry to be chosen. The search goes by the entry's name, "Save"
        // or "Load", while the texts are German. An unknown name gives null, as if the menu had
        // been dismissed.
        Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
            mMenue.clear();
            Menueeintrag* gewaehlt = nullptr;
            for (int i = 0; i < wurzel.Count(); ++i) {
                mMenue << wurzel.Item(i)->Text();
                if (wurzel.Item(i)->Name() == eintrag) gewaehlt = wurzel.Item(i);
            }
            return gewaehlt;
        });
        // The menu comes with a change of the triangle's value, so the value is flipped; setting a
        // fixed one would do nothing at the second call.
        fenster.dtDatei->SetValue(!fenster.dtDatei->Value());
        Abarbeiten();
    }

    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
    std::unique_ptr<Rahmenfenster> mRahmen;
    QPointer<KundenImportFenster> mFenster;
    QStringList mMenue;
};

TEST_F(KundenImportFensterTest, TheCommandOpensAWindowOnlyForAChosenFile) {
    EXPECT_TRUE(Fensterregister::Vorhanden(kKlasse));
    // An empty path is a cancelled dialog: no window and, as the next line checks, no message
    // either.
    EXPECT_EQ(Oeffnen(QString()), nullptr);
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
    ASSERT_EQ(mDialoge->CallsOf(test::ScriptedDialogs::CallKind::OpenFile).size(), 1u);

    const QString gross = Datei(QStringLiteral("gross.csv"), "x");
    // Grows the file to one byte above the limit without writing the content out, which is enough
    // because the size alone decides.
    ASSERT_TRUE(QFile::resize(gross, Kundenimport::kGroessteDatei + 1));
    EXPECT_EQ(Oeffnen(gross), nullptr);
    ASSERT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_TRUE(mDialoge->Messages().constFirst().contains(QStringLiteral("64 MB")));

    KundenImportFenster* fenster = Kundenliste();
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->Title(), QStringLiteral("Kundenimport"));
    EXPECT_EQ(fenster->TabPanel1->Value(), 0);
    // The triangle belongs to the assignments on the second page, and the bar to a run; neither
    // shows at the start.
    EXPECT_FALSE(fenster->dtDatei->isVisibleTo(fenster));
    EXPECT_FALSE(fenster->ProBar->isVisibleTo(fenster));
}

TEST_F(KundenImportFensterTest, ReadsTheFileWithTheRememberedSettings) {
    // Without stored settings: Windows Latin 2, CR LF, tab, quotes.
    KundenImportFenster* fenster = Oeffnen(Datei(QStringLiteral("tab.txt"),
                                                 "Nr\tStra\xDF"
                                                 "e\r\n1\t\x8Alo\r\n"));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->pmEncodings->Text(), QStringLiteral("Windows Latin 2 (windows-1250)"));
    EXPECT_EQ(fenster->pmZeilen->ListIndex(), 1);
    EXPECT_EQ(fenster->pmSpalten->ListIndex(), 0);
    EXPECT_TRUE(fenster->cbAnfuehrung->Value());
    // The field for a separator of one's own is open only with the entry "Andere...".
    EXPECT_FALSE(fenster->efFeldTrenner->isEnabled());
    // The literal above is split after \xDF because a hex escape takes in all hex digits that
    // follow, and the "e" of the word is one.
    EXPECT_EQ(fenster->lbMuster->Heading(1), QStringLiteral("Straße"));
    EXPECT_EQ(fenster->lbMuster->Cell(0, 1), QStringLiteral("Šlo"));
    EXPECT_EQ(fenster->stInformation->Text(), QStringLiteral("1 Datensätze mit 2 Feldern"));

    // "Andere..." splits at what the user typed once the field is left.
    fenster->pmSpalten->SetListIndex(3);
    EXPECT_TRUE(fenster->efFeldTrenner->isEnabled());
    // Nothing has been typed yet, and an empty separator splits nothing: the line stays one field,
    // tab included.
    EXPECT_EQ(fenster->stInformation->Text(), QStringLiteral("1 Datensätze mit 1 Feldern"));
    fenster->efFeldTrenner->SetText(QStringLiteral("ra"));
    // The text takes effect when the field loses the focus, not with each SetText. "ra" cuts the
    // heading "Nr, tab, Straße" into "Nr, tab, St" and "ße", hence two columns.
    fenster->efFeldTrenner->LostFocus();
    EXPECT_EQ(fenster->lbMuster->ColumnCount(), 2);
    EXPECT_EQ(fenster->lbMuster->Heading(0), QStringLiteral("Nr\tSt"));
    // One entry up from Windows Latin 2 is Windows Latin 1, the name expected in the next window.
    fenster->pmEncodings->SetListIndex(fenster->pmEncodings->ListIndex() - 1);
    fenster->pmZeilen->SetListIndex(0);
    fenster->cbAnfuehrung->SetValue(false);
    mFenster->Schliessen();
    Abarbeiten();

    // The next window takes them over, but not the typed separator.
    fenster = Oeffnen(Datei(QStringLiteral("tab.txt"), "a\rb"));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->pmEncodings->Text(), QStringLiteral("Windows Latin 1 (windows-1252)"));
    EXPECT_EQ(fenster->pmZeilen->ListIndex(), 0);
    EXPECT_EQ(fenster->pmSpalten->ListIndex(), 3);
    // "Andere..." is remembered without its text, so the new window again starts with an empty
    // separator and shows one field.
    EXPECT_TRUE(fenster->efFeldTrenner->Text().isEmpty());
    EXPECT_FALSE(fenster->cbAnfuehrung->Value());
    EXPECT_EQ(fenster->stInformation->Text(), QStringLiteral("1 Datensätze mit 1 Feldern"));
}

TEST_F(KundenImportFensterTest, ReadsTheLineEndsOfTheFileItself) {
    // A setting kept from a file with CR LF lines.
    Prefs::PrefSetInteger(QStringLiteral("KundenImportZeilentrennungsvorgabe"), false, true, 1);
    // Zeile is the index in the list of line ends: 0 is CR, 1 is CR LF, 2 is LF.
    struct Fall {
        const char* Name;
        QByteArray Datei;
        int Zeile;
        const char* Information;
    };
    // The first line is the heading and does not count as a record, nor does a line end at the
    // very end open another one. The LF file thus has three lines and two records, and the file of
    // one line has none.
    const Fall faelle[] = {
        {"LF", "Nr\tFirma\n1\tAlpha\n2\tBeta\n", 2, "2 Datensätze mit 2 Feldern"},
        {"CR", "Nr\tFirma\r1\tAlpha", 0, "1 Datensätze mit 2 Feldern"},
        {"CR LF", "Nr\tFirma\r\n1\tAlpha", 1, "1 Datensätze mit 2 Feldern"},
        // Nothing to go by: the kept setting.
        {"one line", "Nr\tFirma", 1, "0 Datensätze mit 2 Feldern"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        KundenImportFenster* fenster = Oeffnen(Datei(QStringLiteral("zeilen.txt"), fall.Datei));
        ASSERT_NE(fenster, nullptr);
        EXPECT_EQ(fenster->pmZeilen->ListIndex(), fall.Zeile);
        EXPECT_EQ(fenster->stInformation->Text(), QString::fromUtf8(fall.Information));
        mFenster->Schliessen();
        Abarbeiten();
        // Sets the kept value back, so the next case starts from CR LF whatever the closed window
        // may have stored.
        Prefs::PrefSetInteger(QStringLiteral("KundenImportZeilentrennungsvorgabe"), false, true, 1);
    }

    // The choices read in German, as the rest of the program.
    KundenImportFenster* fenster = Oeffnen(Datei(QStringLiteral("zeilen.txt"), "Nr\n1"));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->StaticText1->Text(), QStringLiteral("Zeichenkodierung:"));
    QStringList zeilen;
    // The order of these texts is what gives the indices 0, 1 and 2 used above their meaning.
    for (int i = 0; i < fenster->pmZeilen->ListCount(); ++i) zeilen << fenster->pmZeilen->List(i);
    EXPECT_EQ(zeilen, (QStringList{"Wagenrücklauf (CR)", "Wagenrücklauf und Zeilenvorschub (CR LF)",
                                   "Zeilenvorschub (LF)"}));
}

// Counts the headings the list box measures: it asks its header's style for
// the margin of each one it measures, without a style option (the header
// itself asks with one, while it paints and lays out the visible sections).
class Kopfmessungen : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metrik, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Counts and then passes the question on, so the header looks and measures as usual.
        if (metrik == PM_HeaderMargin && !option) ++Anzahl;
        return QProxyStyle::pixelMetric(metrik, option, widget);
    }
    // Mutable, since pixelMetric is const and still has to count.
    mutable int Anzahl = 0;
};

// Each heading set measured every column again: a sample of 5,000 columns
// took 70 s.
TEST_F(KundenImportFensterTest, ShowsThousandsOfColumnsMeasuringEachHeadingAFewTimes) {
    struct Breite {
        int Spalten;
        int Datensaetze;
    };
    // Two widths, to see how the effort grows. The bound of five a column allows 3,000
    // measurements for 600 columns and 25,000 for 5,000, while measuring every column for every
    // column would take 360,000 and 25 million.
    for (const Breite fall : {Breite{600, 2}, Breite{5000, 1}}) {
        SCOPED_TRACE(fall.Spalten);
        QStringList felder;
        for (int k = 0; k < fall.Spalten; ++k) felder << QStringLiteral("Feld %1").arg(k);
        // One line serves as heading and as record, so the file consists of this line repeated.
        const QByteArray zeile = felder.join(u';').toLatin1() + "\r\n";
        // Read with tabs first: one column.
        Prefs::PrefSetInteger(QStringLiteral("KundenimportSpaltentrennzeichen"), false, true, 0);
        KundenImportFenster* fenster =
            Oeffnen(Datei(QStringLiteral("breit.csv"), zeile.repeated(1 + fall.Datensaetze)));
        ASSERT_NE(fenster, nullptr);
        Listenfeld* muster = fenster->lbMuster;
        // The line has no tab, so it is a single column at first. The change to semicolons below
        // then builds all the columns while the counter is in place.
        ASSERT_EQ(muster->ColumnCount(), 1);

        Kopfmessungen messungen;
        // Put in after the window was opened, so the count covers the new split and nothing before
        // it. A widget does not own the style it is given, so the local object must be taken out
        // again before it goes out of scope.
        muster->header()->setStyle(&messungen);
        fenster->pmSpalten->SetListIndex(1);
        Abarbeiten();
        // Read before the widths are asked for below, as those calls could measure headings too.
        const int gemessen = messungen.Anzahl;
        // Zero would mean that the counter was not asked at all, and the upper bound would then
        // prove nothing.
        EXPECT_GT(gemessen, 0);
        // A few times a column (the headings, the widths laid out, again once
        // the sample's rows are in), never once per column per column.
        EXPECT_LE(gemessen, 5 * fall.Spalten);
        EXPECT_EQ(muster->ColumnCount(), fall.Spalten);
        EXPECT_EQ(muster->Heading(fall.Spalten - 1), felder.constLast());
        // The first and the last column have to be wide enough for their headings: measuring less
        // must not cut them off.
        for (const int k : {0, fall.Spalten - 1})
            EXPECT_GE(muster->ColumnWidth(k), muster->Kopfbreite(k)) << k;
        muster->header()->setStyle(nullptr);

        EXPECT_EQ(muster->ListCount(), fall.Datensaetze);
        EXPECT_EQ(
            fenster->stInformation->Text(),
            QStringLiteral("%1 Datensätze mit %2 Feldern").arg(fall.Datensaetze).arg(fall.Spalten));
        fenster->TabPanel1->SetValue(1);
        Abarbeiten();
        // The second page lists one row for each column of the file.
        EXPECT_EQ(fenster->lbZuordnung->ListCount(), fall.Spalten);
        mFenster->Schliessen();
        Abarbeiten();
    }
}

// A file of bare CRs was 63 million empty records and ran out of memory, a
// line of separators 63 million fields.
TEST_F(KundenImportFensterTest, RefusesMoreRecordsOrFieldsThanACustomerList) {
    Prefs::PrefSetInteger(QStringLiteral("KundenimportSpaltentrennzeichen"), false, true, 1);
    struct Grenzfall {
        const char* Name;
        QByteArray Datei;
        const char* Meldung;
    };
    // Both files go just past a limit. One line is the heading, so the limit plus two line ends
    // leave one record too many; a line of n separators has n + 1 fields, one more than allowed.
    const Grenzfall faelle[] = {
        {"bare CRs", QByteArray(Kundenimport::kMeisteDatensaetze + 2, '\r'),
         "Die Datei enthält mehr als 1.000.000 Datensätze"},
        {"a line of separators", QByteArray(Kundenimport::kMeisteFelderJeSatz, ';'),
         "Ein Datensatz der Datei enthält mehr als 100.000 Felder"},
    };
    for (const Grenzfall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Messages add up over the cases, so the number before is kept and one more is expected.
        const qsizetype vorher = mDialoge->Messages().size();
        KundenImportFenster* fenster = Oeffnen(Datei(QStringLiteral("grenze.csv"), fall.Datei));
        // Unlike a file that is too large, this one does open a window. It stays empty, and the
        // settings can still be changed there.
        ASSERT_NE(fenster, nullptr);
        ASSERT_EQ(mDialoge->Messages().size(), vorher + 1);
        EXPECT_TRUE(mDialoge->Messages().constLast().startsWith(QString::fromUtf8(fall.Meldung)));
        EXPECT_EQ(fenster->lbMuster->ListCount(), 0);
        EXPECT_TRUE(fenster->stInformation->Text().isEmpty());
        mFenster->Schliessen();
        Abarbeiten();
    }

    // A change of the settings that splits too much keeps the sample shown,
    // which is what the import reads.
    KundenImportFenster* fenster =
        Oeffnen(Datei(QStringLiteral("trenner.csv"),
                      "Nr;Firma\r\n1;" + QByteArray(Kundenimport::kMeisteFelderJeSatz, '|')));
    // With semicolons this file is harmless: two columns and one record. The bars become
    // separators further down and would make 100,001 fields in it.
    ASSERT_NE(fenster, nullptr);
    const qsizetype vorher = mDialoge->Messages().size();
    // Choosing "Andere..." splits again at once, with no separator yet, into one field. This is
    // the split that must survive the refused one.
    fenster->pmSpalten->SetListIndex(3);
    fenster->efFeldTrenner->SetText(QStringLiteral("|"));
    fenster->efFeldTrenner->LostFocus();
    EXPECT_EQ(mDialoge->Messages().size(), vorher + 1);
    // Still the result of the empty separator. The cell checked next shows the first 250
    // characters of the record, "1;" and 248 bars, followed by the sign for what was left out.
    EXPECT_EQ(fenster->stInformation->Text(), QStringLiteral("1 Datensätze mit 1 Feldern"));
    // The record of the kept split, as the sample shows its head.
    EXPECT_EQ(fenster->lbMuster->Cell(0, 0), QStringLiteral("1;") + QString(248, u'|') + u'…');
}

// A file within every bound may hold one field of 60 MB or ten million fields;
// the sample measured and painted every text whole and put every record in
// the list (a 2 MB heading showed after 12 s). It shows what a person reads
// and says how much there is; the assignments and the import see it all.
TEST_F(KundenImportFensterTest, ShowsTheHeadOfAFileAndSaysHowMuchItHolds) {
    Prefs::PrefSetInteger(QStringLiteral("KundenimportSpaltentrennzeichen"), false, true, 1);
    const QByteArray langesFeld(2 * 1024 * 1024, 'x');
    // Builds a table whose records repeat the heading line: tabelle(3, 1500) gives 1,501 equal
    // lines of F0;F1;F2.
    const auto tabelle = [](int spalten, int datensaetze) {
        QByteArrayList felder;
        for (int k = 0; k < spalten; ++k) felder << "F" + QByteArray::number(k);
        return (felder.join(';') + "\r\n").repeated(1 + datensaetze);
    };
    // Spalten and Zeilen are what the sample shows, Information what the file holds, with the
    // shown part in brackets if it is smaller. The cases reach 1,000 rows and 5,000 columns; with
    // 400 columns 500 rows are shown, which makes 200,000 cells.
    const struct Fall {
        const char* Name;
        QByteArray Datei;
        int Spalten;
        int Zeilen;
        const char* Information;
    } faelle[] = {
        {"one heading of 2 MB", langesFeld, 1, 0, "0 Datensätze mit 1 Feldern"},
        {"a long cell", "Nr;Notiz\r\n1;" + langesFeld + "\r\n", 2, 1, "1 Datensätze mit 2 Feldern"},
        {"more records than shown", tabelle(3, 1500), 3, 1000,
         "1500 Datensätze mit 3 Feldern (gezeigt: 1000 Datensätze mit 3 Feldern)"},
        {"more fields than shown", tabelle(6000, 2), 5000, 2,
         "2 Datensätze mit 6000 Feldern (gezeigt: 2 Datensätze mit 5000 Feldern)"},
        {"many fields leave room for fewer rows", tabelle(400, 600), 400, 500,
         "600 Datensätze mit 400 Feldern (gezeigt: 500 Datensätze mit 400 Feldern)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        KundenImportFenster* fenster = Oeffnen(Datei(QStringLiteral("kopf.csv"), fall.Datei));
        ASSERT_NE(fenster, nullptr);
        Listenfeld* muster = fenster->lbMuster;
        EXPECT_EQ(muster->ColumnCount(), fall.Spalten);
        EXPECT_EQ(muster->ListCount(), fall.Zeilen);
        EXPECT_EQ(fenster->stInformation->Text(), QString::fromUtf8(fall.Information));
        for (int k = 0; k < muster->ColumnCount(); ++k) {
            // A text is cut to 250 characters and one more for the ellipsis, 251 at the longest.
            EXPECT_LE(muster->Heading(k).size(), 251) << k;
            // Three rows will do here, as the long cell is in the first record; going through
            // every cell of the wide tables would just take time.
            for (int r = 0; r < std::min(muster->ListCount(), 3); ++r)
                EXPECT_LE(muster->Cell(r, k).size(), 251) << r << "/" << k;
        }
        if (fall.Datei == langesFeld) {
            EXPECT_EQ(muster->Heading(0), QString(250, u'x') + u'…');
        }
        fenster->TabPanel1->SetValue(1);
        Abarbeiten();
        // Every field, under its whole heading.
        const qsizetype zeilenende = fall.Datei.indexOf('\r');
        // The first line without its line end, or the whole file when there is none, as with the
        // single long heading.
        const QList<QByteArray> kopf =
            (zeilenende < 0 ? fall.Datei : fall.Datei.left(zeilenende)).split(';');
        ASSERT_EQ(fenster->lbZuordnung->ListCount(), kopf.size());
        // The comparison is made inside EXPECT_TRUE so that a failure prints the length and not a
        // text of 2 MB.
        for (const int k : {0, int(kopf.size()) - 1})
            EXPECT_TRUE(fenster->lbZuordnung->Cell(k, 0) == QString::fromLatin1(kopf[k]))
                << k << ": " << fenster->lbZuordnung->Cell(k, 0).size() << " characters";
        mFenster->Schliessen();
        Abarbeiten();
    }
}

TEST_F(KundenImportFensterTest, AssignsFieldsByDraggingThem) {
    KundenImportFenster* fenster = Kundenliste();
    ASSERT_NE(fenster, nullptr);
    ASSERT_EQ(fenster->lbZielfelder->ListCount(), Kundenimport::Zielfelder().size());

    // A row of the target list starts a drag of its name.
    std::optional<Ziehobjekt> gezogen;
    // Takes the place of the real drag, which would wait for the mouse, and keeps a copy of what
    // the list wanted to drag.
    Ziehen::Installieren([&](QWidget*, const Ziehobjekt& objekt) {
        gezogen = objekt;
        return Qt::CopyAction;
    });
    fenster->TabPanel1->SetValue(1);
    Abarbeiten();
    EXPECT_TRUE(fenster->dtDatei->isVisibleTo(fenster));
    Listenfeld* ziele = fenster->lbZielfelder;
    test::MitDerMausZiehen(ziele->viewport(),
                           ziele->visualRect(ziele->model()->index(2, 0)).center());
    // Checked before it is used: had the mouse moves started no drag, the optional would be empty.
    ASSERT_TRUE(gezogen);
    EXPECT_EQ(gezogen->RawData(Ziehtypen::kImportfeld), QStringLiteral("KnFirma"));

    EXPECT_EQ(Zuordnungen(*fenster), (QStringList{"Nr=", "Firma=", "Telefon="}));
    Zuweisen(*fenster, 0, QStringLiteral("KnNummer"));
    Zuweisen(*fenster, 1, QStringLiteral("KnOrt"));
    // A second drop on the same row replaces the first, so "Firma" ends with KnFirma and not with
    // KnOrt.
    Zuweisen(*fenster, 1, QStringLiteral("KnFirma"));
    // Names that are no field of the import are refused.
    Zuweisen(*fenster, 2, QStringLiteral("KnSkonto"));
    // The refused name leaves its row as it was, here empty.
    EXPECT_EQ(Zuordnungen(*fenster), (QStringList{"Nr=KnNummer", "Firma=KnFirma", "Telefon="}));

    // Back and forth between the pages starts the assignments afresh.
    fenster->TabPanel1->SetValue(0);
    fenster->TabPanel1->SetValue(1);
    Abarbeiten();
    EXPECT_EQ(Zuordnungen(*fenster), (QStringList{"Nr=", "Firma=", "Telefon="}));
}

TEST_F(KundenImportFensterTest, KeepsAssignmentsInMappingFiles) {
    KundenImportFenster* fenster = Kundenliste();
    ASSERT_NE(fenster, nullptr);
    fenster->TabPanel1->SetValue(1);
    Abarbeiten();
    Zuweisen(*fenster, 0, QStringLiteral("KnNummer"));
    // The middle row stays unassigned on purpose, to see whether the file keeps that as well.
    Zuweisen(*fenster, 2, QStringLiteral("Nummern:Telefon"));

    const QString datei = mDb.Ordner() + QStringLiteral("/Import-Vorgabe.IMS");
    mDialoge->QueueSaveFile(datei);
    Dateimenue(*fenster, QStringLiteral("Save"));
    EXPECT_EQ(mMenue, (QStringList{"Feldzuordnungen speichern", "Feldzuordnungen laden"}));
    // Read back without the window, to check the file itself. It has three entries, so the row
    // without a target was written too.
    const auto gespeichert = Kundenimport::ZuordnungenLaden(datei, nullptr);
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(gespeichert->size(), 3u);

    // Changes two rows before loading. Loading has to put back KnNummer and the phone number and
    // also to clear "Firma", since its saved entry is empty.
    Zuweisen(*fenster, 1, QStringLiteral("KnFirma"));
    Zuweisen(*fenster, 2, QStringLiteral("KnOrt"));
    mDialoge->QueueOpenFile(datei);
    Dateimenue(*fenster, QStringLiteral("Load"));
    EXPECT_EQ(Zuordnungen(*fenster),
              (QStringList{"Nr=KnNummer", "Firma=", "Telefon=Nummern:Telefon"}));

    // A file naming a column of its own choice changes nothing.
    const QString fremd =
        Datei(QStringLiteral("fremd.IMS"), QByteArray("\x00\x00\x02Nr\x13KnFirma; drop table", 24));
    mDialoge->QueueOpenFile(fremd);
    Dateimenue(*fenster, QStringLiteral("Load"));
    // The list is as the first file left it: the refused one has not been applied in part.
    EXPECT_EQ(Zuordnungen(*fenster),
              (QStringList{"Nr=KnNummer", "Firma=", "Telefon=Nummern:Telefon"}));
    ASSERT_FALSE(mDialoge->Messages().isEmpty());
    EXPECT_TRUE(mDialoge->Messages().constLast().startsWith(
        QStringLiteral("Die Feldzuordnungen konnten nicht geladen werden.")));
}

TEST_F(KundenImportFensterTest, ImportsWithTheWindowHeldStill) {
    KundenImportFenster* fenster = Kundenliste();
    ASSERT_NE(fenster, nullptr);
    fenster->TabPanel1->SetValue(1);
    Abarbeiten();
    Zuweisen(*fenster, 0, QStringLiteral("KnNummer"));
    Zuweisen(*fenster, 1, QStringLiteral("KnFirma"));
    Zuweisen(*fenster, 2, QStringLiteral("Nummern:Telefon"));

    // What the user finds while the run works on its thread.
    struct {
        // The starting values are the opposite of what is expected, so a callback that did not run
        // could not pass for a success.
        bool Gesehen = false;
        bool Knopf = true;
        bool Seiten = true;
        bool Trenner = true;
        bool Ziel = true;
        bool Fortschritt = false;
        bool Geschlossen = true;
    } waehrend;
    // Set before the push but run by the event loop, and so not before the push has returned and
    // the run has begun. The answers are noted here and checked after the run.
    QTimer::singleShot(0, fenster, [&] {
        waehrend.Gesehen = true;
        waehrend.Knopf = fenster->PushButton1->isEnabled();
        waehrend.Seiten = fenster->TabPanel1->Reiter()->isEnabled();
        waehrend.Trenner = fenster->pmSpalten->isEnabled();
        waehrend.Ziel = fenster->lbZuordnung->isEnabled();
        waehrend.Fortschritt = fenster->ProBar->isVisibleTo(fenster);
        waehrend.Geschlossen = fenster->Schliessen();
        // A change of the settings by code no longer reads the file.
        fenster->pmSpalten->SetListIndex(2);
    });
    // The open customer lists learn of the run once, after its commit.
    int kundenlisten = 0;
    QObject zuhoerer;
    Merixmodul::Aenderungsmelder::Beobachten(&zuhoerer, Merixmodul::Dokumentliste::Kunden,
                                             [&] { ++kundenlisten; });
    // Returns while the import works on its thread; the window refuses input and closing in the
    // meantime.
    fenster->PushButton1->Push();
    // A null pointer ends the wait as well, so a window that vanished is reported below instead of
    // being asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mFenster || !mFenster->ImportLaeuft(); }, 60000));

    ASSERT_TRUE(waehrend.Gesehen);
    // One notice for the whole run and not one for each of the two customers.
    EXPECT_EQ(kundenlisten, 1);
    EXPECT_FALSE(waehrend.Knopf);
    EXPECT_FALSE(waehrend.Seiten);
    EXPECT_FALSE(waehrend.Trenner);
    EXPECT_FALSE(waehrend.Ziel);
    EXPECT_TRUE(waehrend.Fortschritt);
    EXPECT_FALSE(waehrend.Geschlossen);
    ASSERT_TRUE(mFenster);
    EXPECT_TRUE(fenster->PushButton1->isEnabled());
    EXPECT_FALSE(fenster->ProBar->isVisibleTo(fenster));
    // The change of separator made during the run would have given another split; three columns
    // show that the file was not read again.
    EXPECT_EQ(fenster->lbMuster->ColumnCount(), 3);
    EXPECT_EQ(mDialoge->Messages().constLast(),
              QStringLiteral("2 Datensätze bearbeitet, 2 davon wurden importiert."));
    // Customer 2 has no phone number, hence the left join and the ifnull, without which the row or
    // its text would be lost. The inner join shows that a contact person was stored with each
    // customer.
    EXPECT_EQ(mDb.Db()
                  .SelectValue(QStringLiteral(
                      "Select group_concat(K.KnNummer || '=' || KnFirma || '/' || "
                      "ifnull(NrNummer, '')) from Kunden K join Ansprechpartner A using "
                      "(KnNummer) left join Nummern N using (APID)"))
                  .toString(),
              QStringLiteral("1=Meyer; Söhne/0711 1,2=Beta/"));
}

// A file whose lines end by turns in CR, LF and CR LF: 30,000 customers were
// stored as 10,000 with the next ones' fields in theirs, without a word.
TEST_F(KundenImportFensterTest, AsksBeforeAFileThatReadsAsMisreadIsImported) {
    Prefs::PrefSetInteger(QStringLiteral("KundenimportSpaltentrennzeichen"), false, true, 1);
    KundenImportFenster* fenster = Oeffnen(
        Datei(QStringLiteral("gemischt.csv"),
              "Nr;Firma;Ort\r\n1;A;Ulm\r2;B;Bonn\n3;C;Kiel\r\n4;D;Hof\r5;E;Rom\n6;F;Linz\r\n"));
    // With CR LF as the line end, "1;A;Ulm", "2;B;Bonn" and "3;C;Kiel" become one record. Two of
    // the nine fields melt into their neighbours at the CR and the LF, which leaves seven, four
    // more than the heading has.
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->stInformation->Text(),
              QStringLiteral("2 Datensätze mit 3 Feldern – Achtung: gemischte Zeilenenden (CR, CR "
                             "LF, LF); 2 Datensätze mit mehr Feldern als die Überschrift"));
    fenster->TabPanel1->SetValue(1);
    Abarbeiten();
    Zuweisen(*fenster, 0, QStringLiteral("KnNummer"));
    Zuweisen(*fenster, 1, QStringLiteral("KnFirma"));
    Zuweisen(*fenster, 2, QStringLiteral("KnOrt"));
    // Gives the number of customers and their places in one text. The ifnull keeps it readable for
    // an empty table: "0:" instead of null.
    const auto kunden = [this] {
        return mDb.Db()
            .SelectValue(QStringLiteral("Select count(*) || ':' || ifnull(group_concat(KnOrt, "
                                        "'/'), '') from Kunden"))
            .toString();
    };

    // "Nicht importieren", and Escape: nothing is stored, nothing runs.
    for (const QuestionAnswer antwort : {QuestionAnswer::Action, QuestionAnswer::Cancel}) {
        // The number of calls before the push shows that precisely one question is asked, and no
        // message follows a refusal.
        const std::size_t vorher = mDialoge->Calls().size();
        mDialoge->QueueAnswer(antwort);
        fenster->PushButton1->Push();
        Abarbeiten();
        // The question comes before the thread is started, so a refusal leaves nothing to stop.
        EXPECT_FALSE(fenster->ImportLaeuft());
        ASSERT_EQ(mDialoge->Calls().size(), vorher + 1);
        const auto& frage = mDialoge->Calls().back();
        EXPECT_EQ(frage.Kind, test::ScriptedDialogs::CallKind::Ask);
        EXPECT_EQ(frage.Buttons.value(0), QStringLiteral("Nicht importieren"));
        EXPECT_EQ(frage.Buttons.value(1), QStringLiteral("Trotzdem importieren"));
        EXPECT_TRUE(frage.Explanation.contains(QStringLiteral("(CR, CR LF, LF)")));
        EXPECT_TRUE(
            frage.Explanation.contains(QStringLiteral("2 Datensätze enthalten mehr Felder")));
        EXPECT_EQ(kunden(), QStringLiteral("0:"));
    }

    // The user's yes imports what the sample shows.
    mDialoge->QueueAnswer(QuestionAnswer::Alternate);
    // Alternate is the second button, "Trotzdem importieren". The first one, which declines, is
    // the Action that was tried above.
    fenster->PushButton1->Push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->ImportLaeuft(); }, 60000));
    EXPECT_EQ(mDialoge->Messages().constLast(),
              QStringLiteral("2 Datensätze bearbeitet, 2 davon wurden importiert."));
    // The third of the seven fields goes to KnOrt together with the line end and the number stuck
    // to it, "Ulm, CR, 2". The fields beyond the heading are not stored.
    EXPECT_EQ(kunden(), QStringLiteral("2:Ulm\r2/Hof\r5"));
}

// The run writes on a connection of its own in one transaction: a failure
// that takes the transaction back (a disk that fails, here a trigger that
// rolls back) stores none of the file, not the records after it either.
TEST_F(KundenImportFensterTest, AnImportThatFailsStoresNothing) {
    // Raise with rollback ends the whole transaction, not just the failing statement. A run that
    // went on after it would store the later records outside of what was taken back.
    ASSERT_TRUE(mDb.Db().SQLExecute(QStringLiteral(
        "Create trigger voll before insert on Nummern when new.NrNummer = 'voll' begin select "
        "raise(rollback, 'voll'); end")));
    // Committed because the run has its own connection, which would not see a pending trigger.
    ASSERT_TRUE(mDb.Db().Commit());
    Prefs::PrefSetInteger(QStringLiteral("KundenimportSpaltentrennzeichen"), false, true, 1);
    // The record that fails is the middle one: customer 1 is already written and must disappear,
    // and customer 3 must not be added afterwards.
    KundenImportFenster* fenster = Oeffnen(
        Datei(QStringLiteral("kunden.csv"), "Nr;Telefon\r\n1;0711\r\n2;voll\r\n3;0712\r\n"));
    ASSERT_NE(fenster, nullptr);
    fenster->TabPanel1->SetValue(1);
    Abarbeiten();
    Zuweisen(*fenster, 0, QStringLiteral("KnNummer"));
    Zuweisen(*fenster, 1, QStringLiteral("Nummern:Telefon"));
    fenster->PushButton1->Push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster->ImportLaeuft(); }, 60000));
    // Both tables are counted in one value, customers first and numbers second.
    EXPECT_EQ(mDb.Db()
                  .SelectValue(QStringLiteral("Select (Select count(*) from Kunden) || '/' || "
                                              "(Select count(*) from Nummern)"))
                  .toString(),
              QStringLiteral("0/0"));
    EXPECT_TRUE(mDialoge->Messages().constLast().startsWith(
        QStringLiteral("Der Import ist fehlgeschlagen; es wurde kein Kunde gespeichert.")))
        << mDialoge->Messages().constLast().toStdString();
    // After a failure the window is ready for another try.
    EXPECT_TRUE(fenster->PushButton1->isEnabled());
}

// A UTF-8 file with a byte-order mark was read in Windows Latin 2: its first
// heading began with "ď»ż" and every umlaut was two wrong characters.
TEST_F(KundenImportFensterTest, ReadsAFileWithAByteOrderMarkInItsEncoding) {
    // The file starts with the three bytes of the UTF-8 mark, and ß and ü take two bytes each. No
    // setting is stored, so without the mark the window would use its default, Windows Latin 2.
    KundenImportFenster* fenster = Oeffnen(Datei(QStringLiteral("bom.txt"),
                                                 "\xEF\xBB\xBFNr\tStra\xC3\x9F"
                                                 "e\r\n1\tM\xC3\xBChle\r\n"));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->pmEncodings->Text(), QStringLiteral("UTF 8 (UTF-8)"));
    // The mark itself is not part of the first heading.
    EXPECT_EQ(fenster->lbMuster->Heading(0), QStringLiteral("Nr"));
    EXPECT_EQ(fenster->lbMuster->Heading(1), QStringLiteral("Straße"));
    EXPECT_EQ(fenster->lbMuster->Cell(0, 1), QStringLiteral("Mühle"));
    mFenster->Schliessen();
    Abarbeiten();
    // A file without the mark takes the kept setting again.
    Prefs::PrefSetInteger(QStringLiteral("KundenImportDateiEncodingIndex"), false, true, 17);
    fenster = Oeffnen(Datei(QStringLiteral("ohne.txt"),
                            "Nr\tStra\xDF"
                            "e\r\n"));
    ASSERT_NE(fenster, nullptr);
    // The stored index decides again for a file without a mark, so the encoding found in the first
    // file has not stuck.
    EXPECT_EQ(fenster->pmEncodings->Text(), QStringLiteral("Windows Latin 2 (windows-1250)"));
}

}  // namespace
}  // namespace merix
