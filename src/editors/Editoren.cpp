#include "editors/Editoren.h"

#include "database/OffeneEditoren.h"
#include "editors/AktAuftragseditor.h"
#include "editors/Angebotseditor.h"
#include "editors/Editorklassenregistrierung.h"
#include "editors/Kundeneditor.h"
#include "editors/Rechnungseditor.h"
#include "masterdata_editors/ArtikeleditorNeu.h"
#include "masterdata_editors/IndigoEditor.h"
#include "masterdata_editors/LfpEditor.h"
#include "masterdata_editors/Maschineneditor.h"
#include "masterdata_editors/OffsetEditor.h"
#include "records/Angebotsklasse.h"
#include "records/Artikelklasse.h"
#include "records/Indigoklasse.h"
#include "records/Kundenklasse.h"
#include "records/LFPklasse.h"
#include "records/Maschinenklasse.h"
#include "records/Offsetklasse.h"
#include "records/Rechnungsklasse.h"

namespace merix::Merixmodul {

namespace {

// Registers the editor class `Editor`, whose open windows are found by the key
// `schluesselVon` gives and whose new windows `erzeugen` makes from a key of
// type `Schluessel`: the one shape of every registration below.
template <class Editor, class Schluessel, class Von, class Erzeugen>
OffeneEditoren::Schliessanfrage Registrieren(
    Editorart art, Von schluesselVon, Erzeugen erzeugen,
    std::function<Fenster*(quint64 angebotsID)> ausAngebot = {}) {
    return EditorklasseRegistrieren(
        art,
        [schluesselVon](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<Editor*>(fenster);
            if (!editor) return std::nullopt;
            return Schluessel(schluesselVon(*editor));
        },
        [erzeugen](const Editorregister::Schluessel& schluessel, bool duplikat) -> Fenster* {
            const auto* wert = std::get_if<Schluessel>(&schluessel);
            return wert ? erzeugen(*wert, duplikat) : nullptr;
        },
        std::move(ausAngebot));
}

// A master-data editor keyed by its record's id; 0 opens a new record.
template <class Editor, class Von>
void NachIdRegistrieren(Editorart art, Von idVon) {
    Registrieren<Editor, qint64>(art, idVon, [](qint64 id, bool) -> Fenster* {
        return id >= 0 ? new Editor(static_cast<quint64>(id)) : nullptr;
    });
}

}  // namespace

void EditorenRegistrieren() {
    Registrieren<Angebotseditor, qint64>(
        Editorart::Angebot, [](Angebotseditor& editor) { return editor.Angebot().IDNr; },
        [](qint64 id, bool duplikat) -> Fenster* {
            return new Angebotseditor(static_cast<quint64>(id), duplikat);
        });
    // Invoices are made from orders (the order editor's invoice button);
    // the register opens stored ones.
    Registrieren<Rechnungseditor, QString>(
        Editorart::Rechnung, [](Rechnungseditor& editor) { return editor.Rechnung().Nummer; },
        [](const QString& nummer, bool) -> Fenster* {
            return new Rechnungseditor(nummer, nullptr);
        });
    // An order deleted under an open invoice would come back with the
    // invoice's save. The order editor replaces this request with one that
    // asks its own editors as well.
    OffeneEditoren::Registrieren(Editorart::AktAuftrag, RechnungseditorenDesAuftragsSchliessen);
    // The order number is the key; "" is a new order, also one made from an
    // offer.
    const OffeneEditoren::Schliessanfrage auftragseditor = Registrieren<AktAuftragseditor, QString>(
        Editorart::AktAuftrag, [](AktAuftragseditor& editor) { return editor.Auftrag().Nummer(); },
        [](const QString& nummer, bool duplikat) -> Fenster* {
            return new AktAuftragseditor(nummer, 0, duplikat);
        },
        [](quint64 angebotsID) -> Fenster* {
            return new AktAuftragseditor(QString(), angebotsID, false);
        });
    // Deleting an order asks its own editor first, then its new invoices.
    OffeneEditoren::Registrieren(Editorart::AktAuftrag, [auftragseditor](const QString& nummer) {
        return AuftragseditorenSchliessen(auftragseditor, nummer);
    });
    // The customer number is the key; "" is a new customer.
    Registrieren<Kundeneditor, QString>(
        Editorart::Kunde, [](Kundeneditor& editor) { return editor.Kunde().Nummer; },
        [](const QString& nummer, bool duplikat) -> Fenster* {
            return new Kundeneditor(nummer, duplikat);
        });
    // A new article is stored first ("NEU") and opened by its id.
    NachIdRegistrieren<ArtikeleditorNeu>(
        Editorart::Artikel, [](ArtikeleditorNeu& editor) { return editor.Artikel().ID; });
    NachIdRegistrieren<OffsetEditor>(Editorart::Offsetmaschine,
                                     [](OffsetEditor& editor) { return editor.Presse().ID; });
    NachIdRegistrieren<IndigoEditor>(Editorart::Indigo,
                                     [](IndigoEditor& editor) { return editor.Presse().ID; });
    NachIdRegistrieren<LfpEditor>(Editorart::Lfp,
                                  [](LfpEditor& editor) { return editor.Drucker().ID; });
    NachIdRegistrieren<Maschineneditor>(
        Editorart::Maschine, [](Maschineneditor& editor) { return editor.Maschine().ID; });
}

}  // namespace merix::Merixmodul
