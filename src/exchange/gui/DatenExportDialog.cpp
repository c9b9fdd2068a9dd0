/*
 * Asks for a place and makes an empty database file there. One button drives it all:
 * pbFertig_Action gets the path, Zielname settles the final name, the checks for use and
 * replacement apply to that name, and DatenbankschemaAnlegen makes the file. The dialog then
 * closes; only when the file is in use does it stay open for another try.
 */
#include "exchange/gui/DatenExportDialog.h"

#include <QFileInfo>

#include "database/Dateitypen.h"
#include "database/Datenbankschema.h"
#include "exchange/gui/Austauschdialog.h"
#include "platform/Dateibelegung.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fortschrittsbalken.h"

namespace merix {

DatenExportDialog::DatenExportDialog()
    : Fenster(Rahmenart::Modal, QStringLiteral("Export für Tavino")) {
    using namespace Austauschdialog;
    FesteGroesseOhneTitelknoepfe(*this, QSize(400, 166));

    probar.Hinzufuegen(0, VerborgenerBalken(this, 38));
    probar.Hinzufuegen(1, VerborgenerBalken(this, 94));
    stBeschriftung.Hinzufuegen(
        0, VerborgeneBeschriftung(this, 20, 14, 360, QStringLiteral("Datenexport läuft...")));
    stBeschriftung.Hinzufuegen(
        1, VerborgeneBeschriftung(this, 20, 70, 360, QStringLiteral("Aktuelle Tabelle: ")));
    pbFertig = new Druckknopf(this);
    pbFertig->Platzieren(140, 126, 120, 20);
    pbFertig->SetCaption(QStringLiteral("Exportieren"));
    pbFertig->SetDefault(true);
    Steuerelement::Tabreihenfolge(
        {probar(0), probar(1), stBeschriftung(0), stBeschriftung(1), pbFertig});

    pbFertig->Action = [this] { pbFertig_Action(); };
}

void DatenExportDialog::Event_Open() {
    Fenstergeometrie(this);
}

// "Kunden" becomes "Kunden.tvb", "Kunden.TVB" stays as it is, and "Kunden.db" becomes
// "Kunden.db.tvb": another extension is kept, not replaced.
QString DatenExportDialog::Zielname(const QString& gewaehlt) {
    const QString endung = Dateitypen::DateitypTavinoDatenbank().Extensions.value(0);
    if (gewaehlt.right(endung.size()).compare(endung, Qt::CaseInsensitive) == 0) return gewaehlt;
    return gewaehlt + endung;
}

void DatenExportDialog::pbFertig_Action() {
    // Asked here rather than through DatenbankAnlegenDialog, which would
    // replace the chosen file before the final name is known: the file to
    // make is the one with ".tvb", and only that one is checked and replaced.
    const QString gewaehlt = Dialogs::Current().SaveFile(
        {},
        {QStringLiteral("Datenbank anlegen"),
         QStringLiteral("Wählen Sie den Speicherort für die Datenbank-Datei."),
         QStringLiteral("Anlegen"), QStringLiteral("Abbrechen")},
        {}, {});
    // An empty path means that the save dialog was cancelled.
    if (gewaehlt.isEmpty()) {
        Schliessen();
        return;
    }
    const QString ziel = Zielname(gewaehlt);
    const QString name = QFileInfo(ziel).fileName();
    // Asked before the question below, so that nobody agrees to replace a file that cannot be
    // replaced. Without Schliessen on this path the button can be pressed again.
    if (Dateibelegung::Hindernis(ziel)) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Datei „%1“ wird von Merix gerade benutzt und kann nicht ersetzt "
                           "werden. Bitte wählen Sie einen anderen Namen.")
                .arg(name));
        return;
    }
    // The save dialog has asked about the chosen name only.
    if (ziel != gewaehlt && QFileInfo::exists(ziel)) {
        // With "Kunden" chosen and a "Kunden.tvb" on the disk, the save dialog saw no conflict, so
        // the question comes here. With "Kunden.tvb" chosen the two names are equal and this is
        // skipped.
        Question frage;
        frage.Title = QStringLiteral("Export für Tavino");
        frage.Message =
            QStringLiteral("Die Datei „%1“ besteht bereits. Soll sie ersetzt werden?").arg(name);
        frage.ActionButton = QStringLiteral("Ersetzen");
        frage.CancelButton = QStringLiteral("Abbrechen");
        if (Dialogs::Current().Ask(frage) != QuestionAnswer::Action) {
            Schliessen();
            return;
        }
    }
    // Reached when the name is free or its replacement is agreed. After a failure the dialog
    // closes too, once the message has been shown.
    if (!Merixmodul::DatenbankschemaAnlegen(ziel))
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Datenbank „%1“ konnte nicht angelegt werden.").arg(name));
    Schliessen();
}

}  // namespace merix
