/*
 * Checks how the bytes of a customer file become headings and records, and what is reported when
 * the settings do not fit the file. Zerlegen decodes the bytes and splits them by the chosen
 * separator, quoting and line end; TextZerlegen splits text that is already decoded. The resulting
 * table also carries what the warnings are made from, or a refusal text once a bound is passed.
 * Encoding and line end can be recognised from the bytes beforehand. Many tests run a table of
 * cases, and the last one feeds damaged bytes to the parsers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "exchange/Feldzuordnungsdatei.h"
#include "exchange/Kundenimportdatei.h"

namespace merix::Kundenimport {
namespace {

// Leaves the encoding unset. The default, CR LF, also splits at bare CR in a file that has no CR
// LF, but not at bare LF.
Leseeinstellungen Semikolon(bool anfuehrung, Satztrennung saetze = Satztrennung::CRLF) {
    Leseeinstellungen einstellungen;
    einstellungen.Feldtrenner = QStringLiteral(";");
    einstellungen.Anfuehrungszeichen = anfuehrung;
    einstellungen.Saetze = saetze;
    return einstellungen;
}

// Ueberschriften is the first line and Datensaetze are the lines after it. A short record keeps
// the fields it has and is not filled up to the heading.
struct Fall {
    const char* Name;
    QByteArray Datei;
    Leseeinstellungen Einstellungen;
    QStringList Ueberschriften;
    std::vector<QStringList> Datensaetze;
};

TEST(KundenimportdateiTest, SplitsRecordsAndFieldsAsTheSettingsSay) {
    const QStringList kopf{"Nr", "Firma"};
    // With quoting on, a final line end closes the last record; with quoting off it is a plain
    // split, and a record of one empty field follows. A quote left open runs to the end of the
    // file, so "F;\r\n is one field with its separator and line end. Text after a closing quote is
    // added to the field: "N""r"x reads N"rx.
    const Fall faelle[] = {
        {"all quoted, no final line end",
         "\"Nr\";\"Firma\"\r\n\"1\";\"Alpha\"",
         Semikolon(true),
         kopf,
         {{"1", "Alpha"}}},
        // Stripping the text's last character left a quote and a CR in the
        // last customer's last field.
        {"all quoted, final line end",
         "\"Nr\";\"Firma\"\r\n\"1\";\"Alpha\"\r\n",
         Semikolon(true),
         kopf,
         {{"1", "Alpha"}}},
        // Splitting at quote-separator-quote shifted every later field.
        {"quoted only where needed",
         "Nr;Firma;Ort\r\n1;\"Müller; Söhne\";Berlin",
         Semikolon(true),
         {"Nr", "Firma", "Ort"},
         {{"1", "Müller; Söhne", "Berlin"}}},
        {"doubled quote and line end inside a field",
         "Nr;Firma\r\n1;\"Der \"\"Bogen\"\"\r\nGmbH\"\r\n2;B",
         Semikolon(true),
         kopf,
         {{"1", "Der \"Bogen\"\r\nGmbH"}, {"2", "B"}}},
        {"quoting off keeps the quotes and the empty last record",
         "\"Nr\";\"Firma\"\r\n\"1\";\"Alpha\"\r\n",
         Semikolon(false),
         {"\"Nr\"", "\"Firma\""},
         {{"\"1\"", "\"Alpha\""}, {""}}},
        {"bare CR with CR LF selected",
         "Nr;Firma\r1;Alpha\r2;Beta",
         Semikolon(false),
         kopf,
         {{"1", "Alpha"}, {"2", "Beta"}}},
        {"bare CR with CR LF selected, quoted",
         "\"Nr\";\"Firma\"\r\"1\";\"Alpha\"",
         Semikolon(true),
         kopf,
         {{"1", "Alpha"}}},
        {"bare LF finds no record",
         "Nr;Firma\n1;Alpha",
         Semikolon(false),
         {"Nr", "Firma\n1", "Alpha"},
         {}},
        // Files written on Linux and by most web shops: read as one line
        // when only CR and CR LF were offered.
        {"LF lines with LF selected",
         "Nr;Firma\n1;\"Alpha\nBeta\"\n2;Gamma\n",
         Semikolon(true, Satztrennung::LF),
         kopf,
         {{"1", "Alpha\nBeta"}, {"2", "Gamma"}}},
        {"LF lines with LF selected, quoting off",
         "Nr;Firma\n1;Alpha\n2;Beta",
         Semikolon(false, Satztrennung::LF),
         kopf,
         {{"1", "Alpha"}, {"2", "Beta"}}},
        {"CR selected on CR LF lines",
         "Nr;Firma\r\n1;Alpha",
         Semikolon(false, Satztrennung::CR),
         kopf,
         {{"\n1", "Alpha"}}},
        {"short record", "Nr;Firma\r\n1", Semikolon(true), kopf, {{"1"}}},
        {"byte-order mark", "\xEF\xBB\xBF\"Nr\";\"Firma\"", Semikolon(true), kopf, {}},
        {"empty file", "", Semikolon(true), {""}, {}},
        {"empty file, quoting off", "", Semikolon(false), {""}, {}},
        {"empty lines, quoting off",
         "Nr\r\n\r\n\r\n1",
         Semikolon(false),
         {"Nr"},
         {{""}, {""}, {"1"}}},
        {"empty lines", "Nr\r\n\r\n\r\n1", Semikolon(true), {"Nr"}, {{""}, {""}, {"1"}}},
        {"text after the closing quote",
         "\"N\"\"r\"x;\"F;\r\n",
         Semikolon(true),
         {"N\"rx", "F;\r\n"},
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const Importtabelle tabelle = Zerlegen(fall.Datei, fall.Einstellungen);
        // Headings exist even for an empty file, as one empty text.
        EXPECT_EQ(tabelle.Ueberschriften, fall.Ueberschriften);
        EXPECT_EQ(tabelle.Datensaetze, fall.Datensaetze);
    }
}

// Lines ending by turns in CR, LF and CR LF were split at one of them: 30,000
// customers became 10,000 records of 7 fields under 3 headings, the town
// holding the next customer's number, and nothing said so.
TEST(KundenimportdateiTest, TellsWhatMakesAFileReadAsMisread) {
    // Six customers under three headings. Split at CR LF alone, 1;A;Ulm\r2;B;Bonn\n3;C;Kiel is one
    // record of 7 fields, and customers 4 to 6 form the second. The bare CR splits nothing here,
    // because the file contains CR LF as well.
    const QByteArray gemischt =
        "Nr;Firma;Ort\r\n1;A;Ulm\r2;B;Bonn\n3;C;Kiel\r\n4;D;Hof\r5;E;Rom\n"
        "6;F;Linz\r\n";
    // Ueberzaehlige counts the records with more fields than the heading. Erster is the index of
    // the first of them, from 0, or -1 if there is none. Records that are too short do not count.
    struct Befund {
        const char* Name;
        QByteArray Datei;
        Leseeinstellungen Einstellungen;
        qsizetype Ueberzaehlige;
        qsizetype Erster;
        const char* Warnung;
    };
    // Bare CR under CR LF gives no warning, since such a file is split correctly. CR chosen for CR
    // LF lines does give one, as each LF would stay in front of the next record.
    const Befund faelle[] = {
        {"mixed line ends", gemischt, Semikolon(true), 2, 0,
         "gemischte Zeilenenden (CR, CR LF, LF); 2 Datensätze mit mehr Feldern als die "
         "Überschrift"},
        {"mixed line ends, quoting off", gemischt, Semikolon(false), 2, 0,
         "gemischte Zeilenenden (CR, CR LF, LF); 2 Datensätze mit mehr Feldern als die "
         "Überschrift"},
        // A spreadsheet's line break inside a cell is no line end of the file.
        {"LF inside a quoted field", "Nr;Notiz\r\n1;\"Zeile\neins\r\nzwei\"\r\n2;x\r\n",
         Semikolon(true), 0, -1, ""},
        {"bare CR found with CR LF chosen", "Nr;Firma\r1;A\r2;B", Semikolon(true), 0, -1, ""},
        {"LF lines with CR chosen", "Nr;Firma\n1;A\n2;B", Semikolon(false, Satztrennung::CR), 0, -1,
         "Zeilenenden LF statt CR"},
        {"CR LF lines with CR chosen", "Nr;Firma\r\n1;A", Semikolon(true, Satztrennung::CR), 0, -1,
         "Zeilenenden CR LF statt CR"},
        {"a record longer than the heading", "Nr;Firma\r\n1;A\r\n2;B;x\r\n3\r\n", Semikolon(true),
         1, 1, "1 Datensätze mit mehr Feldern als die Überschrift"},
    };
    for (const Befund& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const Importtabelle tabelle = Zerlegen(fall.Datei, fall.Einstellungen);
        EXPECT_EQ(tabelle.Ueberzaehlige, fall.Ueberzaehlige);
        EXPECT_EQ(tabelle.ErsterUeberzaehliger, fall.Erster);
        EXPECT_EQ(Lesewarnung(tabelle).toStdString(), fall.Warnung);
        // The short and the long text must agree on whether there is anything to warn of. The
        // first character of the expected text is 0 exactly when that text is empty.
        EXPECT_EQ(Lesewarnungen(tabelle).isEmpty(), *fall.Warnung == 0);
    }
    const Importtabelle tabelle = Zerlegen(gemischt, Semikolon(true));
    ASSERT_EQ(tabelle.Datensaetze.size(), 2u);
    // The CR stays inside the field and ties the town of customer 1 to the number of customer 2.
    EXPECT_EQ(tabelle.Datensaetze[0][2], QStringLiteral("Ulm\r2"));
    // The user is told record 1 where the table holds index 0.
    EXPECT_TRUE(Lesewarnungen(tabelle).contains(
        QStringLiteral("2 Datensätze enthalten mehr Felder als die Überschrift (als erster "
                       "Datensatz 1)")));
}

// A UTF-8 file with a byte-order mark was read in Windows Latin 2, its first
// heading beginning "ď»ż".
TEST(KundenimportdateiTest, TakesTheEncodingAByteOrderMarkNames) {
    // Literals end before the letter e because it would count as a digit of the hex escape. The
    // UTF-16 cases need an explicit length, as their zero bytes would otherwise end the text. Both
    // byte orders share the number 14, and two of the three bytes of the UTF-8 mark are no mark.
    const struct {
        const char* Name;
        QByteArray Datei;
        std::optional<int> Nummer;
    } faelle[] = {
        {"UTF-8",
         "\xEF\xBB\xBFNr;Stra\xC3\x9F"
         "e",
         15},
        {"UTF-16 little-endian", QByteArray("\xFF\xFEN\0r\0", 6), 14},
        {"UTF-16 big-endian", QByteArray("\xFE\xFF\0N\0r", 6), 14},
        {"no mark",
         "Nr;Stra\xDF"
         "e",
         std::nullopt},
        {"half a mark", "\xEF\xBB", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(KodierungNachMarke(fall.Datei), fall.Nummer);
    }
}

TEST(KundenimportdateiTest, RecognisesTheLineEndOfTheFirstLine) {
    // Checked before the table of cases, which already encodes one of its files with it.
    const auto utf16 = Textkodierung::NachInternetName(u"UTF-16LE");
    ASSERT_TRUE(utf16);
    struct Erkennung {
        const char* Name;
        QByteArray Datei;
        std::optional<Textkodierung> Kodierung;
        std::optional<Satztrennung> Erwartet;
    };
    // The first line end decides, whatever follows: CR LF is recognised although a bare LF comes
    // later. A file of one line has nothing to recognise. For UTF-16 the encoding has to be passed
    // along, because LF is the two bytes 0A 00 there.
    const Erkennung faelle[] = {
        {"CR LF", "Nr;Firma\r\n1;Alpha\n", std::nullopt, Satztrennung::CRLF},
        {"LF", "Nr;Firma\n1;Alpha\r\n", std::nullopt, Satztrennung::LF},
        {"CR", "Nr;Firma\r1;Alpha", std::nullopt, Satztrennung::CR},
        {"CR at the end", "Nr;Firma\r", std::nullopt, Satztrennung::CR},
        {"one line", "Nr;Firma", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
        {"LF in UTF-16", utf16->Encode(u"Nr;Firma\n1;\u00c4"), utf16, Satztrennung::LF},
    };
    for (const Erkennung& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(SatztrennungErkennen(fall.Datei, fall.Kodierung), fall.Erwartet);
    }
}

TEST(KundenimportdateiTest, SeparatorOfSeveralCharactersAndNone) {
    Leseeinstellungen einstellungen;
    einstellungen.Anfuehrungszeichen = false;
    einstellungen.Feldtrenner = QStringLiteral("||");
    // Both characters together form the separator: 1||2 gives two fields, where a split at each |
    // would put an empty one between them.
    EXPECT_EQ(TextZerlegen(QStringLiteral("a||b|c\r\n1||2"), einstellungen).Datensaetze,
              (std::vector<QStringList>{{"1", "2"}}));
    // An empty separator means no splitting into fields: each line is one field, with quoting on
    // or off.
    einstellungen.Feldtrenner.clear();
    for (const bool anfuehrung : {false, true}) {
        einstellungen.Anfuehrungszeichen = anfuehrung;
        const Importtabelle tabelle = TextZerlegen(QStringLiteral("a;b\r\n1;2"), einstellungen);
        EXPECT_EQ(tabelle.Ueberschriften, QStringList{"a;b"});
        EXPECT_EQ(tabelle.Datensaetze, (std::vector<QStringList>{{"1;2"}}));
    }
}

TEST(KundenimportdateiTest, DecodesTheChosenEncoding) {
    const auto windows1252 = Textkodierung::NachInternetName(u"windows-1252");
    ASSERT_TRUE(windows1252);
    Leseeinstellungen einstellungen = Semikolon(false);
    // Byte 80 is the euro sign in windows-1252 but a control character in ISO 8859-1, so the
    // second field tells the two apart; DF is ß in both.
    einstellungen.Kodierung = windows1252;
    // "Straße" and "5 €" in code page 1252.
    const Importtabelle tabelle = Zerlegen(QByteArray("Nr;Stra\xDF"
                                                      "e\r\n1;5 \x80"),
                                           einstellungen);
    EXPECT_EQ(tabelle.Ueberschriften, (QStringList{"Nr", "Straße"}));
    EXPECT_EQ(tabelle.Datensaetze, (std::vector<QStringList>{{"1", "5 €"}}));
}

TEST(KundenimportdateiTest, OffersTheEncodingsThisHostConverts) {
    const auto& liste = Importkodierungen();
    ASSERT_FALSE(liste.empty());
    const auto latin2 = ImportkodierungNummer(17);
    ASSERT_TRUE(latin2);
    EXPECT_EQ(latin2->Beschriftung, QStringLiteral("Windows Latin 2 (windows-1250)"));
    EXPECT_EQ(ImportkodierungNummer(15)->Beschriftung, QStringLiteral("UTF 8 (UTF-8)"));
    EXPECT_FALSE(ImportkodierungNummer(19));
    // Strictly rising numbers mean that the list is sorted and holds no number twice.
    for (std::size_t i = 1; i < liste.size(); ++i) EXPECT_LT(liste[i - 1].Nummer, liste[i].Nummer);
}

TEST(KundenimportdateiTest, RefusesAFileAboveTheLimit) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.csv"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // resize gives the file its length without the test having to write 64 MB of data; one byte
    // above the bound is enough for the refusal.
    ASSERT_TRUE(datei.resize(kGroessteDatei + 1));
    datei.close();
    QString meldung;
    EXPECT_FALSE(DateiLesen(pfad, &meldung));
    EXPECT_TRUE(meldung.contains(QStringLiteral("64 MB")));
    // The same file cut down to 10 bytes is read, so its size alone was the reason for the
    // refusal.
    ASSERT_TRUE(QFile::resize(pfad, 10));
    EXPECT_EQ(DateiLesen(pfad)->size(), 10);
}

// Files no customer list looks like are refused, with a message, before a
// record is built: a 60 MB file of bare CRs was 63 million empty records and
// ran out of memory, a line of separators 63 million fields.
TEST(KundenimportdateiTest, RefusesMoreRecordsAndFieldsThanACustomerList) {
    // One separator fewer than the bound gives exactly kMeisteFelderJeSatz fields, the most a
    // record may hold.
    const QByteArray zeile = QByteArray(kMeisteFelderJeSatz - 1, ';') + "\r\n";
    struct Grenzfall {
        const char* Name;
        QByteArray Datei;
        // Part of the message; none where the file is read.
        const char* Meldung;
    };
    // The first bare CR ends the heading, and with quoting on the last one opens no further
    // record, so kMeisteDatensaetze + 2 of them give one record above the bound. For the fields in
    // all, each line holds the most a record may; the lines together reach the overall bound, and
    // the two heading fields pass it.
    const Grenzfall faelle[] = {
        {"bare CRs", QByteArray(kMeisteDatensaetze + 2, '\r'), "1.000.000 Datensätze"},
        {"a line of separators", QByteArray(kMeisteFelderJeSatz, ';'), "100.000 Felder;"},
        {"fields in all", "Nr;Firma\r\n" + zeile.repeated(kMeisteFelder / kMeisteFelderJeSatz),
         "10.000.000 Felder und"},
        {"as many fields as a record may hold", zeile, nullptr},
    };
    for (const Grenzfall& fall : faelle) {
        for (const bool anfuehrung : {false, true}) {
            SCOPED_TRACE(testing::Message() << fall.Name << (anfuehrung ? ", quoted" : ""));
            const Importtabelle tabelle = Zerlegen(fall.Datei, Semikolon(anfuehrung));
            // The case without a message is a single line, hence all heading. It lies at the bound
            // for one record and is still read.
            if (!fall.Meldung) {
                EXPECT_TRUE(tabelle.Zuviel.isEmpty());
                EXPECT_EQ(tabelle.Ueberschriften.size(), kMeisteFelderJeSatz);
                continue;
            }
            EXPECT_TRUE(tabelle.Zuviel.contains(QString::fromUtf8(fall.Meldung)))
                << tabelle.Zuviel.toStdString();
            // A refused table comes back without headings or records, so there is no partly read
            // file to import.
            EXPECT_TRUE(tabelle.Ueberschriften.isEmpty());
            EXPECT_TRUE(tabelle.Datensaetze.empty());
        }
    }
    // Up to the bound, empty lines are records like any other.
    const Importtabelle leer =
        Zerlegen(QByteArray(kMeisteDatensaetze, '\r'), Semikolon(false, Satztrennung::CR));
    // With quoting off, the text splits into one piece more than it has CRs: the heading and
    // exactly kMeisteDatensaetze empty records.
    EXPECT_TRUE(leer.Zuviel.isEmpty());
    EXPECT_EQ(leer.Datensaetze.size(), std::size_t(kMeisteDatensaetze));
}

// Damaged input of every kind ends without a crash: the sanitizers watch.
TEST(KundenimportdateiTest, RandomDamageNeverCrashes) {
    // The fixed seed gives the same damage in each run, so a failing round can be repeated.
    QRandomGenerator zufall(76);
    // The undamaged template already holds a two-byte letter, a separator and doubled quotes
    // inside a quoted field, and a last quote that is never closed.
    const QByteArray vorlage =
        "\"Nr\";\"Firma\";\"Ort\"\r\n\"1\";\"M\xC3\xBCller; S\"\"\";Berlin\r\n2;\"B\r\n";
    QByteArray zuordnung;
    {
        const auto bytes =
            ZuordnungenKodieren({{"Name", "KnFirma"}, {"Ort", ""}, {"Nr", "KnNummer"}}, nullptr);
        ASSERT_TRUE(bytes);
        zuordnung = *bytes;
    }
    // These bytes matter to the parsers: quote, separator, line ends and the zero byte. C3 opens a
    // two-byte letter in UTF-8, and FF cannot occur there.
    const char kZeichen[] = {'"', ';', '\r', '\n', '\0', char(0xFF), char(0xC3), 'a'};
    // Works on its own copy, so each round starts from the undamaged template. It makes 1 to 6
    // changes, each of which overwrites a byte, inserts one or cuts off the rest.
    const auto beschaedigen = [&](QByteArray bytes) {
        const int schritte = 1 + int(zufall.bounded(6));
        for (int s = 0; s < schritte; ++s) {
            // bounded excludes its upper limit, so the position is a valid index. Once the data is
            // empty, 0 is used: inserting still works there, and overwriting is skipped.
            const qsizetype stelle = bytes.isEmpty() ? 0 : zufall.bounded(int(bytes.size()));
            switch (zufall.bounded(3)) {
                case 0:
                    if (!bytes.isEmpty()) bytes[stelle] = char(zufall.bounded(256));
                    break;
                case 1:
                    bytes.insert(stelle, kZeichen[zufall.bounded(int(sizeof kZeichen))]);
                    break;
                default:
                    bytes.truncate(stelle);
                    break;
            }
        }
        return bytes;
    };
    const auto utf16 = Textkodierung::NachInternetName(u"UTF-16");
    for (int runde = 0; runde < 3000; ++runde) {
        // The steps 2, 5 and 7 share no factor, so the three settings meet in every combination,
        // and the pattern repeats after 70 rounds. The separator of each seventh round begins with
        // a quote and so competes with the quoting.
        Leseeinstellungen einstellungen = Semikolon(runde % 2 == 0);
        if (runde % 5 == 0) einstellungen.Kodierung = utf16;
        if (runde % 7 == 0) einstellungen.Feldtrenner = QStringLiteral("\";");
        const Importtabelle tabelle = Zerlegen(beschaedigen(vorlage), einstellungen);
        // Even bytes cut down to nothing give one empty heading. Headings are absent only when a
        // bound is passed, and this input is far too short for that.
        EXPECT_FALSE(tabelle.Ueberschriften.isEmpty());
        // A damaged mapping may be refused. One that is read must name an import field or nothing,
        // so no unknown name comes out of a damaged file.
        if (const auto gelesen = ZuordnungenLesen(beschaedigen(zuordnung), nullptr)) {
            for (const Feldzuordnung& z : *gelesen) {
                EXPECT_TRUE(z.Datenbank.isEmpty() || Zielfeld(z.Datenbank));
            }
        }
    }
}

}  // namespace
}  // namespace merix::Kundenimport
