// The demonstration program with --full on a real terminal: the screen as
// large as the terminal, laid out anew at each resize around the open
// demonstration window, the too-small notice, and the ways out.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "demoscreen.h"
#include "ptyharness.h"

using orvalith::e2e::ptyprogram;
using orvalith::e2e::demoscreen::program;

namespace {

const std::string shade = "░";

orvalith::e2e::options full(int cols, int rows) {
  orvalith::e2e::options opts;
  opts.cols = cols;
  opts.rows = rows;
  opts.args = {"--full"};
  return opts;
}

// The clock shows a time in the last eight columns of row 1.
bool clockat(const ptyprogram& p, int width) {
  const std::string t = p.text(width - 7, 1, width, 1);
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

// The desktop laid out for width x height: titles and clock on row 1, the
// texture in the far corner above the status line, which is on the last
// row.
bool laidout(const ptyprogram& p, int width, int height) {
  return clockat(p, width) && p.text(1, 1, 19, 1) == "  ≡  Demo  Examples" &&
         p.cell(width, height - 1).glyph == shade && p.cell(1, 2).glyph == shade &&
         p.text(1, height, 11, height) == " F1 Help │ ";
}

// The demonstration window: rows 7 to 19, columns 20 to 59.
std::string demowindow(const ptyprogram& p) {
  return p.text(20, 7, 59, 19);
}

TEST(DemoFullE2E, FollowsTheTerminalAroundTheDemoWindow) {
  ptyprogram p(program, full(120, 40));
  ASSERT_TRUE(p.waituntil([&] { return laidout(p, 120, 40); })) << p.screen();
  EXPECT_NE(p.row(40).find("Welcome to Orvalith !"), std::string::npos) << p.screen();
  p.alt('o');
  ASSERT_TRUE(p.waitfortext("Demo Window")) << p.screen();
  p.settle();
  const std::string window = demowindow(p);
  EXPECT_NE(window.find("Hello there"), std::string::npos) << p.screen();

  p.resize(100, 30);
  ASSERT_TRUE(p.waituntil([&] { return laidout(p, 100, 30); })) << p.screen();
  EXPECT_EQ(demowindow(p), window) << p.screen();
  // Still in the first field: the status line shows its help.
  EXPECT_NE(p.row(30).find("This field only accepts letters"), std::string::npos) << p.screen();

  p.resize(200, 60);
  ASSERT_TRUE(p.waituntil([&] { return laidout(p, 200, 60); })) << p.screen();
  EXPECT_EQ(demowindow(p), window) << p.screen();
  EXPECT_EQ(p.cell(200, 30).glyph, shade) << p.screen();  // the old status row
  // The form goes on where it was: typed letters reach the first field.
  p.send("xy");
  ASSERT_TRUE(p.waituntil([&] { return p.text(21, 10, 35, 10).find("xy") != std::string::npos; }))
      << p.screen();
  p.send("\x1b");
  ASSERT_TRUE(p.waituntil([&] { return p.cell(40, 12).glyph == shade; })) << p.screen();

  // The help window spans rows 6 to H - 5 and columns 11 to W - 10.
  p.press(orvalith::e2e::key::f1);
  ASSERT_TRUE(p.waituntil([&] { return p.cell(190, 55).glyph == "┘"; })) << p.screen();
  EXPECT_EQ(p.cell(11, 6).glyph, "┌") << p.screen();
  p.send("\x1b");
  ASSERT_TRUE(p.waituntil([&] { return p.cell(190, 55).glyph == shade; })) << p.screen();
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoFullE2E, TheFileViewerIsAsLargeAsTheTerminal) {
  char path[] = "/tmp/orvfullXXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::ofstream(path) << "First line of the file\n";
  ptyprogram p(program, full(150, 45));
  ASSERT_TRUE(p.waituntil([&] { return laidout(p, 150, 45); })) << p.screen();
  p.alt('v');
  ASSERT_TRUE(p.waitfortext("Enter path of file to view:")) << p.screen();
  p.settle();
  p.send(std::string(path) + "\r");
  ASSERT_TRUE(p.waitfortext("First line of the file")) << p.screen();
  // Rows 2 to 44 over the full width.
  EXPECT_EQ(p.cell(1, 2).glyph, "┌") << p.screen();
  EXPECT_EQ(p.cell(150, 44).glyph, "┘") << p.screen();
  p.send("\x1b");
  ASSERT_TRUE(p.waituntil([&] { return p.cell(150, 44).glyph == shade; })) << p.screen();
  std::remove(path);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

TEST(DemoFullE2E, TooSmallShowsTheNoticeUntilLargeEnough) {
  ptyprogram p(program, full(120, 40));
  ASSERT_TRUE(p.waituntil([&] { return laidout(p, 120, 40); })) << p.screen();
  p.resize(70, 20);
  ASSERT_TRUE(p.waitfortext("The terminal is too small")) << p.screen();
  EXPECT_NE(p.screen().find("80 x 25"), std::string::npos) << p.screen();
  p.resize(90, 30);
  ASSERT_TRUE(p.waituntil([&] { return laidout(p, 90, 30); })) << p.screen();
  EXPECT_EQ(p.screen().find("too small"), std::string::npos) << p.screen();
}

TEST(DemoFullE2E, EveryWayOutGivesTheTerminalBack) {
  struct wayout {
    const char* what;
    std::function<void(ptyprogram&)> end;
    int exitcode;  // -1: ended by a signal
    int signal;
  };
  const std::vector<wayout> ways = {
      {"Alt-X", [](ptyprogram& p) { p.alt('x'); }, 0, 0},
      {"SIGTERM", [](ptyprogram& p) { p.signal(SIGTERM); }, -1, SIGTERM},
      {"SIGHUP", [](ptyprogram& p) { p.signal(SIGHUP); }, -1, SIGHUP},
      {"Ctrl-C", [](ptyprogram& p) { p.send("\x03"); }, -1, SIGINT},
  };
  for (const wayout& way : ways) {
    SCOPED_TRACE(way.what);
    ptyprogram p(program, full(100, 30));
    ASSERT_TRUE(p.waituntil([&] { return laidout(p, 100, 30); })) << p.screen();
    p.resize(130, 42);
    ASSERT_TRUE(p.waituntil([&] { return laidout(p, 130, 42); })) << p.screen();
    way.end(p);
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), way.exitcode);
    EXPECT_EQ(p.termsignal(), way.signal);
    EXPECT_FALSE(p.altscreen());
    EXPECT_TRUE(p.cursorvisible());
    EXPECT_EQ(p.modedifference(), "");
  }
}

}  // namespace
