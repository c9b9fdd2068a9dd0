/*
 * Checks the toner costing from its inputs to the final price. A costing is built from XML text,
 * finds its machine and paper in the test database by key, and derives sheets, clicks, hours and
 * money from them. The database is not handed to the model, so a test creates and fills it before
 * the first costing. Other tests cover the notices that setters send to an attached window, inputs
 * that would lead to a division by zero, and the XML form, which has to give back the same inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Kalkulationsdaten.h"
#include "costing/Kalkulationsklasse.h"
#include "platform/SQLiteDatabase.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// Cost and selling figures differ by the 35 % margin. The set-up fee is the exception: it enters
// the selling total alone, and without margin.
TEST(Kalkulationsklasse, PricesTheWorkedJobAtSellingAndCost) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    Kalkulationsklasse kalkulation(test::Tonerauftrag());

    EXPECT_EQ(kalkulation.Autonutzen(), 4);
    // 1000 copies × 2 pages ÷ 4 pages per sheet. Printed on both sides, the 500 sheets make the
    // 1000 clicks and prints below.
    EXPECT_EQ(kalkulation.Blattzahl(), 500);
    EXPECT_FALSE(kalkulation.IstA4());
    EXPECT_EQ(kalkulation.A3Farbe, 1000);
    EXPECT_EQ(kalkulation.Gesamtklickzahl(), 1000);
    EXPECT_EQ(kalkulation.Druckzahl(), 1000);
    // Half the 3000 in the stock, so 1000 prints take 2/3 of an hour: 20 at 30 an hour, 27 with
    // the margin.
    EXPECT_EQ(kalkulation.Stundenleistung(), 1500);
    EXPECT_DOUBLE_EQ(kalkulation.Zeitkosten(true), 20);
    EXPECT_DOUBLE_EQ(kalkulation.Zeitkosten(false), 27);
    // 1000 clicks at 0.20 are 200, and 500 sheets are two whole packs at 50. Times 1.35 that gives
    // 270 and 135.
    EXPECT_DOUBLE_EQ(kalkulation.Gesamtklickkosten(false), 270);
    EXPECT_DOUBLE_EQ(kalkulation.Papierkosten(false), 135);
    // 27 + 270 + 135 + 15 for set-up. At cost the fee stays out: 20 + 200 + 100 = 320.
    EXPECT_DOUBLE_EQ(kalkulation.Gesamtpreis(false), 447);
    EXPECT_DOUBLE_EQ(kalkulation.Einzelpreis(false), 0.447);
    EXPECT_DOUBLE_EQ(kalkulation.Gesamtpreis(true), 320);
    EXPECT_DOUBLE_EQ(kalkulation.Einzelpreis(true), 0.32);
    EXPECT_EQ(kalkulation.Maschinenname(), QStringLiteral("Farbe 1"));

    kalkulation.SetUmfang(8);
    kalkulation.SetEndbreite(297);  // the turned size names the format too
    kalkulation.SetEndhoehe(210);
    EXPECT_EQ(kalkulation.Beschreibung(),
              QStringLiteral("8 Seiten DIN A4 4/4-farbig gedruckt auf 135 g/m² Bilderdruck"));
}

TEST(Kalkulationsklasse, SetsAValueOnceAndLetsTheWindowFollowTheGeometry) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    auto maschine = std::make_shared<Maschinenklasse>(1);
    test::Zaehlfenster fenster;
    Kalkulationsklasse kalkulation(test::Tonerauftrag(), &fenster, maschine);
    // The costing's constructor already needs the window, so the window learns its model
    // afterwards. It has to know it before the size changes below, where it writes the new count
    // into the model.
    fenster.Modell = &kalkulation;
    EXPECT_EQ(kalkulation.Maschine(), maschine) << "window and model share the machine";

    const int vorher = fenster.Basisanzeigen;
    // Three setter calls but one redraw: the second 500 and the margin of 35 equal the stored
    // values, so they are not announced.
    kalkulation.SetAuflage(500);
    kalkulation.SetAuflage(500);
    kalkulation.SetMarge(35);  // the margin it has
    EXPECT_EQ(fenster.Basisanzeigen, vorher + 1);

    // Turning the piece halves what fits; the window's geometry step takes it
    // over and so recalculates once more.
    kalkulation.SetEndbreite(300);
    EXPECT_EQ(kalkulation.SeitenProBlatt(), 2);
    // 500 copies × 2 pages ÷ 2 per sheet: the halved run and the halved count cancel out.
    EXPECT_EQ(kalkulation.Blattzahl(), 500);
    EXPECT_EQ(fenster.Basisanzeigen, vorher + 2);
    EXPECT_EQ(fenster.Aktualisierungen, 0) << "the toner window refreshes from its redraw";
}

TEST(Kalkulationsklasse, GivesFiniteFiguresWhereTheJobDividesByZero) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    // Cases that keep the run and the pages have 1000 × 2 ÷ 4 = 500 sheets. Without pages or
    // copies there are 0, and negative pages also end at 0, not below.
    const struct {
        const char* name;
        const char* xml;
        qint64 blaetter;
    } faelle[] = {
        {"no pages", "Umfang=\"0\" SeitenProBlatt=\"4\"", 0},
        {"no copies", "Auflage=\"0\"", 0},
        {"a piece under 1 mm", "Endbreite=\"0.4\" Endhoehe=\"0.4\"", 500},
        {"negative pages", "Umfang=\"-3\"", 0},
        {"no machine, no paper", "Maschine=\"0\" Papier=\"0\"", 500},
        {"a machine and a paper deleted since", "Maschine=\"77\" Papier=\"77\"", 500},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The case's attributes follow the defaults and can repeat one of them, such as Auflage.
        // The expected counts hold when the later value wins.
        const QString xml = QStringLiteral(
                                "<DigitaldruckKalkulation Auflage=\"1000\" Maschine=\"1\" "
                                "Papier=\"1\" Umfang=\"2\" SeitenProBlatt=\"4\" %1/>")
                                .arg(QString::fromUtf8(fall.xml));
        Kalkulationsklasse kalkulation(xml);
        EXPECT_EQ(kalkulation.Blattzahl(), fall.blaetter);
        EXPECT_GE(kalkulation.Autonutzen(), 1);
        for (const bool ohneMarge : {false, true}) {
            EXPECT_TRUE(std::isfinite(kalkulation.Gesamtpreis(ohneMarge)));
            EXPECT_TRUE(std::isfinite(kalkulation.Einzelpreis(ohneMarge)));
            EXPECT_TRUE(std::isfinite(kalkulation.Zeitkosten(ohneMarge)));
            EXPECT_TRUE(std::isfinite(kalkulation.Papierkosten(ohneMarge)));
        }
        // A machine deleted since has no speed: its hours are unknown, and
        // cost nothing at its hourly price of 0.
        EXPECT_TRUE(std::isfinite(kalkulation.Stunden()) || kalkulation.Stundenleistung() == 0);
        EXPECT_TRUE(kalkulation.Preishindernis().isEmpty());
        // Dividing the total by a run of 0 would give NaN or infinity, so the unit price is
        // defined as 0 here.
        if (kalkulation.Auflage() == 0) {
            EXPECT_EQ(kalkulation.Einzelpreis(false), 0);
        }
        EXPECT_EQ(kalkulation.Beschreibung().isEmpty(), kalkulation.Papier == nullptr);
        EXPECT_FALSE(kalkulation.XML().ToString().isEmpty());
    }
}

TEST(Kalkulationsklasse, WritesAndReadsItsInputsToTheLastBit) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    Kalkulationsklasse erste(test::Tonerauftrag());
    // These doubles need up to 17 significant digits: 0.1 + 0.2 is not the double 0.3, and
    // 210.00000000000003 is the next double above 210. Rounding to 15 digits would lose them, so
    // the checks below compare exactly and allow no tolerance.
    erste.SetBeschnittzugabe(0.1 + 0.2);
    erste.SetMarkenzugabe(1.0 / 3);
    erste.SetEndbreite(210.00000000000003);
    erste.SetEndhoehe(1e-7);
    erste.SetMarge(33.333333333333336);
    erste.SetEPverwenden(false);
    erste.SetAuflage(-12);
    erste.Autonutzenverwenden = false;
    // An XML parser normalises raw line breaks, so CR LF comes back intact only when it is written
    // as character references. The markup characters have to be escaped as well.
    erste.Bezeichnung = QStringLiteral("Flyer <A5> & \"mehr\"\r\nzweite Zeile");
    erste.Nutzenberechnung = QStringLiteral("4 Nutzen auf SRA3");
    const QString text = erste.XML().ToString();

    Kalkulationsklasse zweite(text);
    EXPECT_EQ(zweite.XML().ToString(), text);
    EXPECT_EQ(zweite.Beschnittzugabe(), 0.1 + 0.2);
    EXPECT_EQ(zweite.Markenzugabe(), 1.0 / 3);
    EXPECT_EQ(zweite.Endbreite(), 210.00000000000003);
    EXPECT_EQ(zweite.Endhoehe(), 1e-7);
    EXPECT_EQ(zweite.Marge(), 33.333333333333336);
    EXPECT_EQ(zweite.Auflage(), -12);
    EXPECT_FALSE(zweite.EPverwenden());
    EXPECT_FALSE(zweite.Autonutzenverwenden);
    EXPECT_EQ(zweite.Bezeichnung, erste.Bezeichnung);
    EXPECT_EQ(zweite.Nutzenberechnung, erste.Nutzenberechnung);
    EXPECT_EQ(zweite.MaschinenID(), 1u);
    EXPECT_EQ(zweite.PapierID(), 1u);
}

TEST(Kalkulationsklasse, ReadsTheOlderFormAndItsColourWords) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    const struct {
        const char* xml;
        qint64 schoen, wider;
        double endbreite;
    } faelle[] = {
        {"<DruckElement Auflage='500' Bezeichnung='Flyer' Endbreite='148' Endhoehe='210' "
         "Marge='30' MaschinenID='1' MaterialID='1' Schoendruck='Farbe' Widerdruck='Keine' "
         "Umfang='2' Nutzen='4'/>",
         4, 0, 148},
        {"<druckelement Endhoehe='210' Schoendruck='Keine' MaschinenID='1' MaterialID='1' "
         "Nutzen='4' Umfang='2' Auflage='500' Bezeichnung='Flyer' Marge='30'/>",
         1, 1, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.xml);
        Kalkulationsklasse kalkulation(QString::fromUtf8(fall.xml));
        // "Farbe" becomes 4 colours. "Keine" is 0 on the reverse but still 1 on the front, and a
        // reverse that is not named at all gets 1.
        EXPECT_EQ(kalkulation.Schoendruck(), fall.schoen);
        EXPECT_EQ(kalkulation.Widerdruck(), fall.wider);
        // The second case has no width and reads as 0.
        EXPECT_EQ(kalkulation.Endbreite(), fall.endbreite);
        EXPECT_EQ(kalkulation.Endhoehe(), 210);
        EXPECT_EQ(kalkulation.Auflage(), 500);
        EXPECT_EQ(kalkulation.SeitenProBlatt(), 4);
        EXPECT_EQ(kalkulation.Marge(), 30);
        EXPECT_EQ(kalkulation.PapierID(), 1u);
        EXPECT_EQ(kalkulation.Bezeichnung, QStringLiteral("Flyer"));
    }

    // Another kind of costing, or a root of no kind, changes nothing.
    Kalkulationsklasse kalkulation(test::Tonerauftrag());
    const QString vorher = kalkulation.XML().ToString();
    kalkulation.SetXML(XmlDocument(QStringLiteral("<IndigoKalkulation Auflage='3'/>")));
    kalkulation.SetXML(XmlDocument::Null());
    EXPECT_EQ(kalkulation.XML().ToString(), vorher);
}

TEST(Kalkulationsklasse, PrintsFourColoursAsBlackOnABlackMachine) {
    test::Testdatenbank db;
    test::Kalkulationsbestand(db.Db());
    // This has to come before the costing is built, because the constructor loads the machine.
    ASSERT_TRUE(db.Db().SQLExecute(QStringLiteral("Update maschinen set msistfarbe=0")));
    Kalkulationsklasse kalkulation(test::Tonerauftrag());
    EXPECT_EQ(kalkulation.Schoendruck(), 1);
    EXPECT_EQ(kalkulation.Widerdruck(), 1);
    // The same 500 sheets × 2 sides as in the worked job, now counted as black clicks.
    EXPECT_EQ(kalkulation.A3SW, 1000);
}

}  // namespace
}  // namespace merix
