/*
 * Puts a layer between SQLite and the real file system that can fail a chosen write, sync or lock,
 * refuse a file or open it read-only. The constructor copies the default VFS, replaces some
 * entries and registers the copy as the new default. Oeffnen then gives each file a method table
 * whose functions forward to the real file, the three failing kinds asking Versagen first. All
 * settings live in one static Zustand, and open files point into it, so connections must be closed
 * before the FehlerVfs is destroyed.
 */
#include "testkit/FehlerVfs.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace merix::test {

namespace {

struct Zustand {
    // Also marks whether a FehlerVfs exists: null means that none does.
    sqlite3_vfs* Echt = nullptr;
    sqlite3_vfs Huelle{};
    sqlite3_io_methods Methoden{};
    // Calls per Art since the last Zaehlen, with the enum value as index.
    std::array<int, 3> Zaehler{};
    // The armed Art, or -1 when nothing is to fail.
    int ScharfeArt = -1;
    int ScharfBei = 0;
    bool Ausgeloest = false;
    bool Voll = false;
    std::string Schreibgeschuetzt;
    std::string Unlesbar;
    std::function<void()> Warten;
};

Zustand& Z() {
    static Zustand zustand;
    return zustand;
}

// SQLite knows only the first member and passes its address, so Basis must stay first for the
// casts to hold. The real file object lies directly behind this struct in the same block.
struct Datei {
    sqlite3_file Basis;
    sqlite3_file* Echt;
};

sqlite3_file* EchteDatei(sqlite3_file* datei) {
    return reinterpret_cast<Datei*>(datei)->Echt;
}

// True when this operation is the one to fail.
bool Versagen(FehlerVfs::Art art) {
    Zustand& z = Z();
    const int i = int(art);
    ++z.Zaehler[i];
    // Counting comes before comparing, and a hit disarms. With Sync armed at 2, the first sync
    // passes, the second fails and the third passes again.
    if (z.ScharfeArt != i || z.Zaehler[i] != z.ScharfBei) return false;
    z.ScharfeArt = -1;
    z.Ausgeloest = true;
    return true;
}

int Schliessen(sqlite3_file* f) {
    sqlite3_file* echt = EchteDatei(f);
    return echt->pMethods ? echt->pMethods->xClose(echt) : SQLITE_OK;
}
int Lesen(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return EchteDatei(f)->pMethods->xRead(EchteDatei(f), p, n, o);
}
int Schreiben(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // The failing call never reaches the real file, so its content stays as it was.
    if (Versagen(FehlerVfs::Art::Schreiben)) return Z().Voll ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return EchteDatei(f)->pMethods->xWrite(EchteDatei(f), p, n, o);
}
int Kuerzen(sqlite3_file* f, sqlite3_int64 n) {
    return EchteDatei(f)->pMethods->xTruncate(EchteDatei(f), n);
}
int Sync(sqlite3_file* f, int flags) {
    if (Versagen(FehlerVfs::Art::Sync)) return SQLITE_IOERR_FSYNC;
    return EchteDatei(f)->pMethods->xSync(EchteDatei(f), flags);
}
int Groesse(sqlite3_file* f, sqlite3_int64* n) {
    return EchteDatei(f)->pMethods->xFileSize(EchteDatei(f), n);
}
int Sperren(sqlite3_file* f, int stufe) {
    if (Versagen(FehlerVfs::Art::Sperre)) return SQLITE_IOERR_LOCK;
    return EchteDatei(f)->pMethods->xLock(EchteDatei(f), stufe);
}
int Entsperren(sqlite3_file* f, int stufe) {
    return EchteDatei(f)->pMethods->xUnlock(EchteDatei(f), stufe);
}
int GesperrtPruefen(sqlite3_file* f, int* aus) {
    return EchteDatei(f)->pMethods->xCheckReservedLock(EchteDatei(f), aus);
}
int Steuern(sqlite3_file* f, int op, void* arg) {
    return EchteDatei(f)->pMethods->xFileControl(EchteDatei(f), op, arg);
}
int Sektor(sqlite3_file* f) {
    return EchteDatei(f)->pMethods->xSectorSize(EchteDatei(f));
}
int Eigenschaften(sqlite3_file* f) {
    return EchteDatei(f)->pMethods->xDeviceCharacteristics(EchteDatei(f));
}
int ShmAbbilden(sqlite3_file* f, int i, int n, int schreiben, void volatile** p) {
    return EchteDatei(f)->pMethods->xShmMap(EchteDatei(f), i, n, schreiben, p);
}
int ShmSperren(sqlite3_file* f, int o, int n, int flags) {
    return EchteDatei(f)->pMethods->xShmLock(EchteDatei(f), o, n, flags);
}
void ShmSperre(sqlite3_file* f) {
    EchteDatei(f)->pMethods->xShmBarrier(EchteDatei(f));
}
int ShmFreigeben(sqlite3_file* f, int loeschen) {
    return EchteDatei(f)->pMethods->xShmUnmap(EchteDatei(f), loeschen);
}
int Holen(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return EchteDatei(f)->pMethods->xFetch(EchteDatei(f), o, n, p);
}
int Zurueckgeben(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return EchteDatei(f)->pMethods->xUnfetch(EchteDatei(f), o, p);
}

int Oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags) {
    Zustand& z = Z();
    auto* datei = reinterpret_cast<Datei*>(f);
    // SQLite allocates szOsFile bytes, which the constructor sets to this struct plus the real
    // file's size; the real part therefore begins right after the struct.
    datei->Echt = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(Datei));
    // Cleared first, so that a failed open cannot leave a stray pointer that looks like an open
    // file.
    datei->Echt->pMethods = nullptr;
    // As the real file system does with a file it may not read: not opened.
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && !z.Unlesbar.empty() && z.Unlesbar == name) {
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    // As the real file system does with a file it may not write: opened for
    // reading, and so reported. A journal too, as another account's is.
    if (name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) &&
        !z.Schreibgeschuetzt.empty() && z.Schreibgeschuetzt == name)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = z.Echt->xOpen(z.Echt, name, datei->Echt, flags, ausFlags);
    // Without methods the file is not open, and SQLite calls nothing of it.
    f->pMethods = datei->Echt->pMethods ? &z.Methoden : nullptr;
    return rc;
}

int Loeschen(sqlite3_vfs*, const char* name, int sync) {
    return Z().Echt->xDelete(Z().Echt, name, sync);
}
int Zugriff(sqlite3_vfs*, const char* name, int flags, int* aus) {
    return Z().Echt->xAccess(Z().Echt, name, flags, aus);
}
int VollerName(sqlite3_vfs*, const char* name, int n, char* aus) {
    return Z().Echt->xFullPathname(Z().Echt, name, n, aus);
}
// SQLite sleeps only while it waits for a lock.
int Schlafen(sqlite3_vfs*, int mikrosekunden) {
    // The hook runs before the sleep, so a lock it releases is already free when SQLite tries
    // again.
    if (Z().Warten) Z().Warten();
    return Z().Echt->xSleep(Z().Echt, mikrosekunden);
}

}  // namespace

FehlerVfs::FehlerVfs() {
    Zustand& z = Z();
    if (z.Echt) throw std::logic_error("only one FehlerVfs at a time");
    z.Echt = sqlite3_vfs_find(nullptr);
    // Everything but opening, the three file-name calls and sleeping is the
    // real file system's own.
    z.Huelle = *z.Echt;
    z.Huelle.szOsFile = int(sizeof(Datei)) + z.Echt->szOsFile;
    z.Huelle.zName = "merix-fehler";
    z.Huelle.pNext = nullptr;
    z.Huelle.xOpen = &Oeffnen;
    z.Huelle.xDelete = &Loeschen;
    z.Huelle.xAccess = &Zugriff;
    z.Huelle.xFullPathname = &VollerName;
    z.Huelle.xSleep = &Schlafen;
    // The entries follow the order of SQLite's struct. The 3 is the interface version that
    // includes shared memory and xFetch, so all of those slots must be filled.
    z.Methoden = sqlite3_io_methods{
        3,          &Schliessen,   &Lesen,         &Schreiben,   &Kuerzen,
        &Sync,      &Groesse,      &Sperren,       &Entsperren,  &GesperrtPruefen,
        &Steuern,   &Sektor,       &Eigenschaften, &ShmAbbilden, &ShmSperren,
        &ShmSperre, &ShmFreigeben, &Holen,         &Zurueckgeben};
    Zaehlen();
    // The 1 makes it the default, so connections that name no VFS use it too.
    sqlite3_vfs_register(&z.Huelle, 1);
}

FehlerVfs::~FehlerVfs() {
    Zustand& z = Z();
    // The real VFS becomes the default again before the state is reset; the reset also permits a
    // new FehlerVfs.
    sqlite3_vfs_unregister(&z.Huelle);
    sqlite3_vfs_register(z.Echt, 1);
    z = Zustand();
}

// Disarms as well as counting from zero, but leaves the blocked file names and the wait hook in
// place.
void FehlerVfs::Zaehlen() {
    Zustand& z = Z();
    z.Zaehler = {};
    z.ScharfeArt = -1;
    z.Ausgeloest = false;
}

// n counts from this call: 1 fails the very next operation of that kind, while 0 matches none.
void FehlerVfs::Scharf(Art art, int n) {
    Zaehlen();
    Z().ScharfeArt = int(art);
    Z().ScharfBei = n;
    Z().Voll = false;
}

void FehlerVfs::DatentraegerVoll(int n) {
    Scharf(Art::Schreiben, n);
    // Set after Scharf, which clears it.
    Z().Voll = true;
}

namespace {

// As SQLite names the file to the file system: its full path.
std::string Dateiname(const QString& datei) {
    // Oeffnen compares names byte for byte with the full path from SQLite, so a relative path
    // would never match. An empty name lifts the restriction.
    return datei.isEmpty() ? std::string()
                           : QFile::encodeName(QFileInfo(datei).absoluteFilePath()).toStdString();
}

}  // namespace

// Takes effect when a file is opened; one that is already open keeps its access.
void FehlerVfs::Schreibgeschuetzt(const QString& datei) {
    Z().Schreibgeschuetzt = Dateiname(datei);
}

void FehlerVfs::Unlesbar(const QString& datei) {
    Z().Unlesbar = Dateiname(datei);
}

int FehlerVfs::Anzahl(Art art) const {
    return Z().Zaehler[int(art)];
}

bool FehlerVfs::Ausgeloest() const {
    return Z().Ausgeloest;
}

void FehlerVfs::BeimWarten(std::function<void()> vorher) {
    Z().Warten = std::move(vorher);
}

}  // namespace merix::test
