/*
 * Shows the stored inks of the digital presses as rows and connects each row to its editor through
 * the ink's key. Every activation checks whether that editor is registered and then rebuilds all
 * rows. The key sits in the tag of a row's first cell; EditorOeffnen takes a key to create an
 * editor, and SchluesselVon reads the key back from an open one.
 */
#include "masterdata_editors/IndigoFarbenliste.h"

#include "controls/Farbenlistenzeichner.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "database/Wertehilfen.h"
#include "masterdata_editors/IndigoFarbenEditor.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"
#include "records/IndigoFarbenklasse.h"

namespace merix {

namespace {

// Both numbers are positions in the row that IndFarbenlisteFuellen builds, here DI and F, so a
// change to the column order must change them too.
constexpr int kDoppelImpression = 3;
constexpr int kGrundfarbe = 4;

bool EditorVorhanden() {
    return Fensterregister::Vorhanden(QString::fromUtf8(Fensterregister::kIndigoFarbenEditor));
}

}  // namespace

IndigoFarbenliste::IndigoFarbenliste()
    : Farbenliste({"Indigo-Druckfarben",
                   "lbIndFarben",
                   "*,80,56,30,30,40,46",
                   {"Name", "Preis", "Seiten", "DI", "F", "Min.", "Vorh."},
                   {1, 2, 5, 6},
                   "Druckfarben können hier noch nicht gelöscht werden."}) {
    lbIndFarben = &Liste();
    AddIndFarbe->SetEnabled(EditorVorhanden());
}

void IndigoFarbenliste::Event_Activate() {
    AddIndFarbe->SetEnabled(EditorVorhanden());
    IndFarbenlisteFuellen();
}

void IndigoFarbenliste::IndFarbenlisteFuellen() {
    lbIndFarben->DeleteAllRows();
    const auto farben = Merixmodul::Indigofarben();
    // The old rows are gone by now, so a read that yields nothing leaves the list empty rather
    // than outdated.
    if (!farben) return;
    const QString geldformat = Merixmodul::Waehrungsformat();
    for (const Merixmodul::Indigofarbeintrag& farbe : *farben) {
        lbIndFarben->AddRow(QStringList{
            farbe.Name,
            Format(farbe.Preis, geldformat),
            farbe.Volldrucke,
            Merixmodul::BoolText(farbe.DoubleImp),
            farbe.Grundfarbe,
            farbe.Minimum,
            farbe.Vorrat,
        });
        lbIndFarben->SetCellTag(lbIndFarben->LastIndex(), 0, farbe.ID);
    }
}

// True is returned just for the two columns drawn here, false for the others.
bool IndigoFarbenliste::ZelleZeichnen(Zeichnung& g, int zeile, int spalte) {
    if (spalte == kDoppelImpression) {
        Farbenlistenzeichner::WahrheitZeichnen(g, lbIndFarben->Cell(zeile, spalte));
        return true;
    }
    if (spalte == kGrundfarbe) {
        Farbenlistenzeichner::GrundfarbeZeichnen(g, lbIndFarben->Cell(zeile, spalte),
                                                 lbIndFarben->font());
        return true;
    }
    return false;
}

Fenster* IndigoFarbenliste::EditorOeffnen(qint64 schluessel) {
    return Fensterregister::Erzeugen(QString::fromUtf8(Fensterregister::kIndigoFarbenEditor),
                                     QString::number(schluessel));
}

std::optional<qint64> IndigoFarbenliste::SchluesselVon(Fenster* fenster) const {
    // The cast gives null for a window of another type, which then counts as having no key.
    if (auto* editor = qobject_cast<IndigoFarbenEditor*>(fenster))
        return qint64(editor->Farbe().ID);
    return std::nullopt;
}

}  // namespace merix
