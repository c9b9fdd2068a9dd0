/*
 * Carries a set of group formats, one for each kind, between an XML file and the database. Reading
 * checks the whole file and returns either all its formats or none with a reason. Writing loads
 * the format of each kind under one name and puts it below an element named after the kind.
 * Importing takes the list that reading returned, prepares each format in memory and only then
 * stores them together, so a problem found while preparing leaves the database untouched.
 */
#include "documents/Gruppenformatdatei.h"

#include <algorithm>

#include "database/Arbeitseinheit.h"
#include "database/XmlHilfen.h"
#include "documents/PDFGruppenformat.h"
#include "documents/Vorlagendatei.h"

namespace merix::Merixmodul {

namespace {

const QString kWurzel = QStringLiteral("Gruppenformatesammlung");
const QString kFormat = QStringLiteral("PDFGruppenformat");

// The one element a kind holds, or a null node with the reason.
XmlNode Formatelement(const XmlNode& art, QString& fehler) {
    // Stays null until the format is found, which also lets the loop recognise a second one.
    XmlNode format;
    for (XmlNode kind = art.FirstChild(); !kind.IsNull(); kind = kind.NextSibling()) {
        if (kind.NodeType() == XmlNode::Type::Comment) continue;
        // Indentation in a file arrives as blank text nodes and must not count as foreign content.
        if (kind.IsText() && kind.Value().trimmed().isEmpty()) continue;
        // One test covers stray text, a wrongly named element and a second format, so the kind
        // must hold exactly one.
        if (!kind.IsElement() || kind.Name() != kFormat || !format.IsNull()) {
            fehler =
                QStringLiteral("„%1“ enthält etwas anderes als ein Gruppenformat.").arg(art.Name());
            return XmlNode();
        }
        format = kind;
    }
    if (format.IsNull())
        fehler = QStringLiteral("„%1“ enthält kein Gruppenformat.").arg(art.Name());
    return format;
}

}  // namespace

// The one list of kinds for both directions: its order is the order of elements in a written file,
// and its codes are the only ones the reader accepts. A kind missing here would be neither
// exported nor accepted.
const QStringList& Gruppenformatarten() {
    static const QStringList kArten = {QStringLiteral("AG"), QStringLiteral("AB"),
                                       QStringLiteral("LS"), QStringLiteral("RG"),
                                       QStringLiteral("AZ")};
    return kArten;
}

std::optional<std::vector<Gruppenformateintrag>> GruppenformatdateiLesen(const QString& datei,
                                                                         QString& fehler) {
    const std::optional<QByteArray> inhalt =
        VorlagendateiLesen(datei, kGroessteGruppenformatdatei, fehler);
    if (!inhalt) return std::nullopt;
    XmlDocument dokument;
    try {
        dokument.LoadXml(QString::fromUtf8(*inhalt));
    } catch (const XmlException& ausnahme) {
        fehler = ausnahme.Message();
        return std::nullopt;
    }
    const XmlNode wurzel = dokument.DocumentElement();
    if (wurzel.IsNull() || wurzel.Name() != kWurzel) {
        fehler = QStringLiteral("Die Datei enthält keine Gruppenformate.");
        return std::nullopt;
    }
    std::vector<Gruppenformateintrag> formate;
    for (XmlNode art = wurzel.FirstChild(); !art.IsNull(); art = art.NextSibling()) {
        // Comments and text between the kinds are passed over; only elements are checked.
        if (!art.IsElement()) continue;
        const QString code = art.Name();
        // Only known codes ever enter formate, so a repeated code is always a known one and the
        // two messages cannot be confused. A file with AG, RG, AG fails at its third element.
        const bool doppelt = std::any_of(formate.begin(), formate.end(),
                                         [&](const auto& eintrag) { return eintrag.Art == code; });
        if (!Gruppenformatarten().contains(code) || doppelt) {
            fehler = doppelt ? QStringLiteral("Die Art „%1“ kommt zweimal vor.").arg(code)
                             : QStringLiteral("„%1“ ist keine Art von Gruppenformat.").arg(code);
            return std::nullopt;
        }
        const XmlNode format = Formatelement(art, fehler);
        if (format.IsNull()) return std::nullopt;
        // Each format gets a document of its own with the format element as root, because
        // GruppenformateEinlesen looks for the tables directly below DocumentElement.
        XmlDocument kopie;
        kopie.DocumentNode().AppendCopy(format);
        formate.push_back({code, kopie});
    }
    // Reached when the root is right but holds no kind element. A file with only some of the kinds
    // is accepted.
    if (formate.empty()) {
        fehler = QStringLiteral("Die Datei enthält keine Gruppenformate.");
        return std::nullopt;
    }
    return formate;
}

QString GruppenformatdateiSchreiben(const QString& datei, const QString& name) {
    XmlDocument dokument;
    XmlNode wurzel = dokument.AppendElement(kWurzel);
    for (const QString& art : Gruppenformatarten()) {
        // The format is loaded by name and kind for each code in the list, so the file gets an
        // element for every kind.
        const PDFGruppenformat format(name, art);
        wurzel.AppendElement(art).AppendCopy(format.XML().DocumentElement());
    }
    return VorlagendateiSchreiben(datei, dokument.ToString().toUtf8());
}

bool GruppenformateEinlesen(const QString& name, const std::vector<Gruppenformateintrag>& formate) {
    std::vector<PDFGruppenformat> neu;
    neu.reserve(formate.size());
    for (const Gruppenformateintrag& eintrag : formate) {
        const XmlNode wurzel = eintrag.Format.DocumentElement();
        // All three tables must be present for the file alone to define the format. With only
        // Detailtabelle in it, the stored format is loaded first and the file's XML is applied on
        // top.
        const bool ganz = !XMLKindelement(wurzel, QStringLiteral("Vortabelle")).IsNull() &&
                          !XMLKindelement(wurzel, QStringLiteral("Detailtabelle")).IsNull() &&
                          !XMLKindelement(wurzel, QStringLiteral("Nachtabelle")).IsNull();
        if (ganz) {
            neu.emplace_back(eintrag.Format);
        } else {
            // The tables the file lacks keep their stored state, so that state
            // must be had: a stored format that could not be read (reported)
            // stops the import before anything is stored.
            PDFGruppenformat& format = neu.emplace_back(name, eintrag.Art);
            if (format.Unlesbar()) return false;
            format.XML(eintrag.Format);
        }
        // Set after both branches, because a format built from the file may bring a different name
        // or kind; the caller's name and the entry's kind decide.
        neu.back().Name = name;
        neu.back().Zielformular = eintrag.Art;
    }
    // Storing starts only once all formats are prepared. The first write that fails ends the loop,
    // and its false is handed to Arbeitseinheit as the outcome of the whole unit.
    return Arbeitseinheit([&] {
        for (const PDFGruppenformat& format : neu)
            if (!format.InDatenbankSchreiben()) return false;
        return true;
    });
}

}  // namespace merix::Merixmodul
