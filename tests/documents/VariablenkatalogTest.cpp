/*
 * Checks how the catalogue XML becomes two tables, one from code to kind and one from code to
 * format, and when those tables are rebuilt. They are filled on first use from the stored
 * catalogue, or from the built-in one if nothing usable is stored, and stay until the cache is
 * cleared. A test that stores a catalogue after a lookup therefore has to clear the cache to see
 * it. The formatter is called along the way to show what the tables mean for a finished value.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "documents/VariablenTestumgebung.h"
#include "documents/Variablenformate.h"
#include "documents/Variablenkatalog.h"
#include "platform/Xml.h"

namespace merix {
namespace {

using Merixmodul::VariablenCacheLeeren;
using Merixmodul::VariablenFormatTabelle;
using Merixmodul::VariablenSortenTabelle;
using Merixmodul::VariablenStandardkatalog;
using Merixmodul::VariablenwertFormatieren;
using KatalogTest = test::VariablenTest;

TEST_F(KatalogTest, OhneGespeichertenKatalogGiltDerEingebaute) {
    const auto sorten = VariablenSortenTabelle();
    const auto formate = VariablenFormatTabelle();
    // The counts depend on each other: 66 texts, 11 dates and 46 numbers make 123 codes, and the
    // 11 + 46 that are not text make the 57 formats. A new built-in variable changes them
    // together.
    EXPECT_EQ(sorten->Count(), 123);
    EXPECT_EQ(formate->Count(), 57);
    QMap<QString, int> jeSorte;
    // Holds in both directions: a text variable has no format entry, and a date or number variable
    // must have one.
    for (const auto& [kennung, sorte] : *sorten) {
        ++jeSorte[sorte];
        EXPECT_EQ(kennung.size(), 3) << kennung.toStdString();
        EXPECT_EQ(formate->HasKey(kennung), sorte != QLatin1String("Text"))
            << kennung.toStdString();
    }
    EXPECT_EQ(jeSorte.value("Text"), 66);
    EXPECT_EQ(jeSorte.value("Date"), 11);
    EXPECT_EQ(jeSorte.value("Zahl"), 46);
    // The codes are looked up without regard to capitals; the catalogue writes this one in small
    // letters.
    EXPECT_EQ(formate->Lookup("KAD"), "TT.MM.J - hh:mm");
    EXPECT_EQ(formate->Lookup("pmg"), "-###,###,###.###");
    EXPECT_EQ(sorten->Lookup("asg"), "Text");

    // Nine groups in their order, each code's first letter naming its group.
    const XmlDocument katalog(VariablenStandardkatalog());
    // Walks the direct children of the root in document order and takes the first variable of each
    // group for the letter, so a group moved or begun with another code shows up here.
    QStringList gruppen;
    QString anfangsbuchstaben;
    for (XmlNode g = katalog.DocumentElement().FirstChild(); !g.IsNull(); g = g.NextSibling()) {
        gruppen << g.GetAttribute("Bezeichnung");
        anfangsbuchstaben += g.FirstChild().GetAttribute("Kennung").left(1);
    }
    EXPECT_EQ(gruppen.join(','),
              "Angebot,Auftrag,Ansprechpartner,Kunde,Mitarbeiter,Gruppe,"
              "Position,Rechnung,Allgemein");
    EXPECT_EQ(anfangsbuchstaben, "ojakmgprd");
    EXPECT_TRUE(katalog.ToString().startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
}

// The format editor stores under one spelling, the tables read under the
// other; and what was built stays until the cache is cleared.
TEST_F(KatalogTest, GespeicherterKatalogGiltErstNachDemLeeren) {
    // This first call fills the cache. Without it the catalogue stored next would be read at once
    // and the check after it would fail.
    EXPECT_EQ(VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
    KatalogSpeichern(KatalogMit(R"(<Variable Kennung="ovl" Sorte="Zahl" Format="0.0"/>)"),
                     "VariablenDefinitionen");
    EXPECT_EQ(VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
    VariablenCacheLeeren();
    // The code now stands in the catalogue twice, in its built-in group and in the appended one.
    // The later entry wins, and "0.0" has neither thousands separator nor currency: 3580.23
    // becomes "3580,2".
    EXPECT_EQ(VariablenwertFormatieren(3580.23, "ovl"), "3580,2");
    // Reads with a small "d" what was stored with a capital "D", so the preference names are
    // matched without regard to capitals.
    EXPECT_EQ(Prefs::PrefGetString("Variablendefinitionen", "", true, false),
              KatalogMit(R"(<Variable Kennung="ovl" Sorte="Zahl" Format="0.0"/>)"));
}

TEST_F(KatalogTest, NurVariablenInGruppenZaehlen) {
    // The root's name does not matter, but the nesting does: "xa1" lies outside a group, "xa2" in
    // an element that is merely called similarly, and "xb2" is no variable element. Capitals in
    // element and attribute names are ignored.
    KatalogSpeichern(R"(<?xml version="1.0" encoding="UTF-8"?>
<Liste>
  <Variable Kennung="xa1" Sorte="Text"/>
  <Gruppen Bezeichnung="falsch"><Variable Kennung="xa2" Sorte="Text"/></Gruppen>
  <GRUPPE Bezeichnung="Eins">
    <VARIABLE Kennung="xb1" Sorte="zahl" Format="0.00"/>
    <Feld Kennung="xb2" Sorte="Text"/>
    <Variable kennung="XB3" sorte="DATE" format="T.M."/>
    <Variable Kennung="xb4" Sorte="Zahl" Format="0"/>
    <Variable Sorte="Text"/>
  </GRUPPE>
  <Gruppe Bezeichnung="Zwei">
    <Variable Kennung="xb4" Sorte="Text"/>
    <Variable Kennung="xb5"/>
  </Gruppe>
</Liste>)");
    const auto sorten = VariablenSortenTabelle();
    const auto formate = VariablenFormatTabelle();
    // Keys keep the spelling and place of their first appearance, so "xb4" stays third although it
    // is overwritten later. A variable without a code is entered under the empty key.
    EXPECT_EQ(sorten->Keys(), QStringList({"xb1", "XB3", "xb4", "", "xb5"}));
    // The format entry depends on the kind not being "Text": "xb5", which has no kind at all, gets
    // one, and the variable without a code gets none.
    EXPECT_EQ(formate->Keys(), QStringList({"xb1", "XB3", "xb4", "xb5"}));
    // A code given twice: the last kind, the last format of a kind not "Text".
    EXPECT_EQ(sorten->Lookup("xb4"), "Text");
    // The second "xb4" is a text and writes no format, so the "0" of the first one remains beside
    // the kind "Text".
    EXPECT_EQ(formate->Lookup("xb4"), "0");
    EXPECT_EQ(VariablenwertFormatieren(2.5, "XB1"), "2,50");
    EXPECT_EQ(VariablenwertFormatieren(QVariant::fromValue(Date(2022, 3, 5)), "xb3"), "5.3.");
    // No kind that formatting knows.
    EXPECT_EQ(VariablenwertFormatieren(2.5, "xb5"), "");
    // Strange entries in well-formed XML are passed over silently; a message is reserved for text
    // that cannot be read as XML.
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// A stored catalogue that is no XML would leave every date and amount
// unformatted; the built-in one serves instead, and the user hears of it once.
TEST_F(KatalogTest, BeschaedigterKatalogMeldetEinmalUndFormatiertTrotzdem) {
    for (const QString& gespeichert : {QStringLiteral("<Variablen><Gruppe>"), QString()}) {
        SCOPED_TRACE(gespeichert.toStdString());
        KatalogSpeichern(gespeichert);
        // Needed for the second pass at the latest: the first one leaves finished tables behind,
        // and the new text would never be read.
        VariablenCacheLeeren();
        // Messages add up over both passes, so the difference is what is checked.
        const qsizetype vorher = mDialoge->Messages().size();
        EXPECT_EQ(VariablenwertFormatieren(3580.23, "ovl"), "3.580,23 €");
        EXPECT_EQ(VariablenwertFormatieren(QVariant::fromValue(Date(2022, 3, 5)), "rdt"),
                  "05.03.2022");
        EXPECT_EQ(VariablenFormatTabelle()->Count(), 57);
        // Three lookups, one message: the fallback is cached like a good catalogue, so the damaged
        // text is not read again for the next value.
        EXPECT_EQ(mDialoge->Messages().size(), vorher + 1);
    }
}

}  // namespace
}  // namespace merix
