/*
 * Converts a combined filter between its rows and its stored XML, and stores, deletes or
 * duplicates that XML under a name. Bauen writes the first row bare and wraps each later one in
 * its link element; Zerlegen reads the same layout back. Speichern, Loeschen and Kopieren reach
 * the stored text through the type from Bausteintyp, so the same list key must be passed to each.
 */
#include "lists/Kombifilter.h"

#include "database/Arbeitseinheit.h"
#include "database/XmlHilfen.h"
#include "documents/Bausteine.h"

namespace merix::Kombifilter {

namespace {

const QString kCompFilter = QStringLiteral("CompFilter");
const QString kTitel = QStringLiteral("Titel");
const QString kUndName = QStringLiteral("und");
const QString kOderName = QStringLiteral("oder");

// Returns the node itself when it is already an element, so a caller moving on must pass the next
// sibling.
XmlNode NaechstesElement(XmlNode knoten) {
    while (!knoten.IsNull() && !knoten.IsElement()) knoten = knoten.NextSibling();
    return knoten;
}

int WahlVon(const XmlNode& glied) {
    if (Merixmodul::XMLNameIst(glied, kUndName)) return kUnd;
    if (Merixmodul::XMLNameIst(glied, kOderName)) return kOder;
    return kKeine;
}

}  // namespace

QString Bausteintyp(const QString& prefskennung) {
    return QStringLiteral("CoFi") + prefskennung;
}

XmlDocument Bauen(const QString& titel, const XmlDocument& erste, const QList<Glied>& glieder) {
    XmlDocument dokument;
    dokument.SetEncoding(QStringLiteral("UTF-8"));
    XmlNode wurzel = dokument.AppendElement(kCompFilter);
    wurzel.SetAttribute(kTitel, titel);
    bool ersteGeschrieben = !erste.IsNull();
    if (ersteGeschrieben) wurzel.AppendCopy(erste.DocumentElement());
    for (const Glied& glied : glieder) {
        // A blank link ends the filter even if later links are filled in.
        if (glied.Wahl != kUnd && glied.Wahl != kOder) break;
        if (glied.Zeile.IsNull()) continue;
        // With no first row, (und, A), (oder, B) becomes A, oder(B): A's link is dropped because
        // nothing stands before it.
        if (!ersteGeschrieben) {
            wurzel.AppendCopy(glied.Zeile.DocumentElement());
            ersteGeschrieben = true;
            continue;
        }
        wurzel.AppendElement(glied.Wahl == kUnd ? kUndName : kOderName)
            .AppendCopy(glied.Zeile.DocumentElement());
    }
    return dokument;
}

Teile Zerlegen(const XmlNode& wurzel) {
    Teile teile;
    XmlNode kind = NaechstesElement(wurzel.FirstChild());
    teile.Erste = kind;
    if (kind.IsNull()) return teile;
    // Both lists grow together, so an index names a link and its row; a link without a child
    // element adds a null node.
    for (kind = NaechstesElement(kind.NextSibling());
         !kind.IsNull() && teile.Wahlen.size() < kZeilen - 1;
         kind = NaechstesElement(kind.NextSibling())) {
        const int wahl = WahlVon(kind);
        if (wahl == kKeine) break;
        teile.Wahlen.append(wahl);
        teile.Zeilen.append(Merixmodul::XMLErstesKindelement(kind));
    }
    return teile;
}

bool Speichern(const QString& prefskennung, const QString& name, const XmlDocument& dokument) {
    return Merixmodul::BausteinSpeichern(Bausteintyp(prefskennung), name, dokument.ToString());
}

bool Loeschen(const QString& prefskennung, const QString& name) {
    return Merixmodul::Arbeitseinheit(
        [&] { return Merixmodul::BausteinLoeschen(Bausteintyp(prefskennung), name); });
}

QString FreierName(const QString& name, const QStringList& vergeben) {
    QString kandidat = name + QStringLiteral(" Kopie");
    // With "A Kopie" and "a kopie 2" taken, n reaches 3 and gives "A Kopie 3".
    for (int n = 2; vergeben.contains(kandidat, Qt::CaseInsensitive); ++n)
        kandidat = name + QStringLiteral(" Kopie ") + QString::number(n);
    return kandidat;
}

bool Kopieren(const QString& prefskennung, const QString& inhalt, const QString& neuerName) {
    XmlDocument kopie;
    try {
        kopie = XmlDocument(inhalt);
    } catch (const XmlException&) {
        return false;
    }
    XmlNode wurzel = kopie.DocumentElement();
    if (wurzel.IsNull()) return false;
    // Only the root's title changes; nested filter copies keep theirs.
    wurzel.SetAttribute(kTitel, neuerName);
    // Saving replaces a filter already using this name, so the caller must choose a free one.
    return Speichern(prefskennung, neuerName, kopie);
}

}  // namespace merix::Kombifilter
