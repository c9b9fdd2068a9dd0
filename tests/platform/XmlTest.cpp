/*
 * Puts the XML layer through its two handle types: XmlDocument, which parses and serialises, and
 * XmlNode, which navigates and changes the tree. A tree is appended together or parsed, then read
 * by name, by position or as text, often against a second way of getting the same answer. Copied
 * documents and nodes refer to one shared tree, so a change through one handle shows through
 * another, and a node alone keeps its tree alive. Malformed text throws XmlException with a
 * character offset, while a missing node comes back as a null node on which calls have no effect.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <stdexcept>

#include "platform/Dictionary.h"
#include "platform/Xml.h"

namespace merix {
namespace {

// Sends a document through its text form and parses that anew, so the result shares no node with
// the original and shows what the text alone carries.
XmlDocument Wiedergelesen(const XmlDocument& dokument) {
    return XmlDocument(dokument.ToString());
}

// An XML parser turns a literal CR LF or CR into LF, and a literal tab or line break in an
// attribute into a blank. Such characters survive only when written as character references.
// Attribute and element text follow different rules, so each value is tried as both.
TEST(XmlTest, ValuesSurviveSerialisingAndParsing) {
    // Covers quotes of both kinds, blanks at the ends, a lone CR, characters of two, three and
    // four bytes in UTF-8, and text that already looks escaped: "&#13;" here is five characters to
    // keep, not a carriage return.
    const QString werte[] = {
        QStringLiteral("a\r\nb"),     QStringLiteral("<&>\"'"),
        QStringLiteral("  Blanks  "), QStringLiteral("Zeile\nZeile"),
        QStringLiteral("\r"),         QStringLiteral("Tab\tTab"),
        QStringLiteral("Größe €😀"),   QStringLiteral("]]> &amp; &#13;"),
    };
    for (const QString& wert : werte) {
        XmlDocument dokument;
        XmlNode wurzel = dokument.AppendElement(QStringLiteral("Wurzel"));
        wurzel.SetAttribute(QStringLiteral("wert"), wert);
        wurzel.AppendElement(QStringLiteral("Text")).AppendText(wert);

        const XmlDocument gelesen = Wiedergelesen(dokument);
        const XmlNode neu = gelesen.DocumentElement();
        EXPECT_EQ(neu.GetAttribute(QStringLiteral("wert")), wert) << wert.toStdString();
        EXPECT_EQ(neu.FirstChildElement(QStringLiteral("Text")).FirstChild().Value(), wert)
            << wert.toStdString();
        // The parsed tree must give the same text again, so repeated loading and saving piles up
        // no escapes.
        EXPECT_EQ(gelesen.ToString(), dokument.ToString());
    }
}

// Attributes come out in the order they were set, z before a; an element without children closes
// itself, and no line breaks are added. The declaration names an encoding only after SetEncoding,
// and a node's own text has no declaration.
TEST(XmlTest, SerialisesCompactlyWithTheDeclarationOfItsEncoding) {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(QStringLiteral("r"));
    wurzel.SetAttribute(QStringLiteral("z"), QStringLiteral("1"));
    wurzel.SetAttribute(QStringLiteral("a"), QStringLiteral("2"));
    wurzel.AppendElement(QStringLiteral("b")).AppendText(QStringLiteral("x"));
    wurzel.AppendElement(QStringLiteral("leer"));
    EXPECT_EQ(dokument.ToString(),
              QStringLiteral("<?xml version=\"1.0\"?><r z=\"1\" a=\"2\"><b>x</b><leer/></r>"));
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    EXPECT_EQ(dokument.ToString(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r "
                                                  "z=\"1\" a=\"2\"><b>x</b><leer/></r>"));
    EXPECT_EQ(wurzel.ToString(), QStringLiteral("<r z=\"1\" a=\"2\"><b>x</b><leer/></r>"));
}

// The text is already decoded when it arrives as a QString. The declared ISO-8859-1 is therefore
// kept as a label and not applied: the ä stays one character.
TEST(XmlTest, TheEncodingOfTheDeclarationSurvivesParsing) {
    const XmlDocument mit(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>ä</r>"));
    EXPECT_EQ(mit.Encoding(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(mit.ToString(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>ä</r>"));
    // Neither the declaration nor the line break after it counts as a child, which leaves r.
    EXPECT_EQ(mit.DocumentNode().ChildCount(), 1);

    const XmlDocument ohne(QStringLiteral("<r/>"));
    EXPECT_TRUE(ohne.Encoding().isEmpty());
    EXPECT_EQ(ohne.ToString(), QStringLiteral("<?xml version=\"1.0\"?><r/>"));
}

TEST(XmlTest, MalformedTextThrowsWithDescriptionAndOffset) {
    // In turn: nothing, blanks, no markup, an element left open, a wrong end tag, two roots, an
    // unquoted attribute value, and a declaration without a root.
    const char* texte[] = {"",        "   ",      "kein XML", "<a>",
                           "<a></b>", "<a/><b/>", "<a x=1/>", "<?xml version=\"1.0\"?>"};
    for (const char* text : texte) {
        try {
            XmlDocument dokument{QString::fromUtf8(text)};
            ADD_FAILURE() << "accepted: " << text;
        } catch (const XmlException& fehler) {
            EXPECT_FALSE(fehler.Message().isEmpty()) << text;
            EXPECT_GE(fehler.Offset(), 0) << text;
        }
    }

    // The offset counts characters, not the bytes of the parser's buffer.
    auto versatz = [](const QString& text) -> qint64 {
        try {
            // The braces matter: with parentheses this line would declare a new, empty document
            // named text and parse nothing.
            XmlDocument{text};
        } catch (const XmlException& fehler) {
            return fehler.Offset();
        }
        return -1;
    };
    EXPECT_GT(versatz(QStringLiteral("<a><b></a>")), 0);
    // Both texts have 11 characters, but the first takes 15 bytes in UTF-8, as its four umlauts
    // need two each. Byte offsets would differ.
    EXPECT_EQ(versatz(QStringLiteral("<ä><öü></ä>")), versatz(QStringLiteral("<a><ou></a>")));
}

TEST(XmlTest, LoadXmlThatFailsKeepsTheContent) {
    XmlDocument dokument(QStringLiteral("<alt a=\"1\"/>"));
    // This copies the handle and not the tree, so kopie shows what happens to dokument.
    const XmlDocument kopie = dokument;
    EXPECT_THROW(dokument.LoadXml(QStringLiteral("<neu>")), XmlException);
    EXPECT_EQ(kopie.DocumentElement().Name(), QStringLiteral("alt"));

    const XmlNode alteWurzel = dokument.DocumentElement();
    dokument.LoadXml(QStringLiteral("<neu/>"));
    EXPECT_EQ(kopie.DocumentElement().Name(), QStringLiteral("neu"));
    // Nodes of the replaced content stay readable.
    EXPECT_EQ(alteWurzel.GetAttribute(QStringLiteral("a")), QStringLiteral("1"));
}

// Whitespace between elements is dropped, so r has two children and not five. Whitespace that is
// the whole content of an element, as in leer, is a value and stays, and the text of a is not
// trimmed.
TEST(XmlTest, WhitespaceIsKeptOnlyWhereItIsAValue) {
    const XmlDocument dokument(QStringLiteral("<r>\n  <leer>  </leer>\n  <a> x </a>\n</r>"));
    const XmlNode wurzel = dokument.DocumentElement();
    EXPECT_EQ(wurzel.ChildCount(), 2);
    EXPECT_EQ(wurzel.Child(0).FirstChild().Value(), QStringLiteral("  "));
    EXPECT_EQ(wurzel.Child(1).FirstChild().Value(), QStringLiteral(" x "));
}

// An empty text node counts as a child in memory but writes no characters, so the parser has
// nothing to make a node of.
TEST(XmlTest, AnEmptyTextNodeIsGoneAfterARoundTrip) {
    XmlDocument dokument;
    dokument.AppendElement(QStringLiteral("r"))
        .AppendElement(QStringLiteral("Titel"))
        .AppendText(QString());
    EXPECT_EQ(dokument.DocumentElement().FirstChild().ChildCount(), 1);
    EXPECT_EQ(Wiedergelesen(dokument).DocumentElement().FirstChild().ChildCount(), 0);
}

// Setting an existing name changes its value in place, a new name goes to the end, and removing
// one closes the gap: b a c becomes a c d.
TEST(XmlTest, AttributesKeepTheirOrderAndAreReadByPositionAndName) {
    XmlDocument dokument(QStringLiteral("<r b=\"1\" a=\"2\" c=\"3\"/>"));
    XmlNode wurzel = dokument.DocumentElement();
    wurzel.SetAttribute(QStringLiteral("a"), QStringLiteral("neu"));
    wurzel.SetAttribute(QStringLiteral("d"), QStringLiteral("4"));
    wurzel.RemoveAttribute(QStringLiteral("b"));

    ASSERT_EQ(wurzel.AttributeCount(), 3);
    const char* namen[] = {"a", "c", "d"};
    const char* werte[] = {"neu", "3", "4"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wurzel.AttributeName(i), QString::fromLatin1(namen[i]));
        EXPECT_EQ(wurzel.AttributeValue(i), QString::fromLatin1(werte[i]));
    }
    EXPECT_TRUE(wurzel.AttributeName(3).isEmpty());
    EXPECT_TRUE(wurzel.AttributeName(-1).isEmpty());
    EXPECT_TRUE(wurzel.HasAttribute(QStringLiteral("c")));
    EXPECT_FALSE(wurzel.HasAttribute(QStringLiteral("C")));
    EXPECT_TRUE(wurzel.GetAttribute(QStringLiteral("b")).isEmpty());
}

TEST(XmlTest, NavigatesChildrenAndSiblings) {
    const XmlDocument dokument(QStringLiteral("<r>vorn<a/><B>1</B><b>2</b></r>"));
    const XmlNode wurzel = dokument.DocumentElement();
    EXPECT_EQ(wurzel.NodeType(), XmlNode::Type::Element);
    EXPECT_EQ(wurzel.Parent().NodeType(), XmlNode::Type::Document);
    EXPECT_TRUE(wurzel.Parent().Parent().IsNull());
    ASSERT_EQ(wurzel.ChildCount(), 4);
    EXPECT_TRUE(wurzel.FirstChild().IsText());
    EXPECT_EQ(wurzel.FirstChild().Value(), QStringLiteral("vorn"));
    EXPECT_TRUE(wurzel.FirstChild().Name().isEmpty());
    EXPECT_EQ(wurzel.Child(1).Name(), QStringLiteral("a"));
    EXPECT_TRUE(wurzel.Child(1).Value().isEmpty());
    EXPECT_EQ(wurzel.Child(1).NextSibling().Name(), QStringLiteral("B"));
    EXPECT_EQ(wurzel.LastChild().Name(), QStringLiteral("b"));
    EXPECT_TRUE(wurzel.LastChild().NextSibling().IsNull());
    EXPECT_TRUE(wurzel.Child(4).IsNull());
    EXPECT_TRUE(wurzel.Child(-1).IsNull());
    // The match is by exact letter case. B comes first, so a lookup ignoring case would give 1 and
    // not 2.
    EXPECT_EQ(wurzel.FirstChildElement(QStringLiteral("b")).FirstChild().Value(),
              QStringLiteral("2"));
    EXPECT_TRUE(wurzel.FirstChildElement(QStringLiteral("x")).IsNull());
}

// AppendCopy takes the whole subtree, attributes and text included, into the other document and
// returns the copy. The two are independent: removing the copy leaves the source with its child.
TEST(XmlTest, CopiesAndRemovesSubtrees) {
    const XmlDocument quelle(QStringLiteral("<Kunde Nr=\"7\"><Name>Ä &amp; B</Name></Kunde>"));
    XmlDocument ziel;
    XmlNode rechnung = ziel.AppendElement(QStringLiteral("Rechnung"));
    const XmlNode kopie = rechnung.AppendCopy(quelle.DocumentElement());
    EXPECT_EQ(kopie.OwnerDocument(), ziel);
    EXPECT_EQ(ziel.ToString(),
              QStringLiteral("<?xml version=\"1.0\"?><Rechnung><Kunde Nr=\"7\"><Name>Ä &amp; "
                             "B</Name></Kunde></Rechnung>"));

    rechnung.AppendElement(QStringLiteral("Rest"));
    rechnung.RemoveChild(quelle.DocumentElement());  // not a child: nothing happens
    rechnung.RemoveChild(kopie);
    EXPECT_EQ(rechnung.ToString(), QStringLiteral("<Rechnung><Rest/></Rechnung>"));
    EXPECT_EQ(quelle.DocumentElement().ChildCount(), 1);
}

// XML allows one root element and no text beside it. A second root is refused whether created or
// copied in, and the refused calls leave the document unchanged. They throw std::logic_error,
// unlike malformed text, which throws XmlException.
TEST(XmlTest, TheDocumentNodeTakesOneRootElementAndNoText) {
    XmlDocument dokument;
    dokument.AppendElement(QStringLiteral("r"));
    EXPECT_THROW(dokument.AppendElement(QStringLiteral("zweite")), std::logic_error);
    EXPECT_THROW(dokument.DocumentNode().AppendText(QStringLiteral("x")), std::logic_error);
    EXPECT_THROW(dokument.DocumentNode().AppendCopy(dokument.DocumentElement()), std::logic_error);
    EXPECT_EQ(dokument.ToString(), QStringLiteral("<?xml version=\"1.0\"?><r/>"));
}

// The inner block destroys the only XmlDocument, and element then holds the tree by itself. The
// tree can still grow, and OwnerDocument hands out a document again.
TEST(XmlTest, NodesKeepTheirDocumentAlive) {
    XmlNode element;
    {
        XmlDocument dokument;
        element = dokument.AppendElement(QStringLiteral("r"));
    }
    XmlNode kind = element.AppendElement(QStringLiteral("k"));
    kind.AppendText(QStringLiteral("noch da"));
    EXPECT_FALSE(element.OwnerDocument().IsNull());
    EXPECT_EQ(element.OwnerDocument().DocumentElement().ToString(),
              QStringLiteral("<r><k>noch da</k></r>"));
}

// These calls answer with null, empty or 0 instead of throwing, so a chain of them can be checked
// once at its end.
TEST(XmlTest, NoNodeAndTheNullDocumentDoNothing) {
    XmlNode nichts;
    EXPECT_TRUE(nichts.IsNull());
    EXPECT_EQ(nichts.NodeType(), XmlNode::Type::Null);
    EXPECT_TRUE(nichts.OwnerDocument().IsNull());
    EXPECT_TRUE(nichts.AppendElement(QStringLiteral("x")).IsNull());
    EXPECT_EQ(nichts.ChildCount(), 0);
    EXPECT_TRUE(nichts.ToString().isEmpty());
    nichts.SetAttribute(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(nichts.AttributeCount(), 0);

    XmlDocument leer = XmlDocument::Null();
    EXPECT_TRUE(leer.IsNull());
    EXPECT_TRUE(leer.DocumentElement().IsNull());
    EXPECT_TRUE(leer.AppendElement(QStringLiteral("x")).IsNull());
    EXPECT_TRUE(leer.ToString().isEmpty());
    // A new document is not the null document: it has no root yet either, but AppendElement gives
    // it one.
    EXPECT_TRUE(XmlDocument().DocumentElement().IsNull());
}

// The entity names a local file. Parsing has to succeed, as an exception would fail the test, and
// r must not show the file's content; root is an entry that file has on Unix systems.
TEST(XmlTest, ExternalEntitiesAreNotLoaded) {
    const XmlDocument dokument(
        QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>"));
    EXPECT_FALSE(dokument.DocumentElement().FirstChild().Value().contains(QStringLiteral("root")));
}

// A CDATA section knows no character references, and a literal CR would come back as LF. The CR
// must therefore be written outside the section, so the value may return spread over several
// nodes.
TEST(XmlTest, ACarriageReturnInACdataSectionSurvivesToo) {
    XmlDocument dokument(QStringLiteral("<r><![CDATA[x]]></r>"));
    XmlNode cdata = dokument.DocumentElement().FirstChild();
    ASSERT_EQ(cdata.NodeType(), XmlNode::Type::CData);
    cdata.SetValue(QStringLiteral("p\rq"));

    const XmlNode gelesen = Wiedergelesen(dokument).DocumentElement();
    QString text;
    // Joining the values makes the check independent of how the text was split.
    for (XmlNode kind = gelesen.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        text += kind.Value();
    EXPECT_EQ(text, QStringLiteral("p\rq"));
}

// Reading by position in any order, between changes made through any handle,
// gives what a walk from the first child gives.
TEST(XmlTest, ChildrenAndAttributesByPositionFollowEveryChange) {
    XmlDocument dokument(QStringLiteral("<r a='1' b='2' c='3'><x/><y/>t<z/></r>"));
    XmlNode wurzel = dokument.DocumentElement();
    // A second handle to the same root. The changes go through wurzel or nodes reached from it and
    // the reads through this one, so a position remembered by a handle must not outlive a change
    // made elsewhere.
    const XmlNode andererGriff = dokument.DocumentElement();
    auto erwartet = [&] {
        QStringList namen;
        for (XmlNode kind = wurzel.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
            namen << (kind.IsElement() ? kind.Name() : kind.Value());
        return namen;
    };
    // Fills a list by position in the given order. A position never read stays an empty string and
    // shows up in the comparison; positions past the end are skipped, so the same orders serve for
    // four, five and six children.
    auto gelesen = [&](std::initializer_list<int> reihenfolge) {
        QStringList namen(andererGriff.ChildCount());
        for (int i : reihenfolge) {
            if (i >= andererGriff.ChildCount()) continue;
            const XmlNode kind = andererGriff.Child(i);
            namen[i] = kind.IsElement() ? kind.Name() : kind.Value();
        }
        return namen;
    };
    auto attribute = [](const XmlNode& knoten, std::initializer_list<int> reihenfolge) {
        QStringList paare(knoten.AttributeCount());
        for (int i : reihenfolge)
            if (i < knoten.AttributeCount())
                paare[i] = knoten.AttributeName(i) + u'=' + knoten.AttributeValue(i);
        return paare;
    };
    const auto vorwaerts = {0, 1, 2, 3, 4, 5};
    const auto gemischt = {3, 0, 2, 1, 5, 4, 4};
    EXPECT_EQ(gelesen(vorwaerts), erwartet());
    EXPECT_EQ(gelesen(gemischt), erwartet());
    EXPECT_TRUE(andererGriff.Child(4).IsNull());
    EXPECT_TRUE(andererGriff.Child(-1).IsNull());

    wurzel.AppendElement(QStringLiteral("neu"));
    EXPECT_EQ(gelesen(vorwaerts), erwartet());
    // Removing y moves t, z and neu up by one, so a remembered position would now give the wrong
    // child.
    wurzel.RemoveChild(wurzel.Child(1));
    EXPECT_EQ(gelesen(gemischt), erwartet());
    EXPECT_EQ(andererGriff.ChildCount(), 4);
    // The copy of x goes behind neu, and the next line reaches r through the parent of z: x t z
    // neu x u.
    wurzel.AppendCopy(wurzel.Child(0));
    wurzel.Child(2).Parent().AppendText(QStringLiteral("u"));
    EXPECT_EQ(gelesen(gemischt), erwartet());
    EXPECT_EQ(gelesen(vorwaerts), (QStringList{"x", "t", "z", "neu", "x", "u"}));

    EXPECT_EQ(attribute(andererGriff, {2, 0, 1}), (QStringList{"a=1", "b=2", "c=3"}));
    wurzel.RemoveAttribute(QStringLiteral("a"));
    wurzel.SetAttribute(QStringLiteral("d"), QStringLiteral("4"));
    EXPECT_EQ(attribute(andererGriff, {1, 2, 0}), (QStringList{"b=2", "c=3", "d=4"}));

    dokument.LoadXml(QStringLiteral("<s q='9'><w/></s>"));
    const XmlNode neu = dokument.DocumentElement();
    EXPECT_EQ(neu.ChildCount(), 1);
    EXPECT_EQ(neu.Child(0).Name(), QStringLiteral("w"));
    EXPECT_EQ(attribute(neu, {0}), QStringList{"q=9"});
    // A handle into the old tree still reads it as it was.
    EXPECT_EQ(andererGriff.ChildCount(), 6);
    EXPECT_EQ(andererGriff.Child(5).Value(), QStringLiteral("u"));
}

// Stored texts go to the parser and back as UTF-8 without being decoded;
// what is read and written must be what the decoded text gives, down to
// bytes that are no UTF-8 and code points that UTF-8 has no form for.
TEST(XmlTest, Utf8InAndOutIsWhatTheDecodedTextGives) {
    // The cases: multi-byte characters with CR LF and a CR inside CDATA; a declaration naming an
    // encoding the bytes do not have; a byte order mark; broken UTF-8; a reference to a surrogate.
    // The first literal is split before the e because a hex escape takes in the hex digits that
    // follow it.
    const QByteArray texte[] = {
        "<r a=\"Gr\xc3\xb6\xc3\x9f"
        "e \xe2\x82\xac\xf0\x9f\x98\x80\">\xc3\xa4\r\n<![CDATA[x\ry]]></r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xc3\xa4</r>",
        "\xef\xbb\xbf<r/>",
        "<r a=\"\xff\">\xc3</r>",
        "<r>&#xD800;&#x1F600;</r>",
    };
    for (const QByteArray& text : texte) {
        // Decoding first is the reference path; reading the raw bytes must agree with it in each
        // respect below.
        const XmlDocument dekodiert(QString::fromUtf8(text));
        const XmlDocument roh = XmlDocument::FromUtf8(text);
        EXPECT_EQ(roh.ToString(), dekodiert.ToString()) << text.toStdString();
        EXPECT_EQ(roh.Encoding(), dekodiert.Encoding()) << text.toStdString();
        EXPECT_EQ(roh.DocumentElement().AttributeValue(0),
                  dekodiert.DocumentElement().AttributeValue(0))
            << text.toStdString();
        EXPECT_EQ(roh.ToUtf8(), dekodiert.ToString().toUtf8()) << text.toStdString();
        EXPECT_TRUE(roh.ToUtf8().isValidUtf8()) << text.toStdString();
    }
    EXPECT_TRUE(XmlDocument::Null().ToUtf8().isEmpty());

    // The offset of a fault counts characters here too.
    auto versatz = [](const QByteArray& text) -> qint64 {
        try {
            XmlDocument::FromUtf8(text);
        } catch (const XmlException& fehler) {
            return fehler.Offset();
        }
        return -1;
    };
    EXPECT_EQ(versatz("<\xc3\xa4><\xc3\xb6\xc3\xbc></\xc3\xa4>"), versatz("<a><ou></a>"));
    EXPECT_GT(versatz("<a><ou></a>"), 0);
    EXPECT_EQ(versatz(""), 0);
}

// Stored forms name attributes and elements in any letter case, and a later
// attribute replaces an earlier one of the same name: what a dictionary of
// the attributes by case-folded name finds.
TEST(XmlTest, NamesAndAttributesApartFromLetterCase) {
    const XmlDocument dokument(
        QStringLiteral("<PDFTextBlock Left='1' top='2' LEFT='3' Gr\u00d6\u00dfe='4' \u017fize='5' "
                       "\u00e4='6' Leer=''/>"));
    const XmlNode block = dokument.DocumentElement();
    // Filled in document order, so a later attribute overwrites an earlier one. The dictionary
    // then supplies the expected answers, even for doubtful pairs such as GROSSE and Größe.
    Dictionary<QString> nachName;
    for (qint64 i = 0; i < block.AttributeCount(); ++i)
        nachName.SetValue(block.AttributeName(i), block.AttributeValue(i));
    const QString gesucht[] = {
        QStringLiteral("Left"),   QStringLiteral("left"),
        QStringLiteral("Top"),    QStringLiteral("TOP"),
        QStringLiteral("Lef"),    QStringLiteral("Lefts"),
        QStringLiteral("größe"),  QStringLiteral("GROSSE"),
        QStringLiteral("SIZE"),   QStringLiteral("Ä"),
        QStringLiteral("a"),      QStringLiteral("leer"),
        QStringLiteral("Breite"), QString(),
    };
    for (const QString& name : gesucht) {
        const QString* erwartet = nachName.Find(name);
        const std::optional<QString> gelesen = block.AttributeIgnoringCase(name);
        // An attribute with an empty value, such as Leer, is present and must not count as
        // missing. The assertion stops on a mismatch because both results are read next.
        ASSERT_EQ(gelesen.has_value(), erwartet != nullptr) << name.toStdString();
        if (erwartet) {
            EXPECT_EQ(*gelesen, *erwartet) << name.toStdString();
        }
    }
    EXPECT_EQ(block.AttributeIgnoringCase(QStringLiteral("left")), QStringLiteral("3"));
    EXPECT_FALSE(XmlNode().AttributeIgnoringCase(QStringLiteral("left")));

    const XmlDocument namen(QStringLiteral("<Wurzel><\u00c4nderung/>Text</Wurzel>"));
    const XmlNode wurzel = namen.DocumentElement();
    struct Fall {
        XmlNode knoten;
        QString name;
        bool genau, ohneGross;
    };
    // Shortened and lengthened names must not match, and Ä has to fold like an ASCII letter
    // without equalling A. A text node's name is empty, yet the null string does not match it.
    const Fall faelle[] = {
        {wurzel, QStringLiteral("Wurzel"), true, true},
        {wurzel, QStringLiteral("WURZEL"), false, true},
        {wurzel, QStringLiteral("Wurze"), false, false},
        {wurzel, QStringLiteral("Wurzeln"), false, false},
        {wurzel.FirstChild(), QStringLiteral("\u00c4nderung"), true, true},
        {wurzel.FirstChild(), QStringLiteral("\u00e4NDERUNG"), false, true},
        {wurzel.FirstChild(), QStringLiteral("Anderung"), false, false},
        {wurzel.LastChild(), QString(), false, false},
        {XmlNode(), QString(), false, false},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fall.knoten.NameIs(fall.name), fall.genau) << fall.name.toStdString();
        EXPECT_EQ(fall.knoten.NameIs(fall.name, Qt::CaseInsensitive), fall.ohneGross)
            << fall.name.toStdString();
        // Among several names the position of the first that NameIs finds.
        const QStringView unter[] = {u"Keiner", fall.name, fall.name};
        EXPECT_EQ(fall.knoten.NameIndex(unter), fall.genau ? 1 : -1) << fall.name.toStdString();
        EXPECT_EQ(fall.knoten.NameIndex(unter, Qt::CaseInsensitive), fall.ohneGross ? 1 : -1)
            << fall.name.toStdString();
    }
    EXPECT_EQ(wurzel.NameIndex({}), -1);
}

// Readers loop by position over children and attributes; a file from
// elsewhere with a million children or 200,000 attributes is read in one
// pass. Walking from the first child at every step took hours.
TEST(XmlTest, ReadingAMillionChildrenByPositionIsOnePass) {
    const XmlDocument kinder(QStringLiteral("<r>") + QStringLiteral("<a/>").repeated(1000000) +
                             QStringLiteral("</r>"));
    const XmlNode wurzel = kinder.DocumentElement();
    qint64 elemente = 0;
    // ChildCount is asked again at each step, so it must be as cheap as Child; counting anew each
    // time would also be quadratic.
    for (qint64 i = 0; i < wurzel.ChildCount(); ++i) elemente += wurzel.Child(i).IsElement();
    EXPECT_EQ(elemente, 1000000);

    QString text = QStringLiteral("<r");
    for (int i = 0; i < 200000; ++i) text += QStringLiteral(" a%1='%1'").arg(i);
    const XmlNode element = XmlDocument(text + QStringLiteral("/>")).DocumentElement();
    qint64 summe = 0;
    for (qint64 i = 0; i < element.AttributeCount(); ++i)
        summe += element.AttributeValue(i).toLongLong() + element.AttributeName(i).size();
    // The values 0 to 199999 add up to 199999 * 100000 = 19,999,900,000, and the lengths of the
    // names come on top, so the sum must be larger. It exceeds 32 bits, hence qint64.
    EXPECT_GT(summe, qint64(199999) * 100000);
}

}  // namespace
}  // namespace merix
