#include "platform/Datenbank.h"

#include <utility>

namespace merix::Merixmodul {

namespace {

std::unique_ptr<SQLiteDatabase>& Aktuelle() {
    static std::unique_ptr<SQLiteDatabase> datenbank;
    return datenbank;
}

}  // namespace

SQLiteDatabase* Datenbank() {
    return Aktuelle().get();
}

KeineDatenbank::KeineDatenbank()
    : std::runtime_error("Es ist keine Mandantendatenbank geöffnet.") {}

SQLiteDatabase& OffeneDatenbank() {
    SQLiteDatabase* datenbank = Datenbank();
    if (!datenbank) throw KeineDatenbank();
    return *datenbank;
}

void DatenbankSetzen(std::unique_ptr<SQLiteDatabase> datenbank) {
    std::unique_ptr<SQLiteDatabase> alte = std::exchange(Aktuelle(), std::move(datenbank));
    if (alte) alte->Close();
}

void DatenbankSchliessen() {
    std::unique_ptr<SQLiteDatabase> alte = std::move(Aktuelle());
    if (!alte) return;
    alte->Commit();
    alte->Close();
}

}  // namespace merix::Merixmodul
