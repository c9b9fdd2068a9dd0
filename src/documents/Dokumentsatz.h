#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "documents/PDFFormularformat.h"
#include "documents/Satzgruppe.h"

// The layout run of a printed document (offer, order documents, invoice,
// credit note): its form, the text before the list, the position groups
// through their group formats, the closing part and the page numbers.
namespace merix::Dokumentsatz {

using Werte = Formularschreiber::Werte;
using Gruppenliste = std::vector<const Satzgruppe*>;

// Each group of the list in order, through the group format that its
// Anzeige names for that form code; one template and one height per group
// are appended.
void Satzblock(Formularschreiber& schreiber, const QString& formularcode, const Satzgruppe& gruppe,
               Werte& werte, qint64 gruppenindex, std::vector<qint64>& vorlagen,
               std::vector<double>& hoehen);
void Satzblock(Formularschreiber& schreiber, const QString& formularcode,
               const Gruppenliste& gruppen, Werte& werte, std::vector<qint64>& vorlagen,
               std::vector<double>& hoehen);

// Places one group's template with its top at y on the current page, first
// changing the page (Formularschreiber::Seitenwechsel) when its lower edge
// would fall below unten. A group
// taller than a page's list area gets a page of its own and is cut at unten;
// then the result says so. Returns the y below the group.
struct Platzierung {
    double Y = 0;
    bool Abgeschnitten = false;
};
Platzierung GruppePlatzieren(Formularschreiber& schreiber, qint64 vorlage, double hoehe, double y,
                             double unten);

// Lays out the whole document into the writer, which has no page yet: the
// pages, the sheet blocks, the texts and tables around the list, the groups
// and the page-number pass. The delivery note printed with one group per page
// repeats the first sheet's blocks and the text before the list on every
// page. Returns the names of the groups that were taller than a page and cut.
QStringList Setzen(Formularschreiber& schreiber, const std::shared_ptr<PDFFormularformat>& formular,
                   Werte& werte, const Gruppenliste& gruppen, bool mitKopfbogen,
                   bool eineGruppeJeSeite = false);

// The whole output into the file: a new writer, Setzen and writing the file.
// False when the file was not written (the writer has reported why).
struct Ergebnis {
    bool Geschrieben = false;
    QStringList AbgeschnitteneGruppen;
};
Ergebnis Schreiben(const QString& datei, const std::shared_ptr<PDFFormularformat>& formular,
                   Werte& werte, const Gruppenliste& gruppen, bool mitKopfbogen,
                   bool eineGruppeJeSeite = false);

// Tells the user once per group that it was cut.
void AbgeschnitteneMelden(const QStringList& gruppen);

// A document printed without its stored form has no sheet blocks and no
// texts around the list, and groups without their stored group format print
// empty rows: an all but blank page that must not pass for a finished
// document, so none is written. For a code whose form is not stored: tells
// the user once, naming in the same message the groups whose format is not
// stored either, and where both are made.
void FehlendeVorlagenMelden(const QString& formularcode, const Gruppenliste& gruppen);

// The documents of a form code in the plural, as messages name them
// ("Angebote" for "AG"); the code itself for a code of no document.
QString Dokumentart(const QString& formularcode);

}  // namespace merix::Dokumentsatz
