/*
 * Checks how registered font faces become the font menu, and when the read behind it takes place.
 * The first test fills the catalogue by hand and compares the whole tree. The second reads the
 * system's fonts and looks for DejaVu entries, so it needs those fonts installed. The third marks
 * a read and follows it until a first use runs it or a menu set by the caller cancels it.
 * Catalogue, name map and menu are reached through free functions, not through a fixture.
 */
#include <gtest/gtest.h>

#include "controls/Schriftenmenue.h"
#include "documents/PDFfontModul.h"
#include "platform/gui/Menueeintrag.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using namespace PDFfontModul;

// Name, text and tag of each item, children indented.
QStringList Baum(const Menueeintrag& eintrag, const QString& einzug = {}) {
    QStringList zeilen;
    for (int i = 0; i < eintrag.Count(); ++i) {
        const Menueeintrag* kind = eintrag.Item(i);
        zeilen << QStringLiteral("%1%2|%3|%4")
                      .arg(einzug, kind->Name(), kind->Text(), kind->Tag().toString());
        // A child's own children follow it directly, two spaces deeper, so comparing one flat list
        // checks order and nesting as well as the texts.
        zeilen << Baum(*kind, einzug + QStringLiteral("  "));
    }
    return zeilen;
}

TEST(Schriftenmenue, FamiliesWithSeveralFacesOpenSubmenusAndRestrictedFacesAreNowhere) {
    // The tree and the key list below are compared in full, so entries from an earlier read would
    // break them.
    PDFfontDict().Clear();
    PSNameZuFamilie().Clear();
    SchriftAufnehmen("Drei", "Drei-Regular", true);
    SchriftAufnehmen("Einzel", "Einzel-Book", true);
    SchriftAufnehmen("Drei", "Drei-Bold", true);
    // False marks a restricted face: Drei loses just this face, while Gesperrt, with no other
    // face, gets no catalogue entry.
    SchriftAufnehmen("Drei", "Drei-Gesperrt", false);
    SchriftAufnehmen("Gesperrt", "Gesperrt-Regular", false);
    SchriftAufnehmen("Drei", "Drei-Italic", true);
    // The same face reported by two families: both list it, the last one owns it.
    SchriftAufnehmen("Alt", "Geteilt", true);
    SchriftAufnehmen("Neu", "Geteilt", true);

    const auto menue = SchriftenmenueAufbauen(PDFfontDict());
    EXPECT_EQ(menue->Text(), QStringLiteral("Schriftart"));
    // Drei has three usable faces and opens a submenu, whose parent has an empty tag. Einzel has
    // one, so its item shows the family but carries the face name as tag. Families stand in the
    // order of their first face.
    EXPECT_EQ(Baum(*menue), (QStringList{
                                "Schriftfamilie|Drei|",
                                "  Schriftschnitt|Drei-Regular|Drei-Regular",
                                "  Schriftschnitt|Drei-Bold|Drei-Bold",
                                "  Schriftschnitt|Drei-Italic|Drei-Italic",
                                "Schriftschnitt|Einzel|Einzel-Book",
                                "Schriftschnitt|Alt|Geteilt",
                                "Schriftschnitt|Neu|Geteilt",
                            }));
    // Geteilt was registered twice but is one key here.
    EXPECT_EQ(PSNameZuFamilie().Keys(),
              (QStringList{"Drei-Regular", "Einzel-Book", "Drei-Bold", "Drei-Italic", "Geteilt"}));
    EXPECT_EQ(PSNameZuFamilie().Lookup("Geteilt"), QStringLiteral("Neu"));
    EXPECT_FALSE(PDFfontDict().HasKey("Gesperrt"));
}

TEST(Schriftenmenue, ReadingTheHostFontsBuildsTheProgramsMenuFromTheSystemFonts) {
    test::Testdatenbank db;
    SchriftenlisteEinlesen();
    Menueeintrag* menue = Schriftenmenue();
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(menue->Text(), QStringLiteral("Schriftart"));
    const QStringList baum = Baum(*menue);
    EXPECT_TRUE(baum.contains("Schriftfamilie|DejaVu Serif|"));
    EXPECT_TRUE(baum.contains("  Schriftschnitt|DejaVuSerif-Bold|DejaVuSerif-Bold"));
    EXPECT_EQ(PSNameZuFamilie().Lookup("DejaVuSans-Bold"), QStringLiteral("DejaVu Sans"));

    // Read again (a client switch does not, the settings window may): one menu.
    SchriftenlisteEinlesen();
    // A second read that added to the first would show up as doubled entries in this comparison.
    EXPECT_EQ(Baum(*Schriftenmenue()), baum);
}

TEST(Schriftenmenue, AMarkedReadRunsOnceAtTheFirstUseAndAnOwnMenuCancelsIt) {
    test::Testdatenbank db;
    int gelesen = 0;
    // Marking runs nothing. The Lookup below triggers the read before it answers, and HasKey then
    // finds it done, so the counter stops at 1.
    Vormerken([&] {
        ++gelesen;
        SchriftAufnehmen("Gelesen", "Gelesen-Regular", true);
    });
    EXPECT_EQ(gelesen, 0);
    EXPECT_EQ(PSNameZuFamilie().Lookup("Gelesen-Regular"), QStringLiteral("Gelesen"));
    EXPECT_TRUE(PDFfontDict().HasKey("Gelesen"));
    EXPECT_EQ(gelesen, 1);

    // The program's read: the host fonts and their menu, at the menu's first use.
    SchriftenlisteVormerken();
    ASSERT_TRUE(Vorgemerkt());
    Menueeintrag* menue = Schriftenmenue();
    // The mark is spent by the Schriftenmenue call just before.
    EXPECT_FALSE(Vorgemerkt());
    ASSERT_NE(menue, nullptr);
    EXPECT_TRUE(Baum(*menue).contains("Schriftfamilie|DejaVu Serif|"));
    EXPECT_FALSE(PDFfontDict().HasKey("Gelesen")) << "the read replaced the catalogue";

    // A menu of the caller's own is not replaced by a read marked before it.
    SchriftenlisteVormerken();
    auto eigenes = std::make_unique<Menueeintrag>(QString(), QStringLiteral("Eigen"));
    // The plain pointer is taken before the move empties the unique_ptr, and serves to compare
    // identity.
    Menueeintrag* eigen = eigenes.get();
    SchriftenmenueSetzen(std::move(eigenes));
    EXPECT_FALSE(Vorgemerkt());
    EXPECT_EQ(Schriftenmenue(), eigen);
    SchriftenmenueSetzen(nullptr);
}

}  // namespace
}  // namespace merix
