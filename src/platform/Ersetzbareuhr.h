#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <utility>

namespace merix {

// A steady clock in milliseconds that a test can replace, for work that
// measures intervals (a typing pause, the pauses of a long printing): a test
// moves its own clock on instead of waiting.
class Ersetzbareuhr {
  public:
    qint64 Jetzt() const {
        if (mUhr) return mUhr();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // An empty function gives the steady clock back.
    void Setzen(std::function<qint64()> uhr) { mUhr = std::move(uhr); }

  private:
    std::function<qint64()> mUhr;
};

}  // namespace merix
