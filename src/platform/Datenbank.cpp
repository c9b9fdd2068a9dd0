#include "platform/Datenbank.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>

namespace merix::Merixmodul {

namespace {

std::unique_ptr<SQLiteDatabase>& Aktuelle() {
    static std::unique_ptr<SQLiteDatabase> datenbank;
    return datenbank;
}

std::unique_ptr<Dateisperre>& AktuelleSperre() {
    static std::unique_ptr<Dateisperre> sperre;
    return sperre;
}

}  // namespace

SQLiteDatabase* Datenbank() {
    // The connection belongs to the event loop; work on another thread opens
    // a connection of its own (a connection is never shared between threads).
    Q_ASSERT_X(!QCoreApplication::instance() ||
                   QThread::currentThread() == QCoreApplication::instance()->thread(),
               "Merixmodul::Datenbank", "called outside the event-loop thread");
    return Aktuelle().get();
}

KeineDatenbank::KeineDatenbank()
    : std::runtime_error("Es ist keine Mandantendatenbank geöffnet.") {}

SQLiteDatabase& OffeneDatenbank() {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) throw KeineDatenbank();
    return *datenbank;
}

void DatenbankSetzen(std::unique_ptr<SQLiteDatabase> datenbank,
                     std::unique_ptr<Dateisperre> sperre) {
    std::unique_ptr<SQLiteDatabase> alte = std::exchange(Aktuelle(), std::move(datenbank));
    // The old file is closed before its lock goes: no other program may
    // open it while this one can still write to it.
    if (alte) alte->Close();
    AktuelleSperre() = std::move(sperre);
}

void DatenbankSchliessen() {
    std::unique_ptr<SQLiteDatabase> alte = std::move(Aktuelle());
    if (alte) {
        alte->Commit();
        alte->Close();
    }
    AktuelleSperre().reset();
}

}  // namespace merix::Merixmodul
