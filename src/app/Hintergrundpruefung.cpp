#include "app/Hintergrundpruefung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include "database/Mandantendateipruefung.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

Hintergrundpruefung::Hintergrundpruefung(const QString& datei) : mDatei(datei) {
    setParent(QCoreApplication::instance());
}

Hintergrundpruefung* Hintergrundpruefung::Starten(const QString& datei) {
    auto* pruefung = new Hintergrundpruefung(datei);
    pruefung->mThread = QThread::create([pruefung, datei] {
        SQLiteDatabase db(datei);
        if (!db.Connect()) return;
        const bool unbeschaedigt =
            Merixmodul::DateiUnbeschaedigt(db, [pruefung] { return !pruefung->mAbbrechen.load(); });
        if (pruefung->mAbbrechen) return;
        QMetaObject::invokeMethod(
            pruefung, [pruefung, unbeschaedigt] { pruefung->Fertig(unbeschaedigt); },
            Qt::QueuedConnection);
    });
    // After the result: the queued result comes first.
    connect(pruefung->mThread, &QThread::finished, pruefung, &QObject::deleteLater);
    pruefung->mThread->start(QThread::LowPriority);
    return pruefung;
}

Hintergrundpruefung::~Hintergrundpruefung() {
    mAbbrechen = true;
    mThread->wait();
    delete mThread;
}

bool Hintergrundpruefung::Laeuft(const QString& datei) {
    const QString pfad = QFileInfo(datei).absoluteFilePath();
    const auto* anwendung = QCoreApplication::instance();
    if (!anwendung) return false;
    for (const auto* pruefung : anwendung->findChildren<Hintergrundpruefung*>()) {
        if (QFileInfo(pruefung->mDatei).absoluteFilePath() == pfad) return true;
    }
    return false;
}

void Hintergrundpruefung::Fertig(bool unbeschaedigt) {
    if (unbeschaedigt) return;
    Merixmodul::DateiAlsBeschaedigtMerken(mDatei);
    Dialogs::Current().MsgBox(Merixmodul::BeschaedigtMeldung(mDatei));
}

}  // namespace merix
