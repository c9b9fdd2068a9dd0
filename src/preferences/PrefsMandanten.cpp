/*
 * Keeps each client as rows of the preferences database under its own index and shows the listed
 * ones in a menu. A client is listed while its database file row is not empty. Menu and lists are
 * built alike, by walking from index 0 to the highest stored one, and saving a list rewrites the
 * rows and then rebuilds the menu. A client switch closes the database and drops the caches, so
 * the next access opens it anew.
 */
#include <QFileInfo>

#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Mandantenmenue.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsIntern.h"
#include "preferences/PrefsMandantenindex.h"

namespace merix::Prefs {

namespace {

const QString kFirmenname = QStringLiteral("Firmenname");
const QString kDatenbankDatei = QStringLiteral("MerixDatenbankDatei");
const QString kAblageOrdner = QStringLiteral("AblageOrdner");
const QString kMandantenIndex = QStringLiteral("MyMandantenIndex");

// Reads the table directly, because the caches are keyed without a client index; a missing row
// gives an empty text.
QString Zeile(const QString& key, qint64 clientIndex) {
    return PrefReadFromDatabase(key, false, false, QString(), clientIndex);
}

// The name of the file that a folder reference text names, without its
// extension.
QString Dateiname(const QString& verweis) {
    return verweis.isEmpty() ? QString() : QFileInfo(verweis).completeBaseName();
}

QString Anzeigename(qint64 clientIndex, const QString& datenbankDatei) {
    const QString name = Zeile(kFirmenname, clientIndex);
    return name.isEmpty() ? Dateiname(datenbankDatei) : name;
}

// The reference text written for a file or folder of the list; unlike a
// stored folder item it is kept also for a database file that is still to be
// made.
QString Verweis(const QString& pfad) {
    return pfad.isEmpty() ? QString() : QFileInfo(pfad).absoluteFilePath();
}

}  // namespace

// Counts every row, client-scoped and machine-wide alike, so a client whose
// database file was cleared still holds its index.
qint64 HoechsterMandantenIndex() {
    const QVariant wert = intern::PreferenzdatenbankGeoeffnet().SelectValue(
        QStringLiteral("Select max(MandantenIndex) from tblPreferences"));
    // The maximum over an empty table is NULL, which becomes 0 just as when only index 0 has rows.
    return wert.isNull() ? 0 : wert.toLongLong();
}

void PrefSetClient(qint64 index) {
    auto& slot = intern::Preferenzdatenbank();
    if (slot) {
        // Must come before the close: a write after the reset would open the database again. The
        // key's "My" prefix files the row under index 0, whichever client is current.
        if (index >= 0) PrefWriteToDatabase(kMandantenIndex, false, false, 0, Str(index));
        slot->Close();
    }
    slot.reset();
    intern::CachesVerwerfen();
}

void PrefLoadClients() {
    Mandantenmenue* menu = Mandantenmenue::Current();
    if (!menu) return;
    while (menu->EntryCount() > 1) menu->RemoveEntry(menu->EntryCount() - 1);

    const qint64 hoechster = HoechsterMandantenIndex();
    if (hoechster > 0) {
        int eintraege = 0;
        for (qint64 index = 0; index <= hoechster; ++index) {
            const QString datei = Zeile(kDatenbankDatei, index);
            // Gaps are skipped, so menu position and client index can differ: with files at 0 and
            // 2 only, client 2 lands at position 1. The first client reuses the entry left by the
            // clearing above; later ones append their own.
            if (datei.isEmpty()) continue;
            if (eintraege > 0 || menu->EntryCount() == 0) menu->AppendEntry();
            menu->SetEntry(eintraege, Anzeigename(index, datei), index,
                           index == AktuellerMandantenIndex());
            ++eintraege;
        }
    }
    menu->SetVisible(menu->EntryCount() > 1);
}

qsizetype PrefFillClientList(QStringList& names, QStringList& files, QStringList& folders,
                             QList<qint64>& indexes) {
    names.clear();
    files.clear();
    folders.clear();
    indexes.clear();
    const qint64 hoechster = HoechsterMandantenIndex();
    for (qint64 index = 0; index <= hoechster; ++index) {
        const QString datei = Zeile(kDatenbankDatei, index);
        const QString ordner = Zeile(kAblageOrdner, index);
        if (datei.isEmpty()) continue;
        names.append(Anzeigename(index, datei));
        files.append(datei);
        folders.append(ordner);
        indexes.append(index);
    }
    // The last valid position in the four parallel lists, so -1 when no client is listed.
    return names.size() - 1;
}

void PrefSaveClientList(const QStringList& names, const QStringList& files,
                        const QStringList& folders, const QList<qint64>& indexes) {
    // Missing files or folders are stored as empty texts, and an empty file takes the client off
    // the list while its rows remain.
    for (qsizetype i = 0; i < names.size() && i < indexes.size(); ++i) {
        const qint64 index = indexes[i];
        const QString datei = Verweis(files.value(i));
        PrefWriteToDatabase(kFirmenname, false, false, index, names[i]);
        PrefWriteToDatabase(kDatenbankDatei, false, false, index, datei);
        PrefWriteToDatabase(kAblageOrdner, false, false, index, Verweis(folders.value(i)));
    }
    PrefLoadClients();
}

}  // namespace merix::Prefs
