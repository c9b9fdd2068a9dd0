#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <functional>

#include "controls/Kalendermodul.h"
#include "controls/Kalenderwahl.h"
#include "controls/ccDatum.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Kontrollfenster.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Pfeiltasten.h"
#include "platform/gui/Textfeld.h"

namespace merix {
namespace {

using Kalendermodul::Monatsname;
using Kalendermodul::WochentagAbMontag;

class KalenderwahlTest : public test::Kontrolltest {
  protected:
    void SetUp() override {
        Kontrolltest::SetUp();
        mDatum = new ccDatum(mFenster);
        mDatum->Platzieren(10, 10, 122, 22);
        mDatum->Changed = [this] { ++mAenderungen; };
        Oeffnen();
    }
    void TearDown() override {
        Modalanzeige::Installieren(nullptr);
        Kontrolltest::TearDown();
    }

    // Presses the calendar button; the chooser is played by spiel, which
    // leaves it open or closes it.
    void Waehlen(const std::function<void(Kalenderwahl&)>& spiel) {
        Modalanzeige::Installieren([&](Fenster& f) {
            f.Show();
            test::Abarbeiten();
            spiel(static_cast<Kalenderwahl&>(f));
            if (Fenster::IstOffen(&f)) f.Schliessen();
        });
        Klicken(mDatum->bbKalender);
        test::Abarbeiten();
    }

    static QStringList Zeilen(const Kalenderwahl& k) {
        QStringList zeilen;
        for (int r = 0; r < k.lbKalender->ListCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < 7; ++c) zellen << k.lbKalender->Cell(r, c);
            zeilen << zellen.join(u'|');
        }
        return zeilen;
    }

    static QColor Zellfarbe(Kalenderwahl& k, int zeile, int spalte) {
        const QRect r = k.lbKalender->visualRect(k.lbKalender->Modell()->index(zeile, spalte));
        return k.lbKalender->viewport()->grab().toImage().pixelColor(r.topLeft() + QPoint(3, 3));
    }

    static void KlickeZelle(Kalenderwahl& k, int zeile, int spalte) {
        const QRect r = k.lbKalender->visualRect(k.lbKalender->Modell()->index(zeile, spalte));
        QTest::mouseClick(k.lbKalender->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    ccDatum* mDatum = nullptr;
    int mAenderungen = 0;
};

TEST_F(KalenderwahlTest, MonthNamesAndWeekdays) {
    const struct {
        qint64 Monat;
        const char* Name;
    } namen[] = {{0, ""}, {13, ""}, {-1, ""}, {3, "März"}, {1, "Januar"}, {12, "Dezember"}};
    for (const auto& n : namen)
        EXPECT_EQ(Monatsname(n.Monat), QString::fromUtf8(n.Name)) << n.Monat;
    const std::pair<qint64, qint64> tage[] = {{1, 7}, {2, 1}, {7, 6}, {0, -1}, {8, 7}};
    for (const auto& [von, nach] : tage) EXPECT_EQ(WochentagAbMontag(von), nach) << von;
}

// The grid and the colours for months of different shapes, and the arrows
// carrying the day as the date type does (never clamping it as QDate does).
TEST_F(KalenderwahlTest, GridFollowsTheMonthAndTheArrowsCarry) {
    const QColor grau(0x99, 0x99, 0x99), gewaehlt(0x66, 0xCC, 0xFE), samstag(0xFD, 0xCC, 0x65),
        sonntag(0xFC, 0x80, 0x08), werktag(0xFF, 0xFE, 0xFE);
    struct Fall {
        Date Start;
        std::function<void(Kalenderwahl&)> Schritt;
        const char* Monat;
        int Jahr;
        int Tag;
        QStringList Zeilen;  // those given; the rest are checked empty
        int LeereAb;
    };
    const auto hoch = [](Pfeiltasten* p) { QTest::mouseClick(p->Hoch(), Qt::LeftButton); };
    const auto runter = [](Pfeiltasten* p) { QTest::mouseClick(p->Runter(), Qt::LeftButton); };
    const Fall faelle[] = {
        {Date(2021, 2, 10),
         {},
         "Februar",
         2021,
         10,
         {"1|2|3|4|5|6|7", "8|9|10|11|12|13|14", "15|16|17|18|19|20|21", "22|23|24|25|26|27|28"},
         4},
        {Date(2021, 8, 14),
         {},
         "August",
         2021,
         14,
         {"||||||1", "2|3|4|5|6|7|8", "9|10|11|12|13|14|15", "16|17|18|19|20|21|22",
          "23|24|25|26|27|28|29", "30|31|||||"},
         6},
        {Date(2021, 1, 31, 9, 30),
         [&](Kalenderwahl& k) { hoch(k.udMonat); },
         "März",
         2021,
         3,
         {},
         6},
        {Date(2024, 1, 31), [&](Kalenderwahl& k) { hoch(k.udMonat); }, "März", 2024, 2, {}, 6},
        {Date(2021, 12, 5), [&](Kalenderwahl& k) { hoch(k.udMonat); }, "Januar", 2022, 5, {}, 6},
        {Date(2021, 1, 5), [&](Kalenderwahl& k) { runter(k.udMonat); }, "Dezember", 2020, 5, {}, 6},
        {Date(2024, 2, 29), [&](Kalenderwahl& k) { hoch(k.udJahr); }, "März", 2025, 1, {}, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Start.SQLDateTime().toStdString());
        mDatum->SetAktdatum(f.Start);
        Waehlen([&](Kalenderwahl& k) {
            if (f.Schritt) f.Schritt(k);
            EXPECT_EQ(k.lblMonat->Text(), QString::fromUtf8(f.Monat));
            EXPECT_EQ(k.lblJahr->Text(), QString::number(f.Jahr));
            EXPECT_EQ(k.Basisdatum.Day(), f.Tag);
            const QStringList zeilen = Zeilen(k);
            ASSERT_EQ(zeilen.size(), 6);
            for (int r = 0; r < f.Zeilen.size(); ++r) EXPECT_EQ(zeilen.at(r), f.Zeilen.at(r));
            for (int r = f.LeereAb; r < 6; ++r) {
                EXPECT_EQ(zeilen.at(r), "||||||") << r;
                EXPECT_EQ(Zellfarbe(k, r, 0), grau) << r;
            }
        });
        // Every close hands the date back; the time of day stays.
        EXPECT_EQ(mDatum->Aktdatum()->Day(), f.Tag);
        EXPECT_EQ(mDatum->Aktdatum()->Hour(), f.Start.Hour());
        EXPECT_EQ(mDatum->Aktdatum()->Minute(), f.Start.Minute());
    }

    // February 2021: the chosen 13th (a Saturday) is blue, not orange; the
    // 14th is a Sunday, the 12th a weekday.
    mDatum->SetAktdatum(Date(2021, 2, 13));
    Waehlen([&](Kalenderwahl& k) {
        EXPECT_EQ(Zellfarbe(k, 1, 5), gewaehlt);
        EXPECT_EQ(Zellfarbe(k, 1, 6), sonntag);
        EXPECT_EQ(Zellfarbe(k, 2, 5), samstag);
        EXPECT_EQ(Zellfarbe(k, 1, 4), werktag);
    });
}

// A click on a day closes the chooser with that day; a click on an empty
// cell closes it with the day it had, moved by the months stepped through.
TEST_F(KalenderwahlTest, AClickClosesAndHandsTheDateBack) {
    mDatum->SetAktdatum(Date(2021, 2, 10, 8, 15));
    mAenderungen = 0;
    Waehlen([&](Kalenderwahl& k) { KlickeZelle(k, 2, 2); });
    EXPECT_EQ(*mDatum->Aktdatum(), Date(2021, 2, 17, 8, 15));
    EXPECT_EQ(mAenderungen, 1);

    Waehlen([&](Kalenderwahl& k) {
        QTest::mouseClick(k.udMonat->Hoch(), Qt::LeftButton);
        QTest::mouseClick(k.udMonat->Hoch(), Qt::LeftButton);
        KlickeZelle(k, 5, 6);
        EXPECT_TRUE(k.IstGeschlossen());
    });
    EXPECT_EQ(*mDatum->Aktdatum(), Date(2021, 4, 17, 8, 15));

    // The day already chosen: the same moment, no change.
    mAenderungen = 0;
    Waehlen([&](Kalenderwahl& k) { KlickeZelle(k, 2, 5); });
    EXPECT_EQ(mAenderungen, 0);

    // Without a date the chooser opens on today.
    Date::SetClock([] { return QDateTime(QDate(2023, 6, 21), QTime(11, 45)); });
    mDatum->SetAktdatum(std::nullopt);
    Waehlen([&](Kalenderwahl& k) {
        EXPECT_EQ(k.lblMonat->Text(), "Juni");
        KlickeZelle(k, 0, 3);
    });
    Date::SetClock({});
    EXPECT_EQ(*mDatum->Aktdatum(), Date(2023, 6, 1, 11, 45));
}

// Typing with real keys: commas become points with the caret where it was,
// other keys are swallowed, Escape commits like Return.
TEST_F(KalenderwahlTest, TypedDates) {
    Textfeld* feld = mDatum->tfDatum;
    mDatum->SetAktdatum(Date(2020, 5, 5));
    mAenderungen = 0;
    Steuerelement::FokusEntziehen(mFenster);
    feld->SetFocus();
    test::Abarbeiten();
    EXPECT_EQ(feld->SelLength(), feld->Text().size());
    const QString getippt = QStringLiteral("1,2,2023");
    for (int i = 0; i < getippt.size(); ++i) {
        QTest::keyClick(feld, getippt.at(i).toLatin1());
        EXPECT_EQ(feld->Text(), QString(getippt.left(i + 1)).replace(u',', u'.'));
        EXPECT_EQ(feld->cursorPosition(), i + 1);
    }
    // A comma typed into the middle keeps the caret behind it.
    feld->setCursorPosition(1);
    QTest::keyClick(feld, ',');
    EXPECT_EQ(feld->Text(), "1..2.2023");
    EXPECT_EQ(feld->cursorPosition(), 2);
    QTest::keyClick(feld, Qt::Key_Backspace);
    for (auto taste : {Qt::Key_A, Qt::Key_Slash, Qt::Key_Minus, Qt::Key_Space, Qt::Key_Down})
        QTest::keyClick(feld, taste);
    EXPECT_EQ(feld->Text(), "1.2.2023");
    EXPECT_EQ(mAenderungen, 0);
    QTest::keyClick(feld, Qt::Key_Escape);
    EXPECT_FALSE(feld->hasFocus());
    EXPECT_EQ(*mDatum->Aktdatum(), Date(2023, 2, 1));
    EXPECT_EQ(feld->Text(), Date(2023, 2, 1).ShortDate());
    EXPECT_EQ(mAenderungen, 1);

    // A rejected text shows the earlier date and changes nothing.
    for (const QString text : {"31.2.2023", "", "12"}) {
        feld->SetFocus();
        QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_EQ(feld->Text(), Date(2023, 2, 1).ShortDate()) << text.toStdString();
    }
    EXPECT_EQ(mAenderungen, 1);
    EXPECT_EQ(*mDatum->Aktdatum(), Date(2023, 2, 1));

    // No date: the hint and the tooltip.
    mDatum->SetAktdatum(std::nullopt);
    EXPECT_EQ(mAenderungen, 2);
    EXPECT_EQ(feld->Text(), "");
    EXPECT_EQ(feld->placeholderText(), "Datum");
    EXPECT_EQ(feld->toolTip(), QStringLiteral("Kein Datum gewählt"));
    mDatum->SetAktdatum(std::nullopt);
    EXPECT_EQ(mAenderungen, 2);
}

// The host's Open raises nothing; a container that opened not editable never
// raises Changed and its controls stay disabled.
TEST_F(KalenderwahlTest, OpenAndNotEditable) {
    auto* zweites = new test::Kontrollfenster(mProtokoll);
    auto* fest = new ccDatum(zweites);
    fest->Platzieren(10, 40, 122, 22);
    fest->Editable = false;
    auto* offen = new ccDatum(zweites);
    offen->Platzieren(10, 70, 122, 22);
    int aenderungen = 0;
    for (ccDatum* c : {fest, offen}) {
        c->Open = [c] { c->SetAktdatum(Date(2022, 3, 4)); };
        c->Changed = [&] { ++aenderungen; };
    }
    zweites->Oeffnen();
    test::Abarbeiten();
    EXPECT_EQ(aenderungen, 0);
    EXPECT_EQ(fest->tfDatum->Text(), Date(2022, 3, 4).ShortDate());
    EXPECT_FALSE(fest->tfDatum->Enabled());
    EXPECT_FALSE(fest->bbKalender->Enabled());
    EXPECT_FALSE(fest->bbKalender->icon().isNull());
    fest->SetAktdatum(Date(2022, 3, 5));
    EXPECT_EQ(aenderungen, 0);
    EXPECT_EQ(fest->tfDatum->Text(), Date(2022, 3, 5).ShortDate());
    offen->SetAktdatum(Date(2022, 3, 5));
    EXPECT_EQ(aenderungen, 1);
    zweites->Schliessen();
}

}  // namespace
}  // namespace merix
