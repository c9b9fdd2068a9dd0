#include "database/Dateitypen.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace merix::Dateitypen {

namespace {

FileType Typ(const char* name, const char* erweiterungen) {
    FileType typ{QString::fromUtf8(name), {}};
    // The export type lists its two extensions with a comma, the others with
    // a semicolon; both are lists.
    const QString liste = QString::fromUtf8(erweiterungen);
    for (const QString& teil :
         liste.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        typ.Extensions << teil;
    return typ;
}

// The names are what the dialogs show the user ("Merix-Datenbank (*.mxb)"),
// so they are German.
struct Katalog {
    // Data
    FileType ImportSpeicher = Typ("ImportSpeicher", ".IMS");
    FileType TavinoDatenbank = Typ("Tavino-Datenbank", ".tvb");
    FileType MerixDatenbank = Typ("Merix-Datenbank", ".mxb");
    FileType Kundendatei = Typ("Merix-Kundendatei", ".mkd");
    FileType Angebotsdatei = Typ("Merix-Angebot", ".mad");
    // Backup
    FileType SQLBackup = Typ("Datensicherung", ".bup");
    FileType PDF = Typ("PDF-Datei", ".pdf");
    // General
    FileType Beliebig = Typ("Alle Dateien", "");
    FileType Gruppenformat = Typ("MERIX Gruppenformat", ".mgf");
    FileType CSV = Typ("CSV-Datei", ".csv");
    FileType Text = Typ("Reintextdatei",
                        ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;"
                        ".text;.txt");
    // The sales report is XML Spreadsheet 2003: the save dialog puts the
    // first extension on the name it offers and on a name typed without one.
    FileType XLS = Typ("Tabellendatei", ".xml;.xls");
    // Export
    FileType CSVExport = Typ("Textdatei", ".csv,.txt");

    // In the order of definition, which decides the type of an extension that
    // several types list.
    std::vector<const FileType*> Registriert() const {
        return {&ImportSpeicher,
                &TavinoDatenbank,
                &MerixDatenbank,
                &Kundendatei,
                &Angebotsdatei,
                &SQLBackup,
                &PDF,
                &Beliebig,
                &Gruppenformat,
                &CSV,
                &Text,
                &XLS,
                &CSVExport};
    }
};

const Katalog& Typen() {
    static const Katalog katalog;
    return katalog;
}

}  // namespace

const FileType& DateitypImportSpeicher() {
    return Typen().ImportSpeicher;
}
const FileType& DateitypTavinoDatenbank() {
    return Typen().TavinoDatenbank;
}
const FileType& DateitypMerixDatenbank() {
    return Typen().MerixDatenbank;
}
const FileType& DateitypKundendatei() {
    return Typen().Kundendatei;
}
const FileType& DateitypAngebotsdatei() {
    return Typen().Angebotsdatei;
}
const FileType& DateitypSQLBackup() {
    return Typen().SQLBackup;
}
const FileType& DateitypPDF() {
    return Typen().PDF;
}
const FileType& DateitypBeliebig() {
    return Typen().Beliebig;
}
const FileType& DateitypGruppenformat() {
    return Typen().Gruppenformat;
}
const FileType& DateitypCSV() {
    return Typen().CSV;
}
const FileType& DateitypText() {
    return Typen().Text;
}
const FileType& DateitypXLS() {
    return Typen().XLS;
}
const FileType& DateitypCSVExport() {
    return Typen().CSVExport;
}

// The catalogue is made as a whole on first use; the sets only make sure that
// it exists before the first window does.
void DateitypenDaten() {
    Typen();
}
void DateitypenSicherung() {
    Typen();
}
void DateitypenAllgemein() {
    Typen();
}
void DateitypenExport() {
    Typen();
}

const FileType* TypVonDatei(const QString& path) {
    const QString endung = QFileInfo(path).suffix();
    if (endung.isEmpty()) return nullptr;
    for (const FileType* typ : Typen().Registriert())
        for (const QString& erweiterung : typ->Extensions)
            if (erweiterung.mid(1).compare(endung, Qt::CaseInsensitive) == 0) return typ;
    return nullptr;
}

bool IstVomTyp(const QString& path, const FileType& type) {
    if (!QFileInfo(path).isFile()) return false;
    const FileType* typ = TypVonDatei(path);
    return typ && typ->Name.compare(type.Name, Qt::CaseInsensitive) == 0;
}

}  // namespace merix::Dateitypen
