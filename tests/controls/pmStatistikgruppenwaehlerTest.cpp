/*
 * Checks the group chooser against rows of a test database: the order of its list, the row a set
 * value selects and when Change is raised. The rows are committed and the control is placed before
 * the window opens; the callbacks then write to the log the assertions read.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/pmStatistikgruppenwaehler.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Kontrollfenster.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

class pmStatistikgruppenwaehlerTest : public test::Kontrolltest {
  protected:
    pmStatistikgruppenwaehler* Neu() {
        auto* pm = new pmStatistikgruppenwaehler(mFenster);
        pm->Platzieren(10, 10, 200, 22);
        pm->Open = [this] { mProtokoll << QStringLiteral("Open"); };
        pm->Change = [this, pm] { mProtokoll << QString::number(pm->Wert()); };
        return pm;
    }
    test::Testdatenbank mDatenbank;
};

TEST_F(pmStatistikgruppenwaehlerTest, RowsInByteOrderAndTheSetterAndChangeRules) {
    // Byte order puts the capital Z before the small a, so Zeitung precedes anzeigen. The third ID
    // is 2^32 + 5 and would shrink to 5 if cut to 32 bits.
    ASSERT_TRUE(mDatenbank.Db().SQLExecute(
        "insert into Statistikgruppen (stgID, stgName) values (3, 'anzeigen'), (4, 'Zeitung'), "
        "(4294967301, 'Beilage')"));
    ASSERT_TRUE(mDatenbank.Db().Commit());
    auto* pm = Neu();
    mFenster->Oeffnen();
    QApplication::processEvents();
    ASSERT_EQ(pm->ListCount(), 3);
    EXPECT_EQ(pm->List(0), "Beilage");
    EXPECT_EQ(pm->List(1), "Zeitung");
    EXPECT_EQ(pm->List(2), "anzeigen");
    EXPECT_EQ(mProtokoll.count("Open"), 1);

    struct Fall {
        quint64 wert;
        quint64 danach;
        int zeile;
        QStringList ereignisse;
    };
    // A known ID selects its row silently. 99 and 0 match no row and fall back to value 0, row -1
    // and a Change, even for 0 when the value is 0 already. The last case leaves row 1 selected,
    // from where Down reaches ID 3.
    const Fall faelle[] = {
        {3, 3, 2, {}}, {4294967301ull, 4294967301ull, 0, {}}, {99, 0, -1, {"0"}}, {0, 0, -1, {"0"}},
        {4, 4, 1, {}},
    };
    for (const Fall& f : faelle) {
        mProtokoll.clear();
        pm->SetWert(f.wert);
        EXPECT_EQ(pm->Wert(), f.danach) << f.wert;
        EXPECT_EQ(pm->ListIndex(), f.zeile) << f.wert;
        EXPECT_EQ(mProtokoll, f.ereignisse) << f.wert;
    }

    // The user's pick: exactly one Change.
    mProtokoll.clear();
    pm->setFocus();
    QTest::keyClick(pm, Qt::Key_Down);
    EXPECT_EQ(pm->Wert(), 3u);
    EXPECT_EQ(mProtokoll, QStringList{"3"});
}

TEST_F(pmStatistikgruppenwaehlerTest, WithoutGroupsEveryValueFallsBack) {
    auto* pm = Neu();
    mFenster->Oeffnen();
    QApplication::processEvents();
    mProtokoll.clear();
    pm->SetWert(1);
    EXPECT_EQ(pm->Wert(), 0u);
    EXPECT_EQ(mProtokoll, QStringList{"0"});
}

}  // namespace
}  // namespace merix
