#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>

#include "controls/CalendarCanvas.h"
#include "controls/Kalendermodul.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Textfeld.h"

namespace merix {
namespace {

class CalendarCanvasTest : public test::Kontrolltest {
  protected:
    void SetUp() override {
        Kontrolltest::SetUp();
        mFeld = new Textfeld(mFenster);
        mFeld->Platzieren(300, 10, 80, 22);
        mKalender = new CalendarCanvas(mFenster);
        mKalender->Platzieren(10, 10, 240, 20);
        mKalender->ShowTime = true;
        mKalender->Edited = [this] { mProtokoll << QStringLiteral("Edited"); };
        Oeffnen();
    }
    void TearDown() override {
        Date::SetClock({});
        Kontrolltest::TearDown();
    }

    void Oeffne(const DateOrNone& datum) {
        mKalender->SetValue(datum);
        mKalender->SetFocus();
        test::Abarbeiten();
    }
    void Loslassen(int x, int y) {
        QTest::mousePress(mKalender, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        QTest::mouseRelease(mKalender, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    QImage Bild() const { return mKalender->grab().toImage(); }

    Textfeld* mFeld = nullptr;
    CalendarCanvas* mKalender = nullptr;
};

TEST_F(CalendarCanvasTest, DayMatrix) {
    const struct {
        Date Tag;
        int Zeilen;
        int Erster;  // column of the 1st
    } faelle[] = {
        {Date(2021, 2, 10), 4, 1},  // 28 days from a Monday
        {Date(2021, 8, 3), 6, 7},   // 31 days from a Sunday
        {Date(2022, 1, 20), 6, 6},  // 31 days from a Saturday
        {Date(2021, 3, 15), 5, 1},
    };
    for (const auto& f : faelle) {
        Oeffne(f.Tag);
        const auto& m = mKalender->TagesMatrix();
        EXPECT_EQ(m[1][f.Erster], 1);
        int letzteZeile = 0;
        for (int r = 0; r <= 6; ++r)
            for (int c = 0; c <= 7; ++c) {
                if (r == 0 || c == 0) {
                    EXPECT_EQ(m[r][c], 0);
                }
                if (m[r][c]) letzteZeile = r;
            }
        EXPECT_EQ(letzteZeile, f.Zeilen) << f.Tag.SQLDate().toStdString();
        mFeld->SetFocus();
    }
}

// The hit table of the open calendar, release by release; a release below
// the day table or outside the control reads nothing past the matrix.
TEST_F(CalendarCanvasTest, HitTable) {
    const struct {
        int X, Y;
        Date Ergebnis;
    } faelle[] = {
        {220, 149, Date(2021, 3, 15, 10, 55)}, {220, 11, Date(2021, 3, 15, 10, 0)},
        {220, 16, Date(2021, 3, 15, 10, 0)},   {220, 17, Date(2021, 3, 15, 10, 5)},
        {180, 148, Date(2021, 3, 15, 23, 20)}, {180, 149, Date(2021, 3, 15, 23, 20)},
        {180, 11, Date(2021, 3, 15, 0, 20)},   {180, 150, Date(2021, 3, 15, 10, 20)},
        {174, 15, Date(2021, 3, 15, 10, 20)},  {175, 15, Date(2021, 3, 15, 0, 20)},
        {5, 10, Date(2021, 2, 15, 10, 20)},    {90, 10, Date(2021, 4, 15, 10, 20)},
        {105, 10, Date(2020, 3, 15, 10, 20)},  {170, 10, Date(2022, 3, 15, 10, 20)},
        {50, 10, Date(2021, 3, 15, 10, 20)},   {10, 40, Date(2021, 3, 15, 10, 20)},
        {10, 41, Date(2021, 3, 1, 10, 20)},    {60, 41, Date(2021, 3, 3, 10, 20)},
        {149, 119, Date(2021, 3, 27, 10, 20)}, {174, 119, Date(2021, 3, 28, 10, 20)},
        {10, 120, Date(2021, 3, 29, 10, 20)},  {10, 159, Date(2021, 3, 15, 10, 20)},
    };
    for (const auto& f : faelle) {
        Oeffne(Date(2021, 3, 15, 10, 20));
        Loslassen(f.X, f.Y);
        EXPECT_EQ(mKalender->Value()->SQLDateTime(), f.Ergebnis.SQLDateTime()) << f.X << "," << f.Y;
        mFeld->SetFocus();
    }
    // August 2021 fills row 6 (30 and 31); the last pixel row lies below it.
    Oeffne(Date(2021, 8, 14));
    Loslassen(10, 160);
    EXPECT_EQ(mKalender->Value()->Day(), 14);
    Loslassen(30, 159);
    EXPECT_EQ(mKalender->Value()->Day(), 31);
    // A press inside released far outside.
    QTest::mousePress(mKalender, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
    QTest::mouseRelease(mKalender, Qt::LeftButton, Qt::NoModifier, QPoint(-60, 300));
    EXPECT_EQ(mKalender->Value()->Day(), 31);
    // Back from January, on from December; the day carries as the date type
    // carries it.
    for (const auto& [von, x, nach] : {std::tuple{Date(2021, 1, 5), 5, Date(2020, 12, 5)},
                                       std::tuple{Date(2021, 12, 5), 90, Date(2022, 1, 5)},
                                       std::tuple{Date(2021, 1, 31), 90, Date(2021, 3, 3)}}) {
        mFeld->SetFocus();
        Oeffne(von);
        Loslassen(x, 10);
        EXPECT_EQ(*mKalender->Value(), nach);
        // The matrix follows the month reached.
        Date erster = nach;
        erster.SetDay(1);
        EXPECT_EQ(mKalender->TagesMatrix()[1][Kalendermodul::WochentagAbMontag(erster.DayOfWeek())],
                  1);
    }
}

// Opening, picking and closing by mouse and keys, and the read-only control
// that fills in nothing.
TEST_F(CalendarCanvasTest, OpenPickCloseAndReadOnly) {
    Date::SetClock([] { return QDateTime(QDate(2023, 6, 21), QTime(11, 45)); });
    // The first click only opens; the second picks.
    Loslassen(10, 10);
    EXPECT_TRUE(mKalender->Editing());
    EXPECT_EQ(mKalender->height(), 161);
    EXPECT_EQ(*mKalender->Value(), Date(2023, 6, 21, 11, 45));
    Loslassen(80, 45);  // the 1st of June 2023 is a Thursday: column 4
    EXPECT_EQ(mKalender->Value()->Day(), 1);
    EXPECT_TRUE(mKalender->Editing());
    EXPECT_TRUE(mProtokoll.isEmpty());
    QTest::keyClick(mKalender, Qt::Key_Escape);
    EXPECT_FALSE(mKalender->Editing());
    EXPECT_EQ(mKalender->height(), 21);
    EXPECT_EQ(mProtokoll, QStringList{"Edited"});
    EXPECT_EQ(*mKalender->Value(), Date(2023, 6, 1, 11, 45));

    // Read only: clicks do nothing; tabbing through an empty control stores
    // no date and raises no Edited.
    mProtokoll.clear();
    mKalender->ReadOnly = true;
    mKalender->SetValue(std::nullopt);
    Loslassen(10, 10);
    EXPECT_FALSE(mKalender->Editing());
    mKalender->SetFocus();
    test::Abarbeiten();
    EXPECT_FALSE(mKalender->Value());
    mFeld->SetFocus();
    EXPECT_FALSE(mKalender->Value());
    EXPECT_TRUE(mProtokoll.isEmpty());
    // With a date it opens to show it, and leaving still stores nothing.
    Oeffne(Date(2022, 5, 5));
    EXPECT_TRUE(mKalender->Editing());
    Loslassen(60, 45);
    EXPECT_EQ(*mKalender->Value(), Date(2022, 5, 5));
    mFeld->SetFocus();
    EXPECT_TRUE(mProtokoll.isEmpty());
}

// Pixels the geometry fixes, on the grabbed control.
TEST_F(CalendarCanvasTest, Painting) {
    Oeffne(Date(2021, 3, 13, 0, 0));  // a Saturday, row 2 column 6
    QImage bild = Bild();
    ASSERT_EQ(bild.size(), QSize(240, 161));
    const QColor schwarz(Qt::black), weiss(Qt::white), blau(Qt::blue), grau(0xCC, 0xCC, 0xCC);
    const struct {
        int X, Y;
        QColor Farbe;
        const char* Was;
    } punkte[] = {
        {188, 11, schwarz, "hour 0 marker tip"},  {184, 11, schwarz, "hour 0 marker"},
        {186, 149, grau, "no marker at hour 23"}, {232, 11, schwarz, "minute 0 marker tip"},
        {130, 61, blau, "inside the held day"},   {148, 78, blau, "its far corner"},
        {126, 61, weiss, "its left edge"},        {150, 61, schwarz, "its right edge"},
        {130, 79, schwarz, "its bottom edge"},    {130, 140, grau, "an empty cell of row 6"},
        {176, 100, weiss, "separator, left"},     {177, 100, schwarz, "separator, right"},
        {239, 100, weiss, "frame, right"},        {0, 100, schwarz, "frame, left"},
    };
    for (const auto& p : punkte) EXPECT_EQ(bild.pixelColor(p.X, p.Y), p.Farbe) << p.Was;

    mKalender->SetValue(Date(2021, 3, 13, 23, 59));
    bild = Bild();
    EXPECT_EQ(bild.pixelColor(188, 149), schwarz) << "hour 23 marker tip";
    EXPECT_EQ(bild.pixelColor(186, 11), grau) << "no marker at hour 0";
    EXPECT_EQ(bild.pixelColor(232, 143), schwarz) << "minute 55 marker tip";

    // The numbers of one column end 5 pixels left of the cell's right edge:
    // 1 and 29 of the Monday column of March 2021.
    const auto rechtesEnde = [&](int c, int r) {
        int ende = -1;
        for (int y = 20 * r + 22; y < 20 * r + 38; ++y)
            for (int x = 25 * c - 22; x < 25 * c; ++x)
                if (bild.pixelColor(x, y).lightness() < 100) ende = std::max(ende, x);
        return ende;
    };
    const int eins = rechtesEnde(1, 1), neunundzwanzig = rechtesEnde(1, 5);
    EXPECT_NEAR(eins, 25 - 5, 2);
    EXPECT_NEAR(neunundzwanzig, eins, 1);

    // Closed: the line is centred on the control's actual width.
    mFeld->SetFocus();
    for (int breite : {240, 320}) {
        mKalender->resize(breite, 21);
        bild = Bild();
        int links = breite;
        for (int y = 2; y < 19; ++y)
            for (int x = 1; x < breite - 1; ++x)
                if (bild.pixelColor(x, y).lightness() < 100) links = std::min(links, x);
        QFont schrift = mKalender->font();
        schrift.setPointSizeF(12);
        const Date d(2021, 3, 13, 23, 59);
        const QString text = d.LongDate().left(2) + ", " + d.ShortDate() + " - 23:59";
        EXPECT_NEAR(links, (breite - QFontMetricsF(schrift).horizontalAdvance(text)) / 2, 2)
            << breite;
    }
}

}  // namespace
}  // namespace merix
