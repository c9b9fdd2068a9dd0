/*
 * Checks how an error report is put together, from single values up to the text that is sent or
 * saved. Collected program, system and fault data become the detail lines; these go as text into
 * the form's fields, which become the report lines, and those are encoded once for posting and
 * once for a file. The tests compare whole lists of lines, because the order and the empty lines
 * between sections belong to the format. The server's reply and the fixed texts are checked last.
 */
#include <gtest/gtest.h>

#include "support/Berichtstexte.h"
#include "support/Fehlerbericht.h"
#include "testkit/Mitschrift.h"

namespace merix::Fehlerbericht {
namespace {

TEST(FehlerberichtTest, FormatMemoryAndDateString) {
    // A unit is kept until its value reaches 1500, so 1499 stays in bytes and 1500 becomes 1 KB.
    // Values are rounded, not cut: 1535999 / 1024 is just under 1500 and gives "1500 KB", while
    // 1536000 is exactly 1500 KB and moves on to 1 MB. MB is the largest unit, however big the
    // value, and a negative size stays in bytes.
    const std::pair<double, const char*> speicher[] = {{0, "0 Bytes"},
                                                       {1499, "1499 Bytes"},
                                                       {1500, "1 KB"},
                                                       {1535999, "1500 KB"},
                                                       {1536000, "1 MB"},
                                                       {17179869184.0, "16384 MB"},
                                                       {1099511627776.0, "1048576 MB"},
                                                       {-5, "-5 Bytes"}};
    for (const auto& [bytes, text] : speicher)
        EXPECT_EQ(FormatMemory(bytes), QString::fromLatin1(text)) << bytes;

    // An absent date still yields text, so its line in the details never ends up blank.
    EXPECT_EQ(DateString(std::nullopt), QStringLiteral("n/a"));
    EXPECT_EQ(DateString(QDateTime(QDate(2022, 10, 9), QTime(14, 5, 9))),
              QStringLiteral("2022-10-09 14:05:09"));
    EXPECT_EQ(DateString(QDateTime(QDate(2022, 1, 2), QTime(23, 0, 0))),
              QStringLiteral("2022-01-02 23:00:00"));
}

// Base data shared by the detail tests. The time is fixed so that the first line can be compared
// literally; each test adds only the parts it is about.
Detailquellen Quellen() {
    Detailquellen q;
    q.Jetzt = QDateTime(QDate(2022, 10, 9), QTime(14, 5, 9));
    q.Version.MajorVersion = 1;
    q.Version.MinorVersion = 10;
    q.Version.NonReleaseVersion = 189;
    q.Version.LongVersion = QStringLiteral("Merix Version 1.10 dev 0 build 189");
    q.System.MemoryLoad = 45;
    return q;
}

TEST(FehlerberichtTest, DetailsKeepTheirLinesInOrder) {
    // No executable, no interfaces, no fault, no note: the shortest details.
    Detailquellen kurz = Quellen();
    QStringList zeilen = DetailZeilen(kurz);
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Current date: 2022-10-09 14:05:09"));
    EXPECT_EQ(zeilen.value(1), QString());
    // Built from the numeric version fields, not from LongVersion; the third part is 0 here
    // because the base data does not set it.
    EXPECT_EQ(zeilen.value(2), QStringLiteral("Version: 1.10.0.189"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Memoryload: 45%")));
    const qsizetype anzahl = zeilen.indexOf(QStringLiteral("Network Inteface count: 0"));
    // indexOf gives -1 for a missing line, and the offsets below would then point at unrelated
    // lines, so the test stops here.
    ASSERT_GT(anzahl, 0);
    EXPECT_EQ(zeilen.value(anzahl + 1), QString());
    EXPECT_EQ(zeilen.value(anzahl + 2), QStringLiteral("Context: "));
    // After the count come just an empty line, the context and a closing empty line: absent parts
    // leave neither a heading nor a gap.
    EXPECT_EQ(zeilen.size(), anzahl + 4);
    EXPECT_EQ(zeilen.last(), QString());

    // Everything present: executable, two interfaces, a fault with a stack,
    // the last action and custom data, each in its place.
    Detailquellen voll = Quellen();
    // The modification date is left out while the creation date is set, which shows that each is
    // handled on its own.
    voll.Programm = Programmdatei{QStringLiteral("merix"), QStringLiteral("/opt/merix"), 1234,
                                  std::nullopt, QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5))};
    // The second interface has only an address. Its other two lines must still appear with empty
    // values, so that each interface takes up three lines.
    voll.System.Schnittstellen = {
        {QStringLiteral("10.0.0.2"), QStringLiteral("AA:BB"), QStringLiteral("255.0.0.0")},
        {QStringLiteral("::1"), {}, {}}};
    voll.Kontext = QStringLiteral("SIGSEGV at 1f");
    voll.Fehler = Fehlerangaben{QStringLiteral("std::out_of_range"),
                                QStringLiteral("M"),
                                0,
                                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    voll.LetzteAktion = QStringLiteral("Fenster AngebotslistenfensterVorgaben aktiviert");
    voll.CustomData = QStringLiteral("extra");
    zeilen = DetailZeilen(voll);
    const QStringList anfang{QStringLiteral("Current date: 2022-10-09 14:05:09"),
                             QString(),
                             QStringLiteral("Executable Name: merix"),
                             QStringLiteral("Executable Path: /opt/merix"),
                             QStringLiteral("Executable Size: 1234"),
                             QStringLiteral("Executable Modification Date: n/a"),
                             QStringLiteral("Executable Creation Date: 2022-01-02 03:04:05"),
                             QString(),
                             QStringLiteral("Version: 1.10.0.189")};
    // Only the start and the part after the interface count are compared in full; the system lines
    // between them are left open.
    EXPECT_EQ(zeilen.mid(0, anfang.size()), anfang);
    const qsizetype netz = zeilen.indexOf(QStringLiteral("Network Inteface count: 2"));
    const QStringList ende{QStringLiteral("IPAddress: 10.0.0.2"),
                           QStringLiteral("MACAddress: AA:BB"),
                           QStringLiteral("SubnetMask: 255.0.0.0"),
                           QStringLiteral("IPAddress: ::1"),
                           QStringLiteral("MACAddress: "),
                           QStringLiteral("SubnetMask: "),
                           QString(),
                           QStringLiteral("Context: SIGSEGV at 1f"),
                           QString(),
                           QStringLiteral("Exception Type: std::out_of_range"),
                           QStringLiteral("Message: M"),
                           QStringLiteral("Error Number: 0"),
                           QString(),
                           QStringLiteral("a"),
                           QStringLiteral("b"),
                           QStringLiteral("c"),
                           QString(),
                           QStringLiteral("Fenster AngebotslistenfensterVorgaben aktiviert"),
                           QString(),
                           QStringLiteral("extra"),
                           QString()};
    ASSERT_GT(netz, 0);
    // Takes everything up to the end of the list, so an extra or missing line fails as well as a
    // changed one.
    EXPECT_EQ(zeilen.mid(netz + 1), ende);
}

// The details name the user, the computer and its addresses: the user sees
// them and decides to send them; the log, which anyone may read along, gets
// nothing of them.
TEST(FehlerberichtTest, DetailsAreNeverLogged) {
    Detailquellen quellen = Quellen();
    quellen.System.UserName = QStringLiteral("joerg.mueller");
    quellen.System.ComputerName = QStringLiteral("werkstatt-3");
    quellen.System.Schnittstellen = {{QStringLiteral("192.168.17.23"),
                                      QStringLiteral("3C:52:82:0A:11:7F"),
                                      QStringLiteral("255.255.255.0")}};
    // Must exist before the details are built, since it is there to record what is logged
    // meanwhile.
    test::Mitschrift mitschrift;
    const QStringList zeilen = DetailZeilen(quellen);
    // Proves that the private data really went through the call; otherwise its absence from the
    // log would say nothing.
    ASSERT_TRUE(zeilen.contains(QStringLiteral("MACAddress: 3C:52:82:0A:11:7F")));
    // The last entry is only the start of the hardware address, so a shortened address in the log
    // would be found too.
    for (const char* geheim : {"joerg.mueller", "werkstatt-3", "192.168.17.23", "3C:52:82"})
        for (const QString& text : test::Mitschrift::Texte())
            EXPECT_FALSE(text.contains(QLatin1String(geheim))) << geheim;
}

TEST(FehlerberichtTest, ReportTextFromTheForm) {
    Berichtsfelder felder;
    felder.Name = QStringLiteral("Jörg Müller");
    felder.Classification = KlassifikationenFehler().at(10).Tag;
    // One of each line ending. CR LF counts as a single break, so the text gives four lines with
    // no empty one between "eins" and "zwei".
    felder.Description = QStringLiteral("eins\r\nzwei\rdrei\nvier");
    felder.Steps = QStringLiteral("n/a");
    // The trailing line break yields an empty line of its own, which is why the expected list ends
    // with two empty lines: this one and the one closing the section.
    felder.Details = QStringLiteral("Current date: x\r\n");
    const QStringList zeilen = MakeReport(felder);
    // Fields left empty keep their label, and the empty comment still takes up one line before the
    // separating one, hence two empty lines ahead of "Details:".
    const QStringList erwartet{QStringLiteral("Name: Jörg Müller"),
                               QStringLiteral("Company: "),
                               QStringLiteral("Email: "),
                               QStringLiteral("Computer: "),
                               QStringLiteral("Product: "),
                               QStringLiteral("Classification: ImportantBug"),
                               QString(),
                               QStringLiteral("Description:"),
                               QStringLiteral("eins"),
                               QStringLiteral("zwei"),
                               QStringLiteral("drei"),
                               QStringLiteral("vier"),
                               QString(),
                               QStringLiteral("Steps:"),
                               QStringLiteral("n/a"),
                               QString(),
                               QStringLiteral("Comment:"),
                               QString(),
                               QString(),
                               QStringLiteral("Details:"),
                               QStringLiteral("Current date: x"),
                               QString(),
                               QString()};
    EXPECT_EQ(zeilen, erwartet);

    // An entry has a text and a separate tag, and the report carries the tag. The entry is picked
    // by position, so reordering the list would change what this test selects.
    EXPECT_EQ(KlassifikationenFehler().at(10).Text, QStringLiteral("Importand bug"));
    EXPECT_EQ(KlassifikationenFehler().size(), 11u);
    EXPECT_EQ(KlassifikationenWunsch().size(), 4u);
    EXPECT_EQ(KlassifikationenWunsch().at(0).Tag, QString());

    // Posted as one field, lines joined by CR LF; saved with CR LF after each.
    const auto formular = Formularfelder({QStringLiteral("Name: Jörg"), QString()});
    ASSERT_EQ(formular.size(), 1);
    EXPECT_EQ(formular.at(0).first, QStringLiteral("text"));
    // Two lines need one separator: the empty second line adds nothing after it, so the value ends
    // with a single CR LF.
    EXPECT_EQ(formular.at(0).second, QStringLiteral("Name: Jörg\r\n"));
    // Here each line gets its own ending, so the empty line adds a second CR LF. The umlaut takes
    // two bytes because the file is UTF-8.
    EXPECT_EQ(Dateiinhalt({QStringLiteral("ä"), QString()}), QByteArray("\xc3\xa4\r\n\r\n"));
}

TEST(FehlerberichtTest, RepliesAndTexts) {
    // A reply counts as accepted when its first two characters are "ok" in any case; whatever
    // follows is ignored. Leading space is not skipped, and a reply that is empty or too short is
    // a refusal.
    const std::pair<const char*, bool> antworten[] = {
        {"OK", true}, {"ok more", true}, {"oK", true}, {" OK", false},
        {"", false},  {"O", false},      {"NO", false}};
    for (const auto& [inhalt, angenommen] : antworten)
        EXPECT_EQ(Angenommen(QByteArray(inhalt)), angenommen) << inhalt;

    EXPECT_TRUE(kReasonException().endsWith(QLatin1Char(' ')));
    EXPECT_EQ(kSave(), QStringLiteral("Save..."));
    EXPECT_TRUE(kInternetTrouble().startsWith(QStringLiteral("Es gibt ein Problem")));
    // The address is taken from SupportAdresse() rather than spelled out, so changing it there
    // does not break this check.
    EXPECT_EQ(GespeichertMeldung(), QStringLiteral("The file was saved. Please email it to ") +
                                        SupportAdresse() + QStringLiteral(". Thank you."));
    EXPECT_EQ(Berichtsadresse().scheme(), QStringLiteral("https"));
    EXPECT_EQ(Berichtsadresse().path(), QStringLiteral("/Sombrel/bugreporter.php"));
}

}  // namespace
}  // namespace merix::Fehlerbericht
