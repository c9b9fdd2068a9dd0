/*
 * Exercises an ink record through its derived price, its XML form and its copies. The tests read
 * PreisProMilliliter straight after the setters or an XML read, with no recalculation call
 * between, so the record has to keep it in step with its four inputs. That price is cartridge
 * price over millilitres plus head price over head life.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Xml.h"
#include "records/LFPfarbenklasse.h"

namespace merix {
namespace {

struct Preisfall {
    double tintenpreis;
    qint64 milliliter;
    double kopfpreis;
    qint64 kopfhaltbarkeit;
    double erwartet;
};

// A term whose millilitres are 0 used to give inf (or NaN for 0 / 0), which
// every costing with the ink then carried into its total.
TEST(LFPfarbenklasse, PricePerMillilitreSpreadsCartridgeAndHeadAndSkipsZeroDivisors) {
    // Row one adds both shares, 120 / 700 + 600 / 3000. In the next two rows a zero divisor drops
    // its own term and leaves the other whole, so 0 ml still gives 600 / 3000 = 0.2.
    const Preisfall faelle[] = {
        {120, 700, 600, 3000, 120.0 / 700 + 600.0 / 3000},
        {120, 0, 600, 3000, 0.2},
        {120, 700, 600, 0, 120.0 / 700},
        {0, 0, 0, 0, 0},
        {120, 0, 600, 0, 0},
    };
    for (const Preisfall& fall : faelle) {
        // The two divisors tell the rows apart in a failure message.
        SCOPED_TRACE(fall.milliliter);
        SCOPED_TRACE(fall.kopfhaltbarkeit);
        LFPfarbenklasse tinte;
        tinte.SetTintenpreis(fall.tintenpreis);
        tinte.SetMilliliter(fall.milliliter);
        tinte.SetDruckkopfpreis(fall.kopfpreis);
        tinte.SetHaltbarkeitDruckkopf(fall.kopfhaltbarkeit);
        EXPECT_TRUE(std::isfinite(tinte.PreisProMilliliter));
        EXPECT_DOUBLE_EQ(tinte.PreisProMilliliter, fall.erwartet);
    }
    EXPECT_NEAR(120.0 / 700 + 600.0 / 3000, 0.371428571, 1e-9);
}

TEST(LFPfarbenklasse, ReadsAttributesWithTheirDefaultsAndCutsWholeNumbers) {
    XmlDocument dokument(QStringLiteral(
        "<Tintenliste>"
        "<EineTinte Druckkopfpreis=\"600\" Milliliter=\"700.9\" Tintenpreis=\"120\">Cyan"
        "</EineTinte>"
        "<eintinte milliliter=\"-3.7\" DRUCKKOPFPREIS=\"kein\" HaltbarkeitDruckkopf=\"50\"/>"
        "</Tintenliste>"));
    const XmlElement wurzel = dokument.DocumentElement();

    // HaltbarkeitDruckkopf is absent here and defaults to 1, not 0, so the head term is 600 / 1
    // instead of being skipped. Milliliter 700.9 is cut to 700 before it divides.
    const LFPfarbenklasse ohneHaltbarkeit(wurzel.Child(0));
    EXPECT_EQ(ohneHaltbarkeit.Farbname, QStringLiteral("Cyan"));
    EXPECT_EQ(ohneHaltbarkeit.Milliliter(), 700);
    EXPECT_EQ(ohneHaltbarkeit.HaltbarkeitDruckkopf(), 1) << "the whole head counts per ml";
    EXPECT_DOUBLE_EQ(ohneHaltbarkeit.PreisProMilliliter, 600 + 120.0 / 700);

    LFPfarbenklasse ohneName;
    ohneName.Farbname = QStringLiteral("Bleibt");
    // Element and attribute names match in any case. -3.7 is cut toward zero to -3, the non-number
    // "kein" and the absent Tintenpreis read as 0, and an element without text leaves the name
    // alone.
    ohneName.XML(wurzel.Child(1));
    EXPECT_EQ(ohneName.Farbname, QStringLiteral("Bleibt"));
    EXPECT_EQ(ohneName.Milliliter(), -3);
    EXPECT_EQ(ohneName.Druckkopfpreis(), 0);
    EXPECT_EQ(ohneName.HaltbarkeitDruckkopf(), 50);
    EXPECT_EQ(ohneName.Tintenpreis(), 0);

    ohneName.XML(XmlElement());
    EXPECT_EQ(ohneName.HaltbarkeitDruckkopf(), 50) << "no element changes nothing";
}

TEST(LFPfarbenklasse, WrittenElementReadsBackAndACloneIsItsOwn) {
    LFPfarbenklasse tinte;
    tinte.Farbname = QStringLiteral("Light Magenta <&>");
    tinte.SetDruckkopfpreis(612.35);
    tinte.SetHaltbarkeitDruckkopf(2800);
    tinte.SetMilliliter(220);
    // The sum is not exactly the double 0.3, so the exact comparison after reading back fails if
    // the writer shortens the number.
    tinte.SetTintenpreis(0.1 + 0.2);

    XmlDocument dokument;
    XmlElement wurzel = dokument.AppendElement(QStringLiteral("Tintenliste"));
    const XmlElement element = tinte.XMLAnhaengen(wurzel);
    EXPECT_EQ(element.Name(), QStringLiteral("EineTinte"));
    EXPECT_EQ(element.AttributeName(0), QStringLiteral("Druckkopfpreis"));
    EXPECT_EQ(element.AttributeName(3), QStringLiteral("Tintenpreis"));

    // Parsing the serialised text proves the round trip through characters, including the escaped
    // <&> in the name.
    const XmlDocument gelesen(dokument.ToString());
    const LFPfarbenklasse zurueck(gelesen.DocumentElement().Child(0));
    EXPECT_EQ(zurueck.Farbname, tinte.Farbname);
    EXPECT_EQ(zurueck.Druckkopfpreis(), tinte.Druckkopfpreis());
    EXPECT_EQ(zurueck.HaltbarkeitDruckkopf(), 2800);
    EXPECT_EQ(zurueck.Milliliter(), 220);
    EXPECT_EQ(zurueck.Tintenpreis(), tinte.Tintenpreis());
    EXPECT_EQ(zurueck.PreisProMilliliter, tinte.PreisProMilliliter);

    LFPfarbenklasse namenlos;
    // The first ink is already child 0 of this root, so the nameless one becomes child 1.
    namenlos.XMLAnhaengen(wurzel);
    EXPECT_EQ(wurzel.Child(1).ChildCount(), 0) << "an empty name writes no text node";

    const auto kopie = tinte.Clone();
    EXPECT_EQ(kopie->Farbname, QStringLiteral("Kopie von Light Magenta <&>"));
    EXPECT_EQ(kopie->PreisProMilliliter, tinte.PreisProMilliliter);
    // Changing the copy must leave the source at 220 ml.
    kopie->SetMilliliter(1);
    EXPECT_EQ(tinte.Milliliter(), 220);
    EXPECT_EQ(namenlos.Clone()->Farbname, QStringLiteral("Kopie von "));
}

}  // namespace
}  // namespace merix
