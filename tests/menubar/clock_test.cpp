// The on-screen clock on virtual time: its cells and colour, its beat, start
// and stop, and the ways it stays out of the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "console/backendchoice.h"
#include "menubar/clockticks.h"
#include "orvalith.h"

namespace orvalith {
namespace {

using detail::tick_at;
using detail::tick_start;

// The time the clock reads, and how often it has read it (one read per redraw).
clocktime shown{9, 5, 3};
int reads = 0;
bool fixedtime(clocktime& t) {
  ++reads;
  t = shown;
  return true;
}
bool notime(clocktime&) {
  ++reads;
  return false;
}

class ClockTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    clockstop();
    detail::set_clock_ticks_left(1);
    setclocktimesource(fixedtime);
    shown = {9, 5, 3};
    reads = 0;
    clockrow = 1;
    clockcol = 73;
    clockcolor = 0x4F;
  }
  void TearDown() override {
    clockstop();
    setclocktimesource(nullptr);
  }

  // Virtual time up to and including the given moment.
  static void advanceto(std::int64_t t) {
    if (t > headless::now()) headless::advance(static_cast<unsigned>(t - headless::now()));
  }
  // The time of the first redraw after a start now with the given ticks left.
  static std::int64_t firstredraw(int ticks_left) {
    return tick_start(tick_at(headless::now()) + ticks_left);
  }
  static std::string clocktext() { return headless::screentext(73, 1, 80, 1); }
};

// A fresh headless console is a fresh program: a clock left running and its
// leftover ticks do not carry over into it.
TEST_F(ClockTest, AFreshHeadlessConsoleStopsAndResetsTheClock) {
  clockstart();
  headless::advance(55 * 5);
  headless::enable();
  EXPECT_EQ(clockinstalled.load(), 0);
  EXPECT_EQ(detail::clock_ticks_left(), 1);
  std::int64_t due = firstredraw(1);
  clockstart();
  EXPECT_EQ(clockinstalled.load(), 1);
  advanceto(due);
  EXPECT_EQ(clocktext(), "09:05:03");
}

TEST_F(ClockTest, ShowsTheTimeWithLeadingZerosInItsColour) {
  struct {
    clocktime time;
    const char* text;
  } cases[] = {
      {{9, 5, 3}, "09:05:03"},
      {{23, 59, 59}, "23:59:59"},
      {{0, 0, 0}, "00:00:00"},
      {{12, 30, 7}, "12:30:07"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    detail::set_clock_ticks_left(1);
    shown = c.time;
    clockstart();
    headless::advance(55);
    EXPECT_EQ(clocktext(), c.text);
    EXPECT_EQ(headless::screenattrs(73, 1, 80, 1), std::vector<std::uint8_t>(8, 0x4F));
    clockstop();
  }
}

TEST_F(ClockTest, TakesItsColourAtEachRedraw) {
  clockcolor = 1 * 16 + 14;  // yellow on blue
  clockstart();
  headless::advance(55);
  EXPECT_EQ(headless::screenattrs(73, 1, 80, 1), std::vector<std::uint8_t>(8, 0x1E));
  clockcolor = 0x4F;
  headless::advance(990);
  EXPECT_EQ(headless::screenattrs(73, 1, 80, 1), std::vector<std::uint8_t>(8, 0x4F));
}

TEST_F(ClockTest, WritesOnlyItsEightCellsAndLeavesTheConsoleAlone) {
  textattr(0x17);
  clrscr();
  cputs("some text under the clock's row");
  window(10, 5, 30, 12);
  textattr(0x2E);
  gotoxy(4, 3);
  _setcursortype(_NOCURSOR);
  text_info before{};
  gettextinfo(&before);
  std::string screen = headless::screentext(1, 1, 80, 25);
  std::vector<std::uint8_t> attrs = headless::screenattrs(1, 1, 80, 25);

  clockstart();
  headless::advance(3000);

  text_info after{};
  gettextinfo(&after);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&after), sizeof after),
            std::string(reinterpret_cast<char*>(&before), sizeof before));
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
  EXPECT_EQ(clocktext(), "09:05:03");
  // Everything but columns 73..80 of row 1 is as it was.
  std::vector<std::uint8_t> nowattrs = headless::screenattrs(1, 1, 80, 25);
  for (int x = 73; x <= 80; ++x) nowattrs[x - 1] = attrs[x - 1];
  EXPECT_EQ(nowattrs, attrs);
  std::size_t row2 = screen.find('\n') + 1;
  EXPECT_EQ(headless::screentext(1, 2, 80, 25), screen.substr(row2));
  EXPECT_EQ(headless::screentext(1, 1, 72, 1), screen.substr(0, 72));
}

TEST_F(ClockTest, FirstRedrawOnTheNextTickThenEvery18Ticks) {
  headless::advance(17);  // start between two ticks
  std::int64_t start = headless::now();
  std::int64_t first = firstredraw(1);
  EXPECT_LE(first - start, 55);
  clockstart();

  advanceto(first - 1);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(clocktext(), "        ");
  advanceto(first);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(clocktext(), "09:05:03");

  // Later redraws fall on every 18th tick, about 0.99 s apart.
  std::int64_t firsttick = tick_at(first);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    shown = {9, 5, 3 + n};
    std::int64_t due = tick_start(firsttick + 18 * n);
    std::int64_t previous = tick_start(firsttick + 18 * (n - 1));
    EXPECT_GE(due - previous, 989);
    EXPECT_LE(due - previous, 990);
    advanceto(due - 1);
    EXPECT_EQ(reads, n);
    advanceto(due);
    EXPECT_EQ(reads, n + 1);
    EXPECT_EQ(clocktext(), "09:05:0" + std::to_string(3 + n));
  }
}

TEST_F(ClockTest, WakesAboutOnceASecond) {
  clockstart();
  headless::advance(60000);
  // 60 s hold 1092 ticks: the first redraw and one every 18 ticks after it.
  EXPECT_GE(reads, 60);
  EXPECT_LE(reads, 61);
}

TEST_F(ClockTest, StopKeepsTheLastDigitsAndWritesNothingMore) {
  clockstart();
  headless::advance(55);
  ASSERT_EQ(clocktext(), "09:05:03");
  clockstop();
  EXPECT_EQ(clockinstalled.load(), 0);
  shown = {10, 0, 0};
  int readsatstop = reads;
  headless::advance(5000);
  EXPECT_EQ(reads, readsatstop);
  EXPECT_EQ(clocktext(), "09:05:03");

  // Nor does it repaint cells that something else wrote over.
  gotoxy(73, 1);
  cputs("abcdefgh");
  headless::advance(5000);
  EXPECT_EQ(clocktext(), "abcdefgh");
}

TEST_F(ClockTest, RestartWaitsForTheTicksLeftAtStop) {
  clockstart();
  std::int64_t first = firstredraw(1);
  advanceto(first);
  ASSERT_EQ(reads, 1);
  // Five ticks later, 13 are left until the next redraw.
  advanceto(tick_start(tick_at(first) + 5));
  clockstop();
  EXPECT_EQ(detail::clock_ticks_left(), 13);

  headless::advance(12345);
  std::int64_t due = firstredraw(13);
  clockstart();
  advanceto(due - 1);
  EXPECT_EQ(reads, 1);
  advanceto(due);
  EXPECT_EQ(reads, 2);
}

TEST_F(ClockTest, StartAndStopAreIdempotent) {
  clockstart();
  std::int64_t first = firstredraw(1);
  EXPECT_EQ(clockinstalled.load(), 1);
  advanceto(first);
  advanceto(tick_start(tick_at(first) + 10));
  clockstart();  // running already: the beat goes on unchanged
  advanceto(tick_start(tick_at(first) + 18) - 1);
  EXPECT_EQ(reads, 1);
  advanceto(tick_start(tick_at(first) + 18));
  EXPECT_EQ(reads, 2);

  clockstop();
  std::uint16_t left = detail::clock_ticks_left();
  headless::advance(3000);
  clockstop();  // stopped already: nothing changes
  EXPECT_EQ(detail::clock_ticks_left(), left);
  EXPECT_EQ(clockinstalled.load(), 0);
}

TEST_F(ClockTest, FollowsItsPlaceAndStaysOnTheScreen) {
  clockstart();
  headless::advance(55);
  // A new place shows at the next redraw; the old cells keep their digits.
  clockrow = 3;
  clockcol = 10;
  headless::advance(990);
  EXPECT_EQ(headless::screentext(10, 3, 17, 3), "09:05:03");
  EXPECT_EQ(clocktext(), "09:05:03");

  // Cells past the right edge are dropped, never wrapped onto the next row.
  clockrow = 5;
  clockcol = 77;
  headless::advance(990);
  EXPECT_EQ(headless::screentext(77, 5, 80, 5), "09:0");
  EXPECT_EQ(headless::screentext(1, 6, 80, 6), std::string(80, ' '));
}

TEST_F(ClockTest, ARepaintBlanksItUntilTheNextRedraw) {
  tdesktop desk;
  desk.open();
  clockstart();
  std::int64_t first = firstredraw(1);
  advanceto(first);
  ASSERT_EQ(clocktext(), "09:05:03");
  advanceto(tick_start(tick_at(first) + 4));
  desk.refresh();
  EXPECT_EQ(clocktext(), "        ");
  EXPECT_EQ(headless::screenattrs(73, 1, 80, 1), std::vector<std::uint8_t>(8, 0x71));
  shown = {9, 5, 4};
  advanceto(tick_start(tick_at(first) + 18) - 1);
  EXPECT_EQ(clocktext(), "        ");
  advanceto(tick_start(tick_at(first) + 18));
  EXPECT_EQ(clocktext(), "09:05:04");
  EXPECT_EQ(headless::screenattrs(73, 1, 80, 1), std::vector<std::uint8_t>(8, 0x4F));
  clockstop();
  desk.close();
}

TEST_F(ClockTest, OffTheNarrowScreenItDrawsNothing) {
  textmode(1);  // 40 columns: columns 73..80 do not exist
  std::string screen = headless::screentext(1, 1, 40, 25);
  clockstart();
  headless::advance(2000);
  EXPECT_GE(reads, 2);
  EXPECT_EQ(headless::screentext(1, 1, 40, 25), screen);
}

TEST_F(ClockTest, ShowsTheLastTimeReadWhenTheTimeCannotBeRead) {
  clockstart();
  headless::advance(55);
  ASSERT_EQ(clocktext(), "09:05:03");
  setclocktimesource(notime);
  gotoxy(73, 1);
  cputs("        ");
  headless::advance(990);
  EXPECT_EQ(clocktext(), "09:05:03");
}

TEST_F(ClockTest, LocalTimeByDefault) {
  setclocktimesource(nullptr);
  clockstart();
  headless::advance(55);
  std::string text = clocktext();
  ASSERT_EQ(text.size(), 8u);
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
  EXPECT_EQ(text[2], ':');
  EXPECT_EQ(text[5], ':');
  EXPECT_LE(std::stoi(text.substr(0, 2)), 23);
  EXPECT_LE(std::stoi(text.substr(3, 2)), 59);
  EXPECT_LE(std::stoi(text.substr(6, 2)), 60);
}

TEST_F(ClockTest, TheFatalReportStopsTheClock) {
  EXPECT_EXIT(
      {
        clockstart();
        std::atexit([] {
          std::fputs(clockinstalled.load() ? "clock still running\n" : "clock stopped\n", stderr);
        });
        (assert)(0, "tdesktop::erase", 16, nullptr);
      },
      ::testing::ExitedWithCode(1), "Desktop was already closed\\.(.|\n)*clock stopped");
}

TEST_F(ClockTest, StoppedWhenARedrawIsDueRedrawsOneTickAfterTheRestart) {
  // The console's clock reaches a redraw's tick, or passes it, before the
  // clock's task has run (on a terminal its thread has not woken yet), and
  // the clock is stopped just then.
  for (int late : {0, 5}) {
    SCOPED_TRACE(late);
    detail::set_clock_ticks_left(1);
    reads = 0;
    clockstart();
    const std::int64_t first = firstredraw(1);
    advanceto(first);
    ASSERT_EQ(reads, 1);
    advanceto(tick_start(tick_at(first) + 18) - 1);
    detail::current_backend().set_clock(tick_start(tick_at(first) + 18 + late));
    clockstop();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(detail::clock_ticks_left(), 1);

    headless::advance(5000);
    const std::int64_t again = firstredraw(1);
    clockstart();
    advanceto(again - 1);
    EXPECT_EQ(reads, 1) << "redrawn at once";
    advanceto(again);
    EXPECT_EQ(reads, 2);
    clockstop();
  }
}

}  // namespace
}  // namespace orvalith
