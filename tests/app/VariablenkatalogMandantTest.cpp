/*
 * Switches between two client databases within one run and formats the same number, 3580.23, under
 * the variable "ovl" after each switch. The catalogue comes from the preferences of the open
 * client, while Merixmodul keeps a static cache of it that both clients share. Each expected
 * string therefore shows whose catalogue was in use at that moment.
 */
#include <gtest/gtest.h>

#include "Starttestumgebung.h"
#include "documents/Variablenformate.h"
#include "documents/Variablenkatalog.h"
#include "preferences/Prefs.h"

namespace merix {
namespace {

// Clears the static variable cache around each test, so no catalogue of an earlier test decides a
// result here and none is left for a later one.
class VariablenkatalogMandantTest : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Merixmodul::VariablenCacheLeeren();
        Starttestumgebung::SetUp();
    }
    void TearDown() override {
        // The base class goes first, so whatever its teardown still loads into the cache is
        // dropped too.
        Starttestumgebung::TearDown();
        Merixmodul::VariablenCacheLeeren();
    }
};

// One client's catalogue never formats another client's documents.
TEST_F(VariablenkatalogMandantTest, JederMandantFormatiertMitSeinemKatalog) {
    const QString erste = NeueDatenbank("Erste.mxb");
    const QString zweite = NeueDatenbank("Zweite.mxb");
    // Only the second client stores a catalogue of its own; the first formats with what applies
    // without one, grouped and with a euro sign.
    ImMandanten(zweite, [] {
        Prefs::PrefSetString(
            "VariablenDefinitionen", true, false,
            R"(<Variablen><Gruppe><Variable Kennung="ovl" Sorte="Zahl" Format="0.0"/></Gruppe></Variablen>)");
    });
    // The second argument is the position that MandantWaehlen takes later; the start opens
    // position 0.
    DateiSpeichern(erste, 0);
    DateiSpeichern(zweite, 1);

    Starten();
    ASSERT_EQ(OffeneDatei(), erste);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
    MandantWaehlen(1);
    ASSERT_EQ(OffeneDatei(), zweite);
    // Format "0.0" gives one decimal and no grouping: 3580.23 becomes 3580,2.
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,2");
    // No cache is cleared by hand here, so the switch alone must bring back the first client's
    // format.
    MandantWaehlen(0);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
}

// Two clients that once stored the same catalogue: a later change of one
// client's catalogue is what that client formats with, and stays its own
// across switches to the other client and back.
TEST_F(VariablenkatalogMandantTest, GleicherKatalogZweierMandantenBleibtGetrennt) {
    const QString erste = NeueDatenbank("Erste.mxb");
    const QString zweite = NeueDatenbank("Zweite.mxb");
    const auto katalog = [](const char* format) {
        return QStringLiteral(
                   R"(<Variablen><Gruppe><Variable Kennung="ovl" Sorte="Zahl" Format="%1"/></Gruppe></Variablen>)")
            .arg(QLatin1String(format));
    };
    // Both databases receive the identical text, so a cache that told catalogues apart by content
    // alone could not tell these clients apart.
    for (const QString& datei : {erste, zweite})
        ImMandanten(datei, [&] {
            Prefs::PrefSetString("Variablendefinitionen", true, false, katalog("0.0"));
        });
    DateiSpeichern(erste, 0);
    DateiSpeichern(zweite, 1);

    Starten();
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,2");
    MandantWaehlen(1);
    ASSERT_EQ(OffeneDatei(), zweite);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,2");
    // As the catalogue editor stores it when it closes.
    Prefs::PrefSetString("Variablendefinitionen", true, false, katalog("0.000"));
    // The new text is in the preferences, but the cache may still hold the old format. After
    // clearing, "0.000" turns 3580.23 into 3580,230.
    Merixmodul::VariablenCacheLeeren();
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,230");
    MandantWaehlen(0);
    ASSERT_EQ(OffeneDatei(), erste);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,2");
    // Switching back without clearing must find the three decimals again, not the first client's
    // single one.
    MandantWaehlen(1);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,230");
}

}  // namespace
}  // namespace merix
