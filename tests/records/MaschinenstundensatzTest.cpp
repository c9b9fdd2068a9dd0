/*
 * Checks the hourly rate computed from a machine's costs, the line that displays it, and the
 * description text that stores those costs. The rate is the yearly total of depreciation,
 * interest, monthly charges and running costs over the yearly hours, rounded up to a cent. Toner
 * and Standard differ in the base of the interest and in what a depreciation period of 0 means.
 * Writing and reading the description must return equal costs, while the reader also accepts
 * looser forms.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>

#include "platform/Zahlentext.h"
#include "records/Maschinenstundensatz.h"

namespace merix {
namespace {

// Takes all eleven figures by position, so the table rows below depend on this parameter order.
Maschinenkosten Kosten(double kaufpreis, qint64 jahre, qint64 finanziert, qint64 zins, qint64 monat,
                       double lohn, double wartung, double sonstiges, qint64 wochen, double stunden,
                       qint64 auslastung) {
    Maschinenkosten k;
    k.Kaufpreis = kaufpreis;
    k.Abschreibungsjahre = jahre;
    k.Finanzprozent = finanziert;
    k.Zinssatz = zins;
    k.Monatsbelastung = monat;
    k.Lohnkosten = lohn;
    k.Wartungskosten = wartung;
    k.SonstigeKosten = sonstiges;
    k.Wochenzahl = wochen;
    k.Wochenstunden = stunden;
    k.Auslastung = auslastung;
    return k;
}

// A yearly total over hours, everything else 0.
Maschinenkosten Summe(double summe, double stunden) {
    // The total goes in as wages, and one week at 100 percent use makes the yearly hours equal to
    // the given hours.
    return Kosten(0, 1, 0, 0, 0, summe, 0, 0, 1, stunden, 100);
}

TEST(MaschinenstundensatzTest, BothVariantsGiveThePrintedFigures) {
    // Both variants depreciate 60000 / 5 = 12000 a year and run 46 * 40 * 75 % = 1380 hours. Toner
    // charges interest on the financed half of the yearly share, 12000 * 50 % * 6 % = 360;
    // Standard uses the full price and gets 1800. With 33000 of running costs, Toner comes to
    // 45360 / 1380, rounded up to 32.87.
    const Maschinenkosten beispiel = Kosten(60000, 5, 50, 6, 0, 30000, 2000, 1000, 46, 40, 75);
    Maschinenkosten ohneZeitraum = beispiel;
    // With a period of 0, Toner charges the whole price in one year, whereas Standard charges no
    // depreciation but still the interest.
    ohneZeitraum.Abschreibungsjahre = 0;
    // Toner carries a negative price through to -200 a year; Standard sets the depreciation to 0
    // but keeps the interest of -30. With 0 hours the rate is 0, not a division by zero.
    const Maschinenkosten negativ = Kosten(-1000, 5, 50, 6, 0, 0, 0, 0, 0, 0, 0);
    const struct {
        const char* fall;
        Maschinenkosten kosten;
        Stundensatzart art;
        double jahrespreis, zinsen, monat, summe, stunden, preis;
    } faelle[] = {
        {"toner", beispiel, Stundensatzart::Toner, 12000, 360, 0, 45360, 1380, 32.87},
        {"standard", beispiel, Stundensatzart::Standard, 12000, 1800, 0, 46800, 1380, 33.92},
        {"digital", Kosten(120000, 5, 50, 6, 500, 40000, 8000, 2000, 46, 40, 50),
         Stundensatzart::Standard, 24000, 3600, 6000, 83600, 920, 90.87},
        {"large format", Kosten(100000, 5, 0, 0, 0, 0, 6000, 4000, 46, 40, 100),
         Stundensatzart::Standard, 20000, 0, 0, 30000, 1840, 16.31},
        {"toner, period 0", ohneZeitraum, Stundensatzart::Toner, 60000, 1800, 0, 94800, 1380, 68.7},
        {"standard, period 0", ohneZeitraum, Stundensatzart::Standard, 0, 1800, 0, 34800, 1380,
         25.22},
        {"toner, price -1000", negativ, Stundensatzart::Toner, -200, -6, 0, -206, 0, 0},
        {"standard, price -1000", negativ, Stundensatzart::Standard, 0, -30, 0, -30, 0, 0},
        {"no description", Maschinenkosten::Vorgabe(), Stundensatzart::Toner, 0, 0, 0, 0, 0, 0},
        {"charge 99 a month", Kosten(0, 1, 0, 0, 99, 0, 0, 0, 0, 0, 0), Stundensatzart::Toner, 0, 0,
         1188, 1188, 0, 0},
        {"1000 over 3 h", Summe(1000, 3), Stundensatzart::Toner, 0, 0, 0, 1000, 3, 333.34},
        {"45000 over 1800 h", Summe(45000, 1800), Stundensatzart::Toner, 0, 0, 0, 45000, 1800, 25},
        // The binary quotients lie just above these cents; a ceiling on the
        // double charged 1.11 and 0.08.
        {"1100 over 1000 h", Summe(1100, 1000), Stundensatzart::Standard, 0, 0, 0, 1100, 1000, 1.1},
        {"7 over 100 h", Summe(7, 100), Stundensatzart::Standard, 0, 0, 0, 7, 100, 0.07},
        {"-50 over 9 h", Summe(-50, 9), Stundensatzart::Standard, 0, 0, 0, -50, 9, -5.55},
    };
    for (const auto& f : faelle) {
        const Maschinenstundensatz s = StundensatzBerechnen(f.kosten, f.art);
        EXPECT_DOUBLE_EQ(s.Jahrespreis, f.jahrespreis) << f.fall;
        EXPECT_DOUBLE_EQ(s.Jahreszinsen, f.zinsen) << f.fall;
        EXPECT_DOUBLE_EQ(s.JahresMonatskosten, f.monat) << f.fall;
        EXPECT_DOUBLE_EQ(s.Jahressumme, f.summe) << f.fall;
        EXPECT_DOUBLE_EQ(s.Jahresstunden, f.stunden) << f.fall;
        // Compared exactly, unlike the sums above, because the rate must be the very double
        // nearest to its cent amount. Rounding goes upward even below zero: -50 / 9 gives -5.55,
        // not -5.56.
        EXPECT_EQ(s.Stundenpreis, f.preis) << f.fall;
    }
}

TEST(MaschinenstundensatzTest, ResultLineSaysWhenThereIsNoPrice) {
    // The line is formatted with the default locale, so the test sets German for the separators
    // and puts the old one back. The checks are EXPECT, which lets a failure still reach the
    // restore.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Exactly 0 stands for a missing price; a negative rate is still printed as an amount.
    EXPECT_EQ(StundensatzErgebnistext(0), QStringLiteral("Werte nicht ausreichend"));
    EXPECT_EQ(StundensatzErgebnistext(1234.5),
              QStringLiteral("Maschinenkosten/Stunde = 1.234,50 €"));
    EXPECT_EQ(StundensatzErgebnistext(-5.55), QStringLiteral("Maschinenkosten/Stunde = -5,55 €"));
    QLocale::setDefault(vorher);
}

TEST(MaschinenstundensatzTest, DescriptionRoundTripsToTheIdenticalText) {
    // Values such as 30000.1 and 1e-7 show whether the writer keeps enough digits for an equal
    // double.
    const Maschinenkosten k = Kosten(60000.25, 5, 50, -6, 99, 30000.1, 2000, 1e-7, 46, 37.5, 75);
    const QString text = MaschinenbeschreibungSchreiben(k);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<Maschinenbeschreibung Abschreibungsjahre=\"5\" "
                                     "Kaufpreis=\"60000.25\" Monatsbelastung=\"99\"")));
    const auto gelesen = MaschinenbeschreibungLesen(text);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(*gelesen, k);
    // Writing the costs that were read must give the same characters, so a description does not
    // change just by being opened and stored.
    EXPECT_EQ(MaschinenbeschreibungSchreiben(*gelesen), text);
}

TEST(MaschinenstundensatzTest, DescriptionReaderTakesEveryStoredForm) {
    const QString plain =
        MaschinenbeschreibungSchreiben(Kosten(1234.5, 3, 40, 5, 0, 0, 0, 0, 46, 40, 80));
    const Maschinenkosten erwartet = Kosten(1234.5, 3, 40, 5, 0, 0, 0, 0, 46, 40, 80);
    const QString base64 = QString::fromLatin1(plain.toUtf8().toBase64());
    // Besides plain XML, the reader takes its base64 form, leading blanks, a byte-order mark and a
    // capitalised declaration. The root's name does not matter, attribute names match in any case
    // and unknown ones are skipped. Whole numbers are cut toward zero, 2.9 to 2 and -1.5 to -1.
    // Empty text gives the defaults, but once there is an element its missing attributes read as
    // 0.
    const struct {
        const char* fall;
        QString text;
        Maschinenkosten erwartet;
    } faelle[] = {
        {"empty", QString(), Maschinenkosten::Vorgabe()},
        {"base64", base64, erwartet},
        {"capital declaration", QString(plain).replace(0, 5, QStringLiteral("<?XML")), erwartet},
        {"leading blank", QStringLiteral("  \n") + plain, erwartet},
        {"byte-order mark", QChar(0xFEFF) + plain, erwartet},
        {"cut toward zero",
         QStringLiteral("<?xml version=\"1.0\"?><Andere Abschreibungsjahre=\"2.9\" "
                        "zinssatz=\"-1.5\" Kaufpreis=\"1234.5\" Fremd=\"7\"/>"),
         Kosten(1234.5, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0)},
        {"price alone",
         QStringLiteral("<?xml version=\"1.0\"?><Maschinenbeschreibung Kaufpreis=\"10\"/>"),
         Kosten(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (const auto& f : faelle) {
        const auto gelesen = MaschinenbeschreibungLesen(f.text);
        // Stops before the next line dereferences an empty result.
        ASSERT_TRUE(gelesen) << f.fall;
        EXPECT_EQ(*gelesen, f.erwartet) << f.fall;
    }
    // Unreadable text gives an empty result instead of the defaults, so a caller can tell it from
    // a description that was never entered.
    for (const char* kaputt : {"kein XML", "<?xml version=\"1.0\"?><offen", "****", "PD94"})
        EXPECT_FALSE(MaschinenbeschreibungLesen(QString::fromUtf8(kaputt))) << kaputt;
}

}  // namespace
}  // namespace merix
