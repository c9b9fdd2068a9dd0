/*
 * Puts everything in place that the rest of the program later looks up by name or through an
 * interface. File types come first, then the dialog, web address and window geometry
 * implementations, then the registrations of the single modules. No call gives a result that is
 * checked here, so nothing reports a step that had no effect.
 */
#include "Programmstart.h"

#include <memory>

#include "app/Austauschregistrierung.h"
#include "app/Einstellungsregistrierung.h"
#include "controls/PrefsFenster.h"
#include "controls/Schriftenmenue.h"
#include "costing/Kalkulationsarten.h"
#include "costing_windows/Kalkulationsfensterregistrierung.h"
#include "database/Dateitypen.h"
#include "documents/gui/Variablenfenster.h"
#include "editors/Editoren.h"
#include "exchange/gui/AuswertungsController.h"
#include "exchange/gui/Kundenimportregistrierung.h"
#include "lists/gui/Listenfenster.h"
#include "lists/gui/Listenverwaltungsregistrierung.h"
#include "masterdata_editors/Stammdateneditoren.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "platform/gui/DesktopUrlOeffner.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/WidgetDialogs.h"
#include "preferences/Prefs.h"
#include "records/Einheitenregistrierung.h"
#include "support/gui/BugReporter.h"
#include "support/gui/Updateregistrierung.h"

namespace merix::Programmstart {

void Einrichten() {
    Dateitypen::DateitypenDaten();
    Dateitypen::DateitypenSicherung();
    Dateitypen::DateitypenAllgemein();
    Dateitypen::DateitypenExport();

    // Dialogs::Current() is asked for message boxes as early as App::Event_Open, so an
    // implementation has to be installed before the application opens.
    Dialogs::Install(std::make_shared<WidgetDialogs>());
    UrlOeffner::Install(std::make_shared<DesktopUrlOeffner>());
    Prefs::SetFenstergeometrie(&Fenstergeometrie);

    EinheitenRegistrieren();
    KalkulationsmodelleRegistrieren();
    KalkulationsfensterRegistrieren();
    Merixmodul::VariablenfensterRegistrieren();
    ListenverwaltungRegistrieren();
    Merixmodul::ListenfensterRegistrieren();
    Merixmodul::EditorenRegistrieren();
    Merixmodul::StammdateneditorenRegistrieren();
    Merixmodul::AuswertungenRegistrieren();
    UpdateRegistrieren();
    BugReporterRegistrieren();
    Merixmodul::KundenimportRegistrieren();
    Merixmodul::AustauschRegistrieren();
    EinstellungenRegistrieren();
    // This service is bound to SchriftenlisteVormerken, not to the SchriftenlisteEinlesen that the
    // settings page calls directly. The lambda captures nothing and so depends on no object's
    // lifetime.
    Fensterregister::DienstRegistrieren(QString::fromUtf8(Fensterregister::kSchriftenlisteEinlesen),
                                        [] { PDFfontModul::SchriftenlisteVormerken(); });
}

}  // namespace merix::Programmstart
