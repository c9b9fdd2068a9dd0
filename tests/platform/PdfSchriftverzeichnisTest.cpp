/*
 * Checks how font names resolve to faces and how faces are listed, with the installed DejaVu
 * family as the known ground. The tests call static functions of PdfSchriftverzeichnis and compare
 * the results with family, style and PostScript names. Schriftkopie writes renamed DejaVu files
 * with chosen embedding flags into a temporary folder. Listing that folder also makes its faces
 * available to later lookups by name, so the listing has to come before the lookup.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/PdfSchriftverzeichnis.h"
#include "testkit/Ausgabe.h"

namespace merix {
namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// A copy of a DejaVu face under another family name (same length, so the
// name table keeps its offsets), with its embedding flags set to fsType.
void Schriftkopie(const QString& quelle, const QString& ziel, const QByteArray& familie,
                  quint16 fsType) {
    // ASSERT leaves only this helper, so a test whose source font is missing runs on and fails
    // later, at its list of faces.
    QFile ein(kDejaVu + quelle);
    ASSERT_TRUE(ein.open(QIODevice::ReadOnly));
    QByteArray daten = ein.readAll();
    daten.replace(QByteArrayLiteral("DejaVu"), familie);
    // The name table also holds names in UTF-16 with the high byte first, so each letter gets a
    // zero byte before it: D becomes 00 44. The replacement above cannot have touched these, as
    // the zeros part the letters.
    QByteArray breit, breitNeu;
    for (char c : QByteArrayLiteral("DejaVu")) breit.append('\0').append(c);
    for (char c : familie) breitNeu.append('\0').append(c);
    daten.replace(breit, breitNeu);
    // Taken only after both replacements, since they may move the buffer.
    auto* bytes = reinterpret_cast<uchar*>(daten.data());
    // The font header holds the number of tables at byte 4 and is 12 bytes long; 16-byte records
    // follow, each with its tag first and the table's offset at byte 8. The third record (i = 2)
    // starts at 44 and has its offset at 52. In the OS/2 table fsType lies at byte 8.
    const int tabellen = qFromBigEndian<quint16>(bytes + 4);
    for (int i = 0; i < tabellen; ++i) {
        uchar* satz = bytes + 12 + 16 * i;
        if (QByteArray(reinterpret_cast<char*>(satz), 4) == "OS/2")
            qToBigEndian<quint16>(fsType, bytes + qFromBigEndian<quint32>(satz + 8) + 8);
    }
    QFile aus(ziel);
    ASSERT_TRUE(aus.open(QIODevice::WriteOnly));
    aus.write(daten);
}

TEST(PdfSchriftverzeichnis, NamesResolveByPostScriptNameOrFamilyAndUnknownOnesFallBack) {
    struct Fall {
        const char* Name;
        const char* Familie;
        bool Fett;
    };
    const Fall faelle[] = {
        {"DejaVuSans-Bold", "DejaVu Sans", true},
        {"dejavuserif", "DejaVu Serif", false},
        {"DejaVu Sans Mono", "DejaVu Sans Mono", false},
        // The defaults of old forms where only DejaVu is installed.
        {"Arial", "DejaVu Sans", false},
        {"Times", "DejaVu Sans", false},
        {"", "DejaVu Sans", false},
    };
    for (const Fall& fall : faelle) {
        // QFontInfo tells the face Qt really matched, while the QFont itself would only repeat
        // what was asked for.
        const QFontInfo info(PdfSchriftverzeichnis::Schrift(QString::fromUtf8(fall.Name), 11));
        EXPECT_EQ(info.family(), QString::fromUtf8(fall.Familie)) << fall.Name;
        EXPECT_EQ(info.bold(), fall.Fett) << fall.Name;
    }
    EXPECT_EQ(PdfSchriftverzeichnis::Ersatzfamilie(), QStringLiteral("DejaVu Sans"));
}

// The standard face is a text face chosen by family and style: a
// mathematics font, a fixed-pitch family and an alias listed before it are
// passed over, and its style is the regular one, not a condensed or light one.
TEST(PdfSchriftverzeichnis, TheStandardFaceIsARegularTextSansSerif) {
    EXPECT_EQ(PdfSchriftverzeichnis::Textfamilie(
                  {QStringLiteral("DejaVu Math TeX Gyre"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("Sans Serif"), QStringLiteral("Gibtsnicht"),
                   QStringLiteral("DejaVu Sans")}),
              QStringLiteral("DejaVu Sans"));
    // Without a suitable candidate the answer is empty, not the least bad one.
    EXPECT_EQ(PdfSchriftverzeichnis::Textfamilie({QStringLiteral("DejaVu Sans Mono")}), QString());
    // DejaVu Sans calls its regular style Book, so a search for the word Regular would miss it.
    EXPECT_EQ(PdfSchriftverzeichnis::Grundstil(QStringLiteral("DejaVu Sans")),
              QStringLiteral("Book"));
    const auto& standard = PdfSchriftverzeichnis::Standardschnitt();
    EXPECT_EQ(standard.Familie, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(standard.PSName, QStringLiteral("DejaVuSans"));
    const QRawFont gesetzt = QRawFont::fromFont(PdfSchriftverzeichnis::Schrift(QString(), 10));
    EXPECT_EQ(PdfSchriftverzeichnis::PostScriptName(gesetzt), QStringLiteral("DejaVuSans"));
}

TEST(PdfSchriftverzeichnis, AFolderListsOnlyItsOwnFacesWithTheirEmbeddingRights) {
    QTemporaryDir ordner;
    // The face in the subfolder is expected in the list too, so the listing has to go down into
    // subfolders.
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("fett")));
    Schriftkopie(QStringLiteral("DejaVuSans.ttf"), ordner.filePath(QStringLiteral("a.ttf")),
                 "TestVu", 0);
    Schriftkopie(QStringLiteral("DejaVuSans-Bold.ttf"),
                 ordner.filePath(QStringLiteral("fett/b.ttf")), "TestVu", 0x0008);
    Schriftkopie(QStringLiteral("DejaVuSerif.ttf"), ordner.filePath(QStringLiteral("c.ttf")),
                 "Sperre", 0x0002);
    Schriftkopie(QStringLiteral("DejaVuSansMono.ttf"), ordner.filePath(QStringLiteral("d.ttf")),
                 "Bildvu", 0x0200);

    QStringList gefunden;
    for (const auto& schnitt : PdfSchriftverzeichnis::Aufzaehlen(ordner.path()))
        gefunden << QStringLiteral("%1|%2|%3")
                        .arg(schnitt.Familie, schnitt.PSName, schnitt.Einbettbar ? "ja" : "nein");
    // The order of listing is left open. After sorting, the bold face comes before the plain one
    // because '-' sorts before '|'.
    gefunden.sort();
    EXPECT_EQ(gefunden,
              (QStringList{"Bildvu Sans Mono|BildvuSansMono|nein", "Sperre Serif|SperreSerif|nein",
                           "TestVu Sans|TestVuSans-Bold|ja", "TestVu Sans|TestVuSans|ja"}));

    // The writer finds a folder's face by its PostScript name once the folder is in.
    const QFontInfo info(PdfSchriftverzeichnis::Schrift(QStringLiteral("TestVuSans-Bold"), 10));
    EXPECT_EQ(info.family(), QStringLiteral("TestVu Sans"));
    EXPECT_TRUE(info.bold());
}

TEST(PdfSchriftverzeichnis, SystemFontsAreListedOnceEachWithoutAFolder) {
    const auto schnitte = PdfSchriftverzeichnis::Aufzaehlen({});
    QStringList psNamen;
    for (const auto& schnitt : schnitte) psNamen << schnitt.PSName;
    EXPECT_TRUE(psNamen.contains(QStringLiteral("DejaVuSans")));
    EXPECT_TRUE(psNamen.contains(QStringLiteral("DejaVuSerif-BoldItalic")));
    // removeDuplicates returns how many entries it took out, so 0 means that no PostScript name
    // came twice.
    EXPECT_EQ(psNamen.removeDuplicates(), 0);
}

}  // namespace
}  // namespace merix
