/*
 * Resolves font names and folders to faces in Qt's font database, and reads a face's PostScript
 * name and embedding flags from its raw tables. Schrift looks names up in one process-wide index,
 * which is built on first use and marked stale when OrdnerEinbinden loads a new file. The
 * enumeration and the index both take their faces from Schnitte, so they agree on which faces
 * exist. The standard face and the fallback family are worked out once and then kept, so a folder
 * added after their first use no longer changes them.
 */
#include "platform/PdfSchriftverzeichnis.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace merix {

namespace {

// Looked up on every SetFont, so both tables are kept until a font is added.
struct Namensindex {
    // False before the first build and again after a font was added; Schrift rebuilds both tables
    // when it finds it so.
    bool Gueltig = false;
    QHash<QString, std::pair<QString, QString>> PSNamen;  // folded name -> family, style
    QHash<QString, QString> Familien;                     // folded name -> family
};

Namensindex& Index() {
    static Namensindex index;
    return index;
}

// Canonical paths of the files OrdnerEinbinden has tried to load, including those Qt refused.
QSet<QString>& EingebundeneDateien() {
    static QSet<QString> dateien;
    return dateien;
}

// The caller must have checked that two bytes lie at `stelle`; nothing is checked here. The bytes
// 01 02 give 258.
quint16 Wort(const QByteArray& daten, qsizetype stelle) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(daten.constData()) + stelle);
}

// Only the last suffix counts, in either letter case: "a.TTF" is taken, "a.ttf.bak" is not.
bool IstSchriftdatei(const QString& pfad) {
    const QString endung = QFileInfo(pfad).suffix().toLower();
    return endung == QLatin1String("ttf") || endung == QLatin1String("otf") ||
           endung == QLatin1String("ttc") || endung == QLatin1String("otc");
}

QStringList Schriftdateien(const QString& ordner, bool rekursiv) {
    QStringList dateien;
    QDirIterator it(ordner, QDir::Files | QDir::Readable,
                    rekursiv ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString pfad = it.next();
        // The canonical path gives a link and its target the same string, so OrdnerEinbinden
        // recognises a file reached by two ways.
        if (IstSchriftdatei(pfad)) dateien << QFileInfo(pfad).canonicalFilePath();
    }
    // The directory's order differs between file systems; the catalogue must not.
    dateien.sort();
    return dateien;
}

// The size of 12 has no effect on the results: the callers use only the face's validity, family
// name and tables.
QRawFont Rohschrift(const QString& familie, const QString& stil) {
    QFont schrift = QFontDatabase::font(familie, stil, 12);
    schrift.setStyleStrategy(QFont::NoFontMerging);
    return QRawFont::fromFont(schrift);
}

// The faces of the families, each face once.
std::vector<PdfSchriftverzeichnis::Schriftschnitt> Schnitte(const QStringList& familien) {
    std::vector<PdfSchriftverzeichnis::Schriftschnitt> schnitte;
    QSet<QString> gesehen;
    for (const QString& familie : familien) {
        if (QFontDatabase::isPrivateFamily(familie)) continue;
        for (const QString& stil : QFontDatabase::styles(familie)) {
            const QRawFont roh = Rohschrift(familie, stil);
            if (!roh.isValid()) continue;
            const QString psName = PdfSchriftverzeichnis::PostScriptName(roh);
            // A style the database makes up resolves to a face already listed.
            if (psName.isEmpty() || gesehen.contains(psName)) continue;
            // The set spans all the families, so a face reachable through two family names is
            // listed under the first one only.
            gesehen.insert(psName);
            schnitte.push_back({familie, psName, stil, PdfSchriftverzeichnis::Einbettbar(roh)});
        }
    }
    return schnitte;
}

// A key such as "dejavusans-bold" leads to the pair "DejaVu Sans", "Bold". Should two PostScript
// names differ in letter case only, the later face replaces the earlier one.
void IndexAufbauen(Namensindex& index) {
    index.PSNamen.clear();
    index.Familien.clear();
    const QStringList familien = QFontDatabase::families();
    for (const QString& familie : familien) index.Familien.insert(familie.toCaseFolded(), familie);
    for (const auto& schnitt : Schnitte(familien))
        index.PSNamen.insert(schnitt.PSName.toCaseFolded(), {schnitt.Familie, schnitt.Stil});
    index.Gueltig = true;
}

}  // namespace

std::vector<PdfSchriftverzeichnis::Schriftschnitt> PdfSchriftverzeichnis::Aufzaehlen(
    const QString& ordner) {
    if (ordner.isEmpty()) return Schnitte(QFontDatabase::families());
    // Loads the files first, so that a lookup by Schrift afterwards finds the faces reported here;
    // the loop below then only needs the ids to learn the family names.
    OrdnerEinbinden(ordner);
    QStringList familien;
    for (const QString& datei : Schriftdateien(ordner, true)) {
        // Adding a file again gives the id of the copy already loaded.
        const int id = QFontDatabase::addApplicationFont(datei);
        if (id < 0) continue;
        for (const QString& familie : QFontDatabase::applicationFontFamilies(id))
            if (!familien.contains(familie)) familien << familie;
    }
    return Schnitte(familien);
}

void PdfSchriftverzeichnis::OrdnerEinbinden(const QString& ordner, bool rekursiv) {
    if (ordner.isEmpty()) return;
    bool neu = false;
    for (const QString& datei : Schriftdateien(ordner, rekursiv)) {
        if (EingebundeneDateien().contains(datei)) continue;
        // Noted before loading, so a file that Qt cannot read is not tried again on the next call.
        EingebundeneDateien().insert(datei);
        if (QFontDatabase::addApplicationFont(datei) >= 0) neu = true;
    }
    // Only marked here: adding several folders in a row costs a single rebuild, at the next
    // Schrift.
    if (neu) Index().Gueltig = false;
}

// Tries the name as a PostScript name first and as a family name second, so a name that is both
// gives the exact face. " DejaVuSans-Bold " is trimmed and folded to "dejavusans-bold" before the
// lookup. A name of blanks alone counts as empty.
QFont PdfSchriftverzeichnis::Schrift(const QString& name, double punkte) {
    Namensindex& index = Index();
    if (!index.Gueltig) IndexAufbauen(index);
    const QString schluessel = name.trimmed().toCaseFolded();
    QString familie;
    QString stil;
    if (schluessel.isEmpty()) {
        familie = Standardschnitt().Familie;
        stil = Standardschnitt().Stil;
    } else if (auto ps = index.PSNamen.constFind(schluessel); ps != index.PSNamen.constEnd()) {
        familie = ps->first;
        stil = ps->second;
    } else if (auto fam = index.Familien.constFind(schluessel); fam != index.Familien.constEnd()) {
        familie = *fam;
        stil = Grundstil(familie);
    } else {
        familie = Ersatzfamilie();
    }
    QFont schrift(familie);
    // The style is empty for the fallback family and for a family without an upright normal face;
    // the family name alone then selects the face.
    if (!stil.isEmpty()) schrift.setStyleName(stil);
    // Qt refuses sizes of 0; such text is not meant to be seen.
    schrift.setPointSizeF(std::max(punkte, 0.01));
    // Outlines at their design size: the layout must not depend on a screen.
    schrift.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, Qt does not borrow a missing character from another family, so the text
    // stays in the chosen face.
    schrift.setStyleStrategy(QFont::NoFontMerging);
    return schrift;
}

QString PdfSchriftverzeichnis::Ersatzfamilie() {
    static const QString familie = [] {
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        if (QFontDatabase::families().contains(dejaVu)) return dejaVu;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return familie;
}

// A style with one of the four usual names wins at once; otherwise the first upright style of
// normal weight without a width word is kept. With the styles "Condensed" and "Book", the first
// passes the weight test but is not kept for its width, and "Book" is returned. Between two of the
// usual names, the database's order of styles decides, not the order of the list.
QString PdfSchriftverzeichnis::Grundstil(const QString& familie) {
    QString gerade;
    for (const QString& stil : QFontDatabase::styles(familie)) {
        // The weight must be exactly normal, so light or medium faces are never taken for the
        // regular one.
        if (QFontDatabase::italic(familie, stil) ||
            QFontDatabase::weight(familie, stil) != QFont::Normal)
            continue;
        for (const char* name : {"Regular", "Book", "Normal", "Roman"})
            if (stil.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return stil;
        // Condensed and wide faces share the weight; the plain one wins.
        const bool breite = stil.contains(QLatin1String("Condensed"), Qt::CaseInsensitive) ||
                            stil.contains(QLatin1String("Narrow"), Qt::CaseInsensitive) ||
                            stil.contains(QLatin1String("Expanded"), Qt::CaseInsensitive);
        if (gerade.isEmpty() && !breite) gerade = stil;
    }
    return gerade;
}

// The order of the candidates decides, since the first that passes every test is returned. Names
// of families that are not installed may be in the list: they have no writing systems and drop
// out. The raw font is loaded last, only for a family that has passed the database queries.
QString PdfSchriftverzeichnis::Textfamilie(const QStringList& kandidaten) {
    // Names of families that set formulas or signs, not text.
    static const char* const kKeineTextschrift[] = {"Math",    "Symbol",   "Emoji",  "Icon",
                                                    "Dingbat", "Wingding", "Webding"};
    for (const QString& familie : kandidaten) {
        if (familie.isEmpty() || QFontDatabase::isPrivateFamily(familie) ||
            QFontDatabase::isFixedPitch(familie) ||
            !QFontDatabase::writingSystems(familie).contains(QFontDatabase::Latin))
            continue;
        if (std::any_of(std::begin(kKeineTextschrift), std::end(kKeineTextschrift),
                        [&familie](const char* wort) {
                            return familie.contains(QLatin1String(wort), Qt::CaseInsensitive);
                        }))
            continue;
        const QString stil = Grundstil(familie);
        if (stil.isEmpty()) continue;
        // A face for documents sets headings too: a family without an upright
        // bold face (a mathematics or symbol font, say) is none.
        const QStringList stile = QFontDatabase::styles(familie);
        // Heavier faces than bold count as well; italic ones do not.
        if (std::none_of(stile.begin(), stile.end(), [&familie](const QString& s) {
                return !QFontDatabase::italic(familie, s) &&
                       QFontDatabase::weight(familie, s) >= QFont::Bold;
            }))
            continue;
        // An alias ("Sans Serif") resolves to a face of another name.
        const QRawFont roh = Rohschrift(familie, stil);
        if (!roh.isValid() || roh.familyName().compare(familie, Qt::CaseInsensitive) != 0) continue;
        return familie;
    }
    return {};
}

const PdfSchriftverzeichnis::Textschnitt& PdfSchriftverzeichnis::Standardschnitt() {
    static const Textschnitt schnitt = [] {
        // QFontInfo gives the family that Qt actually matched, not the generic name asked for.
        QFont sansSerif(QStringLiteral("sans-serif"));
        sansSerif.setStyleHint(QFont::SansSerif);
        QStringList kandidaten{QFontInfo(sansSerif).family(),     QStringLiteral("DejaVu Sans"),
                               QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"),
                               QStringLiteral("Arial"),           QStringLiteral("Helvetica"),
                               QStringLiteral("Nimbus Sans"),     QStringLiteral("FreeSans")};
        // Families with "Sans" in their name queue directly behind the fixed candidates, the
        // others come last. "Noto Sans Mono" thus moves forward but is dropped by Textfamilie for
        // its fixed pitch. Families listed twice do no harm, as the search stops at the first
        // match.
        QStringList uebrige;
        for (const QString& familie : QFontDatabase::families())
            (familie.contains(QLatin1String("Sans"), Qt::CaseInsensitive) ? kandidaten : uebrige)
                << familie;
        QString familie = Textfamilie(kandidaten + uebrige);
        // Reached when no installed family passes as a text face; the style may then be empty too.
        if (familie.isEmpty()) familie = Ersatzfamilie();
        const QString stil = Grundstil(familie);
        return Textschnitt{familie, stil, PostScriptName(Rohschrift(familie, stil))};
    }();
    return schnitt;
}

QString PdfSchriftverzeichnis::PostScriptName(const QRawFont& schrift) {
    return PostScriptNameAusTabelle(schrift.fontTable("name"));
}

bool PdfSchriftverzeichnis::Einbettbar(const QRawFont& schrift) {
    return EinbettbarNachTabelle(schrift.fontTable("OS/2"));
}

// Walks the records of 12 bytes that follow the 6 byte header; record 2 starts at 6 + 2 * 12 = 30.
// A Unicode entry (platform 0 or 3) is returned at once, while a Macintosh entry (platform 1) is
// only remembered and used when no Unicode one turns up.
QString PdfSchriftverzeichnis::PostScriptNameAusTabelle(const QByteArray& tabelle) {
    if (tabelle.size() < 6) return {};
    const int anzahl = Wort(tabelle, 2);
    const int texte = Wort(tabelle, 4);
    QString macName;
    for (int i = 0; i < anzahl; ++i) {
        const qsizetype satz = 6 + qsizetype(i) * 12;
        // A record cut off by the table's end stops the search, since later ones lie further out
        // still.
        if (satz + 12 > tabelle.size()) break;
        const quint16 plattform = Wort(tabelle, satz);
        const quint16 nameId = Wort(tabelle, satz + 6);
        const quint16 laenge = Wort(tabelle, satz + 8);
        // Text offsets count from the start of the text area: with the area at 78 and an offset of
        // 10, a name of 20 bytes fills bytes 88 to 107.
        const qsizetype anfang = texte + Wort(tabelle, satz + 10);
        // An entry whose text runs past the table is skipped, not fatal: another record may still
        // hold the name intact.
        if (nameId != 6 || anfang + laenge > tabelle.size()) continue;
        const QByteArray roh = tabelle.mid(anfang, laenge);
        if (plattform == 0 || plattform == 3) {
            QString name;
            // Each pair of bytes is one UTF-16 unit, so 00 41 gives "A"; an odd byte at the end is
            // ignored.
            for (qsizetype k = 0; k + 1 < roh.size(); k += 2) name += QChar(Wort(roh, k));
            return name;
        }
        if (plattform == 1 && macName.isEmpty()) macName = QString::fromLatin1(roh);
    }
    return macName;
}

bool PdfSchriftverzeichnis::EinbettbarNachTabelle(const QByteArray& tabelle) {
    // Fonts without an OS/2 table predate the embedding flags and may be embedded.
    if (tabelle.size() < 10) return true;
    const quint16 fsType = Wort(tabelle, 8);
    // The low four bits are compared as a whole: 0x0002 alone forbids embedding, but 0x0006 also
    // carries a more permissive bit and passes. The bitmap flag below forbids it whatever these
    // bits say, so 0x0204 fails.
    const bool eingeschraenkt = (fsType & 0x000F) == 0x0002;
    const bool nurBitmaps = (fsType & 0x0200) != 0;
    return !eingeschraenkt && !nurBitmaps;
}

}  // namespace merix
