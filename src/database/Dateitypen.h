#pragma once

#include "platform/Dialogs.h"

// The kinds of file the program offers in its open and save dialogs, defined
// once so that every dialog names and filters them alike. Every accessor hands
// out the one shared type; a dialog is given the type as its filter.
namespace merix::Dateitypen {

// Data files.
const FileType& DateitypImportSpeicher();   // "ImportSpeicher" (.IMS)
const FileType& DateitypTavinoDatenbank();  // "Tavino-Datenbank" (.tvb)
const FileType& DateitypMerixDatenbank();   // "Merix-Datenbank" (.mxb)
const FileType& DateitypKundendatei();      // "Merix-Kundendatei" (.mkd)
const FileType& DateitypAngebotsdatei();    // "Merix-Angebot" (.mad)
// Backups and documents.
const FileType& DateitypSQLBackup();  // "Datensicherung" (.bup)
const FileType& DateitypPDF();        // "PDF-Datei" (.pdf)
// General kinds.
const FileType& DateitypBeliebig();       // "Alle Dateien": every file
const FileType& DateitypGruppenformat();  // "MERIX Gruppenformat" (.mgf)
const FileType& DateitypCSV();            // "CSV-Datei"
const FileType& DateitypText();           // "Reintextdatei"
const FileType& DateitypXLS();            // "Tabellendatei" (.xml, .xls)
// List exports.
const FileType& DateitypCSVExport();  // "Textdatei" (.csv, .txt)

// Defines the four sets of types at start-up, in their order; the accessors
// define them on first use as well.
void DateitypenDaten();
void DateitypenSicherung();
void DateitypenAllgemein();
void DateitypenExport();

// The registered type that a file belongs to by its extension (compared
// without regard to case), the first in the order of definition; nullptr for
// a file whose extension no type lists. "Alle Dateien" names no file.
const FileType* TypVonDatei(const QString& path);
// True when the file exists and its registered type has the type's name.
bool IstVomTyp(const QString& path, const FileType& type);
}  // namespace merix::Dateitypen
