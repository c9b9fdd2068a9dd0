/*
 * Checks how a format record is filled from a key, a query row or an XML element, and how it goes
 * back to the table and to XML. The first test changes a stored row, saves it and reads it again
 * through the row constructor, so load and save are checked against each other. The second does
 * the same with the record's XML, then runs a table of other spellings through the element
 * constructor.
 */
#include <gtest/gtest.h>

#include "platform/SQLiteDatabase.h"
#include "records/Formatklasse.h"
#include "testkit/Ausgabe.h"
#include "testkit/Testdatenbank.h"

namespace merix {
namespace {

// The document object is a temporary, so the returned element has to stay usable after it is gone.
XmlElement Element(const QString& text) {
    return XmlDocument(text).DocumentElement();
}

TEST(Formatklasse, LoadsByKeyAndFromARowAndSavesInPlace) {
    test::Testdatenbank db;
    ASSERT_TRUE(db.Db().SQLExecute("insert into Formate values (3, 'SRA3', 320, 450)"));
    ASSERT_TRUE(db.Db().Commit());

    const Formatklasse neu(0u);
    EXPECT_EQ(neu.ID, 0u);
    EXPECT_TRUE(neu.Name.isEmpty());
    EXPECT_EQ(neu.Masse->Breite, 0);

    // A key without a row is kept, while name and size stay at their defaults.
    const Formatklasse ohneZeile(9u);
    EXPECT_EQ(ohneZeile.ID, 9u);
    EXPECT_TRUE(ohneZeile.Name.isEmpty());
    EXPECT_EQ(ohneZeile.Masse->Hoehe, 0);

    Formatklasse format(3u);
    EXPECT_EQ(format.Name, QStringLiteral("SRA3"));
    EXPECT_EQ(format.Masse->Breite, 320);
    EXPECT_EQ(format.Masse->Hoehe, 450);
    // A record just loaded by key already reports Changed(), and SetGeaendert(true) leaves
    // Geaendert() false.
    EXPECT_TRUE(format.Changed());
    format.SetGeaendert(true);
    EXPECT_FALSE(format.Geaendert());

    // The apostrophe would end an SQL literal if the name went into the statement unescaped, and
    // 450.5 shows that fractions are stored.
    format.Name = QStringLiteral("SRA3 l'Atelier");
    format.Masse->Hoehe = 450.5;
    ASSERT_TRUE(format.SaveToDatabase());
    EXPECT_EQ(format.ID, 3u);
    auto zeile = db.Db().SQLSelect("select * from Formate");
    ASSERT_TRUE(zeile);
    const Formatklasse gelesen(*zeile);
    EXPECT_EQ(gelesen.ID, 3u);
    EXPECT_EQ(gelesen.Name, QStringLiteral("SRA3 l'Atelier"));
    EXPECT_EQ(gelesen.Masse->Hoehe, 450.5);
    zeile->MoveNext();
    EXPECT_TRUE(zeile->AtEnd()) << "changed in place, not added";
}

TEST(Formatklasse, XmlRoundTripAndOlderForms) {
    Formatklasse format(0u);
    format.ID = 12;
    format.Name = QStringLiteral("Plakat <A1>");
    format.Masse = std::make_shared<Rechteck>(594, 841.5);
    const XmlDocument dokument = format.XML();
    EXPECT_EQ(dokument.Encoding(), QStringLiteral("UTF-8"));
    EXPECT_EQ(dokument.DocumentElement().ToString(),
              QStringLiteral(R"(<Formatklasse KennID="12"><Name>Plakat &lt;A1&gt;</Name>)"
                             R"(<Rechteck Breite="594" Hoehe="841.5"/></Formatklasse>)"));
    const Formatklasse gelesen(dokument.DocumentElement());
    EXPECT_EQ(gelesen.ID, 12u);
    EXPECT_EQ(gelesen.Name, format.Name);
    EXPECT_EQ(gelesen.Masse->Breite, 594);
    EXPECT_EQ(gelesen.Masse->Hoehe, 841.5);

    format.Name.clear();
    EXPECT_FALSE(format.XML().DocumentElement().FirstChildElement("Name").IsElement());

    // Tag names match in either letter case, and KennID 12.9 is cut to 12. A missing Hoehe counts
    // as 0. Under the wrong root Format nothing is taken, so KennID 4 still gives ID 0.
    const struct {
        const char* xml;
        quint32 id;
        const char* name;
        double breite, hoehe;
    } faelle[] = {
        {R"(<formatklasse KennID="12.9" Breite="100" Hoehe="50"><NAME>A6</NAME></formatklasse>)",
         12, "A6", 100, 50},
        // The Rechteck child comes after the attributes and decides the size.
        {R"(<Formatklasse Breite="100" Hoehe="50"><Rechteck Breite="105" Hoehe="148"/></Formatklasse>)",
         0, "", 105, 148},
        {R"(<Formatklasse><Rechteck Breite="105"/></Formatklasse>)", 0, "", 105, 0},
        {R"(<Format KennID="4" Breite="1"><Name>X</Name></Format>)", 0, "", 0, 0},
    };
    for (const auto& fall : faelle) {
        const Formatklasse f(Element(QString::fromUtf8(fall.xml)));
        EXPECT_EQ(f.ID, fall.id) << fall.xml;
        EXPECT_EQ(f.Name, QString::fromUtf8(fall.name)) << fall.xml;
        EXPECT_EQ(f.Masse->Breite, fall.breite) << fall.xml;
        EXPECT_EQ(f.Masse->Hoehe, fall.hoehe) << fall.xml;
    }
}

}  // namespace
}  // namespace merix
