#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Xml.h"

// The stored combined filters of a list: up to six rows linked one after the
// other by "und" or "oder", kept as one `CompFilter` document per name in
// Bausteine under "CoFi" and the list's key. The root's first child element
// is the first row; every further child is a link (`und`, `oder`) holding
// the next row. A row is a `Feldfilter` or a complete copy of another stored
// filter's `CompFilter`.
namespace merix::Kombifilter {

// The rows of the definition window, and the choices of its link popups.
constexpr int kZeilen = 6;
enum Verknuepfung : int { kKeine = 0, kUnd = 1, kOder = 2 };

// The type under which the stored filters of the list with that key are kept.
QString Bausteintyp(const QString& prefskennung);

// A link and the row behind it; a null document for a row without a filter.
struct Glied {
    int Wahl = kKeine;
    XmlDocument Zeile = XmlDocument::Null();
};

// The stored document of a filter. The links run until the first blank one.
// A row without a filter is left out together with its link (a first row
// without one gives its place to the next row), so that every link written
// holds exactly one row.
XmlDocument Bauen(const QString& titel, const XmlDocument& erste, const QList<Glied>& glieder);

// A stored filter taken apart for the definition window: its first row and
// its links in order. Only element children count; the links end before the
// first child that is neither `und` nor `oder` (letter case aside), and after
// the fifth. A missing row is a null node.
struct Teile {
    XmlNode Erste;
    // Per link its choice and the row it holds.
    QList<int> Wahlen;
    QList<XmlNode> Zeilen;
};
Teile Zerlegen(const XmlNode& wurzel);

// Replaces the stored filter of that name, as one unit of work; a failure is
// reported once and gives false. Names compare exactly, letter case of A to Z
// aside.
bool Speichern(const QString& prefskennung, const QString& name, const XmlDocument& dokument);
// Removes the stored filter of that name, as one unit of work.
bool Loeschen(const QString& prefskennung, const QString& name);

// "<name> Kopie", or "<name> Kopie 2", 3 … : the first that none of the names
// takes (letter case aside).
QString FreierName(const QString& name, const QStringList& vergeben);
// Stores the stored text under the new name, its `Titel` set to that name.
// False when the text is no XML (nothing is stored) or the save failed.
bool Kopieren(const QString& prefskennung, const QString& inhalt, const QString& neuerName);

}  // namespace merix::Kombifilter
