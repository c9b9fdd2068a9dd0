#include "database/Mandantendateipruefung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "platform/Dateibelegung.h"
#include "platform/Dateiersatz.h"
#include "platform/Dateisperre.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Transaktionsrahmen.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

// Per client, in the local preferences: the file, its size and its
// modification time (milliseconds) at the last clean close, one per line.
const QString kSauberGeschlossen = QStringLiteral("DatenbankSauberGeschlossen");

QString Kennzeichen(const QString& datei) {
    const QFileInfo info(datei);
    if (!info.isFile()) return {};
    return QStringList{info.absoluteFilePath(), QString::number(info.size()),
                       QString::number(info.lastModified().toMSecsSinceEpoch())}
        .join(QLatin1Char('\n'));
}

QSet<QString>& Beschaedigte() {
    static QSet<QString> dateien;
    return dateien;
}

}  // namespace

Datenbankversion GespeicherteDatenbankversion(SQLiteDatabase& db) {
    // "like" folds ASCII letters alone, as the reader does, so it finds every
    // row the reader takes for a version row; the reader decides.
    auto zeilen =
        db.SQLSelect(QStringLiteral("Select VorKennung, VorInhalt, VorUser from "
                                    "Vorgabe where VorKennung like 'Datenbankversion'"));
    Versionsleser leser;
    for (; zeilen && !zeilen->AtEnd(); zeilen->MoveNext())
        leser.Zeile(zeilen->IdxField(1).Textbytes(), zeilen->IdxField(2).Textbytes(),
                    zeilen->IdxField(3).Textbytes());
    if (zeilen) zeilen->Close();
    if (!zeilen || db.Error()) {
        Datenbankversion version;
        version.Fehler = QStringLiteral("Die Datenbankversion ließ sich nicht lesen. %1")
                             .arg(db.Fehlermeldung());
        return version;
    }
    return leser.Ergebnis();
}

bool DateiUnbeschaedigt(SQLiteDatabase& db, const std::function<bool()>& zwischendurch) {
    if (zwischendurch) db.SetProgressHandler(zwischendurch);
    const auto ergebnis = db.SQLSelect(QStringLiteral("PRAGMA quick_check"));
    const bool unbeschaedigt = ergebnis && !ergebnis->AtEnd() &&
                               ergebnis->IdxField(1).StringValue() == QLatin1String("ok");
    if (zwischendurch) db.SetProgressHandler({});
    return unbeschaedigt;
}

bool SauberGeschlossenUndUnveraendert(const QString& datei) {
    const QString jetzt = Kennzeichen(datei);
    return !jetzt.isEmpty() && !AlsBeschaedigtBekannt(datei) &&
           Prefs::PrefGetString(kSauberGeschlossen, QString(), false, false) == jetzt;
}

void DatenbankSauberSchliessen() {
    SQLiteDatabase* db = Datenbank();
    if (!db) return;
    const QString datei = db->DatabaseFile();
    const bool festgeschrieben = db->Commit();
    DatenbankSchliessen();
    // A file closed after a failed commit, or one found damaged, has to pass
    // the check at the next opening.
    Prefs::PrefSetString(
        kSauberGeschlossen, false, false,
        festgeschrieben && !AlsBeschaedigtBekannt(datei) ? Kennzeichen(datei) : QString());
}

void DateiAlsBeschaedigtMerken(const QString& datei) {
    Beschaedigte().insert(QFileInfo(datei).absoluteFilePath());
}

bool AlsBeschaedigtBekannt(const QString& datei) {
    return Beschaedigte().contains(QFileInfo(datei).absoluteFilePath());
}

QString BeschaedigtMeldung(const QString& datei) {
    return QStringLiteral(
               "Die Datenbankdatei „%1“ ist beschädigt.\n"
               "Bitte stellen Sie die letzte Datensicherung wieder her, bevor Sie weiterarbeiten.")
        .arg(QDir::toNativeSeparators(datei));
}

bool SQLiteFandKeineDatenbank(const SQLiteDatabase& db) {
    // SQLite's result codes of a damaged file and of one that is no database.
    constexpr int kBeschaedigt = 11;
    constexpr int kKeineDatenbank = 26;
    return db.ErrorCode() == kBeschaedigt || db.ErrorCode() == kKeineDatenbank;
}

bool AlsDatenbankBeschaedigt(const QString& datei, const SQLiteDatabase& db) {
    static const QByteArray kDateianfang("SQLite format 3\0", 16);
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray anfang = f.read(kDateianfang.size());
    // Cut inside the first line, even to nothing: SQLite takes an empty file
    // for an empty database and finds no tables in it.
    if (anfang.size() < kDateianfang.size() && kDateianfang.startsWith(anfang)) return true;
    return SQLiteFandKeineDatenbank(db) && anfang == kDateianfang;
}

QString JournalZu(const QString& datei) {
    return Dateibelegung::Eigentlich(datei) + QStringLiteral("-journal");
}

Journalzustand JournalBeiDatei(const QString& datei) {
    const QString journal = JournalZu(datei);
    const QFileInfo info(journal);
    if (info.isDir()) return Journalzustand::Ordner;
    // SQLite's own test: a journal whose first byte is zero (or an empty one)
    // has nothing to roll back.
    QFile f(journal);
    if (!info.isFile() || info.size() == 0 || !f.open(QIODevice::ReadOnly))
        return Journalzustand::Keins;
    const QByteArray erstes = f.read(1);
    return erstes.size() == 1 && erstes[0] != '\0' ? Journalzustand::Unterbrochen
                                                   : Journalzustand::Keins;
}

std::optional<Journalkopie> UnterbrochenesBeiseitelegen(const QString& datei, QString& fehler) {
    const QString echt = Dateibelegung::Eigentlich(datei);
    Journalkopie kopie;
    kopie.Datei = Beiseitename(echt);
    kopie.Journal = kopie.Datei + QStringLiteral("-journal");
    if (auto grund = DateiKopieren(echt, kopie.Datei)) {
        fehler = *grund;
        return std::nullopt;
    }
    if (auto grund = DateiKopieren(JournalZu(echt), kopie.Journal)) {
        QFile::remove(kopie.Datei);
        fehler = *grund;
        return std::nullopt;
    }
    return kopie;
}

bool Schreibgeschuetzt(SQLiteDatabase& db) {
    // SQLite's result code of a write to a file opened for reading only.
    constexpr int kNurLesen = 8;
    Transaktionsrahmen rahmen(db);
    // Deletes nothing, yet needs the write lock.
    const bool geschrieben = db.SQLExecute(QStringLiteral("Delete from Vorgabe where 0"));
    const bool nurLesen = !geschrieben && db.ErrorCode() == kNurLesen;
    rahmen.Verwerfen();
    return nurLesen;
}

QString SchreibgeschuetztMeldung(const QString& datei) {
    return QStringLiteral(
               "Die Datenbank „%1“ ist schreibgeschützt: MERIX kann darin nichts speichern.\n"
               "Bitte heben Sie den Schreibschutz der Datei auf, oder kopieren Sie sie in einen "
               "Ordner, in dem Sie schreiben dürfen, und wählen Sie sie dann aus.")
        .arg(QDir::toNativeSeparators(datei));
}

std::unique_ptr<Dateisperre> MandantendateiSperren(const QString& datei) {
    auto sperre = std::make_unique<Dateisperre>(datei);
    switch (sperre->Nehmen()) {
        case Dateisperre::Ergebnis::Genommen:
            return sperre;
        case Dateisperre::Ergebnis::Belegt: {
            const Dateisperre::Inhaber& halter = sperre->Halter();
            const QString name = QDir::toNativeSeparators(datei);
            // A holder that came in by another name of the file, or whose
            // lock file was removed under it, names nobody: it is another
            // program all the same.
            if (halter.Benutzer.isEmpty() && halter.Rechner.isEmpty()) {
                Dialogs::Current().MsgBox(
                    QStringLiteral("Die Datenbank „%1“ wird bereits von einem anderen Programm "
                                   "benutzt. Bitte schließen Sie sie dort, bevor Sie sie hier "
                                   "öffnen.")
                        .arg(name));
                return nullptr;
            }
            const QString unbekannt = QStringLiteral("unbekannt");
            QString wer = halter.Benutzer.isEmpty() ? unbekannt : halter.Benutzer;
            if (halter.Prozess > 0) wer += QStringLiteral(" (Prozess %1)").arg(halter.Prozess);
            Dialogs::Current().MsgBox(
                QStringLiteral("Die Datenbank „%1“ wird bereits von %2 auf %3 benutzt.")
                    .arg(name, wer, halter.Rechner.isEmpty() ? unbekannt : halter.Rechner));
            return nullptr;
        }
        case Dateisperre::Ergebnis::Fehler:
            Dialogs::Current().MsgBox(
                QStringLiteral("Die Datenbank „%1“ kann nicht geöffnet werden: %2")
                    .arg(QDir::toNativeSeparators(datei), sperre->Fehlertext()));
            return nullptr;
    }
    return nullptr;
}

bool IstMandantendatenbank(SQLiteDatabase& db) {
    const QVariant tabellen = db.SelectValue(
        QStringLiteral("Select count(*) from sqlite_master where type='table' and "
                       "lower(name) in ('vorgabe','angebote','kunden','positionen')"));
    return !db.Error() && tabellen.toInt() == 4;
}

}  // namespace merix::Merixmodul
