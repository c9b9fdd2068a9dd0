#include "documents/PDFfontModul.h"

#include "platform/PdfSchriftverzeichnis.h"

namespace merix::PDFfontModul {

Dictionary<PDFfontClass>& PDFfontDict() {
    static Dictionary<PDFfontClass> familien;
    return familien;
}

Dictionary<QString>& PSNameZuFamilie() {
    static Dictionary<QString> familien;
    return familien;
}

void SchriftAufnehmen(const QString& familie, const QString& psName, bool einbettbar) {
    if (!einbettbar) return;
    PDFfontClass eintrag = PDFfontDict().Lookup(familie, PDFfontClass{familie, {}});
    eintrag.PSName << psName;
    PDFfontDict().SetValue(familie, eintrag);
    PSNameZuFamilie().SetValue(psName, familie);
}

void SchriftenAufzaehlen(const QString& schriftenordner) {
    PDFfontDict().Clear();
    for (const auto& schnitt : PdfSchriftverzeichnis::Aufzaehlen(schriftenordner))
        SchriftAufnehmen(schnitt.Familie, schnitt.PSName, schnitt.Einbettbar);
}

}  // namespace merix::PDFfontModul
