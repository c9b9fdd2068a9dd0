/*
 * Checks the paper chooser against a test database: the menu it builds from the Papiere and
 * Formate tables, the key it keeps after a choice, and the message it gives when there is nothing
 * to choose. The fixture seeds the tables and then loads the formats; LoadList must run before a
 * press has anything to offer. A handler installed in Kontextmenue plays the user and returns the
 * chosen entry. Changed writes the current key into the protocol, so sequences of events can be
 * compared.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "controls/caPapierwaehler.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Menuetext.h"
#include "records/Formatverzeichnis.h"
#include "records/Papierklasse.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

class caPapierwaehlerTest : public test::Kontrolltest {
  protected:
    // The rows contain near matches: paper 3 has exactly the SRA3 size while paper 1 is 1 mm
    // taller, paper 2 is B2 turned on its side, and some groups differ only by case or by a
    // percent sign. PapRolle is written as 0, 1, 'true' and 'false', so both spellings of the flag
    // are read.
    void SetUp() override {
        Kontrolltest::SetUp();
        Ausfuehren("insert into Formate values (4, 'SRA3', 320, 450), (5, 'B2', 500, 700)");
        Ausfuehren(
            "insert into Papiere (PapID, PapName, PapGrammatur, PapBreite, PapHoehe, PapRolle, "
            "PapGruppe) values "
            "(1, 'Bilderdruck matt', 135, 320, 451, 0, 'Matt'),"
            "(2, 'Bilderdruck matt', 135, 700, 500, 0, 'Matt'),"
            "(3, 'Bilderdruck matt', 135, 320, 450, 0, 'Matt'),"
            "(4, 'Bilderdruck matt', 90, 320, 451, 0, 'Matt'),"
            "(5, 'Offset', 80, 430, 610, 0, ''),"
            "(6, 'Plakat', 120, 914, 50000, 'true', NULL),"
            "(7, 'Recycling', 80, 450, 640, 1, '100-Recycling'),"
            "(8, 'Umwelt', 90, 450, 640, 0, '10%-Recycling'),"
            "(9, 'Zebra', 100, 300, 400, 0, 'matt'),"
            "(10, 'Alt', 100, 300, 400, 'false', 'Zeitung')");
        // Comes after the inserts, so that SRA3 and B2 are among the formats it loads.
        Merixmodul::FormateLaden();
    }
    void TearDown() override {
        // Handlers capture locals of the test body by reference, so none may stay installed once
        // the body has returned.
        Kontextmenue::Installieren(nullptr);
        Kontrolltest::TearDown();
    }
    // ASSERT_TRUE leaves only this helper, not the calling test: after a failed statement the
    // commit is skipped and the test runs on with the failure recorded.
    void Ausfuehren(const QString& sql) {
        ASSERT_TRUE(mDatenbank.Db().SQLExecute(sql))
            << mDatenbank.Db().ErrorMessage().toStdString();
        ASSERT_TRUE(mDatenbank.Db().Commit());
    }
    caPapierwaehler* Neu() {
        auto* wahl = new caPapierwaehler(mFenster);
        wahl->Platzieren(90, 6, 300, 32);
        wahl->Changed = [this, wahl] { mProtokoll << QString::number(wahl->Wert()); };
        return wahl;
    }
    QImage Bild(caPapierwaehler* wahl) { return wahl->grab().toImage(); }

    test::Testdatenbank mDatenbank;
};

TEST_F(caPapierwaehlerTest, BuildsTheFourLevelsFromThePapersTable) {
    caPapierwaehler* wahl = Neu();
    // Sheets and rolls together. Each group collects its papers without regard to case, so papers
    // 1 to 4 and 9 appear under both Matt and matt. Within one weight the sizes run by width, then
    // height: 320 x 450, 320 x 451, 700 x 500.
    wahl->LoadList(true, true, 0, 0);
    // Empty and missing groups first; "matt" folds into "Matt" as LIKE does,
    // and "10%-Recycling" does not reach "100-Recycling".
    EXPECT_EQ(test::Menuetext(*wahl->Papiermenue()).toStdString(),
              "Ohne Gruppenzuordnung\n"
              "  Offset\n    80\n      430,0 x 610,0 mm#5\n"
              "  Plakat\n    120\n      914,0 x 50.000,0 mm#6\n"
              "10%-Recycling\n  Umwelt\n    90\n      450,0 x 640,0 mm#8\n"
              "100-Recycling\n  Recycling\n    80\n      450,0 x 640,0 mm#7\n"
              "Matt\n  Bilderdruck matt\n    90\n      320,0 x 451,0 mm#4\n"
              "    135\n      SRA3#3\n      320,0 x 451,0 mm#1\n      B2#2\n"
              "  Zebra\n    100\n      300,0 x 400,0 mm#9\n"
              "Zeitung\n  Alt\n    100\n      300,0 x 400,0 mm#10\n"
              "matt\n  Bilderdruck matt\n    90\n      320,0 x 451,0 mm#4\n"
              "    135\n      SRA3#3\n      320,0 x 451,0 mm#1\n      B2#2\n"
              "  Zebra\n    100\n      300,0 x 400,0 mm#9\n");
    EXPECT_EQ(wahl->Papiermenue()->Item(0)->Name(), "Papiergruppe");
    EXPECT_EQ(wahl->Papiermenue()->Item(0)->Item(0)->Item(0)->Name(), "PapierGrammaturwahl");

    // With false only rolls remain: paper 6, stored as 'true', and paper 7, stored as 1. Groups
    // that hold nothing but sheets, such as Matt and Zeitung, vanish with them.
    wahl->LoadList(false, true, 0, 0);
    EXPECT_EQ(test::Menuetext(*wahl->Papiermenue()).toStdString(),
              "Ohne Gruppenzuordnung\n  Plakat\n    120\n      914,0 x 50.000,0 mm#6\n"
              "100-Recycling\n  Recycling\n    80\n      450,0 x 640,0 mm#7\n");

    Ausfuehren("delete from Papiere");
    wahl->LoadList(true);
    EXPECT_EQ(wahl->Papiermenue()->Count(), 0);
}

TEST_F(caPapierwaehlerTest, ChoosingAssigningAndDrawing) {
    caPapierwaehler* wahl = Neu();
    Oeffnen();
    // Before any list a press offers nothing.
    int gezeigt = 0;
    // Walks to the first group, its first name and first weight, and takes the first size there.
    // In the seeded list that is Offset, 80, 430 x 610, hence key 5.
    Kontextmenue::Installieren([&](Menueeintrag& wurzel, QPoint) -> Menueeintrag* {
        ++gezeigt;
        return wurzel.Finden("Papiergruppe")->Item(0)->Item(0)->Item(0);
    });
    QTest::mouseClick(wahl, Qt::LeftButton);
    EXPECT_EQ(gezeigt, 0);
    wahl->SetWert(0);
    EXPECT_EQ(mProtokoll, QStringList{"0"});
    const QImage leer = Bild(wahl);

    wahl->LoadList(true);
    mProtokoll.clear();
    QTest::mouseClick(wahl, Qt::LeftButton);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(mProtokoll, QStringList{"5"});
    // Kept to compare addresses: choosing key 5 again still raises Changed, but the record object
    // must be the same one.
    const Papierklasse* papier = wahl->MeinPapier();
    QTest::mouseClick(wahl, Qt::LeftButton);
    EXPECT_EQ(mProtokoll, (QStringList{"5", "5"}));
    EXPECT_EQ(wahl->MeinPapier(), papier) << "the same key reloads nothing";

    // Dismissing, or an entry without a tag, changes nothing.
    Kontextmenue::Installieren([](Menueeintrag&, QPoint) -> Menueeintrag* { return nullptr; });
    QTest::mouseClick(wahl, Qt::LeftButton);
    Kontextmenue::Installieren([](Menueeintrag& wurzel, QPoint) { return wurzel.Item(0); });
    QTest::mouseClick(wahl, Qt::LeftButton);
    EXPECT_EQ(mProtokoll.size(), 2);
    EXPECT_EQ(wahl->Wert(), 5);

    // The second line names the format of a matching size, else the numbers.
    wahl->SetWert(1);
    EXPECT_EQ(wahl->MeinPapier()->Format->Bezeichnung(), "320,0 x 451,0 mm");
    EXPECT_EQ(wahl->MeinPapier()->Name, "Bilderdruck matt");
    EXPECT_NE(Bild(wahl), leer);
    // The table has 700 x 500 and the format B2 is stored as 500 x 700, so a match may swap the
    // sides.
    wahl->SetWert(2);
    EXPECT_EQ(wahl->MeinPapier()->Format->Bezeichnung(), "B2");
    // A stale key stays the value.
    wahl->SetWert(77);
    EXPECT_EQ(wahl->Wert(), 77);
    wahl->SetWert(0);
    EXPECT_EQ(wahl->Wert(), 0);
    EXPECT_EQ(Bild(wahl), leer);
    // Two choices from the menu and four calls of SetWert, the stale 77 included; the dismissed
    // menu and the group entry left no trace.
    EXPECT_EQ(mProtokoll, (QStringList{"5", "5", "1", "2", "77", "0"}));
}

// A list with nothing to choose opens no empty menu: the press says what is
// missing and where it is made, for a printer that takes rolls only too. The
// papers change from case to case.
TEST_F(caPapierwaehlerTest, AnEmptyListSaysWhatIsMissing) {
    test::ScriptedDialogsInstaller dialoge;
    caPapierwaehler* wahl = Neu();
    Oeffnen();
    int gezeigt = 0;
    Kontextmenue::Installieren([&](Menueeintrag&, QPoint) -> Menueeintrag* {
        ++gezeigt;
        return nullptr;
    });
    const QString keineRolle = QStringLiteral(
        "Es ist kein Rollenpapier angelegt, und dieser Drucker nimmt keine Blattware. "
        "Rollenpapier legen Sie unter „Einstellungen › Basiswerte › Papiere“ an (ohne Häkchen "
        "bei „Blatt“); Blattware erlauben Sie beim Drucker unter „Einstellungen › Maschinen“ mit "
        "„Blattware möglich?“.");
    const QString keinPapier = QStringLiteral(
        "Es ist noch kein Papier angelegt. Papiere legen Sie unter „Einstellungen › Basiswerte "
        "› Papiere“ an.");
    // The cases share one table and must run in this order: the second deletes the rolls 6 and 7,
    // the third relies on that and finds only sheets, and the fourth deletes the rest.
    const struct {
        const char* Name;
        const char* Aenderung;  // made to the papers before the list is read
        bool MitBogenware;
        int Menues;
        QString Meldung;
    } faelle[] = {
        {"rolls there", nullptr, false, 1, QString()},
        {"sheets only", "delete from Papiere where PapRolle in ('true', 1)", true, 1, QString()},
        {"no roll", nullptr, false, 0, keineRolle},
        {"no paper", "delete from Papiere", true, 0, keinPapier},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        if (fall.Aenderung) Ausfuehren(QString::fromLatin1(fall.Aenderung));
        wahl->LoadList(fall.MitBogenware);
        gezeigt = 0;
        const auto vorher = dialoge->Messages().size();
        QTest::mouseClick(wahl, Qt::LeftButton);
        EXPECT_EQ(gezeigt, fall.Menues);
        const QStringList gemeldet = dialoge->Messages().mid(vorher);
        EXPECT_EQ(gemeldet, fall.Meldung.isEmpty() ? QStringList() : QStringList{fall.Meldung});
    }
}

}  // namespace
}  // namespace merix
