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

void EditorenRegistrieren() {
    EditorklasseRegistrieren(
        Editorart::Angebot,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<Angebotseditor*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Angebot().IDNr);
        },
        [](const Editorregister::Schluessel& schluessel, bool duplikat) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id ? new Angebotseditor(static_cast<quint64>(*id), duplikat) : nullptr;
        });
    // Invoices are made from orders (the order editor's invoice button);
    // the register opens stored ones.
    EditorklasseRegistrieren(
        Editorart::Rechnung,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<Rechnungseditor*>(fenster);
            if (!editor) return std::nullopt;
            return editor->Rechnung().Nummer;
        },
        [](const Editorregister::Schluessel& schluessel, bool) -> Fenster* {
            const auto* nummer = std::get_if<QString>(&schluessel);
            return nummer ? new Rechnungseditor(*nummer, nullptr) : nullptr;
        });
    // An order deleted under an open invoice would come back with the
    // invoice's save. The order editor replaces this request with one that
    // asks its own editors as well.
    OffeneEditoren::Registrieren(Editorart::AktAuftrag, RechnungseditorenDesAuftragsSchliessen);
    // The order number is the key; "" is a new order, also one made from an
    // offer.
    const OffeneEditoren::Schliessanfrage auftragseditor = EditorklasseRegistrieren(
        Editorart::AktAuftrag,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<AktAuftragseditor*>(fenster);
            if (!editor) return std::nullopt;
            return editor->Auftrag().Nummer();
        },
        [](const Editorregister::Schluessel& schluessel, bool duplikat) -> Fenster* {
            const auto* nummer = std::get_if<QString>(&schluessel);
            return nummer ? new AktAuftragseditor(*nummer, 0, duplikat) : nullptr;
        },
        [](quint64 angebotsID) -> Fenster* {
            return new AktAuftragseditor(QString(), angebotsID, false);
        });
    // Deleting an order asks its own editor first, then its new invoices.
    OffeneEditoren::Registrieren(Editorart::AktAuftrag, [auftragseditor](const QString& nummer) {
        return AuftragseditorenSchliessen(auftragseditor, nummer);
    });
    // The customer number is the key; "" is a new customer.
    EditorklasseRegistrieren(
        Editorart::Kunde,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<Kundeneditor*>(fenster);
            if (!editor) return std::nullopt;
            return editor->Kunde().Nummer;
        },
        [](const Editorregister::Schluessel& schluessel, bool duplikat) -> Fenster* {
            const auto* nummer = std::get_if<QString>(&schluessel);
            return nummer ? new Kundeneditor(*nummer, duplikat) : nullptr;
        });
    // The article id is the key; a new article is stored first ("NEU") and
    // opened by its id.
    EditorklasseRegistrieren(
        Editorart::Artikel,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<ArtikeleditorNeu*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Artikel().ID);
        },
        [](const Editorregister::Schluessel& schluessel, bool) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id ? new ArtikeleditorNeu(static_cast<quint64>(*id)) : nullptr;
        });
    // The press id is the key; 0 opens a new press.
    EditorklasseRegistrieren(
        Editorart::Offsetmaschine,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<OffsetEditor*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Presse().ID);
        },
        [](const Editorregister::Schluessel& schluessel, bool) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id && *id >= 0 ? new OffsetEditor(static_cast<quint64>(*id)) : nullptr;
        });
    // The digital press id is the key; 0 opens a new press.
    EditorklasseRegistrieren(
        Editorart::Indigo,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<IndigoEditor*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Presse().ID);
        },
        [](const Editorregister::Schluessel& schluessel, bool) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id && *id >= 0 ? new IndigoEditor(static_cast<quint64>(*id)) : nullptr;
        });
    // The printer's key; 0 opens a new large-format printer.
    EditorklasseRegistrieren(
        Editorart::Lfp,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<LfpEditor*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Drucker().ID);
        },
        [](const Editorregister::Schluessel& schluessel, bool) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id && *id >= 0 ? new LfpEditor(static_cast<quint64>(*id)) : nullptr;
        });
    // The machine id is the key; 0 opens a new machine.
    EditorklasseRegistrieren(
        Editorart::Maschine,
        [](Fenster* fenster) -> std::optional<Editorregister::Schluessel> {
            auto* editor = qobject_cast<Maschineneditor*>(fenster);
            if (!editor) return std::nullopt;
            return static_cast<qint64>(editor->Maschine().ID);
        },
        [](const Editorregister::Schluessel& schluessel, bool) -> Fenster* {
            const auto* id = std::get_if<qint64>(&schluessel);
            return id && *id >= 0 ? new Maschineneditor(static_cast<quint64>(*id)) : nullptr;
        });
}

}  // namespace merix::Merixmodul
