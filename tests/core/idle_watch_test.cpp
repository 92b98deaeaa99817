#include "idle/idle_watch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jacassine::idle {
namespace {

using std::chrono::milliseconds;
using Log = std::vector<std::string>;

constexpr milliseconds kTimeout{5000};

// Writes down what the watcher asks, and runs nothing.
class FakeHost : public IdleWatchHost {
 public:
  void WatchIdle(milliseconds timeout) override { Add("watch " + std::to_string(timeout.count())); }
  void StartSaver() override { Add("saver"); }
  void StartTimer(milliseconds delay) override { Add("timer " + std::to_string(delay.count())); }
  void StopTimer() override { Add("stop timer"); }
  // What was asked since the last call.
  Log Take() { return std::exchange(log_, {}); }

 private:
  void Add(std::string entry) { log_.push_back(std::move(entry)); }
  Log log_;
};

class IdleWatchTest : public ::testing::Test {
 protected:
  IdleWatchTest() {
    watch.Start();
    EXPECT_EQ(host.Take(), Log{"watch 5000"});
  }
  FakeHost host;
  IdleWatch watch{host, kTimeout};
};

TEST_F(IdleWatchTest, OneSaverAnIdleTimeAndTheNextCountedFromTheInput) {
  watch.Idle();
  EXPECT_EQ(host.Take(), Log{"saver"});
  EXPECT_TRUE(watch.SaverRunning());
  watch.Idle();  // said twice: still one saver
  EXPECT_EQ(host.Take(), Log{});
  // The input that ends the saver: the source counts the next idle time from it.
  watch.Active();
  watch.SaverEnded();
  EXPECT_EQ(host.Take(), Log{"stop timer"});
  watch.Idle();
  EXPECT_EQ(host.Take(), Log{"saver"});
}

TEST_F(IdleWatchTest, ASaverThatEndsWithTheUserAwayStartsAgainAfterAnotherIdleTime) {
  watch.Idle();
  host.Take();
  watch.SaverEnded();  // killed, or crashed: no input came
  EXPECT_FALSE(watch.SaverRunning());
  EXPECT_EQ(host.Take(), Log{"timer 5000"});
  watch.TimerFired();
  EXPECT_EQ(host.Take(), Log{"saver"});

  // Input before that time: no saver, and a late timer starts nothing.
  watch.SaverEnded();
  watch.Active();
  EXPECT_EQ(host.Take(), (Log{"timer 5000", "stop timer"}));
  watch.TimerFired();
  EXPECT_EQ(host.Take(), Log{});
}

TEST_F(IdleWatchTest, EachBlockerKeepsItAwayAndItsEndGivesAnotherIdleTime) {
  for (Blocker blocker : {Blocker::kDesktopInhibitor, Blocker::kBusInhibitor, Blocker::kLocked}) {
    SCOPED_TRACE(static_cast<int>(blocker));
    watch.Active();
    host.Take();
    watch.SetBlocked(blocker, true);
    watch.Idle();
    EXPECT_EQ(host.Take(), Log{"stop timer"});
    watch.SetBlocked(blocker, false);
    EXPECT_EQ(host.Take(), Log{"timer 5000"});
    watch.TimerFired();
    EXPECT_EQ(host.Take(), Log{"saver"});
    watch.SaverEnded();
    watch.Active();
  }
}

TEST_F(IdleWatchTest, BlockersCountApartAndLeaveARunningSaverAlone) {
  watch.SetBlocked(Blocker::kBusInhibitor, true);
  watch.SetBlocked(Blocker::kLocked, true);
  watch.Idle();
  watch.SetBlocked(Blocker::kBusInhibitor, false);
  EXPECT_TRUE(watch.Blocked());
  host.Take();
  watch.SetBlocked(Blocker::kLocked, false);
  EXPECT_EQ(host.Take(), Log{"timer 5000"});
  // A blocker that comes while the restart waits cancels it; one that comes while the saver
  // runs does not end it.
  watch.SetBlocked(Blocker::kDesktopInhibitor, true);
  EXPECT_EQ(host.Take(), Log{"stop timer"});
  watch.SetBlocked(Blocker::kDesktopInhibitor, false);
  watch.TimerFired();
  EXPECT_EQ(host.Take(), (Log{"timer 5000", "saver"}));
  watch.SetBlocked(Blocker::kBusInhibitor, true);
  EXPECT_TRUE(watch.SaverRunning());
  // Ended while blocked: nothing until the blocker goes.
  watch.SaverEnded();
  EXPECT_EQ(host.Take(), Log{"stop timer"});
  watch.SetBlocked(Blocker::kBusInhibitor, false);
  EXPECT_EQ(host.Take(), Log{"timer 5000"});
}

TEST_F(IdleWatchTest, ANewTimeIsWatchedAtOnceAndTheSourceSaysIdleAgain) {
  watch.SetTimeout(kTimeout);
  EXPECT_EQ(host.Take(), Log{});
  watch.Idle();
  watch.SaverEnded();
  host.Take();
  watch.SetTimeout(milliseconds(60000));
  EXPECT_EQ(host.Take(), (Log{"stop timer", "watch 60000"}));
  EXPECT_EQ(watch.Timeout(), milliseconds(60000));
  watch.Idle();
  EXPECT_EQ(host.Take(), Log{"saver"});
}

}  // namespace
}  // namespace jacassine::idle
