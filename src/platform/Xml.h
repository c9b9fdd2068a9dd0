#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace merix {

class XmlDocument;
struct XmlDokumentDaten;

// A text that is not well-formed XML. Carries the parser's description and
// the character offset of the fault.
class XmlException : public std::runtime_error {
  public:
    XmlException(const QString& message, qint64 offset);
    QString Message() const { return mMessage; }
    qint64 Offset() const { return mOffset; }

  private:
    QString mMessage;
    qint64 mOffset;
};

// A node of an XML document: an element, a text node or the document node.
// Nodes are handles: copies refer to the same node, and a node keeps its
// document alive. A default-constructed node is no node (IsNull) and belongs
// to no document.
class XmlNode {
  public:
    enum class Type { Null, Document, Element, Text, CData, Comment, ProcessingInstruction, Other };

    XmlNode();
    ~XmlNode();
    XmlNode(const XmlNode&);
    XmlNode& operator=(const XmlNode&);

    bool IsNull() const;
    Type NodeType() const;
    bool IsElement() const { return NodeType() == Type::Element; }
    bool IsText() const { return NodeType() == Type::Text || NodeType() == Type::CData; }

    // The element's name; empty for other nodes.
    QString Name() const;
    // Whether the node is an element of that name, compared without making a
    // text of the stored name.
    bool NameIs(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The position of the first of the names that NameIs finds the element's
    // name to be, or -1: one look at the stored name for all of them, for a
    // reader that sorts every child among the names it knows.
    qsizetype NameIndex(std::span<const QStringView> names,
                        Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The text of a text node; empty for other nodes.
    QString Value() const;
    void SetValue(const QString& value);

    // The document that owns the node, or a null document for no node.
    XmlDocument OwnerDocument() const;

    qint64 ChildCount() const;
    XmlNode Child(qint64 index) const;
    XmlNode FirstChild() const;
    XmlNode LastChild() const;
    XmlNode NextSibling() const;
    XmlNode Parent() const;
    // The first child element of that name (letter case counts), or no node.
    XmlNode FirstChildElement(const QString& name) const;

    // Appending creates the new node in the owning document as the last child.
    XmlNode AppendElement(const QString& name);
    XmlNode AppendText(const QString& text);
    // A deep copy of a node of any document, appended as the last child.
    XmlNode AppendCopy(const XmlNode& node);
    // Handles to the removed node and to nodes inside it must not be used
    // afterwards.
    void RemoveChild(const XmlNode& child);

    // Attributes keep their order; they are read by position as well as by name.
    qint64 AttributeCount() const;
    QString AttributeName(qint64 index) const;
    QString AttributeValue(qint64 index) const;
    bool HasAttribute(const QString& name) const;
    // The value of the attribute of that name (letter case counts), or empty.
    QString GetAttribute(const QString& name) const;
    // The value of the last attribute whose name is that name apart from
    // letter case, or nothing when there is none.
    std::optional<QString> AttributeIgnoringCase(QStringView name) const;
    // Replaces the value of an existing attribute in place, else appends one.
    void SetAttribute(const QString& name, const QString& value);
    void RemoveAttribute(const QString& name);

    // The node and its subtree, compact (no indentation, no line breaks).
    QString ToString() const;

  private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<XmlDokumentDaten> document, std::shared_ptr<pugi::xml_document> tree,
            pugi::xml_node_struct* node);
    XmlNode Wrap(pugi::xml_node_struct* node) const;
    // The document the node belongs to, and the tree that holds it: a node
    // keeps its tree alive even after LoadXml has given the document new content.
    std::shared_ptr<XmlDokumentDaten> mDocument;
    std::shared_ptr<pugi::xml_document> mTree;
    pugi::xml_node_struct* mNode = nullptr;
};

using XmlElement = XmlNode;

// An XML document. Copies share the same document. Loads no DTD and resolves
// no external entity.
class XmlDocument {
  public:
    // A new, empty document.
    XmlDocument();
    // Parses text; throws XmlException when it is not well-formed.
    explicit XmlDocument(const QString& text);

    // A document that holds no tree at all (the owner of no node).
    static XmlDocument Null();
    bool IsNull() const { return !mDocument; }

    // Parses UTF-8 text as the constructor parses the decoded text, without
    // decoding it first: bytes that are no UTF-8 read as QString::fromUtf8
    // reads them. Throws XmlException when it is not well-formed.
    static XmlDocument FromUtf8(QByteArrayView utf8);

    // Replaces the content by the parsed text; throws XmlException and keeps
    // the content when the text is not well-formed.
    void LoadXml(const QString& text);

    // The document node: the parent of the root element.
    XmlNode DocumentNode() const;
    // The root element, or no node.
    XmlNode DocumentElement() const;
    // Appends the root element (the document node's element child).
    XmlNode AppendElement(const QString& name);

    // The encoding named in the declaration when serialising: empty writes a
    // declaration without encoding.
    QString Encoding() const;
    void SetEncoding(const QString& encoding);

    // Declaration and tree, compact. A carriage return inside text or an
    // attribute is written as &#13; so that it survives a round trip.
    QString ToString() const;
    // ToString in UTF-8, written without a text of the whole document.
    QByteArray ToUtf8() const;

    bool operator==(const XmlDocument& other) const { return mDocument == other.mDocument; }

  private:
    friend class XmlNode;
    explicit XmlDocument(std::shared_ptr<XmlDokumentDaten> document);
    void Laden(QByteArrayView utf8);
    std::shared_ptr<XmlDokumentDaten> mDocument;
};

}  // namespace merix
