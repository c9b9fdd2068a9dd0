/*
 * Runs a printer record against a test database to pin how it picks an output rate and how its
 * lists and rate unit survive storage. Tests either fill a row directly and construct the printer
 * from its key, or save a printer and load a second one with the same key. The direct route feeds
 * in column contents that the printer would not write itself. Qualities and inks are ordered lists
 * looked up by name, and loading must leave the printer unchanged.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <utility>
#include <vector>

#include "platform/SQLiteDatabase.h"
#include "records/LFPklasse.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

using Stufen = std::vector<std::pair<QString, double>>;

// Flattens the quality list into pairs so that one comparison covers names, rates and order
// together.
Stufen StufenVon(const LFPklasse& drucker) {
    Stufen stufen;
    for (const auto& [name, rate] : drucker.Qualitaetsstufen) stufen.emplace_back(name, rate);
    return stufen;
}

class LFPklasseTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }

    // Adds a row with just the key and one column set. The column name goes into the SQL text
    // because a placeholder can bind only values; key and value are bound. A failed ASSERT here
    // leaves this helper but not the calling test.
    void Einfuegen(qint64 key, const QString& spalte, const QVariant& wert) {
        ASSERT_TRUE(Db().SQLExecute(
            QStringLiteral("insert into LFPmachine (LfpID, %1) values (?, ?)").arg(spalte),
            {key, wert}))
            << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }
    // Reads the raw column, bypassing the printer's own conversion. Through toString, NULL and
    // empty text look the same.
    QVariant Spalte(qint64 key, const QString& spalte) {
        return Db().SelectValue(
            QStringLiteral("select %1 from LFPmachine where LfpID=?").arg(spalte), {key});
    }

    // A member of the fixture, so each test starts with its own database and keys can begin at 1.
    test::Testdatenbank mDatenbank;
};

struct Ratenfall {
    Stufen stufen;
    const char* qualitaet;
    qint64 erwartet;
};

TEST_F(LFPklasseTest, OutputRateOfAQualityOrOfTheSlowestOne) {
    // A listed quality is found in any case: "FEIN" gives 12.5 cut to 12. For an unlisted one the
    // lowest rate counts, so 40 and 25 give 25, and a 0 or negative rate wins too. With no entries
    // the answer is 1, and a sole rate of 2000000 also ends at 1.
    const Ratenfall faelle[] = {
        {{{"Entwurf", 40}, {"Fein", 25}}, "Foto", 25},
        {{{"Entwurf", 0}, {"Fein", 30}}, "Foto", 0},
        {{}, "Foto", 1},
        {{{"Riesig", 2000000}}, "Foto", 1},
        {{{"Entwurf", 40}, {"Fein", 12.5}}, "FEIN", 12},
        {{{"Entwurf", 40}, {"Fein", -3.5}}, "Foto", -3},
    };
    for (const Ratenfall& fall : faelle) {
        SCOPED_TRACE(fall.qualitaet);
        // Key 0 makes a printer without a stored row.
        LFPklasse drucker(0, nullptr);
        for (const auto& [name, rate] : fall.stufen) drucker.Qualitaetsstufen.SetValue(name, rate);
        EXPECT_EQ(drucker.DruckProStunde(QLatin1String(fall.qualitaet)), fall.erwartet);
    }
}

struct Lesefall {
    const char* text;
    Stufen erwartet;
};

TEST_F(LFPklasseTest, ReadsTheStoredQualities) {
    // Rates are cut toward zero, a missing rate reads as 0, and an entry without text is dropped.
    // Names differing only in case are one entry: A with 5 followed by a with 7 leaves the first
    // spelling with the later rate. A different root element or empty text gives an empty list.
    const Lesefall faelle[] = {
        {"<Qualitaetsstufen><EineStufe DruckProStunde=\"12.9\">Fein</EineStufe>"
         "<EineStufe DruckProStunde=\"-3.5\">Rueckwaerts</EineStufe>"
         "<EineStufe>Ohne</EineStufe><EineStufe DruckProStunde=\"9\"/></Qualitaetsstufen>",
         {{"Fein", 12}, {"Rueckwaerts", -3}, {"Ohne", 0}}},
        {"<qualitaetsstufen><einestufe DruckProStunde=\"5\">A</einestufe>"
         "<Anderes>B</Anderes><EINESTUFE DruckProStunde=\"7\">a</EINESTUFE></qualitaetsstufen>",
         {{"A", 7}}},
        {"<Tintenliste><EineStufe DruckProStunde=\"5\">A</EineStufe></Tintenliste>", {}},
        {"", {}},
    };
    // Each case gets its own row, since the key has to be new for the insert.
    qint64 key = 1;
    for (const Lesefall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Einfuegen(key, QStringLiteral("LfpStufen"), QString::fromUtf8(fall.text));
        const LFPklasse drucker(quint64(key), nullptr);
        EXPECT_EQ(StufenVon(drucker), fall.erwartet);
        // Filling the lists while loading must not count as an edit.
        EXPECT_FALSE(drucker.Changed());
        ++key;
    }
}

TEST_F(LFPklasseTest, SavedPrinterLoadsWithItsListsInOrderAndItsRateUnit) {
    LFPklasse drucker(0, nullptr);
    EXPECT_EQ(drucker.Qualitaetsstring(), QString());
    EXPECT_EQ(drucker.Tintenstring(), QString());
    // The first save covers the empty printer: both list columns stay blank instead of holding an
    // empty root element, and the rate unit is written as 0.
    ASSERT_TRUE(drucker.SaveToDatabase());
    EXPECT_EQ(Spalte(1, QStringLiteral("LfpStufen")).toString(), QString());
    EXPECT_EQ(Spalte(1, QStringLiteral("LfpTinten")).toString(), QString());
    EXPECT_EQ(Spalte(1, QStringLiteral("LfpSchmalSchnell")).toLongLong(), 0);

    drucker.SetName(QStringLiteral("Rollendrucker 160"));
    drucker.SetEinrichtungspauschale(15.5);
    drucker.SetGrundkalkulation(QStringLiteral("<Maschinenbeschreibung/>"));
    drucker.SetStundenpreis(42.25);
    drucker.SetTintenverbrauch(8.5);
    drucker.SetqmKlick(1.75);
    drucker.SetDruckraender(5);
    drucker.SetVorlauf(300);
    drucker.SetNachlauf(200);
    drucker.SetMaxbreite(1600);
    drucker.SetKannBlatt(true);
    drucker.SetSchmalerDrucktSchneller(true);
    // Neither order is alphabetical: a costing's coverage figures follow the
    // inks by position.
    drucker.Qualitaetsstufen.SetValue(QStringLiteral("Entwurf"), 40);
    drucker.Qualitaetsstufen.SetValue(QStringLiteral("Fein"), 12.7);
    drucker.Qualitaetsstufen.SetValue(QStringLiteral("Mittel"), 25);
    const QStringList farben{"Yellow", "Cyan", "Magenta", "Black"};
    for (qsizetype i = 0; i < farben.size(); ++i) {
        auto tinte = std::make_shared<LFPfarbenklasse>();
        tinte->Farbname = farben[i];
        // A different volume for each ink, 700 to 703, exposes values that end up with the wrong
        // name.
        tinte->SetMilliliter(700 + i);
        tinte->SetTintenpreis(120.5);
        tinte->SetDruckkopfpreis(600);
        tinte->SetHaltbarkeitDruckkopf(3000);
        drucker.Tinten.SetValue(farben[i], tinte);
    }
    // The second save has to update the row from the first one, so the ID stays 1.
    ASSERT_TRUE(drucker.SaveToDatabase());
    EXPECT_EQ(drucker.ID, 1u);
    EXPECT_EQ(Spalte(1, QStringLiteral("LfpSchmalSchnell")).toLongLong(), 1);

    const LFPklasse geladen(1, nullptr);
    EXPECT_FALSE(geladen.Changed());
    EXPECT_EQ(geladen.Name(), QStringLiteral("Rollendrucker 160"));
    EXPECT_EQ(geladen.Einrichtungspauschale(), 15.5);
    EXPECT_EQ(geladen.Grundkalkulation(), QStringLiteral("<Maschinenbeschreibung/>"));
    EXPECT_EQ(geladen.Stundenpreis(), 42.25);
    EXPECT_EQ(geladen.Tintenverbrauch(), 8.5);
    EXPECT_EQ(geladen.qmKlick(), 1.75);
    EXPECT_EQ(geladen.Druckraender(), 5);
    EXPECT_EQ(geladen.Vorlauf(), 300);
    EXPECT_EQ(geladen.Nachlauf(), 200);
    EXPECT_EQ(geladen.Maxbreite(), 1600);
    EXPECT_TRUE(geladen.KannBlatt());
    EXPECT_TRUE(geladen.SchmalerDrucktSchneller());
    // Fin was set to 12.7 in memory but comes back as 12, because a stored rate is cut to a whole
    // number on loading.
    EXPECT_EQ(StufenVon(geladen), (Stufen{{"Entwurf", 40}, {"Fein", 12}, {"Mittel", 25}}));
    ASSERT_EQ(geladen.Tinten.Keys(), farben);
    for (qsizetype i = 0; i < farben.size(); ++i) {
        const auto& tinte = geladen.Tinten.Value(i);
        EXPECT_EQ(tinte->Farbname, farben[i]);
        EXPECT_EQ(tinte->Milliliter(), 700 + i);
        // The price is not just carried over but must fit the loaded inputs: 600 / 3000 gives the
        // 0.2, and the first ink adds 120.5 / 700.
        EXPECT_DOUBLE_EQ(tinte->PreisProMilliliter, 120.5 / double(700 + i) + 0.2);
    }
}

// The rate unit was never stored, and the upgrade to version 10 wrote the text
// "true" into every row of its time: a printer whose rates are in square
// metres came back in running metres, and its hours came out wrong. Only the
// 1 the printer writes means square metres.
TEST_F(LFPklasseTest, RateUnitReadsOnlyTheNumberThePrinterWrites) {
    // The text "1" counts like the number 1, while NULL falls back to false along with the word
    // forms.
    const std::pair<QVariant, bool> faelle[] = {
        {QStringLiteral("true"), false},
        {QStringLiteral("TRUE"), false},
        {QVariant(), false},
        {qint64(1), true},
        {qint64(0), false},
        {QStringLiteral("1"), true},
    };
    qint64 key = 1;
    for (const auto& [wert, erwartet] : faelle) {
        SCOPED_TRACE(wert.toString().toStdString());
        Einfuegen(key, QStringLiteral("LfpSchmalSchnell"), wert);
        EXPECT_EQ(LFPklasse(quint64(key), nullptr).SchmalerDrucktSchneller(), erwartet);
        ++key;
    }
}

TEST_F(LFPklasseTest, MalformedListTextThrowsToTheHolder) {
    Einfuegen(1, QStringLiteral("LfpTinten"), QStringLiteral("<Tintenliste><EineTinte>"));
    // The exception leaves the constructor, so no printer object exists afterwards and whoever
    // creates one has to catch it.
    EXPECT_THROW(LFPklasse(1, nullptr), XmlException);
}

}  // namespace
}  // namespace merix
