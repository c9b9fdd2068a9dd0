/*
 * Checks helpers that write text values into an XML tree, find child elements without regard to
 * letter case, read an element's text and gather its attributes into a dictionary. Trees are
 * parsed from literals or built in memory. Where the stored form matters, the tree is also written
 * out and parsed again, so that an escaping mistake shows. The tests share no state.
 */
#include <gtest/gtest.h>

#include "database/XmlHilfen.h"

namespace merix::Merixmodul {
namespace {

// The temporary document is gone on return while callers go on using the node, so a node has to
// keep its tree alive by itself.
XmlNode Wiedergelesen(const XmlDocument& dokument) {
    return XmlDocument(dokument.ToString()).DocumentElement();
}

TEST(XmlHilfenTest, ValuesComeBackUnchangedAfterSerialisingAndParsing) {
    // An XML parser turns CR LF into a lone LF unless the CR was written as a character reference,
    // and a text of blanks alone is easily dropped as mere layout.
    const QString werte[] = {QStringLiteral("Flyer A5"),   QStringLiteral("<b> & \"Zitat\" 'x'"),
                             QStringLiteral("  Blanks  "), QStringLiteral("Zeile 1\r\nZeile 2"),
                             QStringLiteral(" "),          QStringLiteral("Größe €")};
    for (const QString& wert : werte) {
        XmlDocument dokument;
        XmlNode angebot = dokument.AppendElement(QStringLiteral("Angebotsklasse"));
        XMLWertSetzen(angebot, QStringLiteral("Titel"), wert, true);
        const XmlNode titel = Wiedergelesen(dokument).FirstChildElement(QStringLiteral("Titel"));
        EXPECT_EQ(XMLTextwert(titel), wert) << wert.toStdString();
    }
}

TEST(XmlHilfenTest, ChildElementsAreFoundWhateverTheLetterCase) {
    // The text and the comment come before the elements and have to be passed over. Document order
    // decides, not the better spelling: "KunName" yields "Erste" although the second element
    // matches exactly.
    const XmlDocument dokument(QStringLiteral(
        "<Kunde>text<!-- KUNNAME --><kunname>Erste</kunname><KunName>Zweite</KunName></Kunde>"));
    const XmlNode kunde = dokument.DocumentElement();
    EXPECT_TRUE(XMLNameIst(kunde, QStringLiteral("KUNDE")));
    EXPECT_EQ(XMLTextwert(XMLKindelement(kunde, QStringLiteral("KunName"))), "Erste");
    EXPECT_TRUE(XMLKindelement(kunde, QStringLiteral("Fehlt")).IsNull());
    EXPECT_TRUE(XMLKindelement(XmlNode(), QStringLiteral("KunName")).IsNull());
}

TEST(XmlHilfenTest, EmptyValuesAreSkippedOrWrittenAsEmptyElements) {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(QStringLiteral("r"));
    // The last argument matters for empty values: true leaves the element out, false writes it
    // without content.
    XMLWertSetzen(wurzel, QStringLiteral("Weggelassen"), QString(), true);
    XMLWertSetzen(wurzel, QStringLiteral("Leer"), QString(), false);

    const XmlNode gelesen = Wiedergelesen(dokument);
    EXPECT_TRUE(gelesen.FirstChildElement(QStringLiteral("Weggelassen")).IsNull());
    const XmlNode leer = gelesen.FirstChildElement(QStringLiteral("Leer"));
    ASSERT_FALSE(leer.IsNull());
    EXPECT_EQ(leer.ChildCount(), 0);
    // Qt compares a null and an empty QString as equal, so this does not tell the two apart.
    EXPECT_EQ(XMLTextwert(leer), QString());
}

TEST(XmlHilfenTest, EveryCallAppendsAfterTheChildrenAlreadyThere) {
    XmlDocument dokument(QStringLiteral("<r><Vorher/></r>"));
    XmlNode wurzel = dokument.DocumentElement();
    XMLWertSetzen(wurzel, QStringLiteral("Text"), QStringLiteral("eins"), true);
    XMLWertSetzen(wurzel, QStringLiteral("Text"), QStringLiteral("zwei"), true);
    EXPECT_EQ(wurzel.ToString(),
              QStringLiteral("<r><Vorher/><Text>eins</Text><Text>zwei</Text></r>"));

    XmlNode ohneDokument;
    XMLWertSetzen(ohneDokument, QStringLiteral("Text"), QStringLiteral("x"), true);
    EXPECT_TRUE(ohneDokument.IsNull());
}

TEST(XmlHilfenTest, KnotenLesenGivesTheAttributesOnly) {
    // The attribute x belongs to the child, so the root's dictionary stays empty.
    EXPECT_TRUE(XMLKnotenLesen(XmlDocument(QStringLiteral("<r><a x=\"1\"/></r>")).DocumentElement())
                    .IsEmpty());

    const XmlDocument dokument(QStringLiteral(
        "<Auftrag Nummer=\"A-17\" Datum=\"2024-03-05 09:07:00\" nummer=\"A-18\" Leer=\"\">"
        "<Titel>x</Titel></Auftrag>"));
    // "Nummer" and "nummer" fall on one key. The first keeps its spelling and place, the later one
    // supplies the value: four attributes give three keys, and the number is A-18.
    const Dictionary<QString> attribute = XMLKnotenLesen(dokument.DocumentElement());
    EXPECT_EQ(attribute.Keys(), QStringList({QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                             QStringLiteral("Leer")}));
    EXPECT_EQ(attribute.Lookup(QStringLiteral("NUMMER")), QStringLiteral("A-18"));
    EXPECT_EQ(attribute.Lookup(QStringLiteral("datum")), QStringLiteral("2024-03-05 09:07:00"));
    EXPECT_TRUE(attribute.HasKey(QStringLiteral("Leer")));
    EXPECT_FALSE(attribute.HasKey(QStringLiteral("Titel")));
}

TEST(XmlHilfenTest, TextwertReadsOnlyALeadingTextNode) {
    struct Fall {
        const char* xml;
        const char* erwartet;
    };
    // The first child decides: text or CDATA is returned with its blanks kept and its entities
    // resolved, while an element in first place gives an empty text even if text follows it.
    const Fall faelle[] = {
        {"<v>  vorn und hinten  </v>", "  vorn und hinten  "},
        {"<v>erster<b>zweiter</b>dritter</v>", "erster"},
        {"<v>&lt;&amp;&gt;&quot;&apos;</v>", "<&>\"'"},
        {"<v><![CDATA[<roh>]]></v>", "<roh>"},
        {"<v><b>x</b>danach</v>", ""},
        {"<v/>", ""},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(XMLTextwert(XmlDocument(QString::fromUtf8(fall.xml)).DocumentElement()),
                  QString::fromUtf8(fall.erwartet))
            << fall.xml;
}

}  // namespace
}  // namespace merix::Merixmodul
