#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace merix {
class Fenster;
}

// The windows and services that the application's menu commands open but that
// other parts of the program provide. Each part registers its window class
// under the class name when the program starts (through a registration
// function that main calls: nothing registers itself); a command whose class
// is not registered leaves its menu item disabled.
namespace merix::Fensterregister {

// Makes a window of the class; the argument is what the class is made with (a
// preference name, a list name), empty for the others. The application opens
// or shows the window itself.
using Fabrik = std::function<Fenster*(const QString& argument)>;

// An empty factory removes the class.
void Registrieren(const QString& klasse, Fabrik fabrik);
bool Vorhanden(const QString& klasse);
// The names of the registered classes, sorted.
QStringList Klassen();
// nullptr when the class is not registered.
Fenster* Erzeugen(const QString& klasse, const QString& argument = {});

// Services without a window of the application's: the update check, the bug
// report. An empty function removes the service.
void DienstRegistrieren(const QString& name, std::function<void()> dienst);
bool DienstVorhanden(const QString& name);
void DienstAusfuehren(const QString& name);

// The class names the application's commands use.
inline constexpr auto kKundenlistenfenster = "Kundenlistenfenster";
inline constexpr auto kAngebotslistenfenster = "Angebotslistenfenster";
inline constexpr auto kAktAuftragslistenfenster = "AktAuftragslistenfenster";
inline constexpr auto kRechnungslistenfenster = "Rechnungslistenfenster";
inline constexpr auto kArtikelListenfenster = "ArtikelListenfenster";
inline constexpr auto kMaschinenlistenfenster = "Maschinenlistenfenster";
inline constexpr auto kEinheiteneditor = "Einheiteneditor";
inline constexpr auto kFormatEditor = "FormatEditor";
inline constexpr auto kPapierEditor = "PapierEditor";
inline constexpr auto kWarengruppeneditor = "Warengruppeneditor";
inline constexpr auto kAuswahleneditor = "Auswahleneditor";
inline constexpr auto kIndigoFarbenliste = "IndigoFarbenliste";
// The digital-press ink editor, made with the ink's key as decimal text ("0"
// for a new ink); the factory returns an unopened window.
inline constexpr auto kIndigoFarbenEditor = "IndigoFarbenEditor";
inline constexpr auto kOffsetFarbenliste = "OffsetFarbenliste";
inline constexpr auto kVariablenFormatEditor = "VariablenFormatEditor";
// The one palette: the factory returns the open palette or a new, open one.
inline constexpr auto kVariablenPalette = "VariablenPalette";
// The text containers' work menus: a new text-module editor each time, and
// the delivery addresses of the customer whose number is the argument
// (shown modally).
inline constexpr auto kTextbausteineditor = "Textbausteineditor";
inline constexpr auto kLieferanschrifteneditor = "Lieferanschrifteneditor";
inline constexpr auto kEinstellungseditor = "Einstellungseditor";
inline constexpr auto kAuswertungsController = "AuswertungsController";
inline constexpr auto kBackupRestoreDialog = "BackupRestoreDialog";
// Made with the global database connection and no file: it asks for the file.
inline constexpr auto kKundenImportFenster = "KundenImportFenster";
// Services.
inline constexpr auto kUpdateCheckNow = "UpdaterEngine.CheckNow";
inline constexpr auto kShowBugReport = "BugReporter.showBugReport";
inline constexpr auto kShowFeatureRequest = "BugReporter.showFeatureRequest";
// Run by the start-up: the bug reporter's installation (its memory reserve
// and fault hooks), the start of the update check, and the reading of the
// host fonts for the PDF output (once per run).
inline constexpr auto kBugReporterInit = "BugReporter.init";
inline constexpr auto kUpdaterInitialize = "UpdaterEngine.Initialize";
inline constexpr auto kSchriftenlisteEinlesen = "SchriftenlisteEinlesen";

}  // namespace merix::Fensterregister
