/*
 * Pins down the exact bytes of an exported list and what is on disk after a failed export. Liste
 * supplies the cells from memory, Getrennt and FesteBreite build the options, and the fixture
 * writes to one path in a temporary folder and reads the raw bytes back. Small lists are compared
 * byte for byte; a large one goes through Einlesen, a separate reader for the delimited format.
 * Listenexport::Schreiben returns nothing on success and an error text on failure, and the failure
 * tests for an existing file put an old export in place first.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <vector>

#include "documents/Exporttabelle.h"
#include "documents/Listenexport.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

// A list as the list box holds it; no headings means no heading row.
struct Liste : Exporttabelle {
    QStringList ueberschriften;
    std::vector<QStringList> zeilen;
    int spalten = 0;

    Liste(QStringList kopf, std::vector<QStringList> inhalt, int spaltenzahl = -1)
        : ueberschriften(std::move(kopf)), zeilen(std::move(inhalt)), spalten(spaltenzahl) {
        // A negative count means it is derived: from the headings, else from the first row, else
        // 0. A list with neither has to pass its count, as the empty cases with 3 columns do. The
        // members are read here because the parameters have been moved from.
        if (spalten < 0)
            spalten = int(!ueberschriften.isEmpty() ? ueberschriften.size()
                                                    : (zeilen.empty() ? 0 : zeilen[0].size()));
    }
    int ColumnCount() const override { return spalten; }
    int ListCount() const override { return int(zeilen.size()); }
    bool HasHeading() const override { return !ueberschriften.isEmpty(); }
    QString Heading(int c) const override { return ueberschriften[c]; }
    // There is no range check: each row needs at least as many cells as ColumnCount reports.
    QString Cell(int r, int c) const override { return zeilen[size_t(r)][c]; }
};

// An unknown name makes value() throw, so a mistyped encoding stops the test instead of running it
// with another one.
Textkodierung Kodierung(const char* name) {
    return Textkodierung::NachInternetName(QString::fromLatin1(name)).value();
}

Listenexport::Exportoptionen Getrennt(const char* feld = "\t", const char* text = "\"",
                                      const char* kodierung = "windows-1252") {
    return {false, QString::fromUtf8(feld), QString::fromUtf8(text), Kodierung(kodierung)};
}

// The delimiters are set although fixed width must not use them; if one got into the output, the
// byte comparison would show it.
Listenexport::Exportoptionen FesteBreite(const char* kodierung = "windows-1252") {
    return {true, u";"_qs, u"'"_qs, Kodierung(kodierung)};
}

class ListenexportTest : public ::testing::Test {
  protected:
    // Has to stand before the path, whose initial value is built from this folder.
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(u"Export.txt"_qs);

    QByteArray Exportieren(const Exporttabelle& liste, const Listenexport::Exportoptionen& o) {
        const std::optional<QString> fehler = Listenexport::Schreiben(liste, pfad, o);
        // Only a non-fatal check is possible here, since the fatal ones need a function that
        // returns void.
        EXPECT_FALSE(fehler) << fehler.value_or(QString()).toStdString();
        return Inhalt();
    }

    QByteArray Inhalt() const {
        QFile datei(pfad);
        // The marker tells a missing file from an empty one, which some cases expect as the right
        // result.
        if (!datei.open(QIODevice::ReadOnly)) return "<no file>";
        return datei.readAll();
    }

    void AlteDateiAnlegen() {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("old export\r\n");
    }
};

struct Fall {
    const char* was;
    Liste liste;
    Listenexport::Exportoptionen optionen;
    QByteArray erwartet;
};

// With fixed width a column is as wide as its widest value, heading included: "Menge" makes the
// first column 5 wide, so "5" gets four blanks, and "Stk" makes the second 3 wide. Width counts
// whole characters: "€😀" is 2 wide although it takes seven bytes in UTF-8, so "a" below it gets
// one blank.
TEST_F(ListenexportTest, WritesTheFileByteForByte) {
    // Two literals are split after \xDF and \xF3 because the next letter, e or d, would otherwise
    // be read as part of the hex number. The UTF-16 and UTF-32 results contain zero bytes and need
    // an explicit length: three characters for each of two values, a comma and the CR make 8
    // units, or 16 bytes. In windows-1252, Ł and ź become "?" while ó has a byte of its own.
    const Fall faelle[] = {
        {"tab and double quote", Liste({}, {{"A", "B"}}), Getrennt(), "\"A\"\t\"B\"\r"},
        {"heading line first, every line ended by CR alone",
         Liste({"Nr", "Kunde"}, {{"1", "Lindner"}, {"2", ""}}), Getrennt(";"),
         "\"Nr\";\"Kunde\"\r\"1\";\"Lindner\"\r\"2\";\"\"\r"},
        {"blank as field delimiter", Liste({}, {{"a b", "c"}}), Getrennt(" "), "\"a b\" \"c\"\r"},
        {"one column: no delimiter", Liste({"H"}, {{"a"}, {"b"}}), Getrennt(","),
         "\"H\"\r\"a\"\r\"b\"\r"},
        {"no heading and no rows", Liste({}, {}, 3), Getrennt(), ""},
        {"no heading and no rows, fixed width", Liste({}, {}, 3), FesteBreite(), ""},
        {"a heading and no rows", Liste({"Nr", "Titel"}, {}), Getrennt(), "\"Nr\"\t\"Titel\"\r"},
        {"a heading and no rows, fixed width", Liste({"Nr", "Titel"}, {}), FesteBreite(),
         "NrTitel\r"},
        // The delimiters inside a value stay; the text delimiter is doubled.
        {"text delimiter doubled", Liste({}, {{"Format \"A4\"", "x\ty;z"}}), Getrennt(),
         "\"Format \"\"A4\"\"\"\t\"x\ty;z\"\r"},
        {"apostrophe doubled", Liste({}, {{"it's", "\""}}), Getrennt(",", "'"), "'it''s','\"'\r"},
        {"line breaks stay within the delimiters", Liste({}, {{"Firma\r\nLindner", "b\nc"}}),
         Getrennt(), "\"Firma\r\nLindner\"\t\"b\nc\"\r"},
        {"fixed width", Liste({}, {{"ab", "x"}, {"c", "yz"}}), FesteBreite(), "abx \rc yz\r"},
        {"fixed width: a heading wider than the cells",
         Liste({"Menge", "E"}, {{"5", "Stk"}, {"10", ""}}), FesteBreite(),
         "MengeE  \r5    Stk\r10      \r"},
        {"fixed width: an empty column adds nothing", Liste({}, {{"a", "", "b"}, {"cc", "", ""}}),
         FesteBreite(), "a b\rcc \r"},
        {"fixed width: a line break is one blank", Liste({}, {{"a\r\nb", "c"}, {"x\ry\nz", "d"}}),
         FesteBreite(), "a b  c\rx y zd\r"},
        {"fixed width counts characters, not bytes", Liste({}, {{"€😀", "x"}, {"a", "y"}}),
         FesteBreite("UTF-8"), "\xE2\x82\xAC\xF0\x9F\x98\x80x\ra y\r"},
        {"the target encoding", Liste({}, {{"Grüße", "5 €"}}), Getrennt(),
         "\"Gr\xFC\xDF"
         "e\"\t\"5 \x80\"\r"},
        {"the rest of the file after a character the target lacks",
         Liste({}, {{"Łódź", "x"}, {"y", "z"}}), Getrennt(),
         "\"?\xF3"
         "d?\"\t\"x\"\r\"y\"\t\"z\"\r"},
        {"the whole line in UTF-16", Liste({}, {{"A", "€"}}), Getrennt(",", "\"", "UTF-16LE"),
         QByteArray("\"\0A\0\"\0,\0\"\0\xAC\x20\"\0\r\0", 16)},
        {"plain UTF-16: big-endian, no byte-order mark", Liste({}, {{"A"}}),
         Getrennt(",", "\"", "UTF-16"), QByteArray("\0\"\0A\0\"\0\r", 8)},
        {"fixed width in UTF-32", Liste({}, {{"a"}, {"bb"}}), FesteBreite("UTF-32BE"),
         QByteArray("\0\0\0a\0\0\0 \0\0\0\r\0\0\0b\0\0\0b\0\0\0\r", 24)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Compared as hex text so that a failure shows control characters and zero bytes readably.
        EXPECT_EQ(Exportieren(fall.liste, fall.optionen).toHex(' '), fall.erwartet.toHex(' '));
    }
}

TEST_F(ListenexportTest, ReplacesALongerFileCompletely) {
    // The old file has 12 bytes and the new one 4. If the export only wrote over the beginning, 8
    // old bytes would remain.
    AlteDateiAnlegen();
    EXPECT_EQ(Exportieren(Liste({}, {{"a"}}), Getrennt()), "\"a\"\r");
}

// Reads a delimited export back by the rules it was written by: values
// between text delimiters, a doubled text delimiter is one, a carriage
// return outside the delimiters ends the row.
std::vector<QStringList> Einlesen(const QString& text, QChar feld, QChar q) {
    std::vector<QStringList> zeilen;
    QStringList zeile;
    QString wert;
    bool innen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (innen) {
            // Looks one character ahead: a doubled delimiter adds one to the value and skips the
            // second, so 'it''s' gives it's. A single one ends the value.
            if (c != q)
                wert += c;
            else if (i + 1 < text.size() && text[i + 1] == q)
                wert += text[++i];
            else
                innen = false;
        } else if (c == q) {
            innen = true;
        } else if (c == feld || c == QLatin1Char('\r')) {
            // An empty value between two delimiters also arrives here and becomes an empty cell,
            // so the column count stays right.
            zeile << wert;
            wert.clear();
            // Hands the finished row over and leaves an empty one for the next line.
            if (c == QLatin1Char('\r')) zeilen.push_back(std::exchange(zeile, {}));
        } else {
            ADD_FAILURE() << "character outside the text delimiters at " << i;
        }
    }
    // The last row has to end with a carriage return as well; otherwise a value or cell is still
    // open here.
    EXPECT_TRUE(zeile.isEmpty() && wert.isEmpty() && !innen) << "unfinished last line";
    return zeilen;
}

TEST_F(ListenexportTest, EveryValueReadsBackIntoItsOwnCell) {
    // Each value holds something that could break the format: delimiters, quotes, line breaks or
    // nothing at all. The null string reads back as an empty one, which Qt treats as equal.
    const QStringList werte = {u"Müller & Söhne"_qs,
                               u"Format \"A4\", 4/4"_qs,
                               u"5,00 €"_qs,
                               u"Zeile 1\r\nZeile 2"_qs,
                               u"a\tb;c"_qs,
                               QString(),
                               u"\"\""_qs,
                               u"it's\n"_qs,
                               u"\r"_qs};
    Liste liste({u"Nr"_qs, u"Text"_qs, u"Betrag"_qs}, {});
    // The second index steps by 7 through the 9 values, so each value appears in both columns,
    // beside different neighbours: row 0 takes values 0 and 3, row 2 takes 2 and 8.
    for (int r = 0; r < 10000; ++r)
        liste.zeilen.push_back(
            {QString::number(r), werte[r % werte.size()], werte[(r * 7 + 3) % werte.size()]});

    for (const char* kodierung : {"windows-1252", "UTF-16"}) {
        // The values contain both characters, so each choice of text delimiter has some that need
        // doubling.
        for (const char* texttrenner : {"\"", "'"}) {
            SCOPED_TRACE(std::string(kodierung) + " " + texttrenner);
            const QByteArray bytes = Exportieren(liste, Getrennt("\t", texttrenner, kodierung));
            const auto gelesen = Einlesen(Kodierung(kodierung).Decode(bytes), QLatin1Char('\t'),
                                          QLatin1Char(texttrenner[0]));
            // One row more than the list because of the heading. The check is fatal since the loop
            // below indexes by this size.
            ASSERT_EQ(gelesen.size(), liste.zeilen.size() + 1);
            EXPECT_EQ(gelesen[0], liste.ueberschriften);
            for (size_t r = 0; r < liste.zeilen.size(); ++r)
                ASSERT_EQ(gelesen[r + 1], liste.zeilen[r]) << "row " << r;
        }
    }
}

// A file that cannot be written completely is reported, and the file of the
// same name from before stays as it was.
TEST_F(ListenexportTest, AFailedWriteKeepsTheOldFile) {
    AlteDateiAnlegen();
    // No file larger than 4 KiB may be written, whoever runs the test. The
    // smaller list fails in the last, buffered write, the larger one already
    // in a write that the file system takes only in part.
    for (int zeilen : {600, 2000}) {
        SCOPED_TRACE(zeilen);
        Liste liste({}, {}, 2);
        // A row takes 14 bytes plus the digits of its number, so 600 rows make 10,090 bytes and
        // 2000 rows 34,890, both well above the limit.
        for (int r = 0; r < zeilen; ++r)
            liste.zeilen.push_back({u"Position"_qs, QString::number(r)});

        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with an error that the export can report.
        auto alterSignalgeber = std::signal(SIGXFSZ, SIG_IGN);
        rlimit alt{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
        rlimit eng = alt;
        // Lowers only the soft limit; the hard one stays, so the old value can be set again.
        eng.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
        const std::optional<QString> fehler = Listenexport::Schreiben(liste, pfad, Getrennt());
        // The limit holds for the whole process. It is lifted before the first check, so that a
        // failing check cannot return early and leave it in force for later tests.
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, alterSignalgeber);

        ASSERT_TRUE(fehler);
        EXPECT_TRUE(fehler->contains(QDir::toNativeSeparators(pfad))) << fehler->toStdString();
        EXPECT_EQ(Inhalt(), "old export\r\n");
        // The old export has to be the only file in the listing: no partly written file may stay
        // beside it.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"Export.txt"_qs});
    }

    // A missing folder is an error to report; the export must not leave a file at that path.
    const QString fehlenderOrdner = ordner.filePath(u"fehlt/Export.csv"_qs);
    EXPECT_TRUE(Listenexport::Schreiben(Liste({}, {{"a"}}), fehlenderOrdner, Getrennt()));
    EXPECT_FALSE(QFile::exists(fehlenderOrdner));
}

TEST_F(ListenexportTest, AReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    AlteDateiAnlegen();
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // although the old file itself could still be written to. The export has to fail without
    // falling back to that.
    ASSERT_TRUE(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
    const std::optional<QString> fehler =
        Listenexport::Schreiben(Liste({}, {{"a"}}), pfad, Getrennt());
    // Given back before the checks, because the temporary folder could not delete its contents
    // otherwise.
    QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(fehler);
    EXPECT_EQ(Inhalt(), "old export\r\n");
}

}  // namespace
}  // namespace merix
