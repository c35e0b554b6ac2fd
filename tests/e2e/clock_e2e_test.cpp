// The clock on a real terminal: its digits advance while the program waits
// for a key, in the colour the menu bar gave it, and it stops on every way
// out.
#include <gtest/gtest.h>

#include <string>

#include "ptyharness.h"

namespace {

using orvalith::e2e::ptyprogram;

// HH:MM:SS at position `at` of text, a 24-hour time of day.
bool timeofdayat(const std::string& text, std::size_t at) {
  if (text.size() < at + 8) return false;
  const std::string t = text.substr(at, 8);
  const char* shape = "99:99:99";
  for (int i = 0; i < 8; ++i)
    if (shape[i] == '9' ? (t[i] < '0' || t[i] > '9') : t[i] != shape[i]) return false;
  return std::stoi(t.substr(0, 2)) <= 23 && std::stoi(t.substr(3, 2)) <= 59 &&
         std::stoi(t.substr(6, 2)) <= 59;
}

bool containstime(const std::string& text) {
  for (std::size_t at = 0; at + 8 <= text.size(); ++at)
    if (timeofdayat(text, at)) return true;
  return false;
}

std::string clockcells(const ptyprogram& p) {
  return p.text(73, 1, 80, 1);
}

bool showstime(const ptyprogram& p) {
  std::string cells = clockcells(p);
  return cells.size() == 8 && timeofdayat(cells, 0);
}

int seconds(const std::string& t) {
  return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 +
         std::stoi(t.substr(6, 2));
}

TEST(ClockE2E, DigitsAdvanceWhileTheProgramWaits) {
  ptyprogram p(ORVALITH_PROGRAM_clock_e2e_program);
  ASSERT_TRUE(p.waituntil([&] { return showstime(p); })) << p.screen();
  for (int x = 73; x <= 80; ++x) {
    EXPECT_EQ(p.cell(x, 1).fg, 14) << "column " << x;
    EXPECT_EQ(p.cell(x, 1).bg, 1) << "column " << x;
  }
  std::string first = clockcells(p);
  ASSERT_TRUE(p.waituntil([&] { return showstime(p) && clockcells(p) != first; }, 3000))
      << p.screen();
  std::string second = clockcells(p);
  // About a second later (midnight aside).
  int step = (seconds(second) - seconds(first) + 86400) % 86400;
  EXPECT_GE(step, 1) << first << " then " << second;
  EXPECT_LE(step, 2) << first << " then " << second;
  // The rest of the screen stayed as the program drew it.
  EXPECT_NE(p.row(25).find("Waiting for a key"), std::string::npos) << p.screen();

  p.send("x");
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_EQ(p.modedifference(), "");
}

TEST(ClockE2E, TheFatalReportIsNotWrittenOver) {
  orvalith::e2e::options opts;
  opts.args = {"fatal"};
  ptyprogram p(ORVALITH_PROGRAM_clock_e2e_program, opts);
  ASSERT_TRUE(p.waituntil([&] { return showstime(p); })) << p.screen();
  p.send("x");
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 1);
  // Wait past the next redraw the clock would have made.
  p.settle(1500, 3000);
  std::string screen = p.screen();
  EXPECT_NE(screen.find("Desktop was already closed."), std::string::npos) << screen;
  EXPECT_FALSE(containstime(screen)) << screen;
  EXPECT_EQ(p.modedifference(), "");
}

// A delay never ends before its time, not even by part of a millisecond:
// the program times them itself.
TEST(ClockE2E, DelaysLastAtLeastTheTimeAsked) {
  orvalith::e2e::options opts;
  opts.args = {"delays"};
  ptyprogram p(ORVALITH_PROGRAM_clock_e2e_program, opts);
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0) << "a delay ended early";
  EXPECT_EQ(p.modedifference(), "");
}

}  // namespace

// With little memory left, the program either runs or ends with the fatal
// report (or, before the terminal is set up, one line on stderr): never with
// a C++ runtime message about an exception it threw, the clock's thread
// included. Sanitizer builds reserve far more address space than any limit
// here, so they skip it.
TEST(ClockE2E, LittleMemoryEndsWithTheReportNotARuntimeMessage) {
#if ORVALITH_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limits here";
#endif
  int reports = 0;
  for (std::size_t kb = 6000; kb <= 20000; kb += 400) {
    SCOPED_TRACE(std::to_string(kb) + " KB");
    orvalith::e2e::options o;
    o.addressspacekb = kb;
    ptyprogram p(ORVALITH_PROGRAM_clock_e2e_program, o);
    if (p.waitfortext("Waiting for a key", 2000)) p.send("x");
    ASSERT_TRUE(p.waitexit());
    const std::string screen = p.screen();
    EXPECT_EQ(screen.find("terminate called after throwing"), std::string::npos) << screen;
    if (screen.find("Not enough memory to create a struct on the heap.") != std::string::npos) {
      ++reports;
      EXPECT_EQ(p.exitcode(), 1);
      EXPECT_EQ(p.modedifference(), "");
      EXPECT_FALSE(p.altscreen());
    }
  }
  EXPECT_GT(reports, 0) << "no limit ran out of memory where the report could show";
}
