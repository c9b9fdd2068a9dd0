/*
 * Drives a Zeitkostenseite through callbacks that end in plain fixture members, so the tests can
 * compare the controls, the Kosten() record, the stored description text and the reported hourly
 * rate. Seite() builds the page. LeseXML() then takes in the description, and Ausfuellen() comes
 * before checks on the input fields. The cases cover a stored record, unreadable text, typing into
 * fields and a second Stundensatzart on the same figures.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWidget>
#include <memory>

#include "Eintippen.h"
#include "masterdata_editors/Zeitkostenseite.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Steuerelement.h"
#include "testkit/Ereignisse.h"

namespace merix {
namespace {

using test::Abarbeiten;

// The page on a bare window, with a record of its own: what the page writes
// into the record and how often it asks for the change state.
class ZeitkostenseiteTest : public ::testing::Test {
  protected:
    // The German default locale is set before any control exists, because the expected texts use a
    // comma for decimals and dots for grouping.
    void SetUp() override {
        mVorher = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        mFenster = std::make_unique<QWidget>();
        mFenster->resize(600, 424);
    }
    // The page goes before the window whose raw pointer it was given. The earlier locale returns
    // last, so later tests in the process do not inherit the German one.
    void TearDown() override {
        mSeite.reset();
        mFenster.reset();
        Abarbeiten();
        QLocale::setDefault(mVorher);
    }

    // Callbacks capture the fixture and act on its members directly. The returned reference lasts
    // until the next Seite() call or TearDown(), since either one destroys the page.
    Zeitkostenseite& Seite(Stundensatzart art = Stundensatzart::Toner) {
        Zeitkostenanbindung a;
        a.Art = art;
        a.GrundkalkulationLesen = [this] { return Grundkalkulation; };
        a.GrundkalkulationSchreiben = [this](const QString& t) { Grundkalkulation = t; };
        a.StundenpreisSetzen = [this](double p) { Stundenpreis = p; };
        a.CheckChanged = [this] { ++Pruefungen; };
        a.Platzieren = [](Steuerelement& e, int l, int t, int w, int h) {
            e.Platzieren(l, t, w, h);
        };
        mSeite = std::make_unique<Zeitkostenseite>(mFenster.get(), mBeschriftung, a);
        mFenster->show();
        QApplication::setActiveWindow(mFenster.get());
        Abarbeiten();
        return *mSeite;
    }

    QLocale mVorher;
    QString Grundkalkulation;
    // Starts at -1 so that a reported rate of 0 can be told from no report at all.
    double Stundenpreis = -1;
    int Pruefungen = 0;
    Steuerelementfeld<Beschriftung> mBeschriftung{QStringLiteral("stBeschriftung")};
    std::unique_ptr<QWidget> mFenster;
    std::unique_ptr<Zeitkostenseite> mSeite;
};

TEST_F(ZeitkostenseiteTest, OpensWithTheStoredInputsAndTheirRate) {
    // Must be set before LeseXML(), which reads this member through the callback.
    Grundkalkulation =
        MaschinenbeschreibungSchreiben({60000, 5, 50, 6, 0, 30000, 2000, 1000, 46, 40, 75});
    Zeitkostenseite& s = Seite();
    ASSERT_TRUE(s.LeseXML());
    s.Ausfuellen();
    s.Berechnung();
    // Row 6 divided by row 8 gives the rate: 45,360 / 1,380 = 32.869..., shown as 32.87. The 1,380
    // hours are 46 weeks of 40 hours at 75 percent.
    EXPECT_EQ(Stundenpreis, 32.87);
    EXPECT_EQ(s.stEndergebnis->text(), QStringLiteral("Maschinenkosten/Stunde = 32,87 €"));
    EXPECT_EQ(s.lbUebersicht->Cell(0, 1), QStringLiteral("12.000,00 €"));
    EXPECT_EQ(s.lbUebersicht->Cell(6, 1), QStringLiteral("45.360,00 €"));
    EXPECT_EQ(s.lbUebersicht->Cell(7, 1), QString());
    EXPECT_EQ(s.lbUebersicht->Cell(8, 1), QStringLiteral("1380"));
    EXPECT_EQ(s.efGeldfeld(0)->Text(), QStringLiteral("60.000,00"));
    EXPECT_EQ(s.efSmalldouble(1)->Text(), QStringLiteral("40"));
    EXPECT_EQ(s.efSmallint(3)->Text(), QStringLiteral("75"));
    EXPECT_EQ(mBeschriftung(19)->text(), QStringLiteral("Auslastung:"));
    EXPECT_EQ(s.efGeldfeld(0)->geometry().topLeft(), QPoint(162, 114));
    EXPECT_EQ(s.efSmallint(3)->geometry().topLeft(), QPoint(458, 178));
    // The writer's own text reads back to itself: opening changes nothing.
    EXPECT_EQ(Grundkalkulation, MaschinenbeschreibungSchreiben(s.Kosten()));
    EXPECT_GT(Pruefungen, 0);
}

// A failed read still leaves a usable state: the defaults replace the record and are written back
// over the bad text, and a rate of 0 is reported, all from LeseXML() alone.
TEST_F(ZeitkostenseiteTest, UnreadableDescriptionStartsFromTheDefaults) {
    Grundkalkulation = QStringLiteral("kein XML");
    Zeitkostenseite& s = Seite();
    EXPECT_FALSE(s.LeseXML());
    EXPECT_EQ(s.Kosten(), Maschinenkosten::Vorgabe());
    EXPECT_EQ(Grundkalkulation, MaschinenbeschreibungSchreiben(Maschinenkosten::Vorgabe()));
    EXPECT_EQ(Stundenpreis, 0);
    EXPECT_EQ(s.stEndergebnis->text(), QStringLiteral("Werte nicht ausreichend"));
}

TEST_F(ZeitkostenseiteTest, FieldsStoreWhatTheyShowWhenLeft) {
    // No description is set here, yet LeseXML() succeeds, unlike with unreadable text.
    Zeitkostenseite& s = Seite();
    ASSERT_TRUE(s.LeseXML());
    s.Ausfuellen();
    Textfeld& kaufpreis = *s.efGeldfeld(0);
    Textfeld& anderes = *s.efSmallint(0);

    // Each row sets exactly one of the two member pointers, which picks the record field to
    // compare. Amounts bound to a double are rounded to cents in display and record alike (12,346
    // becomes 12.35). Whole-number fields keep only the leading integer: 99,99 stores 99, and
    // 1.000 stores 1 because the dot ends the number, while the text stays as typed.
    const struct {
        Textfeld* feld;
        const char* getippt;
        const char* gezeigt;
        double Maschinenkosten::*zahl;
        qint64 Maschinenkosten::*ganzzahl;
        double wert;
    } faelle[] = {
        {&kaufpreis, "12,346", "12,35", &Maschinenkosten::Kaufpreis, nullptr, 12.35},
        {&kaufpreis, "1.234.567,891", "1.234.567,89", &Maschinenkosten::Kaufpreis, nullptr,
         1234567.89},
        {&kaufpreis, "", "0,00", &Maschinenkosten::Kaufpreis, nullptr, 0},
        // The amount keeps its sign.
        {&kaufpreis, "-50", "-50,00", &Maschinenkosten::Kaufpreis, nullptr, -50},
        {s.efGeldfeld(1), "99,99", "99,99", nullptr, &Maschinenkosten::Monatsbelastung, 99},
        {s.efSmallint(1), "4,5", "4,5", nullptr, &Maschinenkosten::Finanzprozent, 4},
        {s.efSmallint(1), "1.000", "1.000", nullptr, &Maschinenkosten::Finanzprozent, 1},
        {s.efSmallint(1), "-2", "-2", nullptr, &Maschinenkosten::Finanzprozent, -2},
        {s.efSmallint(2), "12 Stk", "12 Stk", nullptr, &Maschinenkosten::Wochenzahl, 12},
        {s.efSmalldouble(0), "4,75", "4,75", nullptr, &Maschinenkosten::Zinssatz, 4},
        {s.efSmalldouble(1), "37,50", "37,5", &Maschinenkosten::Wochenstunden, nullptr, 37.5},
    };
    for (const auto& f : faelle) {
        // Focus has to move to a different field, since leaving is what triggers the store.
        test::Eintippen(*f.feld, QString::fromUtf8(f.getippt),
                        f.feld == &anderes ? kaufpreis : anderes);
        EXPECT_EQ(f.feld->Text(), QString::fromUtf8(f.gezeigt)) << f.getippt;
        const double gespeichert = f.zahl ? s.Kosten().*f.zahl : double(s.Kosten().*f.ganzzahl);
        EXPECT_EQ(gespeichert, f.wert) << f.getippt;
    }
    // Leaving a field also rewrites the description, so parsing it must give the same record after
    // all the edits.
    EXPECT_EQ(MaschinenbeschreibungLesen(Grundkalkulation), s.Kosten());

    test::Eintippen(kaufpreis, QStringLiteral("1234,5"), anderes);
    EXPECT_EQ(kaufpreis.Text(), QStringLiteral("1.234,50"));
    // Returning to an amount drops the grouping and padding zeros, 1.234,50 becoming 1234,5, and
    // selects everything so that typing replaces it.
    kaufpreis.setFocus();
    Abarbeiten();
    EXPECT_EQ(kaufpreis.Text(), QStringLiteral("1234,5"));
    EXPECT_EQ(kaufpreis.selectedText(), QStringLiteral("1234,5"));
}

// Same figures as in the Toner case, so the change from 32.87 to 33.92 comes from the
// Stundensatzart alone.
TEST_F(ZeitkostenseiteTest, TheVariantDecidesThePeriodRules) {
    Grundkalkulation =
        MaschinenbeschreibungSchreiben({60000, 5, 50, 6, 0, 30000, 2000, 1000, 46, 40, 75});
    Zeitkostenseite& s = Seite(Stundensatzart::Standard);
    ASSERT_TRUE(s.LeseXML());
    EXPECT_EQ(Stundenpreis, 33.92);
    EXPECT_EQ(s.lbUebersicht->Cell(1, 1), QStringLiteral("1.800,00 €"));
}

}  // namespace
}  // namespace merix
