#include "app/Hintergrundpruefung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include "database/Mandantendateipruefung.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

namespace {

// How long one read of the copy may hold the file, which a save waits for at
// most: well within a frame, with the commit's own writes.
constexpr int kLesedauerMs = 2;

std::function<void()>& Zwischenschritt() {
    static std::function<void()> haken;
    return haken;
}

}  // namespace

void Hintergrundpruefung::ZwischenschrittSetzen(std::function<void()> haken) {
    Zwischenschritt() = std::move(haken);
}

Hintergrundpruefung::Hintergrundpruefung(const QString& datei) : mDatei(datei) {
    setParent(QCoreApplication::instance());
}

Hintergrundpruefung* Hintergrundpruefung::Starten(const QString& datei) {
    auto* pruefung = new Hintergrundpruefung(datei);
    pruefung->mThread = QThread::create([pruefung, datei] {
        const auto weiter = [pruefung] {
            if (const auto& haken = Zwischenschritt()) haken();
            return !pruefung->mAbbrechen.load();
        };
        // SQLite checks a file in one statement that holds its read lock
        // from the first page to the last, and every save of the user would
        // wait for it. So the file is copied in short reads that let a save
        // through between them, and the copy is checked; it holds the same
        // pages, byte for byte.
        SQLiteDatabase db(datei);
        if (!db.Connect()) return;
        SQLiteDatabase abbild{QString()};
        if (!abbild.Connect()) return;
        const bool kopiert = abbild.SeitenweiseKopieren(db, kLesedauerMs, weiter);
        db.Close();
        if (pruefung->mAbbrechen) return;
        // A copy that failed for another reason (the disk of the temporary
        // files is full, a read of the file failed) checked nothing; the
        // next start checks again.
        const bool beschaedigt = kopiert ? !Merixmodul::DateiUnbeschaedigt(abbild, weiter)
                                         : Merixmodul::SQLiteFandKeineDatenbank(abbild);
        if (pruefung->mAbbrechen || (!kopiert && !beschaedigt)) return;
        QMetaObject::invokeMethod(
            pruefung, [pruefung, beschaedigt] { pruefung->Fertig(!beschaedigt); },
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
