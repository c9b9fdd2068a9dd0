#pragma once

#include <QStringList>
#include <memory>

#include "documents/Gruppenformatdatei.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"

namespace merix::bench {

inline std::shared_ptr<PDFTextRect> Formularzelle(double breite, const QString& text,
                                                  qint64 ausrichtung = 0) {
    auto zelle = std::make_shared<PDFTextRect>();
    zelle->Width = breite;
    zelle->LinewidthBottom = 0.3;
    zelle->Inhalt->Inhalt = text;
    zelle->Inhalt->Alignment = ausrichtung;
    zelle->Inhalt->TextFont = QStringLiteral("DejaVuSans");
    zelle->Inhalt->SetTextSize(10);
    return zelle;
}

inline std::shared_ptr<PDFTextBlock> Formularblock(double top, const QString& text) {
    auto block = std::make_shared<PDFTextBlock>();
    block->Left = 56.69;
    block->Top = top;
    block->Inhalt = Formularzelle(300, text);
    return block;
}

// Stores the offer form "AG" as a shop has it (number and date, page number
// on every sheet, salutation before the list, the total after it) and the
// group format "Standard" for it (group name, one line per position with
// number, text and amount, the group's sum). False when either was not
// stored.
inline bool AngebotsformularSpeichern() {
    PDFFormularformat formular{XmlDocument::Null()};
    formular.Name = QStringLiteral("AG");
    formular.Teil = {Formularblock(40, QStringLiteral("Angebot <onr> vom <ddt>")),
                     Formularblock(60, QStringLiteral("Seite <dpn> von <dpc>"))};
    formular.FTeil = {Formularblock(30, QStringLiteral("Seite <dpn> von <dpc>"))};
    formular.Vorlistenchunk->Inhalt =
        QStringLiteral("Sehr geehrte Damen und Herren,\r\rwir bieten Ihnen an:");
    formular.Nachlistenchunk->Inhalt = QStringLiteral("Mit freundlichen Grüßen");
    auto summe = std::make_shared<PDFTabellenzeile>();
    summe->DasFormat->Column = {Formularzelle(410, QStringLiteral("Angebotssumme")),
                                Formularzelle(100, QStringLiteral("<ovl>"), 2)};
    formular.NachTabelle->Zeilen.push_back(summe);
    PDFGruppenformat format(QStringLiteral("Standard"), QStringLiteral("AG"));
    format.Vortabelle->Column = {Formularzelle(510, QStringLiteral("<gnm>"))};
    format.Detailtabelle->Column = {Formularzelle(40, QStringLiteral("<pnr>")),
                                    Formularzelle(370, QStringLiteral("<pbz>")),
                                    Formularzelle(100, QStringLiteral("<pgp>"), 2)};
    format.Nachtabelle->Column = {Formularzelle(410, QStringLiteral("Summe <gnm>")),
                                  Formularzelle(100, QStringLiteral("<ggw>"), 2)};
    return formular.SaveToDatabase() && format.SaveToDatabase();
}

// The offer form and, for each name, the offer's group format stored for
// every document kind, as a shop that has set up its group displays has them.
inline bool GruppenformateSpeichern(const QStringList& namen) {
    if (!AngebotsformularSpeichern()) return false;
    for (const QString& name : namen)
        for (const QString& art : Merixmodul::Gruppenformatarten()) {
            PDFGruppenformat format(name, QStringLiteral("AG"));
            format.Zielformular = art;
            if (!format.SaveToDatabase()) return false;
        }
    return true;
}

}  // namespace merix::bench
