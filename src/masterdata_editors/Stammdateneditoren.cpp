/*
 * Fills the window register with one factory per master-data window, so that a window can be
 * opened by its class key without the caller including its header. Each factory receives a text
 * argument. Most ignore it, while the selection list, ink and delivery address editors take from
 * it what they are to show. Registering creates no window; that happens when a factory is called.
 */
#include "masterdata_editors/Stammdateneditoren.h"

#include "masterdata_editors/ArtikelListenfenster.h"
#include "masterdata_editors/Auswahleneditor.h"
#include "masterdata_editors/Einheiteneditor.h"
#include "masterdata_editors/FormatEditor.h"
#include "masterdata_editors/IndigoFarbenEditor.h"
#include "masterdata_editors/IndigoFarbenliste.h"
#include "masterdata_editors/Lieferanschrifteneditor.h"
#include "masterdata_editors/Maschinenlistenfenster.h"
#include "masterdata_editors/OffsetFarbenliste.h"
#include "masterdata_editors/PapierEditor.h"
#include "masterdata_editors/Textbausteineditor.h"
#include "masterdata_editors/Warengruppeneditor.h"
#include "platform/gui/Fensterregister.h"

namespace merix::Merixmodul {

void StammdateneditorenRegistrieren() {
    Fensterregister::Registrieren(
        QString::fromUtf8(Fensterregister::kAuswahleneditor),
        [](const QString& liste) -> Fenster* { return new Auswahleneditor(liste); });
    // Shortens the registrations below: turns the key constant into a QString and passes the
    // factory on.
    const auto registrieren = [](const char* klasse, Fensterregister::Fabrik fabrik) {
        Fensterregister::Registrieren(QString::fromUtf8(klasse), std::move(fabrik));
    };
    registrieren(Fensterregister::kFormatEditor,
                 [](const QString&) -> Fenster* { return new FormatEditor(); });
    registrieren(Fensterregister::kPapierEditor,
                 [](const QString&) -> Fenster* { return new PapierEditor(); });
    registrieren(Fensterregister::kEinheiteneditor,
                 [](const QString&) -> Fenster* { return new Einheiteneditor(); });
    registrieren(Fensterregister::kWarengruppeneditor,
                 [](const QString&) -> Fenster* { return new Warengruppeneditor(); });
    registrieren(Fensterregister::kArtikelListenfenster,
                 [](const QString&) -> Fenster* { return new ArtikelListenfenster(); });
    registrieren(Fensterregister::kMaschinenlistenfenster,
                 [](const QString&) -> Fenster* { return new Maschinenlistenfenster(); });
    registrieren(Fensterregister::kIndigoFarbenliste,
                 [](const QString&) -> Fenster* { return new IndigoFarbenliste(); });
    registrieren(Fensterregister::kOffsetFarbenliste,
                 [](const QString&) -> Fenster* { return new OffsetFarbenliste(); });
    // Made with the ink's key as decimal text; "0" or nothing is a new ink.
    registrieren(Fensterregister::kIndigoFarbenEditor, [](const QString& schluessel) -> Fenster* {
        // Starts as true because an empty text skips the conversion and must still count as read.
        bool gelesen = true;
        // "12" gives key 12 and an empty text gives 0. "abc" or "-1" fails the conversion and sets
        // gelesen to false.
        const quint64 id = schluessel.isEmpty() ? 0 : schluessel.toULongLong(&gelesen);
        // An unreadable key yields no window instead of a new ink, so whoever calls this factory
        // has to expect null.
        return gelesen ? new IndigoFarbenEditor(id) : nullptr;
    });
    registrieren(Fensterregister::kTextbausteineditor,
                 [](const QString&) -> Fenster* { return new Textbausteineditor(); });
    // Made with the customer's number.
    registrieren(Fensterregister::kLieferanschrifteneditor, [](const QString& kunde) -> Fenster* {
        // The number is passed on as text, unconverted, so leading zeros survive.
        return new Lieferanschrifteneditor(kunde);
    });
}

}  // namespace merix::Merixmodul
