/*
 * Builds the variable menu for two scopes and checks that both give the same submenus, one for
 * each catalogue group, with the variables as their items. A different catalogue is stored first,
 * so a menu that read the preference would show up in the counts.
 */
#include <gtest/gtest.h>

#include "documents/Variablenkatalog.h"
#include "documents/gui/VariablenMenue.h"
#include "platform/gui/Menueeintrag.h"
#include "preferences/Prefs.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The menu shows the built-in catalogue, whatever the client stored and
// whichever scope is asked for.
TEST(VariablenMenue, GruppenUndVariablenDesEingebautenKatalogs) {
    test::Testdatenbank datenbank;
    Prefs::PrefSetString(QStringLiteral("Variablendefinitionen"), true, false,
                         QStringLiteral("<Variablen><Gruppe Bezeichnung=\"Eigene\">"
                                        "<Variable Bezeichnung=\"X\" Kennung=\"xxx\" "
                                        "Sorte=\"Text\"/></Gruppe></Variablen>"));
    // Empties the cache after the storing, so that an older cached catalogue cannot hide a read of
    // the preference.
    Merixmodul::VariablenCacheLeeren();
    for (const QString& bereich : {QStringLiteral("Allgemein"), QStringLiteral("Alle")}) {
        const auto menue = Merixmodul::VariablenMenue(bereich);
        EXPECT_TRUE(menue->Text().isEmpty());
        std::vector<int> anzahlen;
        for (int i = 0; i < menue->Count(); ++i) anzahlen.push_back(menue->Item(i)->Count());
        // One number for each group in catalogue order; a variable added to the built-in catalogue
        // changes its group's number here.
        EXPECT_EQ(anzahlen, (std::vector<int>{17, 22, 11, 19, 6, 11, 15, 16, 6}))
            << bereich.toStdString();
        ASSERT_GT(menue->Count(), 0);
        EXPECT_EQ(menue->Item(0)->Text(), QStringLiteral("Angebot"));
        const Menueeintrag* titel = menue->Item(0)->Item(0);
        EXPECT_EQ(titel->Text(), QStringLiteral("Titel"));
        // The tag is the bare code, without the angle brackets that the formatting list puts
        // around it.
        EXPECT_EQ(titel->Tag().toString(), QStringLiteral("otl"));
    }
    Merixmodul::VariablenCacheLeeren();
}

}  // namespace
}  // namespace merix
