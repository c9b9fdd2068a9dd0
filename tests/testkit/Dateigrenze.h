#pragma once

#include <sys/resource.h>

#include <csignal>

namespace merix::test {

// A disk that takes no file larger than the limit, whoever runs the test
// (folder permissions do not bind the superuser), for as long as the object
// lives: writes past it fail instead of raising the signal that would end the
// test program.
class Dateigrenze {
  public:
    explicit Dateigrenze(rlim_t bytes) {
        mSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mVorher);
        rlimit eng = mVorher;
        eng.rlim_cur = bytes;
        mGesetzt = setrlimit(RLIMIT_FSIZE, &eng) == 0;
    }
    ~Dateigrenze() { Aufheben(); }
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

    bool Gesetzt() const { return mGesetzt; }
    void Aufheben() {
        if (mAufgehoben) return;
        mAufgehoben = true;
        setrlimit(RLIMIT_FSIZE, &mVorher);
        std::signal(SIGXFSZ, mSignal);
    }

  private:
    rlimit mVorher{};
    void (*mSignal)(int) = SIG_DFL;
    bool mGesetzt = false;
    bool mAufgehoben = false;
};

}  // namespace merix::test
