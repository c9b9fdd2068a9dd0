/*
 * Checks how a list of units formats quantities, answers lookups by id or word, and is stored as
 * XML in the client's settings. Constructing a list already loads the text stored under
 * kSchluessel, so a test either stores its text first or assigns Einheiten afterwards to replace
 * what was loaded. The formatting and lookup tests work on the list in memory alone. The storage
 * tests share state through Prefs and its cache, which sits between the list and the database that
 * the fixture opens.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>

#include "platform/SQLiteDatabase.h"
#include "preferences/Prefs.h"
#include "records/EinheitenListenKlasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Must match the key the list class loads and saves under; otherwise the texts written by
// Speichern would never reach a list.
const QString kSchluessel = QStringLiteral("Einheitengesamtliste");

EinheitenKlasse Einheit(qint64 id, qint64 kommastellen, const QString& singular,
                        const QString& plural) {
    EinheitenKlasse einheit(id);
    einheit.Kommastellen = kommastellen;
    einheit.Singular = singular;
    einheit.Plural = plural;
    return einheit;
}

// Uses EXPECT rather than ASSERT, so one mismatch still lets the remaining fields be compared and
// reported.
void ErwarteEinheit(const EinheitenKlasse& ist, const EinheitenKlasse& soll) {
    EXPECT_EQ(ist.ID, soll.ID);
    EXPECT_EQ(ist.Kommastellen, soll.Kommastellen);
    EXPECT_EQ(ist.Singular, soll.Singular);
    EXPECT_EQ(ist.Plural, soll.Plural);
}

class EinheitenListenKlasseTest : public ::testing::Test {
  protected:
    // What the client stores, as another run of the program left it.
    static void Speichern(const QString& text) {
        // The two flags must be the same as in the PrefGetString call of the damaged-list test,
        // which reads this entry back.
        Prefs::PrefSetString(kSchluessel, true, false, text);
    }

    test::Testdatenbank mDatenbank;
};

TEST_F(EinheitenListenKlasseTest, FormattedFollowsTheUnitsDecimalsUnderGermanSettings) {
    EinheitenListenKlasse liste;
    // Kommastellen -1 shows only the decimals the value has, rounded to at most five: 2.1234567
    // gives 2,12346 and 5 stays 5. Zero or more is a fixed count padded with zeros, capped at 12,
    // so 15 prints twelve zeros. A negative count other than -1 acts like 0: 1234.6 with -3 gives
    // 1.235.
    const struct {
        double wert;
        qint64 kommastellen;
        const char* text;
    } faelle[] = {
        {1234.5, -1, "1.234,5"},    {5, -1, "5"},
        {1000000, -1, "1.000.000"}, {2.1234567, -1, "2,12346"},
        {-1234.5, -1, "-1.234,5"},  {1234.6, 0, "1.235"},
        {1234.6, -3, "1.235"},      {1234.5, 2, "1.234,50"},
        {2.5, 3, "2,500"},          {1, 15, "1,000000000000"},
    };
    for (const auto& fall : faelle) {
        liste.Einheiten = {
            Einheit(4, fall.kommastellen, QStringLiteral("Stück"), QStringLiteral("Stück"))};
        EXPECT_EQ(liste.Formatted(fall.wert, 4), QString::fromUtf8(fall.text))
            << fall.wert << " | " << fall.kommastellen;
    }
}

TEST_F(EinheitenListenKlasseTest, TheWordFollowsTheUnformattedValue) {
    EinheitenListenKlasse liste;
    liste.Einheiten = {Einheit(3, 0, QStringLiteral("Karton"), QStringLiteral("Kartons"))};
    // Only a value of exactly 1 takes the singular. 1.2 is printed as 1 with no decimals but still
    // gets the plural, and so do 0.5, which rounds up to 1, and -1.
    const struct {
        double wert;
        const char* text;
    } faelle[] = {{1, "1 Karton"},    {2, "2 Kartons"},   {0, "0 Kartons"},
                  {1.2, "1 Kartons"}, {-1, "-1 Kartons"}, {0.5, "1 Kartons"}};
    for (const auto& fall : faelle)
        EXPECT_EQ(liste.FormattedWithUnit(fall.wert, 3), QString::fromUtf8(fall.text)) << fall.wert;
    // NaN compares unequal to 1, so it falls to the plural as well.
    EXPECT_EQ(liste.SelectedUnit(std::nan(""), 3), QStringLiteral("Kartons"));
}

TEST_F(EinheitenListenKlasseTest, ANewClientsEmptyListAnswersEveryLookupLikeANewUnit) {
    EinheitenListenKlasse liste;
    ASSERT_TRUE(liste.Einheiten.empty());

    EXPECT_EQ(liste.Kommastellen(1), -1);
    EXPECT_EQ(liste.Singular(1), QString());
    EXPECT_EQ(liste.Plural(0), QString());
    EXPECT_EQ(liste.SelectedUnit(1, 1), QString());
    EXPECT_EQ(liste.GetIDForWord(QStringLiteral("Stück")), 0);
    EXPECT_EQ(liste.Formatted(1234.5, 1), QStringLiteral("1.234,5"));
    EXPECT_EQ(liste.Formatted(5, 1), QStringLiteral("5"));
    // The separating space stays even though the word is empty.
    EXPECT_EQ(liste.FormattedWithUnit(2, 1), QStringLiteral("2 "));
    EXPECT_TRUE(liste.Werteliste().empty());

    // With no first unit to fall back on, the setters have nothing to write to and must leave the
    // list empty.
    liste.SetKommastellen(1, 3);
    liste.SetSingular(1, QStringLiteral("Stück"));
    liste.SetPlural(1, QStringLiteral("Stück"));
    EXPECT_TRUE(liste.Einheiten.empty()) << "the set forms create no unit";

    EXPECT_EQ(liste.CreateNew(), 1);
    ASSERT_EQ(liste.Einheiten.size(), 1u);
    ErwarteEinheit(liste.Einheiten[0], Einheit(1, -1, QString(), QString()));
}

TEST_F(EinheitenListenKlasseTest, LookupsTakeTheFirstUnitOfAnIdAndFallBackToTheFirstUnit) {
    EinheitenListenKlasse liste;
    // The ids are out of order and include 0, so position and id cannot be confused, and 0 is also
    // what a word lookup returns on an empty list.
    liste.Einheiten = {Einheit(1, 0, QStringLiteral("Stück"), QStringLiteral("Stück")),
                       Einheit(2, 2, QStringLiteral("Meter"), QStringLiteral("Meter")),
                       Einheit(0, 0, QStringLiteral("Satz"), QStringLiteral("Sätze")),
                       Einheit(5, 1, QStringLiteral("Karton"), QStringLiteral("Kartons"))};

    EXPECT_EQ(liste.CreateNew(), 6) << "the last unit's id plus 1";
    ErwarteEinheit(liste.Einheiten.back(), Einheit(6, -1, QString(), QString()));
    liste.SetPlural(6, QStringLiteral("Rollen"));
    EXPECT_EQ(liste.Plural(6), QStringLiteral("Rollen"));

    EXPECT_EQ(liste.Kommastellen(2), 2);
    EXPECT_EQ(liste.Kommastellen(99), 0) << "an unknown id reads the first unit";
    // The fallback applies to writing too: an unknown id renames the first unit, here from Stück
    // to Blatt.
    liste.SetSingular(99, QStringLiteral("Blatt"));
    EXPECT_EQ(liste.Einheiten[0].Singular, QStringLiteral("Blatt"));

    // Word lookup ignores letter case and compares singulars only; a word without a match gives
    // the first unit's id, here 1.
    EXPECT_EQ(liste.GetIDForWord(QStringLiteral("KARTON")), 5);
    EXPECT_EQ(liste.GetIDForWord(QStringLiteral("Kartons")), 1) << "plural words are not looked at";
    EXPECT_EQ(liste.GetIDForWord(QStringLiteral("Satz")), 1) << "a match with id 0 gives the first";

    QStringList worte;
    for (const auto& eintrag : liste.Werteliste())
        worte << eintrag.Wort + u'=' + QString::number(eintrag.ID);
    // Werteliste is sorted by word, so the new unit 6, which has only a plural, comes first with
    // its empty singular.
    EXPECT_EQ(worte, QStringList({"=6", "Blatt=1", "Karton=5", "Meter=2", "Satz=0"}));
    EXPECT_EQ(liste.Einheiten[1].ID, 2) << "the list keeps its order";
}

TEST_F(EinheitenListenKlasseTest, TheListRoundTripsThroughTheClientsSettings) {
    {
        EinheitenListenKlasse liste;
        // Covers markup characters, an empty word, a line break, a negative id and ids out of
        // order, all of which must come back unchanged and in the same order.
        liste.Einheiten = {
            Einheit(1, -1, QStringLiteral("Stück"), QStringLiteral("Stück")),
            Einheit(7, 12, QStringLiteral("Quadratmeter"), QStringLiteral("Quadratmeter")),
            Einheit(3, 0, QStringLiteral("<Satz> & \"Co\""), QString()),
            Einheit(-2, 0, QString(), QStringLiteral("Zeilen\r\numbruch"))};
        ASSERT_TRUE(liste.SaveToDatabase());
    }
    // A later run of the program reads what the table holds.
    Prefs::PrefCacheGlob() = Prefs::PrefCache();
    const EinheitenListenKlasse geladen;
    ASSERT_EQ(geladen.Einheiten.size(), 4u);
    ErwarteEinheit(geladen.Einheiten[0], Einheit(1, -1, "Stück", "Stück"));
    ErwarteEinheit(geladen.Einheiten[1], Einheit(7, 12, "Quadratmeter", "Quadratmeter"));
    ErwarteEinheit(geladen.Einheiten[2], Einheit(3, 0, "<Satz> & \"Co\"", QString()));
    ErwarteEinheit(geladen.Einheiten[3], Einheit(-2, 0, QString(), "Zeilen\r\numbruch"));

    // Pins the stored form itself, including attribute order, which a round trip alone would not
    // notice changing.
    EXPECT_EQ(geladen.XML().DocumentElement().Child(0).ToString(),
              QStringLiteral("<Einheit ID=\"1\" Kommastellen=\"-1\"><Singular>Stück</Singular>"
                             "<Plural>Stück</Plural></Einheit>"));
}

TEST_F(EinheitenListenKlasseTest, OlderStoredTextsLoadInAnyLetterCaseAndWithoutOptionalParts) {
    // In the first text, id 2.9 is cut to 2 and the later of two plurals wins. A missing or
    // unreadable Kommastellen on an Einheit reads as 0, not -1. The foreign element Anderes still
    // yields a unit, but a blank one with id 0 and -1 decimals, its own ID ignored.
    const struct {
        QString text;
        std::vector<EinheitenKlasse> einheiten;
    } faelle[] = {
        {QStringLiteral("<einheitenliste><EINHEIT id=\"2.9\"><singular>Stück</singular>"
                        "<PLURAL>Stücke</PLURAL><Plural>Stück</Plural></EINHEIT>"
                        "<Anderes ID=\"4\"/><Einheit Kommastellen=\"abc\"/></einheitenliste>"),
         {Einheit(2, 0, "Stück", "Stück"), Einheit(0, -1, QString(), QString()),
          Einheit(0, 0, QString(), QString())}},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Einheitenliste>"
                        "<Einheit ID=\"5\" Kommastellen=\"3\"><Singular/><Plural>Liter</Plural>"
                        "</Einheit></Einheitenliste>"),
         {Einheit(5, 3, QString(), "Liter")}},
        // Another root is no unit list.
        {QStringLiteral("<Einheiten><Einheit ID=\"1\"/></Einheiten>"), {}},
        {QString(), {}},
    };
    for (const auto& fall : faelle) {
        Speichern(fall.text);
        // Installed before the list is constructed, because the constructor's load could already
        // report a message.
        test::ScriptedDialogsInstaller dialoge;
        EinheitenListenKlasse liste;
        ASSERT_EQ(liste.Einheiten.size(), fall.einheiten.size()) << fall.text.toStdString();
        for (std::size_t i = 0; i < fall.einheiten.size(); ++i)
            ErwarteEinheit(liste.Einheiten[i], fall.einheiten[i]);
        EXPECT_TRUE(dialoge->Messages().isEmpty());
    }
}

TEST_F(EinheitenListenKlasseTest, ADamagedStoredListIsReportedOnceAndLoadsEmpty) {
    Speichern(QStringLiteral("<Einheitenliste><Einheit ID=\"1\"><Singular>Stück</Einheit>"));
    test::ScriptedDialogsInstaller dialoge;
    EinheitenListenKlasse liste;
    // Unit 9 is put in so that the second load has something to clear; a failed load must not
    // leave old units behind.
    liste.Einheiten = {Einheit(9, 0, QStringLiteral("Alt"), QStringLiteral("Alt"))};
    liste.LoadFromDatabase();
    EXPECT_TRUE(liste.Einheiten.empty());
    // The constructor's load gives the first message and the explicit LoadFromDatabase the second.
    ASSERT_EQ(dialoge->Messages().size(), 2) << "one message for each load";
    EXPECT_TRUE(dialoge->Messages()[0].contains(QStringLiteral("Einheitenliste")));
    EXPECT_EQ(Prefs::PrefGetString(kSchluessel, QString(), true, false).left(16),
              QStringLiteral("<Einheitenliste>"))
        << "loading leaves the stored text alone";
}

}  // namespace
}  // namespace merix
