// The background task on the headless console's virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"
#include "console/timer.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

std::vector<std::int64_t> runs;
std::int64_t period = 0;

// Records when it ran and asks to run again one period later.
std::int64_t periodic(std::int64_t now) {
  runs.push_back(now);
  return period > 0 ? now + period : -1;
}

class TimerTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    runs.clear();
    period = 0;
  }
  void TearDown() override { detail::timer_stop(); }
};

TEST_F(TimerTest, RunsAtItsDueTimesInsideDelayAndWaits) {
  std::int64_t start = hl::now();
  period = 300;
  ASSERT_TRUE(detail::timer_start(start + 100, periodic));
  delay(450);
  EXPECT_EQ(runs, (std::vector<std::int64_t>{start + 100, start + 400}));
  EXPECT_EQ(hl::now(), start + 450);

  // A scripted pause while the program waits for a key lets the task run too.
  hl::pause(300);
  hl::typekeys({'k'});
  EXPECT_EQ(getch(), 'k');
  EXPECT_EQ(runs.back(), start + 700);

  detail::timer_stop();
  std::size_t count = runs.size();
  delay(1000);
  EXPECT_EQ(runs.size(), count);
}

TEST_F(TimerTest, ATaskDueInThePastRunsNowAndTimeNeverGoesBack) {
  delay(1000);
  std::int64_t start = hl::now();
  ASSERT_TRUE(detail::timer_start(start - 500, periodic));  // once, late
  hl::advance(10);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], start);
  EXPECT_EQ(hl::now(), start + 10);
}

TEST_F(TimerTest, ATaskThatAsksForThePastIsNotRunTwiceAtOneTime) {
  delay(1000);  // so that the past it asks for is not a negative time
  std::int64_t start = hl::now();
  ASSERT_TRUE(detail::timer_start(start + 5, [](std::int64_t now) -> std::int64_t {
    runs.push_back(now);
    return runs.size() < 3 ? now - 100 : -1;
  }));
  hl::advance(20);
  EXPECT_EQ(runs, (std::vector<std::int64_t>{start + 5, start + 6, start + 7}));
}

}  // namespace
