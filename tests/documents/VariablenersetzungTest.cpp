#include <gtest/gtest.h>

#include "database/Anwendungswerte.h"
#include "documents/VariablenTestumgebung.h"
#include "documents/Variablenersetzung.h"

namespace merix {
namespace {

using Merixmodul::AllgemeineVariablenSetzen;
using Merixmodul::VariablenEinsetzen;
using ErsetzungTest = test::VariablenTest;

Dictionary<QVariant> Werte(std::initializer_list<std::pair<const char*, const char*>> paare) {
    Dictionary<QVariant> werte;
    for (const auto& [kennung, wert] : paare) werte.SetValue(kennung, QString::fromUtf8(wert));
    return werte;
}

TEST_F(ErsetzungTest, PlatzhalterDerVorlage) {
    const Dictionary<QVariant> werte =
        Werte({{"otl", "Flyer"}, {"kfi", "Druckhaus"}, {"rdt", "03.10.2022"}, {"ddt", ""}});
    struct Fall {
        const char* text;
        const char* soll;
    };
    const Fall faelle[] = {
        {"ohne Platzhalter", "ohne Platzhalter"},
        {"", ""},
        {"<otl> für <KFI>, <OTL>!", "Flyer für Druckhaus, Flyer!"},
        {"a <b> c", "a  c"},
        {"Preis: <xyz>!", "Preis: !"},
        {"<mzn><ddt>.", "."},
        {"<<>otl>", "<otl>"},
        {"1 <<> 2 &&&&& 3", "1 < 2 < 3"},
        {"<ab&&&&&>x", "x"},
        {"<Q07>|<q30>|<Q00>|<Qxy>", "10.10.2022|02.11.2022|03.10.2022|03.10.2022"},
        {"<Q90>", "01.01.2023"},
        // No ">" after a "<": the rest stays as it is, and the scan ends.
        {"a <b", "a <b"},
        {"<otl> <b", "Flyer <b"},
        {"x < y <otl>", "x "},
        {">otl<", ">otl<"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(VariablenEinsetzen(fall.text, &werte), fall.soll) << fall.text;

    // No dictionary at all: the text is not touched.
    EXPECT_EQ(VariablenEinsetzen("<<> <otl> &&&&&", nullptr), "<<> <otl> &&&&&");
}

// Values come from customers, imported files and typed texts: they are
// inserted as they are and never searched again, except for due dates.
TEST_F(ErsetzungTest, WerteWerdenNichtNochEinmalDurchsucht) {
    struct Fall {
        Dictionary<QVariant> werte;
        const char* text;
        const char* soll;
    };
    const Fall faelle[] = {
        {Werte({{"kfi", "Meier <kbk> GmbH"}, {"kbk", "1234567890"}}), "An <kfi>",
         "An Meier <kbk> GmbH"},
        {Werte({{"otl", "Angebot <otl>"}}), "<otl>", "Angebot <otl>"},
        {Werte({{"ovt", "<ont>"}, {"ont", "<ovt>"}}), "<ovt>/<ont>", "<ont>/<ovt>"},
        {Werte({{"orm", "a <b> c <<> &&&&&"}}), "<orm>", "a <b> c <<> &&&&&"},
        {Werte({{"orm", "offen <"}}), "<orm> <otl>", "offen < "},
        // The payment term carries its due date as a value.
        {Werte({{"rzz", "Zahlbar bis <Q07> ohne Abzug."}, {"rdt", "03.10.2022"}}), "<rzz>",
         "Zahlbar bis 10.10.2022 ohne Abzug."},
        {Werte({{"rzz", "bis <q14>, <kbk>"}, {"rdt", "28.12.2022"}, {"kbk", "1"}}), "<rzz>",
         "bis 11.01.2023, <kbk>"},
        // An order document has no invoice date; an invoice may have an empty one.
        {Werte({{"rzz", "Zahlbar bis <Q07>."}}), "<rzz> <Q07>", "Zahlbar bis . "},
        {Werte({{"rzz", "Zahlbar bis <Q07>."}, {"rdt", ""}}), "<rzz>", "Zahlbar bis ."},
        // A code of its own wins over the due date, and goes in as it is.
        {Werte({{"Q07", "morgen <otl>"}, {"rdt", "03.10.2022"}, {"rzz", "bis <Q07>"}}),
         "<Q07>, <rzz>", "morgen <otl>, bis morgen <otl>"},
        // The short date form of the regional settings reads as well.
        {Werte({{"rdt", "03.10.22"}}), "<Q07>", "10.10.22"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(VariablenEinsetzen(fall.text, &fall.werte), fall.soll) << fall.text;
}

TEST_F(ErsetzungTest, AllgemeineVariablen) {
    Merixmodul::SetVollsteuersatz(16);
    Merixmodul::SetReduzierterSteuersatz(5.5);
    const Dictionary<QVariant> werte = AllgemeineVariablenSetzen();
    Merixmodul::SetVollsteuersatz(19);
    Merixmodul::SetReduzierterSteuersatz(7);
    EXPECT_EQ(werte.Keys(), QStringList({"ddt", "duv", "dur"}));
    EXPECT_EQ(VariablenEinsetzen("<ddt>: <duv> und <dur>", &werte), "05.03.2022: 16 % und 5,5 %");
}

TEST(Masseinheiten, MillimeterUndPunkte) {
    EXPECT_NEAR(Merixmodul::MillimeterZuPunkt(20), 56.6929, 1e-4);
    EXPECT_DOUBLE_EQ(Merixmodul::MillimeterZuPunkt(25.4), 72.0);
    EXPECT_DOUBLE_EQ(Merixmodul::PunktZuMillimeter(Merixmodul::MillimeterZuPunkt(20)), 20.0);
    EXPECT_DOUBLE_EQ(Merixmodul::PunktZuMillimeter(100), 35.28);
}

}  // namespace
}  // namespace merix
