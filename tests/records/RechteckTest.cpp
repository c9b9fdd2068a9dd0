/*
 * Checks a width-and-height record through its arithmetic, its XML form, its sharing by pointer
 * and its display name. The XML tests build an element, hand it to the record and compare the
 * public fields exactly. The naming test also needs a database, because names come from a format
 * list loaded beforehand.
 */
#include <gtest/gtest.h>

#include "platform/SQLiteDatabase.h"
#include "records/Formatverzeichnis.h"
#include "records/Rechteck.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

XmlElement Element(const QString& text) {
    return XmlDocument(text).DocumentElement();
}

// Area is width times height over 1,000,000: 210 x 297 = 62370 gives 0.06237. Perimeter is 2 *
// (210 + 297) = 1014. Negative sides keep their sign in both results.
TEST(Rechteck, AreaInSquareMetresAndPerimeterInMillimetres) {
    const struct {
        double breite, hoehe, quadratmeter, umfang;
    } faelle[] = {
        {1000, 500, 0.5, 3000},
        {0, 0, 0, 0},
        {210, 297, 0.06237, 1014},
        {-100, 50, -0.005, -100},
    };
    for (const auto& fall : faelle) {
        const Rechteck rechteck(fall.breite, fall.hoehe);
        EXPECT_DOUBLE_EQ(rechteck.Quadratmeter(), fall.quadratmeter) << fall.breite;
        EXPECT_DOUBLE_EQ(rechteck.Umfang(), fall.umfang) << fall.breite;
    }
}

TEST(Rechteck, ReadsOnlyTheAttributesOfARechteckElement) {
    const struct {
        const char* xml;
        double breite, hoehe;
    } faelle[] = {
        {R"(<Rechteck Breite="320" Hoehe="450"/>)", 320, 450},
        {R"(<rechteck Breite="320.5" Hoehe="450"/>)", 320.5, 450},
        // A missing attribute reads 0, not the value held before.
        {R"(<Rechteck Breite="320"/>)", 320, 0},
        {R"(<Rechteck breite="12,5mm" HOEHE="abc"/>)", 12, 0},
        {R"(<Rechteck><Breite>5</Breite><Hoehe>6</Hoehe></Rechteck>)", 0, 0},
        // Another name changes nothing.
        {R"(<Rechteckig Breite="1" Hoehe="2"/>)", 70, 80},
    };
    for (const auto& fall : faelle) {
        // Starts from 70 x 80 so that an untouched field differs from one reset to 0.
        Rechteck rechteck(70, 80);
        rechteck.XML(Element(QString::fromUtf8(fall.xml)));
        EXPECT_EQ(rechteck.Breite, fall.breite) << fall.xml;
        EXPECT_EQ(rechteck.Hoehe, fall.hoehe) << fall.xml;
    }
    const Rechteck ohne{XmlElement()};
    EXPECT_EQ(ohne.Breite, 0);
    EXPECT_EQ(ohne.Hoehe, 0);
}

TEST(Rechteck, WritesItsElementAndReadsItBack) {
    XmlDocument dokument;
    XmlElement wurzel = dokument.AppendElement(QStringLiteral("Halter"));
    const Rechteck rechteck(320.1, 0.3);
    const XmlElement element = rechteck.XMLAnhaengen(wurzel);
    EXPECT_EQ(element.Parent().Name(), QStringLiteral("Halter"));
    EXPECT_EQ(wurzel.ToString(),
              QStringLiteral(R"(<Halter><Rechteck Breite="320.1" Hoehe="0.3"/></Halter>)"));
    const Rechteck gelesen(element);
    // Compared exactly: the written text must restore the same double.
    EXPECT_EQ(gelesen.Breite, 320.1);
    EXPECT_EQ(gelesen.Hoehe, 0.3);
}

TEST(Rechteck, HoldersShareOneRectangleAndACloneIsItsOwn) {
    const auto rechteck = std::make_shared<Rechteck>(210, 297);
    const auto halter = rechteck;
    const auto kopie = rechteck->Clone();
    halter->Breite = 148;
    kopie->Hoehe = 1;
    EXPECT_EQ(rechteck->Breite, 148);
    EXPECT_EQ(rechteck->Hoehe, 297);
    EXPECT_EQ(kopie->Breite, 210);
}

TEST(Rechteck, NamedAfterTheLoadedFormat) {
    test::Testdatenbank db;
    ASSERT_TRUE(db.Db().SQLExecute("insert into Formate values (1, 'SRA3', 320, 450)"));
    ASSERT_TRUE(db.Db().Commit());
    Merixmodul::FormateLaden();
    // The stored format is 320 x 450, so either orientation finds it. Without a match, the name is
    // built from the measurements.
    EXPECT_EQ(Rechteck(450, 320).Bezeichnung(), QStringLiteral("SRA3"));
    EXPECT_EQ(Rechteck(210, 297).Bezeichnung(), QStringLiteral("210,0 x 297,0 mm"));
}

}  // namespace
}  // namespace merix
