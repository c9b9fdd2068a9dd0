#include <gtest/gtest.h>

#include "Starttestumgebung.h"
#include "documents/Variablenformate.h"
#include "documents/Variablenkatalog.h"

namespace merix {
namespace {

class VariablenkatalogMandantTest : public test::Starttestumgebung {
  protected:
    void SetUp() override {
        Merixmodul::VariablenCacheLeeren();
        Starttestumgebung::SetUp();
    }
    void TearDown() override {
        Starttestumgebung::TearDown();
        Merixmodul::VariablenCacheLeeren();
    }
};

// One client's catalogue never formats another client's documents.
TEST_F(VariablenkatalogMandantTest, JederMandantFormatiertMitSeinemKatalog) {
    const QString erste = NeueDatenbank("Erste.mxb");
    const QString zweite = NeueDatenbank("Zweite.mxb");
    ImMandanten(zweite, [] {
        Prefs::PrefSetString(
            "VariablenDefinitionen", true, false,
            R"(<Variablen><Gruppe><Variable Kennung="ovl" Sorte="Zahl" Format="0.0"/></Gruppe></Variablen>)");
    });
    DateiSpeichern(erste, 0);
    DateiSpeichern(zweite, 1);

    Starten();
    ASSERT_EQ(OffeneDatei(), erste);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
    MandantWaehlen(1);
    ASSERT_EQ(OffeneDatei(), zweite);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3580,2");
    MandantWaehlen(0);
    EXPECT_EQ(Merixmodul::VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
}

}  // namespace
}  // namespace merix
