#include "documents/Dokumentausgabe.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "database/Dokumentablage.h"
#include "documents/Variablenersetzung.h"

namespace merix::Dokumentausgabe {

QString Drucken(const Druckauftrag& auftrag) {
    const QString ordner = auftrag.Ordner ? auftrag.Ordner() : QString();
    if (ordner.isEmpty()) return {};
    QString datei = QDir(ordner).filePath(Merixmodul::Dokumentdateiname(
        auftrag.Praefix, auftrag.Nummer, Merixmodul::Kopfbogenzusatz(auftrag.MitKopfbogen)));

    if (QFileInfo::exists(datei) && !Merixmodul::DokumentDateiKonflikt(datei)) {
        // "Öffnen": the file and the document's reference stay as they are.
        if (auftrag.Oeffnen) Merixmodul::DokumentdateiOeffnen(datei);
        return datei;
    }

    // Without its form a document is an all but blank page that would pass
    // for the finished one and be filed as printed: none is written.
    if (!PDFFormularformat::Gespeichert(auftrag.Formularcode)) {
        Dokumentsatz::FehlendeVorlagenMelden(auftrag.Formularcode, auftrag.Gruppen);
        return {};
    }
    // Read only when a document is written: "Öffnen" needs no form.
    auto formular = std::make_shared<PDFFormularformat>(auftrag.Formularcode);
    Werte werte = Merixmodul::AllgemeineVariablenSetzen();
    if (auftrag.VariablenSetzen) auftrag.VariablenSetzen(werte);
    // The writer replaces the file only by a complete new one; what went
    // wrong it has told the user.
    const Dokumentsatz::Ergebnis ergebnis = Dokumentsatz::Schreiben(
        datei, formular, werte, auftrag.Gruppen, auftrag.MitKopfbogen, auftrag.EineGruppeJeSeite);
    if (!ergebnis.Geschrieben) return {};
    Dokumentsatz::AbgeschnitteneMelden(ergebnis.AbgeschnitteneGruppen);

    if (auftrag.VerweisSetzen) auftrag.VerweisSetzen(Merixmodul::AblagePfad(datei));
    if (auftrag.Oeffnen) Merixmodul::DokumentdateiOeffnen(datei);
    return datei;
}

}  // namespace merix::Dokumentausgabe
