/*
 * Fills paper records from a table row, from XML or from nothing, and checks what they hold and
 * what they write back. The database tests put their rows in with plain SQL through Ausfuehren,
 * which commits, and then build the record by its key. After a save, Spalte reads single columns,
 * so the result is judged by the table and not by the record itself. The last test works the other
 * way round: it leaves a row uncommitted to show that building records does not end the open
 * transaction.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/SQLiteDatabase.h"
#include "records/Formatklasse.h"
#include "records/Indigoklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Papierklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The document is a temporary that ends with this function, so callers count on the element
// staying usable without it.
XmlElement Element(const QString& text) {
    return XmlDocument(text).DocumentElement();
}

class PapierklasseTest : public ::testing::Test {
  protected:
    SQLiteDatabase& Db() { return mDatenbank.Db(); }
    // Commits at once, so a test that needs an open transaction has to call SQLExecute directly. A
    // failed ASSERT leaves only this helper; the test body goes on.
    void Ausfuehren(const QString& sql, const SqlWerte& werte = {}) {
        ASSERT_TRUE(Db().SQLExecute(sql, werte)) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }
    // The column name is pasted into the statement because a bound parameter can stand only for a
    // value. The key is bound.
    QVariant Spalte(qint64 id, const char* spalte) {
        return Db().SelectValue(
            QStringLiteral("select %1 from Papiere where PapID=?").arg(QLatin1String(spalte)),
            {id});
    }

    // Records such as Papierklasse(1) are handed no database and still have to find the rows
    // written through Db().
    test::Testdatenbank mDatenbank;
};

TEST_F(PapierklasseTest, ANewPaperTakesTheSizeOfTheFirstFormatAndWritesNothing) {
    const Papierklasse ohneFormate(0);
    EXPECT_EQ(ohneFormate.Name, QStringLiteral("NEU"));
    EXPECT_EQ(ohneFormate.Format->Breite, 0);
    EXPECT_EQ(ohneFormate.Format->Hoehe, 0);

    // Key 9 goes in before key 4, yet the new paper must take 320 x 450 from key 4. So neither the
    // order of insertion nor the order of the names decides which format comes first.
    Ausfuehren("insert into Formate values (9, 'A4', 210, 297)");
    Ausfuehren("insert into Formate values (4, 'SRA3', 320, 450)");
    const Papierklasse neu(0);
    EXPECT_EQ(neu.ID, 0u);
    EXPECT_EQ(neu.Format->Breite, 320);
    EXPECT_EQ(neu.Format->Hoehe, 450);
    EXPECT_EQ(neu.Grammatur, 0);
    EXPECT_FALSE(neu.Vollpack || neu.Rollenware);
    // Format is a pointer, so its sides can be changed even through a const paper. Format 4, read
    // afterwards, must still be 320 wide: the paper works on a rectangle of its own.
    neu.Format->Breite = 1;
    EXPECT_EQ(Formatklasse(4u).Masse->Breite, 320);
    EXPECT_EQ(Db().SelectValue("select count(*) from Papiere").toInt(), 0);
}

TEST_F(PapierklasseTest, LoadsEveryColumnAndFallsBackToTheFormatForAMissingSize) {
    Ausfuehren("insert into Formate values (7, 'SRA3', 320, 450)");
    // PapRolle as the paper editor writes it ('true') and as this record
    // does (1); PapVollpack likewise.
    Ausfuehren(
        "insert into Papiere (PapID, PapName, PapGrammatur, ForID, PapMenge, PapPreis, "
        "PapVollpack, PapBestand, PapMinBestand, PapResBestand, PapBreite, PapHoehe, PapRolle, "
        "PapGruppe) values "
        "(1, 'Bilderdruck', 170, 0, 250, 31.5, 1, 2000, 500, 250, 330, 487, 'true', 'Matt'), "
        "(2, 'Rolle 914', 90, 0, 1, 60.9, 'true', 0, 0, 0, 914, 50000, 1, NULL), "
        "(3, 'Alt', 80, 7, 500, 9.9, 0, 0, 0, 0, 0, 450, 0, NULL), "
        "(4, 'Verwaist', 80, 8, 500, 9.9, 'false', 0, 0, 0, NULL, NULL, 'false', NULL), "
        "(5, 'Eigene', 80, 7, 500, 9.9, 0, 0, 0, 0, 100, 200, 0, NULL), "
        "(6, 'Leer', 80, 7, 500, 9.9, 0, 0, 0, 0, NULL, NULL, 0, NULL)");

    const Papierklasse bilderdruck(1);
    EXPECT_EQ(bilderdruck.ID, 1u);
    EXPECT_EQ(bilderdruck.Name, QStringLiteral("Bilderdruck"));
    EXPECT_EQ(bilderdruck.Grammatur, 170);
    EXPECT_EQ(bilderdruck.Menge, 250);
    EXPECT_EQ(bilderdruck.Preis, 31.5);
    EXPECT_EQ(bilderdruck.Bestand, 2000);
    EXPECT_EQ(bilderdruck.Mindestbestand, 500);
    EXPECT_EQ(bilderdruck.Reserviert, 250);
    EXPECT_TRUE(bilderdruck.Vollpack);
    EXPECT_TRUE(bilderdruck.Rollenware);

    // Expected size and flags by key. Paper 5 has both format 7 and its own 100 x 200, and its own
    // size wins. Paper 6 has NULL for both sides and gets 320 x 450 from the format.
    const struct {
        qint64 id;
        double breite, hoehe;
        bool vollpack, rolle;
    } faelle[] = {
        {2, 914, 50000, true, true},
        // No width: both sides from format 7.
        {3, 320, 450, false, false},
        // Format 8 does not exist.
        {4, 0, 0, false, false},
        {5, 100, 200, false, false},
        {6, 320, 450, false, false},
        // No row: the key and nothing else.
        {7, 0, 0, false, false},
    };
    for (const auto& fall : faelle) {
        const Papierklasse papier(fall.id);
        EXPECT_EQ(papier.ID, quint32(fall.id));
        EXPECT_EQ(papier.Format->Breite, fall.breite) << fall.id;
        EXPECT_EQ(papier.Format->Hoehe, fall.hoehe) << fall.id;
        EXPECT_EQ(papier.Vollpack, fall.vollpack) << fall.id;
        EXPECT_EQ(papier.Rollenware, fall.rolle) << fall.id;
        // A paper counts as changed straight after loading, even without a row, so Changed() does
        // not tell an edited paper from an untouched one.
        EXPECT_TRUE(papier.Changed());
    }

    // Saving writes the size and format key 0, flags as 1 and 0, and keeps
    // the group the record does not know.
    Papierklasse papier(3);
    // The apostrophe would end a quoted SQL string; reading the name back further down shows that
    // it is stored as plain text.
    papier.Name = QStringLiteral("Alt's");
    papier.Rollenware = true;
    papier.Materialklasse = QStringLiteral("Karton");
    ASSERT_TRUE(papier.SaveToDatabase());
    // Paper 3 had width 0 and format 7. The save turns the format's 320 into the paper's own width
    // and drops the link, so the paper no longer depends on format 7.
    EXPECT_EQ(Spalte(3, "ForID").toInt(), 0);
    EXPECT_EQ(Spalte(3, "PapBreite").toDouble(), 320);
    EXPECT_EQ(Spalte(3, "PapRolle").toString(), QStringLiteral("1"));
    EXPECT_EQ(Spalte(3, "PapVollpack").toString(), QStringLiteral("0"));
    // Loaded and saved without an edit: the roll flag still changes from the text 'true' to 1,
    // while the group would be lost if the save replaced the whole row.
    ASSERT_TRUE(Papierklasse(1).SaveToDatabase());
    EXPECT_EQ(Spalte(1, "PapGruppe").toString(), QStringLiteral("Matt"));
    EXPECT_EQ(Spalte(1, "PapRolle").toString(), QStringLiteral("1"));
    const Papierklasse wieder(3);
    EXPECT_EQ(wieder.Name, QStringLiteral("Alt's"));
    EXPECT_TRUE(wieder.Rollenware);
    // Karton was set before the save and is gone after reloading, so this field does not survive a
    // trip through the table.
    EXPECT_TRUE(wieder.Materialklasse.isEmpty());
}

TEST_F(PapierklasseTest, XmlInTheStoredOrderAndBack) {
    // An empty element gives a paper with default values; the stock figures not set below appear
    // as 0 in the expected text.
    Papierklasse papier(XmlElement{});
    papier.ID = 12;
    papier.Name = QStringLiteral("Bilderdruck");
    papier.Grammatur = 170;
    papier.Menge = 250;
    papier.Preis = 31.5;
    papier.Format = std::make_shared<Rechteck>(320, 450);
    papier.Vollpack = true;
    const XmlDocument dokument = papier.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));
    // Comparing the whole text pins the order of the attributes, with Rollenware after Vollpack
    // and so out of the alphabet, the lower-case true and false, and the decimal point in 31.5.
    EXPECT_EQ(dokument.DocumentElement().ToString(),
              QStringLiteral(R"(<Papierklasse Bestand="0" Grammatur="170" KennID="12" )"
                             R"(Menge="250" Mindestbestand="0" Preis="31.5" Reserviert="0" )"
                             R"(Vollpack="true" Rollenware="false">)"
                             R"(<Rechteck Breite="320" Hoehe="450"/><Name>Bilderdruck</Name>)"
                             R"(</Papierklasse>)"));

    papier.Bestand = -3;
    papier.Mindestbestand = 40;
    papier.Reserviert = 7;
    papier.Rollenware = true;
    // This sum is 0.30000000000000004 as a double, not 0.3. The exact comparison below fails if
    // the XML writes too few digits.
    papier.Preis = 0.1 + 0.2;
    papier.Materialklasse = QStringLiteral("Karton");
    const Papierklasse gelesen(papier.XML().DocumentElement());
    EXPECT_EQ(gelesen.ID, 12u);
    EXPECT_EQ(gelesen.Name, papier.Name);
    EXPECT_EQ(gelesen.Bestand, -3);
    EXPECT_EQ(gelesen.Grammatur, 170);
    EXPECT_EQ(gelesen.Menge, 250);
    EXPECT_EQ(gelesen.Mindestbestand, 40);
    EXPECT_EQ(gelesen.Reserviert, 7);
    EXPECT_EQ(gelesen.Preis, papier.Preis);
    EXPECT_TRUE(gelesen.Vollpack && gelesen.Rollenware);
    EXPECT_EQ(gelesen.Format->Breite, 320);
    EXPECT_EQ(gelesen.Format->Hoehe, 450);
    // The XML carries no Materialklasse either, just like the table.
    EXPECT_TRUE(gelesen.Materialklasse.isEmpty());
}

TEST_F(PapierklasseTest, ReadsOlderAndOddlyWrittenElements) {
    // Start from a paper with values, to see which ones an element keeps.
    const auto vorher = [] {
        Papierklasse papier(XmlElement{});
        papier.Name = QStringLiteral("Vorher");
        papier.Menge = 100;
        papier.Vollpack = true;
        papier.Rollenware = true;
        papier.Format = std::make_shared<Rechteck>(1, 2);
        return papier;
    };
    const struct {
        const char* xml;
        const char* name;
        // A result of 100 for Menge means the attribute was missing and the earlier value stayed.
        // Text without a number, such as abc, counts as 0, and fractions are cut toward zero: 80.9
        // gives 80 and -2.5 gives -2.
        qint64 menge, grammatur;
        quint32 id;
        // The earlier value is true. In a Papierklasse element a missing attribute clears it, and
        // so does 1, which the table column accepts as true; TRUE in capitals is accepted. The
        // element named Papier is not read at all, so there the flag stays.
        bool vollpack;
        // A Rechteck may sit inside a Formatklasse, but one directly below the paper wins: 320 x
        // 450 over 210 x 297. With neither, the earlier 1 x 2 stays.
        double breite, hoehe;
    } faelle[] = {
        {R"(<PAPIERKLASSE KennID="12.9" Grammatur="80.9" Vollpack="TRUE"/>)", "Vorher", 100, 80, 12,
         true, 1, 2},
        {R"(<Papierklasse Grammatur="-2.5" Vollpack="1"><name>Neu</name></Papierklasse>)", "Neu",
         100, -2, 0, false, 1, 2},
        {R"(<Papierklasse Menge="abc"><Formatklasse><Rechteck Breite="210" Hoehe="297"/>)"
         R"(</Formatklasse></Papierklasse>)",
         "Vorher", 0, 0, 0, false, 210, 297},
        {R"(<Papierklasse><Formatklasse Breite="210" Hoehe="297"/>)"
         R"(<Rechteck Breite="320" Hoehe="450"/></Papierklasse>)",
         "Vorher", 100, 0, 0, false, 320, 450},
        {R"(<Papier Menge="5" Vollpack="false"/>)", "Vorher", 100, 0, 0, true, 1, 2},
    };
    for (const auto& fall : faelle) {
        Papierklasse papier = vorher();
        papier.ReadXML(Element(QString::fromUtf8(fall.xml)));
        EXPECT_EQ(papier.Name, QString::fromUtf8(fall.name)) << fall.xml;
        EXPECT_EQ(papier.Menge, fall.menge) << fall.xml;
        EXPECT_EQ(papier.Grammatur, fall.grammatur) << fall.xml;
        EXPECT_EQ(papier.ID, fall.id) << fall.xml;
        EXPECT_EQ(papier.Vollpack, fall.vollpack) << fall.xml;
        EXPECT_EQ(papier.Format->Breite, fall.breite) << fall.xml;
        EXPECT_EQ(papier.Format->Hoehe, fall.hoehe) << fall.xml;
    }
}

// The costing models build their paper, machine and press inside the schema
// upgrade's unit of work, which commits only together with its version row.
TEST_F(PapierklasseTest, BuildingRecordsByKeyCommitsNothing) {
    // These rows are committed first, so that the format inserted below is the only open change.
    Ausfuehren("insert into Papiere (PapID, PapName) values (1, 'Offset')");
    // The statement holds a real tab character. The number in front of it is what
    // DruckProStunde(80) must return below.
    Ausfuehren("insert into maschinen (msid, msname, mstempoliste) values (1, 'Toner', '1200\t0')");
    Ausfuehren("insert into Indigo (IndID, IndName) values (1, 'Presse')");

    ASSERT_TRUE(Db().SQLExecute("insert into Formate values (1, 'Offen', 1, 1)"));
    ASSERT_TRUE(Db().InTransaction());
    EXPECT_EQ(Papierklasse(1).Name, QStringLiteral("Offset"));
    // Width 1 comes from the uncommitted format, so the record reads inside the open transaction.
    EXPECT_EQ(Papierklasse(0).Format->Breite, 1);
    EXPECT_EQ(Maschinenklasse(1).DruckProStunde(80), 1200);
    EXPECT_EQ(Indigoklasse(1).Name, QStringLiteral("Presse"));
    EXPECT_TRUE(Db().InTransaction());
    // The count of 0 after the rollback is the real proof. A constructor that committed and then
    // opened a new transaction would pass the InTransaction check, but the format row would
    // survive.
    Db().Rollback();
    EXPECT_EQ(Db().SelectValue("select count(*) from Formate").toInt(), 0);
}

}  // namespace
}  // namespace merix
