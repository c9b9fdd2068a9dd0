/*
 * Writes and reads values held as the text of child elements or as attributes. Writing appends one
 * element with one text node; reading looks at the first child only, so text after a leading
 * comment or element is not seen. Lookups by name share one comparison that ignores letter case,
 * and they return a null node when nothing fits.
 */
#include "database/XmlHilfen.h"

namespace merix::Merixmodul {

void XMLWertSetzen(XmlNode parent, const QString& name, const QString& value, bool skipEmpty) {
    if (skipEmpty && value.isEmpty()) return;
    if (parent.OwnerDocument().IsNull()) return;
    parent.AppendElement(name).AppendText(value);
}

Dictionary<QString> XMLKnotenLesen(const XmlNode& node) {
    Dictionary<QString> attribute;
    for (qint64 i = 0; i < node.AttributeCount(); ++i)
        attribute.SetValue(node.AttributeName(i), node.AttributeValue(i));
    return attribute;
}

QString XMLTextwert(const XmlNode& node) {
    const XmlNode erstes = node.FirstChild();
    return erstes.IsText() ? erstes.Value() : QString();
}

std::optional<QString> XMLTextwertGelesen(const XmlNode& node) {
    const XmlNode erstes = node.FirstChild();
    // Tested before IsText to keep two cases apart: an element without children is an emptied
    // value, one that starts with another element is no value at all.
    if (erstes.IsNull()) return QString();
    if (!erstes.IsText()) return std::nullopt;
    return erstes.Value();
}

bool XMLNameIst(const XmlNode& node, const QString& name) {
    return node.NameIs(name, Qt::CaseInsensitive);
}

qsizetype XMLNamensindex(const XmlNode& node, std::span<const QStringView> namen) {
    return node.NameIndex(namen, Qt::CaseInsensitive);
}

XmlNode XMLKindelement(const XmlNode& parent, const QString& name) {
    for (XmlNode kind = parent.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (XMLNameIst(kind, name)) return kind;
    return XmlNode();
}

XmlNode XMLErstesKindelement(const XmlNode& parent) {
    for (XmlNode kind = parent.FirstChild(); !kind.IsNull(); kind = kind.NextSibling())
        if (kind.IsElement()) return kind;
    return XmlNode();
}

}  // namespace merix::Merixmodul
