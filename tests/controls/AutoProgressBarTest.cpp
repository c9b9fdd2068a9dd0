#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>
#include <vector>

#include "controls/AutoProgressBar.h"
#include "platform/gui/Kontrollfenster.h"

namespace merix {
namespace {

// Records every value the bar shows on a tick, and counts the ticks also
// when no run is active.
class Beobachteter : public AutoProgressBar {
  public:
    Beobachteter(QWidget* parent, std::vector<qint64>& gezeigt, std::atomic<int>& ticks)
        : AutoProgressBar(parent), mGezeigt(gezeigt), mTicks(ticks) {}
    void DoUpdate() override {
        ++mTicks;
        AutoProgressBar::DoUpdate();
        if (Visible()) mGezeigt.push_back(Value());
    }

  private:
    std::vector<qint64>& mGezeigt;
    std::atomic<int>& mTicks;
};

class AutoProgressBarTest : public test::Kontrolltest {
  protected:
    Beobachteter* Neu(qint64 interval) {
        auto* bar = new Beobachteter(mFenster, mGezeigt, mTicks);
        bar->Platzieren(10, 10, 300, 20);
        bar->Interval = interval;
        bar->Open = [this] { mProtokoll << QStringLiteral("Open"); };
        bar->Close = [this] { mProtokoll << QStringLiteral("Close"); };
        return bar;
    }
    std::vector<qint64> mGezeigt;
    std::atomic<int> mTicks{0};
};

TEST_F(AutoProgressBarTest, PollsAWorkersCountUntilStoppedAndThenNeverAgain) {
    std::atomic<qint64> zaehler{0};
    auto* bar = Neu(2);
    bar->Update = [&zaehler] { return zaehler.load(); };
    Oeffnen();
    // The bar keeps its own Open and Close from the host.
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->MyTimer->Period(), 2);
    EXPECT_EQ(bar->MyTimer->Mode(), Zeitgeber::Modus::Aus);

    constexpr qint64 kZeilen = 100000;
    bar->StartProgress(kZeilen);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->Maximum(), kZeilen);
    // The worker stops halfway until the bar has shown that count, so the
    // bar polls a running worker at least once however the threads are
    // scheduled.
    std::atomic<bool> weiter{false};
    std::thread arbeiter([&zaehler, &weiter] {
        for (qint64 i = 0; i < kZeilen; ++i) {
            zaehler.fetch_add(1);
            if (i + 1 == kZeilen / 2)
                while (!weiter.load()) std::this_thread::yield();
            if (i % 1000 == 0) std::this_thread::yield();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(bar->Value() == kZeilen / 2, 10000);
    weiter = true;
    QTRY_VERIFY_WITH_TIMEOUT(bar->Value() == kZeilen, 10000);
    arbeiter.join();
    ASSERT_GE(mGezeigt.size(), 2u);
    for (std::size_t i = 1; i < mGezeigt.size(); ++i) ASSERT_LE(mGezeigt[i - 1], mGezeigt[i]) << i;
    EXPECT_EQ(bar->value(), int(kZeilen));

    bar->StopProgress();
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->Maximum(), 0);
    EXPECT_FALSE(bar->Visible());
    ASSERT_TRUE(bar->MyTimer);
    EXPECT_FALSE(bar->MyTimer->Laeuft());
    const int ticks = mTicks;
    test::Abarbeiten();
    EXPECT_EQ(mTicks, ticks);

    // Stopped, a direct call changes nothing; a second run starts cleanly.
    zaehler = 7;
    bar->DoUpdate();
    EXPECT_EQ(bar->Value(), 0);
    bar->StartProgress(5);
    EXPECT_EQ(bar->Value(), 7);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_TRUE(mProtokoll.isEmpty()) << mProtokoll.join(u',').toStdString();
}

TEST_F(AutoProgressBarTest, ClosingTheWindowDuringARunStopsThePolling) {
    auto* bar = Neu(2);
    Oeffnen();
    // Without a handler the value is 0; the interval was taken at opening.
    bar->Interval = 500;
    bar->StartProgress(10);
    EXPECT_EQ(bar->Value(), 0);
    // Three ticks long before the new interval would give one.
    QTRY_VERIFY_WITH_TIMEOUT(mTicks > 2, 300);
    mFenster->Schliessen();
    mFenster = nullptr;
    // Stopped in its Close, before the window is deleted.
    EXPECT_FALSE(bar->MyTimer);
    const int ticks = mTicks;
    test::Abarbeiten();
    EXPECT_EQ(mTicks, ticks);
    EXPECT_FALSE(mProtokoll.contains("Close"));
}

}  // namespace
}  // namespace merix
