/*
 * Checks that a menu is filled from a list of units, one entry per unit, appended behind what the
 * menu already holds. The units are added in mixed order and compared by text and tag.
 */
#include <gtest/gtest.h>

#include <QMetaType>

#include "controls/Einheitenmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "records/EinheitenListenKlasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

TEST(EinheitenmenueTest, OneItemPerUnitSortedByWordBehindTheItemsAlreadyThere) {
    test::Testdatenbank datenbank;
    EinheitenListenKlasse liste;
    for (const auto& [id, wort] :
         {std::pair{4, "Stück"}, {2, "Blatt"}, {9, "Überweisung"}, {7, "karton"}}) {
        EinheitenKlasse einheit(id);
        einheit.Singular = QString::fromUtf8(wort);
        liste.Einheiten.push_back(einheit);
    }

    Menueeintrag menue(QStringLiteral("Einheiten"), QStringLiteral("Einheiten"));
    menue.Append(new Menueeintrag(QStringLiteral("Vorher"), QStringLiteral("Vorher")));
    Einheitenmenue::GetValuelist(liste, &menue);
    // A missing menu must be tolerated and change nothing.
    Einheitenmenue::GetValuelist(liste, nullptr);

    ASSERT_EQ(menue.Count(), 5);
    EXPECT_EQ(menue.Item(0)->Text(), QStringLiteral("Vorher"));
    // Sorting ignores case: by character code the lower-case "karton" would come after "Stück".
    // The tag keeps the unit's id as a 64-bit number, whatever the position.
    const struct {
        const char* text;
        qint64 tag;
    } soll[] = {{"Blatt", 2}, {"karton", 7}, {"Stück", 4}, {"Überweisung", 9}};
    for (int i = 0; i < 4; ++i) {
        const Menueeintrag* punkt = menue.Item(i + 1);
        EXPECT_EQ(punkt->Text(), QString::fromUtf8(soll[i].text));
        EXPECT_EQ(punkt->Tag().typeId(), QMetaType::LongLong);
        EXPECT_EQ(punkt->Tag().toLongLong(), soll[i].tag);
    }
}

}  // namespace
}  // namespace merix
