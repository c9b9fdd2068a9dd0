#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Dateiersatz.h"

namespace merix::test {

// A disk whose sync fails with an I/O error, as a removed stick or a lost
// network share does, for every file or for every folder the program syncs,
// for as long as the object lives.
class Syncfehler {
  public:
    enum class Art { Datei, Ordner };

    explicit Syncfehler(Art art) {
        Betroffen() = art;
        mVorher = Dateiersatz::AbgleichSetzen([](int handle) {
            struct stat info {};
            const bool ordner = ::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode);
            if (ordner == (Betroffen() == Art::Ordner)) {
                ++Fehlschlaege();
                errno = EIO;
                return -1;
            }
            return ::fsync(handle);
        });
        Fehlschlaege() = 0;
    }
    ~Syncfehler() { Dateiersatz::AbgleichSetzen(mVorher); }
    Syncfehler(const Syncfehler&) = delete;
    Syncfehler& operator=(const Syncfehler&) = delete;

    int Anzahl() const { return Fehlschlaege(); }

  private:
    static Art& Betroffen() {
        static Art art = Art::Datei;
        return art;
    }
    static int& Fehlschlaege() {
        static int anzahl = 0;
        return anzahl;
    }
    Dateiersatz::Abgleich mVorher = nullptr;
};

}  // namespace merix::test
