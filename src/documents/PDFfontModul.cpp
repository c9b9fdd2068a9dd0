/*
 * Holds the font catalogue in two static tables that are filled on demand. The public accessors
 * run a pending read first, while SchriftAufnehmen and SchriftenAufzaehlen work on the tables
 * directly, so filling them triggers no read.
 */
#include "documents/PDFfontModul.h"

#include <QFontDatabase>
#include <QRawFont>
#include <utility>

#include "platform/PdfSchriftverzeichnis.h"

namespace merix::PDFfontModul {

namespace {

Dictionary<PDFfontClass>& Familien() {
    static Dictionary<PDFfontClass> familien;
    return familien;
}

Dictionary<QString>& PSNamen() {
    static Dictionary<QString> familien;
    return familien;
}

std::function<void()>& Leser() {
    static std::function<void()> leser;
    return leser;
}

}  // namespace

void Vormerken(std::function<void()> leser) {
    Leser() = std::move(leser);
}

bool Vorgemerkt() {
    return bool(Leser());
}

void Bereitstellen() {
    if (!Leser()) return;
    // Taken out first: the reader itself uses the accessors.
    const std::function<void()> leser = std::exchange(Leser(), {});
    leser();
}

Dictionary<PDFfontClass>& PDFfontDict() {
    Bereitstellen();
    return Familien();
}

Dictionary<QString>& PSNameZuFamilie() {
    Bereitstellen();
    return PSNamen();
}

void SchriftAufnehmen(const QString& familie, const QString& psName, bool einbettbar) {
    if (!einbettbar) return;
    PDFfontClass eintrag = Familien().Lookup(familie, PDFfontClass{familie, {}});
    // The entry is a copy, so the added face reaches the catalogue only through SetValue below.
    eintrag.PSName << psName;
    Familien().SetValue(familie, eintrag);
    PSNamen().SetValue(psName, familie);
}

QString Katalogschnitt(const QString& name) {
    const Dictionary<QString>& schnitte = PSNameZuFamilie();
    if (schnitte.HasKey(name)) return name;
    QString familie;
    // A name that is no listed face is tried as a family name, regardless of case. Without a match
    // the standard face set below stays the candidate.
    for (const auto& [psName, eigene] : schnitte)
        if (eigene.compare(name, Qt::CaseInsensitive) == 0) familie = eigene;
    QString gesucht = PdfSchriftverzeichnis::Standardschnitt().PSName;
    if (!familie.isEmpty()) {
        const QString stil = PdfSchriftverzeichnis::Grundstil(familie);
        QFont schrift = QFontDatabase::font(familie, stil, 12);
        schrift.setStyleStrategy(QFont::NoFontMerging);
        gesucht = PdfSchriftverzeichnis::PostScriptName(QRawFont::fromFont(schrift));
    }
    // Checked once more, since the face the font system resolves to need not be in the catalogue.
    return schnitte.HasKey(gesucht) ? gesucht : QString();
}

void SchriftenAufzaehlen(const QString& schriftenordner) {
    // Needed before the loop, as SchriftAufnehmen appends to a family already present and a second
    // run would list its faces twice.
    Familien().Clear();
    for (const auto& schnitt : PdfSchriftverzeichnis::Aufzaehlen(schriftenordner))
        SchriftAufnehmen(schnitt.Familie, schnitt.PSName, schnitt.Einbettbar);
}

}  // namespace merix::PDFfontModul
