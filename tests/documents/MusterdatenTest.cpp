/*
 * Checks the table of sample values built from the variable catalogue: its formatting, its reuse
 * and how it copes with incomplete entries. The table is built on first use and kept, so each test
 * sets locale, clock and catalogue before its first call of Musterdaten. Later changes show only
 * after VariablenCacheLeeren.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "documents/Musterdaten.h"
#include "documents/VariablenTestumgebung.h"

namespace merix {
namespace {

using Merixmodul::Musterdaten;
using Merixmodul::VariablenCacheLeeren;
using MusterdatenTest = test::VariablenTest;

// Makes German the default locale for its lifetime, as the expected texts use a decimal comma. The
// previous default is saved before it is replaced and comes back even when an assertion leaves the
// test early.
class DeutscheEinstellungen {
  public:
    DeutscheEinstellungen() : mVorher(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~DeutscheEinstellungen() { QLocale::setDefault(mVorher); }

  private:
    QLocale mVorher;
};

TEST_F(MusterdatenTest, BeispielwerteDesEingebautenKatalogs) {
    DeutscheEinstellungen deutsch;
    Date::SetClock([] { return QDateTime(QDate(2022, 10, 3), QTime(14, 30, 0)); });
    const auto muster = Musterdaten();
    EXPECT_EQ(muster->Count(), 123);
    const struct {
        const char* kennung;
        const char* wert;
    } faelle[] = {
        {"ovl", "3.580,23 €"}, {"pgs", "2.791,35 €"}, {"dpn", "1"}, {"DDT", "03.10.2022"}};
    for (const auto& fall : faelle)
        EXPECT_EQ(muster->Lookup(QString::fromUtf8(fall.kennung)), QString::fromUtf8(fall.wert))
            << fall.kennung;
    // One table for every caller, and its dates keep the moment of building.
    Date::SetClock([] { return QDateTime(QDate(2023, 1, 2), QTime(8, 0, 0)); });
    EXPECT_EQ(Musterdaten(), muster);
    EXPECT_EQ(mDialoge->Messages().size(), 0);
}

TEST_F(MusterdatenTest, GespeicherteAenderungZeigtSichErstNachDemLeeren) {
    DeutscheEinstellungen deutsch;
    KatalogSpeichern(
        KatalogMit(R"(<Variable Kennung="tzz" Sorte="Zahl" Format="#0.0">2,25</Variable>)"));
    // 2.25 lies halfway between two results and is rounded up to 2,3, not to the even digit 2,2.
    EXPECT_EQ(Musterdaten()->Lookup(QStringLiteral("tzz")), QStringLiteral("2,3"));
    KatalogSpeichern(
        KatalogMit(R"(<Variable Kennung="tzz" Sorte="Zahl" Format="0.000">2,25</Variable>)"));
    EXPECT_EQ(Musterdaten()->Lookup(QStringLiteral("tzz")), QStringLiteral("2,3"));
    VariablenCacheLeeren();
    EXPECT_EQ(Musterdaten()->Lookup(QStringLiteral("tzz")), QStringLiteral("2,250"));
}

// A sample emptied in the format editor, and a kind nobody knows: the table is
// built all the same, the unknown kind is reported and left out.
TEST_F(MusterdatenTest, LeereUndFehlerhafteVariablen) {
    DeutscheEinstellungen deutsch;
    KatalogSpeichern(KatalogMit(R"(<Variable Kennung="tlz" Sorte="Zahl" Format="0.00"/>
        <Variable Kennung="tlt" Sorte="Text"/>
        <Variable Kennung="txy" Sorte="Bild">x</Variable>)"));
    const auto muster = Musterdaten();
    // An empty number counts as zero and still goes through its format.
    EXPECT_EQ(muster->Lookup(QStringLiteral("tlz")), QStringLiteral("0,00"));
    EXPECT_TRUE(muster->HasKey(QStringLiteral("tlt")));
    EXPECT_FALSE(muster->HasKey(QStringLiteral("txy")));
    // The 123 built-in entries plus tlz and tlt; txy is not counted.
    EXPECT_EQ(muster->Count(), 125);
    ASSERT_EQ(mDialoge->Messages(), QStringList{QStringLiteral("Fehler in txy")});
}

}  // namespace
}  // namespace merix
