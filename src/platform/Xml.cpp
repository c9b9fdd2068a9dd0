#include "platform/Xml.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <pugixml.hpp>

namespace merix {

namespace {

// Where the last access by position to a node's children or attributes
// stopped. Readers walk children and attributes by index; starting each step
// from the cursor keeps such a loop linear, where walking from the first
// child made a file of many children quadratic.
struct Positionsmarke {
    const pugi::xml_node_struct* knoten = nullptr;
    quint64 stand = 0;
    quint64 benutzt = 0;
    qint64 kinderzahl = -1;
    qint64 kindindex = -1;
    pugi::xml_node_struct* kind = nullptr;
    qint64 attributzahl = -1;
    qint64 attributindex = -1;
    pugi::xml_attribute_struct* attribut = nullptr;
};

}  // namespace

// What copies of one document share: the current tree, the encoding named
// in the declaration, and the cursors of the access by position. Every change
// of the structure raises `stand`, which makes all cursors stale.
//
// A reader walks by position only the nodes of the loops it is in, one per
// level of nesting, so the cursors of the few nodes used last suffice. Kept
// for every node ever read, they made reading a large document cost a hash
// lookup per attribute and memory per element.
struct XmlDokumentDaten {
    std::shared_ptr<pugi::xml_document> baum = std::make_shared<pugi::xml_document>();
    QString encoding;
    // Reading is const and may happen on several threads at once.
    std::mutex marken_sperre;
    quint64 stand = 1;
    quint64 zugriffe = 0;
    std::array<Positionsmarke, 16> marken;

    void Geaendert() {
        const std::lock_guard sperre(marken_sperre);
        ++stand;
    }
};

namespace {

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

// A name or value on its way into the tree: kept on the stack when short, as
// nearly all are, so that writing a form does not allocate for each of them.
class Utf8Text {
  public:
    explicit Utf8Text(const QString& text) {
        const qsizetype laenge = text.size();
        const auto* zeichen = reinterpret_cast<const char16_t*>(text.constData());
        if (laenge < kPlatz &&
            std::all_of(zeichen, zeichen + laenge, [](char16_t c) { return c < 0x80; })) {
            std::transform(zeichen, zeichen + laenge, mPlatz, [](char16_t c) { return char(c); });
            mPlatz[laenge] = '\0';
            mText = mPlatz;
        } else {
            mLang = text.toUtf8();
            mText = mLang.constData();
        }
    }
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;
    const char* constData() const { return mText; }

  private:
    static constexpr qsizetype kPlatz = 128;
    char mPlatz[kPlatz];
    QByteArray mLang;
    const char* mText = nullptr;
};

QString AusUtf8(const pugi::char_t* text) {
    return QString::fromUtf8(text);
}

class Sammler : public pugi::xml_writer {
  public:
    void write(const void* daten, size_t groesse) override {
        mDaten.append(static_cast<const char*>(daten), qsizetype(groesse));
    }
    QByteArray mDaten;
};

class Zaehler : public pugi::xml_writer {
  public:
    void write(const void*, size_t groesse) override { mGroesse += groesse; }
    size_t mGroesse = 0;
};

// The parser turns a raw carriage return into a line feed, so one inside a
// value is written as a character reference. The compact output has no line
// breaks of its own: every carriage return in it comes from a value. Inside a
// CDATA section a reference would be read literally, so the section is closed
// around it.
QByteArray WagenruecklaeufeSchuetzen(const QByteArray& roh) {
    if (!roh.contains('\r')) return roh;
    static constexpr QByteArrayView kCdataAnfang("<![CDATA[");
    static constexpr QByteArrayView kCdataEnde("]]>");
    QByteArray geschuetzt;
    geschuetzt.reserve(roh.size() + 32);
    bool inCdata = false;
    const QByteArrayView rest(roh);
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const char zeichen = roh[i];
        if (!inCdata && zeichen == '<' && rest.sliced(i).startsWith(kCdataAnfang)) {
            inCdata = true;
            geschuetzt.append(kCdataAnfang);
            i += kCdataAnfang.size() - 1;
        } else if (inCdata && zeichen == ']' && rest.sliced(i).startsWith(kCdataEnde)) {
            inCdata = false;
            geschuetzt.append(kCdataEnde);
            i += kCdataEnde.size() - 1;
        } else if (zeichen == '\r') {
            geschuetzt.append(inCdata ? "]]>&#13;<![CDATA[" : "&#13;");
        } else {
            geschuetzt.append(zeichen);
        }
    }
    return geschuetzt;
}

// The node and its subtree after `vorspann`, in UTF-8: a large document must
// not be copied more often than it has to.
QByteArray Utf8Ausgabe(const pugi::xml_node& knoten, const QByteArray& vorspann = {}) {
    // The size is counted first, so that the text is written once into memory
    // of its size. Grown as it was written, the text of a large form took
    // fresh memory of several times its size, copied from block to block;
    // counting costs less than that.
    Zaehler zaehler;
    knoten.print(zaehler, PUGIXML_TEXT(""), pugi::format_raw, pugi::encoding_utf8);
    Sammler sammler;
    sammler.mDaten.reserve(vorspann.size() + qsizetype(zaehler.mGroesse));
    sammler.mDaten.append(vorspann);
    knoten.print(sammler, PUGIXML_TEXT(""), pugi::format_raw, pugi::encoding_utf8);
    return WagenruecklaeufeSchuetzen(sammler.mDaten);
}

QString Ausgabe(const pugi::xml_node& knoten, const QByteArray& vorspann = {}) {
    return QString::fromUtf8(Utf8Ausgabe(knoten, vorspann));
}

// NameGleich for names that are not both ASCII: kept out of the comparison
// of ASCII names, which a reader makes for every element against every name
// it knows.
[[gnu::noinline]] bool NameGleichAlsText(const char* utf8, QStringView name,
                                         Qt::CaseSensitivity cs) {
    const QString gespeichert = QString::fromUtf8(utf8);
    if (cs == Qt::CaseSensitive) return gespeichert == name;
    return gespeichert.toCaseFolded() == name.toString().toCaseFolded();
}

// Whether a stored name is that name; apart from letter case, as a
// comparison of the case-folded texts finds, with Qt::CaseInsensitive. ASCII
// names, as nearly all are, are compared byte by byte without making a text
// of the stored one.
bool NameGleich(const char* utf8, QStringView name, Qt::CaseSensitivity cs) {
    const auto klein = [cs](char16_t c) {
        return cs == Qt::CaseInsensitive && c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
    };
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        const char16_t gesucht = name[i].unicode();
        const auto zeichen = static_cast<unsigned char>(utf8[i]);
        if (gesucht >= 0x80 || zeichen >= 0x80) break;
        if (zeichen == 0 || klein(gesucht) != klein(zeichen)) return false;
    }
    if (i == name.size() && static_cast<unsigned char>(utf8[i]) < 0x80) return utf8[i] == 0;
    return NameGleichAlsText(utf8, name, cs);
}

qint64 Zeichenposition(QByteArrayView utf8, qint64 byteOffset) {
    if (byteOffset <= 0) return 0;
    return QString::fromUtf8(utf8.constData(), qsizetype(std::min<qint64>(byteOffset, utf8.size())))
        .size();
}

bool HatWurzelelement(const pugi::xml_node& dokument) {
    for (pugi::xml_node kind = dokument.first_child(); kind; kind = kind.next_sibling())
        if (kind.type() == pugi::node_element) return true;
    return false;
}

// The document node takes exactly one element and no text: anything else
// would be written as text that no parser reads back.
void DokumentknotenPruefen(const pugi::xml_node& eltern, pugi::xml_node_type neu) {
    if (eltern.type() != pugi::node_document) return;
    if (neu == pugi::node_pcdata || neu == pugi::node_cdata)
        throw std::logic_error("XML: text outside the root element");
    if (neu == pugi::node_element && HatWurzelelement(eltern))
        throw std::logic_error("XML: the document has a root element already");
}

// The entry of the node, fresh for the document's current structure; a node
// without one takes the entry used longest ago.
Positionsmarke& Marke(XmlDokumentDaten& daten, const pugi::xml_node_struct* knoten) {
    Positionsmarke* marke = &daten.marken.front();
    for (Positionsmarke& kandidat : daten.marken) {
        if (kandidat.knoten == knoten && kandidat.stand == daten.stand) {
            marke = &kandidat;
            break;
        }
        if (kandidat.benutzt < marke->benutzt) marke = &kandidat;
    }
    if (marke->knoten != knoten || marke->stand != daten.stand) {
        *marke = Positionsmarke();
        marke->knoten = knoten;
        marke->stand = daten.stand;
    }
    marke->benutzt = ++daten.zugriffe;
    return *marke;
}

qint64 Kinderzahl(const pugi::xml_node& knoten) {
    qint64 anzahl = 0;
    for (pugi::xml_node kind = knoten.first_child(); kind; kind = kind.next_sibling()) ++anzahl;
    return anzahl;
}

qint64 Attributzahl(const pugi::xml_node& knoten) {
    qint64 anzahl = 0;
    for (pugi::xml_attribute a = knoten.first_attribute(); a; a = a.next_attribute()) ++anzahl;
    return anzahl;
}

// The item at index of a list of anzahl items, walked from whichever is
// nearest: the first, the last, or the item the cursor holds.
template <typename Item, typename Erstes, typename Letztes, typename Vor, typename Zurueck>
Item Nachschlagen(qint64 index, qint64 anzahl, qint64& markenindex, Item& markenitem, Erstes erstes,
                  Letztes letztes, Vor vor, Zurueck zurueck) {
    if (index < 0 || index >= anzahl) return Item();
    qint64 stelle = 0;
    Item item = erstes();
    if (anzahl - 1 - index < index) {
        stelle = anzahl - 1;
        item = letztes();
    }
    if (markenitem && std::abs(markenindex - index) < std::abs(stelle - index)) {
        stelle = markenindex;
        item = markenitem;
    }
    for (; stelle < index; ++stelle) item = vor(item);
    for (; stelle > index; --stelle) item = zurueck(item);
    markenindex = index;
    markenitem = item;
    return item;
}

}  // namespace

XmlException::XmlException(const QString& message, qint64 offset)
    : std::runtime_error(message.toStdString()), mMessage(message), mOffset(offset) {}

// ---------------------------------------------------------------- XmlNode

XmlNode::XmlNode() = default;
XmlNode::~XmlNode() = default;
XmlNode::XmlNode(const XmlNode&) = default;
XmlNode& XmlNode::operator=(const XmlNode&) = default;

XmlNode::XmlNode(std::shared_ptr<XmlDokumentDaten> document,
                 std::shared_ptr<pugi::xml_document> tree, pugi::xml_node_struct* node)
    : mDocument(std::move(document)), mTree(std::move(tree)), mNode(node) {
    if (!mNode) {
        mDocument.reset();
        mTree.reset();
    }
}

XmlNode XmlNode::Wrap(pugi::xml_node_struct* node) const {
    return XmlNode(mDocument, mTree, node);
}

bool XmlNode::IsNull() const {
    return mNode == nullptr;
}

XmlNode::Type XmlNode::NodeType() const {
    switch (pugi::xml_node(mNode).type()) {
        case pugi::node_null:
            return Type::Null;
        case pugi::node_document:
            return Type::Document;
        case pugi::node_element:
            return Type::Element;
        case pugi::node_pcdata:
            return Type::Text;
        case pugi::node_cdata:
            return Type::CData;
        case pugi::node_comment:
            return Type::Comment;
        case pugi::node_pi:
            return Type::ProcessingInstruction;
        default:
            return Type::Other;
    }
}

QString XmlNode::Name() const {
    return IsElement() ? AusUtf8(pugi::xml_node(mNode).name()) : QString();
}

bool XmlNode::NameIs(QStringView name, Qt::CaseSensitivity cs) const {
    const pugi::xml_node knoten(mNode);
    return knoten.type() == pugi::node_element && NameGleich(knoten.name(), name, cs);
}

qsizetype XmlNode::NameIndex(std::span<const QStringView> names, Qt::CaseSensitivity cs) const {
    const pugi::xml_node knoten(mNode);
    if (knoten.type() != pugi::node_element) return -1;
    const char* gespeichert = knoten.name();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (NameGleich(gespeichert, names[i], cs)) return qsizetype(i);
    return -1;
}

QString XmlNode::Value() const {
    return IsText() ? AusUtf8(pugi::xml_node(mNode).value()) : QString();
}

void XmlNode::SetValue(const QString& value) {
    if (IsText()) pugi::xml_node(mNode).set_value(Utf8(value).constData());
}

XmlDocument XmlNode::OwnerDocument() const {
    return mDocument ? XmlDocument(mDocument) : XmlDocument::Null();
}

qint64 XmlNode::ChildCount() const {
    if (!mNode) return 0;
    const std::lock_guard sperre(mDocument->marken_sperre);
    Positionsmarke& marke = Marke(*mDocument, mNode);
    if (marke.kinderzahl < 0) marke.kinderzahl = Kinderzahl(pugi::xml_node(mNode));
    return marke.kinderzahl;
}

XmlNode XmlNode::Child(qint64 index) const {
    if (!mNode || index < 0) return {};
    const pugi::xml_node knoten(mNode);
    const std::lock_guard sperre(mDocument->marken_sperre);
    Positionsmarke& marke = Marke(*mDocument, mNode);
    if (marke.kinderzahl < 0) marke.kinderzahl = Kinderzahl(knoten);
    pugi::xml_node_struct* kind = Nachschlagen<pugi::xml_node_struct*>(
        index, marke.kinderzahl, marke.kindindex, marke.kind,
        [&] { return knoten.first_child().internal_object(); },
        [&] { return knoten.last_child().internal_object(); },
        [](pugi::xml_node_struct* k) { return pugi::xml_node(k).next_sibling().internal_object(); },
        [](pugi::xml_node_struct* k) {
            return pugi::xml_node(k).previous_sibling().internal_object();
        });
    return Wrap(kind);
}

XmlNode XmlNode::FirstChild() const {
    return Wrap(pugi::xml_node(mNode).first_child().internal_object());
}

XmlNode XmlNode::LastChild() const {
    return Wrap(pugi::xml_node(mNode).last_child().internal_object());
}

XmlNode XmlNode::NextSibling() const {
    return Wrap(pugi::xml_node(mNode).next_sibling().internal_object());
}

XmlNode XmlNode::Parent() const {
    return Wrap(pugi::xml_node(mNode).parent().internal_object());
}

XmlNode XmlNode::FirstChildElement(const QString& name) const {
    const QByteArray gesucht = Utf8(name);
    for (pugi::xml_node kind = pugi::xml_node(mNode).first_child(); kind;
         kind = kind.next_sibling())
        if (kind.type() == pugi::node_element && gesucht == kind.name())
            return Wrap(kind.internal_object());
    return {};
}

XmlNode XmlNode::AppendElement(const QString& name) {
    pugi::xml_node knoten(mNode);
    DokumentknotenPruefen(knoten, pugi::node_element);
    if (mDocument) mDocument->Geaendert();
    return Wrap(knoten.append_child(Utf8Text(name).constData()).internal_object());
}

XmlNode XmlNode::AppendText(const QString& text) {
    pugi::xml_node knoten(mNode);
    DokumentknotenPruefen(knoten, pugi::node_pcdata);
    if (mDocument) mDocument->Geaendert();
    pugi::xml_node neu = knoten.append_child(pugi::node_pcdata);
    neu.set_value(Utf8Text(text).constData());
    return Wrap(neu.internal_object());
}

XmlNode XmlNode::AppendCopy(const XmlNode& node) {
    pugi::xml_node knoten(mNode);
    const pugi::xml_node quelle(node.mNode);
    if (!knoten || !quelle) return {};
    DokumentknotenPruefen(knoten, quelle.type());
    mDocument->Geaendert();
    return Wrap(knoten.append_copy(quelle).internal_object());
}

void XmlNode::RemoveChild(const XmlNode& child) {
    const pugi::xml_node kind(child.mNode);
    if (!mNode || !kind || kind.parent() != pugi::xml_node(mNode)) return;
    mDocument->Geaendert();
    pugi::xml_node(mNode).remove_child(kind);
}

qint64 XmlNode::AttributeCount() const {
    if (!mNode) return 0;
    const std::lock_guard sperre(mDocument->marken_sperre);
    Positionsmarke& marke = Marke(*mDocument, mNode);
    if (marke.attributzahl < 0) marke.attributzahl = Attributzahl(pugi::xml_node(mNode));
    return marke.attributzahl;
}

namespace {

pugi::xml_attribute AttributAn(XmlDokumentDaten* daten, pugi::xml_node_struct* element,
                               qint64 index) {
    if (!element || index < 0) return {};
    const pugi::xml_node knoten(element);
    const std::lock_guard sperre(daten->marken_sperre);
    Positionsmarke& marke = Marke(*daten, element);
    if (marke.attributzahl < 0) marke.attributzahl = Attributzahl(knoten);
    return pugi::xml_attribute(Nachschlagen<pugi::xml_attribute_struct*>(
        index, marke.attributzahl, marke.attributindex, marke.attribut,
        [&] { return knoten.first_attribute().internal_object(); },
        [&] { return knoten.last_attribute().internal_object(); },
        [](pugi::xml_attribute_struct* a) {
            return pugi::xml_attribute(a).next_attribute().internal_object();
        },
        [](pugi::xml_attribute_struct* a) {
            return pugi::xml_attribute(a).previous_attribute().internal_object();
        }));
}

}  // namespace

QString XmlNode::AttributeName(qint64 index) const {
    return AusUtf8(AttributAn(mDocument.get(), mNode, index).name());
}

QString XmlNode::AttributeValue(qint64 index) const {
    return AusUtf8(AttributAn(mDocument.get(), mNode, index).value());
}

bool XmlNode::HasAttribute(const QString& name) const {
    return bool(pugi::xml_node(mNode).attribute(Utf8Text(name).constData()));
}

QString XmlNode::GetAttribute(const QString& name) const {
    return AusUtf8(pugi::xml_node(mNode).attribute(Utf8Text(name).constData()).value());
}

std::optional<QString> XmlNode::AttributeIgnoringCase(QStringView name) const {
    pugi::xml_attribute gefunden;
    for (pugi::xml_attribute a = pugi::xml_node(mNode).first_attribute(); a; a = a.next_attribute())
        if (NameGleich(a.name(), name, Qt::CaseInsensitive)) gefunden = a;
    if (!gefunden) return std::nullopt;
    return AusUtf8(gefunden.value());
}

void XmlNode::SetAttribute(const QString& name, const QString& value) {
    pugi::xml_node knoten(mNode);
    if (!IsElement()) return;
    const Utf8Text schluessel(name);
    pugi::xml_attribute attribut = knoten.attribute(schluessel.constData());
    if (!attribut) {
        mDocument->Geaendert();
        attribut = knoten.append_attribute(schluessel.constData());
    }
    attribut.set_value(Utf8Text(value).constData());
}

void XmlNode::RemoveAttribute(const QString& name) {
    if (!mNode) return;
    mDocument->Geaendert();
    pugi::xml_node(mNode).remove_attribute(Utf8(name).constData());
}

QString XmlNode::ToString() const {
    return mNode ? Ausgabe(pugi::xml_node(mNode)) : QString();
}

// ------------------------------------------------------------ XmlDocument

XmlDocument::XmlDocument() : mDocument(std::make_shared<XmlDokumentDaten>()) {}

XmlDocument::XmlDocument(const QString& text) : XmlDocument() {
    LoadXml(text);
}

XmlDocument::XmlDocument(std::shared_ptr<XmlDokumentDaten> document)
    : mDocument(std::move(document)) {}

XmlDocument XmlDocument::Null() {
    return XmlDocument(std::shared_ptr<XmlDokumentDaten>());
}

XmlDocument XmlDocument::FromUtf8(QByteArrayView utf8) {
    XmlDocument dokument;
    // Bytes that are no UTF-8 are parsed as the text decoding makes of them,
    // so that a stored value reads the same either way.
    if (utf8.isValidUtf8())
        dokument.Laden(utf8);
    else
        dokument.Laden(QString::fromUtf8(utf8).toUtf8());
    return dokument;
}

void XmlDocument::LoadXml(const QString& text) {
    Laden(Utf8(text));
}

void XmlDocument::Laden(QByteArrayView utf8) {
    auto baum = std::make_shared<pugi::xml_document>();
    // The text is UTF-8 whatever its declaration says: the encoding named
    // there only names the form to write it in again.
    const pugi::xml_parse_result ergebnis = baum->load_buffer(
        utf8.constData(), size_t(utf8.size()),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!ergebnis)
        throw XmlException(AusUtf8(ergebnis.description()),
                           Zeichenposition(utf8, qint64(ergebnis.offset)));

    QString encoding;
    pugi::xml_node wurzel;
    for (pugi::xml_node kind = baum->first_child(); kind;) {
        const pugi::xml_node naechster = kind.next_sibling();
        if (kind.type() == pugi::node_declaration) {
            encoding = AusUtf8(kind.attribute(PUGIXML_TEXT("encoding")).value());
            baum->remove_child(kind);
        } else if (kind.type() == pugi::node_element) {
            // The parser accepts several top-level elements; XML does not.
            if (wurzel)
                throw XmlException(QStringLiteral("Multiple root elements"),
                                   Zeichenposition(utf8, kind.offset_debug()));
            wurzel = kind;
        }
        kind = naechster;
    }

    if (!mDocument) mDocument = std::make_shared<XmlDokumentDaten>();
    mDocument->Geaendert();
    mDocument->baum = std::move(baum);
    mDocument->encoding = encoding;
}

XmlNode XmlDocument::DocumentNode() const {
    if (!mDocument) return {};
    return XmlNode(mDocument, mDocument->baum, mDocument->baum->internal_object());
}

XmlNode XmlDocument::DocumentElement() const {
    if (!mDocument) return {};
    return XmlNode(mDocument, mDocument->baum,
                   mDocument->baum->document_element().internal_object());
}

XmlNode XmlDocument::AppendElement(const QString& name) {
    return DocumentNode().AppendElement(name);
}

QString XmlDocument::Encoding() const {
    return mDocument ? mDocument->encoding : QString();
}

void XmlDocument::SetEncoding(const QString& encoding) {
    if (mDocument) mDocument->encoding = encoding;
}

QString XmlDocument::ToString() const {
    return mDocument ? QString::fromUtf8(ToUtf8()) : QString();
}

QByteArray XmlDocument::ToUtf8() const {
    if (!mDocument) return {};
    QByteArray vorspann = "<?xml version=\"1.0\"";
    if (!mDocument->encoding.isEmpty())
        vorspann += " encoding=\"" + Utf8(mDocument->encoding) + '"';
    vorspann += "?>";
    QByteArray text = Utf8Ausgabe(pugi::xml_node(mDocument->baum->internal_object()), vorspann);
    // A character reference may have put a code point into the tree that
    // UTF-8 has no form for; the text then says what ToString says.
    if (!QByteArrayView(text).isValidUtf8()) text = QString::fromUtf8(text).toUtf8();
    return text;
}

}  // namespace merix
