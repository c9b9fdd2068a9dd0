#include "app/Maintenance.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/Hintergrundpruefung.h"
#include "database/Mandantendateipruefung.h"
#include "platform/Dateibelegung.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

namespace {

// A piece that finds the connection inside a unit of work of the program's
// own waits this long before it looks again; after a minute of waiting the run
// is left to the next opening of the client.
constexpr int kWarten = 100;
constexpr int kHoechstensWarten = 600;

}  // namespace

Maintenance::Maintenance(SQLiteDatabase& datenbank)
    : mDatenbank(datenbank.Oeffnungsbezug()), mDatei(datenbank.DatabaseFile()) {
    setParent(QCoreApplication::instance());
}

Maintenance* Maintenance::Starten() {
    SQLiteDatabase* datenbank = Merixmodul::Datenbank();
    if (!datenbank) return nullptr;
    auto* lauf = new Maintenance(*datenbank);
    QTimer::singleShot(0, lauf, &Maintenance::Event_Run);
    return lauf;
}

void Maintenance::Event_Run() {
    SQLiteDatabase* const db = mDatenbank.Verbindung();
    // A file found damaged gets no further writes of the tidy-up.
    if (!db || mPflege.Fertig() || Merixmodul::AlsBeschaedigtBekannt(mDatei)) {
        if (db && !mPflege.Fehler().isEmpty())
            Dialogs::Current().MsgBox(
                QStringLiteral("MERIX konnte die Datenbank nach dem Öffnen nicht fertig "
                               "aufräumen; beim nächsten Öffnen des Mandanten versucht es das "
                               "noch einmal.\n\n%1")
                    .arg(mPflege.Fehler()));
        deleteLater();
        return;
    }
    // While the file's check, a backup, a restore, the customer import or
    // the sales evaluation works on it on a connection of its own, a commit
    // here would wait for that work, and the windows with it.
    if (db->InTransaction() || Hintergrundpruefung::Laeuft(mDatei) ||
        Dateibelegung::Verbindungen(mDatei) > 1) {
        if (++mGewartet > kHoechstensWarten)
            deleteLater();
        else
            QTimer::singleShot(kWarten, this, &Maintenance::Event_Run);
        return;
    }
    mPflege.Stueck(*db);
    QTimer::singleShot(0, this, &Maintenance::Event_Run);
}

}  // namespace merix
