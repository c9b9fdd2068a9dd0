#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "platform/Dictionary.h"
#include "platform/Xml.h"

namespace merix::Merixmodul {

// The shared vocabulary of the records' XML forms: a text value is a child
// element holding the value as its only text node, a few values are
// attributes of the record's element.

// Appends a value element named name to parent, after the children already
// there. With skipEmpty an empty value writes nothing, so that a reader keeps
// its default. A parent that belongs to no document gets nothing.
void XMLWertSetzen(XmlNode parent, const QString& name, const QString& value, bool skipEmpty);

// The node's attributes by name, letter case of the names ignored (a later
// attribute replaces an earlier one of the same name). Children are not read.
Dictionary<QString> XMLKnotenLesen(const XmlNode& node);

// The text of a value element: its first child's text as the XML layer gives
// it (entities resolved, blanks and line breaks kept). An element without
// children gives the empty text, and so does one whose first child is no text
// (an element, a comment, a processing instruction): such an element holds no
// value of ours. A CDATA section is text and gives its content.
QString XMLTextwert(const XmlNode& node);
// The value of a value element read from outside: XMLTextwert, the empty
// text for an element without children, and nothing for one whose first
// child is no text, which the reader then passes over rather than taking
// it for an emptied value.
std::optional<QString> XMLTextwertGelesen(const XmlNode& node);

// Reads the value elements among the element's children into an object:
// each child whose name (letter case ignored) is in `setzer` passes its
// text to that setter, in document order, so a repeated name ends with its
// last value. Children of other names, and value elements that hold no text
// (XMLTextwertGelesen), are passed over.
template <typename Objekt, std::size_t N>
void XMLTextwerteLesen(const XmlNode& element, Objekt& objekt,
                       const std::pair<QString, void (Objekt::*)(const QString&)> (&setzer)[N]);

// Element names of stored XML are compared without regard to letter case:
// older versions wrote some of them in other cases.
bool XMLNameIst(const XmlNode& node, const QString& name);
// The position of the first of the names that XMLNameIst finds the node's
// name to be, or -1.
qsizetype XMLNamensindex(const XmlNode& node, std::span<const QStringView> namen);
// The first child element of that name, letter case ignored, or a null node.
XmlNode XMLKindelement(const XmlNode& parent, const QString& name);
// The first child that is an element, whatever its name, or a null node:
// texts and comments among stored elements are passed over.
XmlNode XMLErstesKindelement(const XmlNode& parent);

template <typename Objekt, std::size_t N>
void XMLTextwerteLesen(const XmlNode& element, Objekt& objekt,
                       const std::pair<QString, void (Objekt::*)(const QString&)> (&setzer)[N]) {
    std::array<QStringView, N> namen;
    for (std::size_t i = 0; i < N; ++i) namen[i] = setzer[i].first;
    for (XmlNode kind = element.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        const qsizetype i = XMLNamensindex(kind, namen);
        if (i < 0) continue;
        if (const auto text = XMLTextwertGelesen(kind)) (objekt.*setzer[i].second)(*text);
    }
}

}  // namespace merix::Merixmodul
