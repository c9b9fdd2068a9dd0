/*
 * Checks how combined filters are built, taken apart and stored. The first two tests work on XML:
 * Bauen puts a first row and its linked rows under one CompFilter element, Zerlegen reads such an
 * element back, and GetFilterKlammer turns it into a condition with bound values. The tests on the
 * fixture go through the database, where Speichern, Loeschen and Kopieren write and the helper
 * Namen reads back. Namen shows each name beside the title inside its content, so a replaced
 * filter is told from a kept one.
 */
#include <gtest/gtest.h>

#include "lists/Filterbedingungen.h"
#include "lists/Kombifilter.h"
#include "platform/SQLiteDatabase.h"
#include "records/Speichersperre.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Kombifilter::Glied;

// Both texts go into the markup unescaped, so they must hold no character that XML reserves. The
// two-argument arg fills both places in one pass, which leaves a word such as %2 as it is.
XmlDocument Feldfilter(const QString& feld, const QString& wort) {
    return XmlDocument(QStringLiteral("<Feldfilter Feldname=\"%1\" Operator=\"3\">"
                                      "<Suchwort>%2</Suchwort></Feldfilter>")
                           .arg(feld, wort));
}

// The stored document without its declaration.
QString Wurzeltext(const XmlDocument& dokument) {
    return dokument.DocumentElement().ToString();
}

TEST(KombifilterTest, TheDocumentKeepsRowsAndLinksInTheShapeTheReadersNeed) {
    const XmlDocument a = Feldfilter("KnOrt", "A");
    const XmlDocument b = Feldfilter("KnOrt", "B");
    const XmlDocument c = Feldfilter("KnOrt", "C");
    const XmlDocument leer = XmlDocument::Null();
    const QString fa = Wurzeltext(a), fb = Wurzeltext(b), fc = Wurzeltext(c);
    const struct {
        const char* Name;
        XmlDocument Erste;
        // A Glied pairs a link with the row behind it: {kUnd, b} becomes an und element with b
        // inside.
        QList<Glied> Glieder;
        QString Wurzel;
    } faelle[] = {
        {"one row", a, {}, "<CompFilter Titel=\"T\">" + fa + "</CompFilter>"},
        {"und, then oder",
         a,
         {{Kombifilter::kUnd, b}, {Kombifilter::kOder, c}},
         "<CompFilter Titel=\"T\">" + fa + "<und>" + fb + "</und><oder>" + fc +
             "</oder></CompFilter>"},
        {"a blank link ends the filter",
         a,
         {{Kombifilter::kUnd, b}, {Kombifilter::kKeine, c}, {Kombifilter::kOder, c}},
         "<CompFilter Titel=\"T\">" + fa + "<und>" + fb + "</und></CompFilter>"},
        {"a row without a filter goes with its link",
         a,
         {{Kombifilter::kUnd, leer}, {Kombifilter::kOder, c}},
         "<CompFilter Titel=\"T\">" + fa + "<oder>" + fc + "</oder></CompFilter>"},
        {"an empty first row gives way to the next",
         leer,
         {{Kombifilter::kOder, b}, {Kombifilter::kUnd, c}},
         "<CompFilter Titel=\"T\">" + fb + "<und>" + fc + "</und></CompFilter>"},
        {"nothing at all", leer, {}, "<CompFilter Titel=\"T\"/>"},
    };
    // With an empty first row, b moves to the front and loses its own oder, as nothing stands
    // before it to link to. A blank link is stricter than an empty row: c behind it is left out,
    // although c has a valid oder.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(Wurzeltext(Kombifilter::Bauen("T", f.Erste, f.Glieder)), f.Wurzel);
    }

    // A row that holds a stored filter is written as a full copy of it, with
    // its own title; the readers take it to any depth.
    const XmlDocument innen = Kombifilter::Bauen("Innen", b, {{Kombifilter::kOder, c}});
    const XmlDocument aussen = Kombifilter::Bauen("Außen", a, {{Kombifilter::kUnd, innen}});
    EXPECT_EQ(Wurzeltext(aussen), "<CompFilter Titel=\"Außen\">" + fa + "<und>" +
                                      Wurzeltext(innen) + "</und></CompFilter>");
    Dictionary<Listenspaltenklasse> felder;
    felder.SetValue("KnOrt", Listenspaltenklasse("KnOrt|Kunden|String|Ort"));
    const Listenfilter filter = Filterbedingungen::GetFilterKlammer(
        XmlDocument(aussen.ToString()).DocumentElement(), felder);
    // The inner filter needs brackets of its own. SQL binds and before or, so without them A and B
    // or C would also find rows that match C alone.
    EXPECT_EQ(filter.Bedingung,
              "((Kunden.KnOrt LIKE ?) and (((Kunden.KnOrt LIKE ?) or (Kunden.KnOrt LIKE ?))))");
    EXPECT_EQ(filter.Werte, SqlWerte({"A", "B", "C"}));
}

TEST(KombifilterTest, TakingApartReadsLinksUpToTheFirstUnknownOne) {
    const struct {
        const char* Name;
        const char* Xml;
        QString Erste;
        QList<int> Wahlen;
        QStringList Zeilen;
    } faelle[] = {
        {"no children", "<CompFilter Titel=\"T\"/>", "", {}, {}},
        {"links in any case, text passed over",
         "<CompFilter>x<a/>y<UND><b/></UND><Oder>t<c/></Oder></CompFilter>",
         "a",
         {Kombifilter::kUnd, Kombifilter::kOder},
         {"b", "c"}},
        {"an unknown link ends it",
         "<CompFilter><a/><und><b/></und><weder><c/></weder><oder><d/></oder></CompFilter>",
         "a",
         {Kombifilter::kUnd},
         {"b"}},
        {"a link without a row",
         "<CompFilter><a/><oder/></CompFilter>",
         "a",
         {Kombifilter::kOder},
         {""}},
        {"no more than five links",
         "<CompFilter><a/><und><b/></und><und><c/></und><und><d/></und><und><e/></und>"
         "<und><f/></und><und><g/></und></CompFilter>",
         "a",
         {1, 1, 1, 1, 1},
         {"b", "c", "d", "e", "f"}},
    };
    // Wahlen and Zeilen run side by side, entry by entry. An oder without a child therefore still
    // gives a row, with an empty name, and in the last case the sixth link is dropped together
    // with g.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        const XmlDocument dokument{QString::fromUtf8(f.Xml)};
        const Kombifilter::Teile teile = Kombifilter::Zerlegen(dokument.DocumentElement());
        EXPECT_EQ(teile.Erste.Name(), f.Erste);
        EXPECT_EQ(teile.Wahlen, f.Wahlen);
        QStringList zeilen;
        for (const XmlNode& zeile : teile.Zeilen) zeilen << zeile.Name();
        EXPECT_EQ(zeilen, f.Zeilen);
    }
}

class KombifilterSpeicherTest : public ::testing::Test {
  protected:
    QStringList Namen(const QString& liste = "AngeboteStdMainlist") const {
        QStringList namen;
        for (const auto& f : Filterbedingungen::GespeicherteFilter(mDb.Db(), liste))
            namen << f.Name + u'=' + XmlDocument(f.Inhalt).DocumentElement().GetAttribute("Titel");
        return namen;
    }
    static XmlDocument Filter(const QString& titel) {
        return Kombifilter::Bauen(titel, Feldfilter("AngTitel", titel), {});
    }

    // Speichern, Loeschen and Kopieren are handed no connection and have to find this database
    // themselves, so it must exist before they are called.
    test::Testdatenbank mDb;
    test::ScriptedDialogsInstaller mDialoge;
};

// As LIKE patterns, % would match every name and a_ would match ab; the quote in O'Brien would end
// a text pasted into the statement.
TEST_F(KombifilterSpeicherTest, NamesMatchOnlyThemselvesLetterCaseOfAToZAside) {
    for (const char* name : {"%", "Kunden A", "a_", "ab", "O'Brien"})
        ASSERT_TRUE(Kombifilter::Speichern("AngeboteStdMainlist", name, Filter(name)));
    ASSERT_TRUE(Kombifilter::Speichern("RechnungenStdMainlist", "%", Filter("%")));
    // Sorted, not in the order of saving: O'Brien was saved last. Capitals come before small
    // letters and the underscore before b, as in their character codes.
    EXPECT_EQ(Namen(),
              QStringList({"%=%", "Kunden A=Kunden A", "O'Brien=O'Brien", "a_=a_", "ab=ab"}));

    // Saving "%" again replaces only "%"; a name in other capitals replaces
    // its own filter; deleting touches neither the others nor another list.
    ASSERT_TRUE(Kombifilter::Speichern("AngeboteStdMainlist", "%", Filter("%2")));
    ASSERT_TRUE(Kombifilter::Speichern("AngeboteStdMainlist", "KUNDEN a", Filter("KUNDEN a")));
    ASSERT_TRUE(Kombifilter::Loeschen("AngeboteStdMainlist", "%"));
    ASSERT_TRUE(Kombifilter::Loeschen("AngeboteStdMainlist", "a_"));
    EXPECT_EQ(Namen(), QStringList({"KUNDEN a=KUNDEN a", "O'Brien=O'Brien", "ab=ab"}));
    EXPECT_EQ(Namen("RechnungenStdMainlist"), QStringList({"%=%"}));
    EXPECT_TRUE(mDialoge->Messages().isEmpty());
}

// The lock makes the insert fail while Offen is already stored. Whatever Speichern does to the old
// entry before inserting must not last, or a failed save would lose the filter.
TEST_F(KombifilterSpeicherTest, AFailedSaveIsReportedOnceAndKeepsTheStoredFilter) {
    ASSERT_TRUE(Kombifilter::Speichern("AngeboteStdMainlist", "Offen", Filter("Offen")));
    {
        test::Speichersperre sperre(mDb.Db(), "Bausteine", "insert");
        EXPECT_FALSE(Kombifilter::Speichern("AngeboteStdMainlist", "Offen", Filter("Neu")));
    }
    EXPECT_EQ(mDialoge->Messages().size(), 1);
    EXPECT_EQ(Namen(), QStringList({"Offen=Offen"}));
}

TEST_F(KombifilterSpeicherTest, ACopyTakesTheFirstFreeNameAndCarriesItAsTitle) {
    EXPECT_EQ(Kombifilter::FreierName("A", {"A", "b"}), "A Kopie");
    // Letter case is ignored, so a kopie blocks A Kopie; with 2 taken as well, 3 is the first free
    // number.
    EXPECT_EQ(Kombifilter::FreierName("A", {"A", "a kopie", "A Kopie 2"}), "A Kopie 3");

    const QString inhalt = Filter("A").ToString();
    ASSERT_TRUE(Kombifilter::Kopieren("AngeboteStdMainlist", inhalt, "A Kopie"));
    // This text breaks off inside its start tag and can't be parsed, so nothing may be stored
    // under B.
    EXPECT_FALSE(Kombifilter::Kopieren("AngeboteStdMainlist", "<CompFilter", "B"));
    EXPECT_EQ(Namen(), QStringList({"A Kopie=A Kopie"}));
}

}  // namespace
}  // namespace merix
