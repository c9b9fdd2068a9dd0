#pragma once

#include <QString>
#include <functional>

#include "documents/Dokumentsatz.h"

// The print road of the documents a shop sends out (offer, order
// confirmation, delivery note, job ticket, invoice, credit note): the form of
// the code, the document's file in its own folder, the question about an
// existing file, the variables, the layout run, the file's reference in the
// document and the viewer. What differs from document to document is the
// print job.
namespace merix::Dokumentausgabe {

using Werte = Dokumentsatz::Werte;

struct Druckauftrag {
    // Chooses the form and the group formats.
    QString Formularcode;
    // The file is named Praefix + number + "_MK"/"_OK" + ".pdf".
    QString Praefix;
    QString Nummer;
    bool MitKopfbogen = false;
    bool Oeffnen = false;
    // The delivery note with every group on a page of its own.
    bool EineGruppeJeSeite = false;
    // The document's own folder, made when missing (Dokumentablage); the
    // empty text when there is no storage folder, whose routine has told the
    // user: then nothing is written or opened.
    std::function<QString()> Ordner;
    // Adds the document's variables to the general ones.
    std::function<void(Werte&)> VariablenSetzen;
    // The groups in print order; their objects must outlive the run.
    Dokumentsatz::Gruppenliste Gruppen;
    // Receives the reference of the file just written; not called when
    // nothing was written. Empty for a document that keeps no reference.
    std::function<void(const QString&)> VerweisSetzen;
};

// Runs the print job. The result is the document's file: the one written, or
// the existing one the user chose to open instead; the empty text when there
// is no storage folder, no stored form of the code (told the user, with where
// forms are made) or the file could not be written. A failed write keeps
// the file that was there and the document's reference, is told the user
// once (by the writer) and opens nothing.
QString Drucken(const Druckauftrag& auftrag);

}  // namespace merix::Dokumentausgabe
