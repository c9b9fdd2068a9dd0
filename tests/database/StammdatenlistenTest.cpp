/*
 * Fills a scratch SQLite database by plain SQL and checks what the master-data queries and the
 * client-database check make of it. The queries take no database argument, so the test database
 * object has to be alive before the first call and until the last one. Results are compared in
 * list order, which makes the sorting part of what is tested. Three of the tests on lists and
 * lookups also separate "nothing stored" from "could not be read" or from zero, two of them by
 * dropping a table halfway through.
 */
#include <gtest/gtest.h>

#include "database/Mandantendateipruefung.h"
#include "database/Stammdatenlisten.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix::Merixmodul {
namespace {

// Returns void because ASSERT_TRUE needs that. A failed statement therefore ends this helper but
// not the calling test, which runs on with the data missing; the SQL and the error text in the
// message show where it began.
void Ausfuehren(SQLiteDatabase& db, const QString& sql) {
    ASSERT_TRUE(db.SQLExecute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

// The key 5 is used in two tables on purpose: a machine is identified by its kind together with
// its key, never by the number alone. The rows go in out of name order, so the expected list also
// proves the sorting across all four tables.
TEST(Stammdatenlisten, MachinesOfAllFourKindsByNameAndOneByKey) {
    test::Testdatenbank db;
    Ausfuehren(db.Db(), QStringLiteral("insert into Maschinen (msid, msname) values (5, 'Toner')"));
    Ausfuehren(db.Db(),
               QStringLiteral("insert into Indigo (IndID, IndName) values (5, 'Digital')"));
    Ausfuehren(db.Db(),
               QStringLiteral("insert into OffsetMaschine (ODID, ODName) values (2, 'Offset')"));
    Ausfuehren(db.Db(),
               QStringLiteral("insert into LFPmachine (LfpID, LfpName) values (9, 'Rolle')"));
    const auto liste = Maschinenliste();
    ASSERT_TRUE(liste);
    // One text per machine lets a single comparison cover order, name, kind and key.
    QStringList zeilen;
    for (const Maschineneintrag& m : *liste)
        zeilen << QStringLiteral("%1 %2 %3").arg(m.Name, m.Typ).arg(m.ID);
    EXPECT_EQ(zeilen,
              (QStringList{"Digital Indigo 5", "Offset Offset 2", "Rolle LFP 9", "Toner Toner 5"}));

    // The result has two levels: Gelesen says that the query ran, Name whether it found a row. Key
    // 6 below is read successfully and still has no name.
    const Maschinenfund da = MaschineNachSchluessel(
        QStringLiteral("Indigo"), QStringLiteral("IndID"), QStringLiteral("IndName"), 5);
    EXPECT_TRUE(da.Gelesen);
    EXPECT_EQ(da.Name, std::optional<QString>(QStringLiteral("Digital")));
    const Maschinenfund weg = MaschineNachSchluessel(
        QStringLiteral("Indigo"), QStringLiteral("IndID"), QStringLiteral("IndName"), 6);
    EXPECT_TRUE(weg.Gelesen);
    EXPECT_FALSE(weg.Name) << "deleted meanwhile";

    // One missing table out of four must fail the whole list, and the lookup by key must report
    // Gelesen as false instead of a missing machine.
    Ausfuehren(db.Db(), QStringLiteral("drop table Indigo"));
    EXPECT_FALSE(Maschinenliste()) << "a failed read is no shorter list";
    EXPECT_FALSE(MaschineNachSchluessel(QStringLiteral("Indigo"), QStringLiteral("IndID"),
                                        QStringLiteral("IndName"), 5)
                     .Gelesen);
}

// A group's articles are those of exactly that name, letter case of A to Z
// aside: "%" and "_" match themselves, and the articles without a group (NULL
// or empty) form one group of their own, listed first among the folders.
TEST(Stammdatenlisten, ArticlesOfAGroupTakeItsNameLiterally) {
    test::Testdatenbank db;
    // The rows are baits for a pattern match: as a LIKE pattern "10%" would also catch "10x", and
    // "b_c" would catch "BXC". "B_C" belongs to "b_c" because just the letter case differs.
    Ausfuehren(db.Db(),
               QStringLiteral("insert into Artikel (ArtID, ArtBezeichnung, ArtGruppenname) values "
                              "(1, 'Flyer', '10%'), (2, 'Karte', '10x'), (3, 'Plakat', '10%'), "
                              "(4, 'Ohne', NULL), (5, 'Leer', ''), (6, 'Heft', 'b_c'), "
                              "(7, 'Block', 'BXC'), (8, 'Mappe', 'B_C')"));
    // A failed read turns into an empty list here, so it cannot pass for one of the non-empty
    // lists expected below.
    const auto namen = [](const std::optional<std::vector<Artikeleintrag>>& artikel) {
        QStringList liste;
        if (artikel)
            for (const Artikeleintrag& a : *artikel)
                liste << QStringLiteral("%1:%2").arg(a.Bezeichnung).arg(a.ID);
        return liste;
    };
    EXPECT_EQ(namen(ArtikelDerGruppe(QStringLiteral("10%"))), (QStringList{"Flyer:1", "Plakat:3"}));
    EXPECT_EQ(namen(ArtikelDerGruppe(QStringLiteral("b_c"))), (QStringList{"Heft:6", "Mappe:8"}));
    // "Leer" comes before "Ohne" although its key is higher: the order is by name.
    EXPECT_EQ(namen(ArtikelDerGruppe(QString())), (QStringList{"Leer:5", "Ohne:4"}));

    const auto ordner = Artikelgruppenordner();
    ASSERT_TRUE(ordner);
    EXPECT_EQ(ordner->value(0), "");
    // A null and an empty QString compare equal, so this counts both kinds of folder and proves
    // that NULL and '' were merged into one. It also rules out an empty list, for which value(0)
    // above would be "" as well.
    EXPECT_EQ(ordner->count(QString()), 1);

    Ausfuehren(db.Db(), QStringLiteral("drop table Artikel"));
    EXPECT_FALSE(ArtikelDerGruppe(QStringLiteral("10%")));
    EXPECT_FALSE(Artikelgruppenordner());
    EXPECT_FALSE(Artikelgruppennamen());
}

// Only an article that exists and says so is left out of a discount.
TEST(Stammdatenlisten, OnlyAStoredFlagWithholdsADiscount) {
    test::Testdatenbank db;
    Ausfuehren(db.Db(), QStringLiteral("insert into Artikel (ArtID, ArtRabattflag) values (1, "
                                       "'False'), (2, 'True')"));
    EXPECT_FALSE(ArtikelRabattierbar(1));
    EXPECT_TRUE(ArtikelRabattierbar(2));
    // Neither 3 nor 0 has a row, and a missing article counts as open to discount.
    EXPECT_TRUE(ArtikelRabattierbar(3));
    EXPECT_TRUE(ArtikelRabattierbar(0));
}

TEST(Stammdatenlisten, AnInkWithoutAQuantityKeepsItApartFromZero) {
    test::Testdatenbank db;
    Ausfuehren(db.Db(), QStringLiteral("insert into OffsetFarben (OFID, OFName, OFMenge) values "
                                       "(1, 'Schwarz', NULL), (2, 'Cyan', 0)"));
    const auto farben = Offsetfarben();
    ASSERT_TRUE(farben);
    // Ends the test before the indexed reads below could run past the end.
    ASSERT_EQ(farben->size(), 2u);
    EXPECT_EQ((*farben)[0].Name, "Cyan");
    EXPECT_EQ((*farben)[0].Menge, std::optional<double>(0));
    // "Schwarz" was stored with NULL and must not come back as 0, the value "Cyan" really has.
    EXPECT_EQ((*farben)[1].Menge, std::nullopt);
}

// Only a file SQLite reads that holds the client tables is a client database.
TEST(Mandantendateipruefung, OnlyAFileWithTheClientTablesIsAClientDatabase) {
    test::Testdatenbank db;
    EXPECT_TRUE(IstMandantendatenbank(db.Db()));

    // Creating a file and a table in it succeeds first, so the refusal below is due to the tables
    // it holds and not to a file that could not be opened.
    SQLiteDatabase fremd(db.Ordner() + QStringLiteral("/fremd.mxb"));
    ASSERT_TRUE(fremd.CreateDatabaseFile());
    ASSERT_TRUE(fremd.SQLExecute(QStringLiteral("create table Kunden (x)")));
    EXPECT_FALSE(IstMandantendatenbank(fremd));
}

}  // namespace
}  // namespace merix::Merixmodul
