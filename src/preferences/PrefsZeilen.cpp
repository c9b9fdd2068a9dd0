#include <QDir>

#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsIntern.h"
#include "preferences/PrefsTesthaken.h"

namespace merix::Prefs {

namespace {

std::function<void()>& ZwischenhakenSlot() {
    static std::function<void()> hook;
    return hook;
}

// The rows of a local key. Compared as the file's index orders the keys,
// without regard to ASCII letter case as "like" compares them, so that the
// index finds the row instead of a scan of the whole table.
const char* const kLokaleZeile =
    "%1 from tblPreferences where Schluessel = ? collate nocase and MandantenIndex=";

// A failed write of the settings names the settings file: the database's
// own text speaks of "the database file", which the user takes for the
// client's.
void SchreibfehlerMelden(const SQLiteDatabase& db, bool glob) {
    if (glob) {
        Dialogs::Current().MsgBox(db.Fehlermeldung());
        return;
    }
    // SQLite's result code of a write to a file opened for reading only.
    constexpr int kNurLesen = 8;
    const QString datei = QDir::toNativeSeparators(db.DatabaseFile());
    if (db.ErrorCode() == kNurLesen) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Einstellungsdatei „%1“ ist schreibgeschützt: MERIX kann darin "
                           "keine Einstellung speichern, auch diese nicht.\nBitte heben Sie den "
                           "Schreibschutz der Datei auf (oder geben Sie Ihrem Benutzer das Recht, "
                           "sie zu schreiben) und starten Sie MERIX dann neu.")
                .arg(datei));
        return;
    }
    Dialogs::Current().MsgBox(
        QStringLiteral("Die Einstellung ließ sich nicht in der Einstellungsdatei „%1“ "
                       "speichern.\n\n%2")
            .arg(datei, db.Fehlermeldung()));
}

// Keys beginning with "My" are the machine's, shared by every client. The
// prefix is compared like every key, without regard to letter case.
qint64 MandantDerZeile(const QString& key, qint64 clientIndex) {
    if (key.startsWith(QLatin1String("My"), Qt::CaseInsensitive)) return 0;
    return clientIndex == -1 ? AktuellerMandantenIndex() : clientIndex;
}

QString ErsterWert(SQLiteDatabase& db, const QString& sql, const QVariant& key,
                   const QString& deflt) {
    auto rs = db.SQLSelect(sql, {key});
    if (!rs) return deflt;
    const QString text = rs->AtEnd() ? deflt : rs->IdxField(1).StringValue();
    rs->Close();
    return text;
}

// The delete half of a row write; the caller decides when the unit of work
// ends.
bool ZeilenLoeschen(SQLiteDatabase& db, const QString& key, bool glob, bool priv,
                    qint64 clientIndex) {
    if (glob)
        return db.SQLExecute(
            QStringLiteral(
                "Delete from Vorgabe where Vorkennung like ? escape '\\' and VorUser = ") +
                Str(PrefUserID(glob, priv)),
            {LikeLiteral(key)});
    return db.SQLExecute(QString::fromLatin1(kLokaleZeile).arg(QStringLiteral("Delete")) +
                             Str(MandantDerZeile(key, clientIndex)),
                         {key});
}

}  // namespace

void SetZwischenLoeschenUndEinfuegen(std::function<void()> hook) {
    ZwischenhakenSlot() = std::move(hook);
}

qint64 PrefUserID(bool, bool) {
    return 0;
}

QString PrefReadFromDatabase(const QString& key, bool glob, bool priv, const QString& deflt,
                             qint64 clientIndex) {
    if (glob)
        return ErsterWert(Merixmodul::OffeneDatenbank(),
                          QStringLiteral("Select VorInhalt from Vorgabe where VorUser=") +
                              Str(PrefUserID(glob, priv)) +
                              QStringLiteral(" and Vorkennung like ? escape '\\'"),
                          LikeLiteral(key), deflt);
    return ErsterWert(intern::PreferenzdatenbankGeoeffnet(),
                      QString::fromLatin1(kLokaleZeile).arg(QStringLiteral("Select Wert")) +
                          Str(MandantDerZeile(key, clientIndex)),
                      key, deflt);
}

namespace {

// The old rows and the new one (none for a delete) are one unit of work,
// committed once: a process that dies in between, or an insert that fails,
// leaves the old value in place instead of no value at all. The savepoint
// confines a failure to this write, so work that a caller has pending on the
// shared client connection is never rolled back with it. A write that fails
// is told to the user: a setting that silently stays as it was is a lost
// input.
bool ZeilenErsetzen(const QString& key, bool glob, bool priv, qint64 clientIndex,
                    const QString* value) {
    SQLiteDatabase& db =
        glob ? Merixmodul::OffeneDatenbank() : intern::PreferenzdatenbankGeoeffnet();
    const qint64 userId = PrefUserID(glob, priv);
    const QString savepoint = QStringLiteral("Vorgabe_schreiben");
    // Without a preferences file (no folder can hold one) the settings of
    // this run live in the caches alone, as if the store were empty.
    if (!db.IsConnected()) return true;
    if (!db.SQLExecute(QStringLiteral("Savepoint ") + savepoint)) {
        SchreibfehlerMelden(db, glob);
        return false;
    }

    bool ok = ZeilenLoeschen(db, key, glob, priv, clientIndex);
    if (ok && value) {
        if (auto& hook = ZwischenhakenSlot()) hook();
        DatabaseRecord row;
        if (glob) {
            row.Column(QStringLiteral("VorKennung"), key);
            row.IntegerColumn(QStringLiteral("VorUser"), userId);
            row.Column(QStringLiteral("VorInhalt"), *value);
        } else {
            row.Column(QStringLiteral("Schluessel"), key);
            row.Column(QStringLiteral("userid"), QStringLiteral("U") + Str(userId));
            row.Column(QStringLiteral("wert"), *value);
            row.IntegerColumn(QStringLiteral("MandantenIndex"), MandantDerZeile(key, clientIndex));
        }
        ok = db.InsertRecord(glob ? QStringLiteral("Vorgabe") : QStringLiteral("tblPreferences"),
                             row);
    }
    if (!ok) {
        SchreibfehlerMelden(db, glob);
        db.SQLExecute(QStringLiteral("Rollback to ") + savepoint);
        db.SQLExecute(QStringLiteral("Release ") + savepoint);
        return false;
    }
    // Releasing the savepoint that opened the transaction is its commit, so
    // a failed release is a failed commit like the one after it.
    if (db.SQLExecute(QStringLiteral("Release ") + savepoint) && db.Commit()) return true;
    // A commit that failed has ended the transaction in SQLite already; what
    // might be left open is taken back, never stored by a later commit.
    SchreibfehlerMelden(db, glob);
    db.Rollback();
    return false;
}

}  // namespace

bool PrefWriteToDatabase(const QString& key, bool glob, bool priv, qint64 clientIndex,
                         const QString& value) {
    return ZeilenErsetzen(key, glob, priv, clientIndex, &value);
}

bool PrefDeleteFromDatabase(const QString& key, bool glob, bool priv, qint64 clientIndex) {
    return ZeilenErsetzen(key, glob, priv, clientIndex, nullptr);
}

}  // namespace merix::Prefs
