/*
 * Checks the text rows that stand for customers: Kundenzeilen builds "name --> number" from the
 * table, KundennummerAusZeile takes the number out of such a row again, and EindeutigeKundennummer
 * looks a number up in the table. The functions take no connection and work on the database that
 * Testdatenbank provides.
 */
#include <gtest/gtest.h>

#include "database/Kundenauswahl.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

TEST(KundenauswahlTest, RowsAreOrderedByDisplayNameAndGiveBackTheNumber) {
    test::Testdatenbank datenbank;
    ASSERT_TRUE(datenbank.Db().SQLExecute(
        QStringLiteral("Insert into Kunden (KnNummer, KnAnzeige) values ('10023', 'Müller "
                       "Druck'), ('10001', 'Albers, Jan'), ('10500', '')")));
    const QStringList zeilen = Merixmodul::Kundenzeilen();
    // The empty name sorts first, and its row begins with the blank of the separator.
    EXPECT_EQ(zeilen, (QStringList{u" --> 10500"_qs, u"Albers, Jan --> 10001"_qs,
                                   u"Müller Druck --> 10023"_qs}));
    // The three numbers have five characters each, so the end of the row is the number.
    for (const QString& zeile : zeilen)
        EXPECT_EQ(zeile.right(5), Merixmodul::KundennummerAusZeile(zeile));
}

TEST(KundenauswahlTest, TheNumberIsTheSecondFieldOfTheText) {
    const struct {
        const char* Text;
        const char* Nummer;
    } faelle[] = {
        {"Müller Druck --> 10023", "10023"},
        {"Müller Druck", ""},
        {"", ""},
        {" --> ", ""},
        {"a --> b --> c", "b"},
        {"a-->b", ""},
        {"a -->  b ", " b "},
    };
    // The separator is " --> " with its blanks, so "a-->b" has no second field. Further blanks
    // belong to the field and stay: "a -->  b " gives " b ".
    for (const auto& f : faelle)
        EXPECT_EQ(Merixmodul::KundennummerAusZeile(QString::fromUtf8(f.Text)),
                  QString::fromUtf8(f.Nummer))
            << f.Text;
}

TEST(KundenauswahlTest, NoDatabaseGivesNoRows) {
    EXPECT_TRUE(Merixmodul::Kundenzeilen().isEmpty());
}

// A number counts only when exactly one customer has it, letter case of A to
// Z aside; a failed read is no match.
TEST(KundenauswahlTest, AUniqueNumberIsKeptAndAnyOtherIsNone) {
    test::Testdatenbank db;
    for (const char* nummer : {"K-1", "k-2", "K-2"})
        ASSERT_TRUE(db.Db().SQLExecute(
            QStringLiteral("Insert into Kunden (KnNummer, KnAnzeige) values (?, 'x')"),
            {QString::fromUtf8(nummer)}));
    // The number comes back as it was asked for, "k-1", not as the table spells it.
    EXPECT_EQ(Merixmodul::EindeutigeKundennummer(QStringLiteral("k-1")), "k-1");
    // Both "k-2" and "K-2" match, and two matches count as none.
    EXPECT_EQ(Merixmodul::EindeutigeKundennummer(QStringLiteral("K-2")), "");
    EXPECT_EQ(Merixmodul::EindeutigeKundennummer(QStringLiteral("K-3")), "");
    EXPECT_EQ(Merixmodul::EindeutigeKundennummer(QString()), "");
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral("drop table Kunden")));
    EXPECT_EQ(Merixmodul::EindeutigeKundennummer(QStringLiteral("K-1")), "");
}

}  // namespace
}  // namespace merix
