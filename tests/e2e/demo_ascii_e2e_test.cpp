// The demonstration program on a terminal that is not UTF-8 (LANG=C), or
// told to take none (ORVALITH_ASCII=1): no byte from 0x80 up goes out, the
// frames and the texture come from the terminal's line-drawing set, and the
// screens are those of a UTF-8 terminal but for the glyphs that set lacks.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "demoscreen.h"
#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::options;
using orvalith::e2e::ptyprogram;
using namespace orvalith::e2e::demoscreen;

namespace {

using environment = std::vector<std::pair<std::string, std::string>>;

struct setting {
  const char* name;
  const char* term;
  environment env;
  const char* switch_on;  // what turns the line-drawing set on
};

const setting settings[] = {
    {"LANG=C, xterm-256color", "xterm-256color", {{"LANG", "C"}}, "\x1b(0"},
    {"LANG=C, the Linux console", "linux", {{"LANG", "C"}}, "\x0e"},
    // LC_ALL overrides LANG, as it does for setlocale.
    {"LC_ALL=C over LANG=C.UTF-8",
     "xterm-256color",
     {{"LANG", "C.UTF-8"}, {"LC_ALL", "C"}},
     "\x1b(0"},
    {"ORVALITH_ASCII=1 in C.UTF-8",
     "xterm-256color",
     {{"LANG", "C.UTF-8"}, {"ORVALITH_ASCII", "1"}},
     "\x1b(0"},
};

options optionsfor(const setting& s, int rows = 25) {
  options opts;
  opts.term = s.term;
  opts.env = s.env;
  opts.rows = rows;
  return opts;
}

// What a UTF-8 glyph of the demonstration's screens becomes: the VT100's
// line-drawing set has one shade and no ≡. Lines stay lines.
std::string throughlinedrawing(const std::string& glyph) {
  static const std::map<std::string, std::string> changed = {
      {"░", "▒"}, {"▒", "▒"}, {"▓", "▒"}, {"≡", "="}};
  auto it = changed.find(glyph);
  return it == changed.end() ? glyph : it->second;
}

// "" when a shows what b (on a UTF-8 terminal) shows, glyph for glyph
// through the line-drawing set and colour for colour; the clock is left out.
std::string difference(const ptyprogram& a, const ptyprogram& b) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= (y == 1 ? 72 : 80); ++x) {
      const auto ca = a.cell(x, y), cb = b.cell(x, y);
      const std::string want = throughlinedrawing(cb.glyph);
      bool ink = ca.glyph != " ";
      if (ca.glyph != want || ca.bg != cb.bg || (ink && ca.fg != cb.fg))
        return "cell " + std::to_string(x) + "," + std::to_string(y) + ": \"" + ca.glyph + "\" " +
               std::to_string(ca.fg) + "/" + std::to_string(ca.bg) + " against \"" + want + "\" " +
               std::to_string(cb.fg) + "/" + std::to_string(cb.bg);
    }
  return "";
}

// Where a byte from 0x80 up went out ("" when none did).
std::string eightbit(const ptyprogram& p) {
  const std::string& out = p.output();
  for (std::size_t i = 0; i < out.size(); ++i)
    if (static_cast<unsigned char>(out[i]) >= 0x80)
      return "byte " + std::to_string(static_cast<unsigned char>(out[i])) + " at " +
             std::to_string(i) + " of " + std::to_string(out.size());
  return "";
}

TEST(DemoWithoutUtf8, ScreensAsOnAUtf8TerminalThroughTheLineDrawingSet) {
  for (const setting& s : settings) {
    SCOPED_TRACE(s.name);
    ptyprogram p(program, optionsfor(s)), utf8(program);
    expecttopscreen(utf8);
    ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
    p.settle();
    EXPECT_EQ(p.text(1, 1, 5, 1), "  =  ");
    EXPECT_EQ(p.text(1, 2, 3, 2), "▒▒▒");
    EXPECT_EQ(p.text(10, 25, 10, 25), "│");
    EXPECT_NE(p.output().find(s.switch_on), std::string::npos);
    EXPECT_EQ(difference(p, utf8), "") << p.screen();
    const struct {
      const char* name;
      std::string bytes;
      int quiet_ms;  // a button's push is quiet for 200 ms in the middle
    } steps[] = {
        {"F10", "\x1b[21~", 150},
        {"Down (menu pulled down)", "\x1b[B", 150},
        {"Right", "\x1b[C", 150},
        {"Esc", "\x1b", 150},
        {"Alt-O", "\x1bo", 150},
        {"Tab x 4, U (window up a cell)", "\t\t\t\tu", 350},
        {"Esc", "\x1b", 350},
        {"F1 (help)", "\x1bOP", 150},
        {"Esc", "\x1b", 350},
        {"Alt-A (About)",
         "\x1b"
         "a",
         150},
        {"Enter", "\r", 350},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.name);
      p.send(step.bytes);
      utf8.send(step.bytes);
      p.settle(step.quiet_ms);
      utf8.settle(step.quiet_ms);
      EXPECT_EQ(difference(p, utf8), "") << p.screen();
    }
    EXPECT_EQ(eightbit(p), "");
    p.alt('x');
    utf8.alt('x');
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), 0);
  }
}

// The pulled-down menu's frame and the demonstration window's frame and
// title, cell by cell.
TEST(DemoWithoutUtf8, FramesAreLines) {
  ptyprogram p(program, optionsfor(settings[0]));
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  p.alt('d');
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(4, 2, 4, 2), "┌") << p.screen();
  EXPECT_EQ(p.text(5, 2, 7, 2), "───");
  EXPECT_EQ(p.text(4, 3, 4, 3), "│");
  p.press(key::escape);
  p.alt('o');
  ASSERT_TRUE(p.waitfortext("Demo Window")) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(20, 7, 35, 7), "┌─┤Demo Window├─") << p.screen();
  EXPECT_EQ(p.text(20, 8, 20, 8), "│");
  EXPECT_EQ(p.text(59, 19, 59, 19), "┘");
  EXPECT_EQ(eightbit(p), "");
  p.press(key::escape);
  p.settle(350);  // the Esc button's push
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

// Too small a terminal shows the notice; made large enough, the screen.
TEST(DemoWithoutUtf8, TooSmallNoticeUntilTheTerminalIsLargeEnough) {
  for (const setting& s : {settings[0], settings[1]}) {
    SCOPED_TRACE(s.name);
    ptyprogram p(program, optionsfor(s, 24));
    ASSERT_TRUE(p.waitfortext("The terminal is too small.")) << p.screen();
    p.resize(80, 25);
    ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
    p.settle();
    EXPECT_EQ(p.text(1, 2, 3, 2), "▒▒▒") << p.screen();
    EXPECT_EQ(eightbit(p), "");
    p.alt('x');
    ASSERT_TRUE(p.waitexit()) << p.screen();
  }
}

// Every way out leaves the terminal as found, in its ordinary character
// set: what the shell writes next is letters, not lines.
TEST(DemoWithoutUtf8, WaysOutLeaveTheOrdinaryCharacterSet) {
  struct wayout {
    const char* name;
    std::string keys;
    int signal;  // sent after the keys; 0: none
  };
  const wayout ways[] = {
      // In the demonstration window, whose frame was the last thing drawn.
      {"Alt-O, Esc, Alt-X", "\x1bo", 0},
      {"SIGTERM in the demonstration window", "\x1bo", SIGTERM},
      {"Ctrl-C in a pulled-down menu",
       "\x1b"
       "d",
       SIGINT},
  };
  for (const setting& s : {settings[0], settings[1]}) {
    for (const wayout& w : ways) {
      SCOPED_TRACE(std::string(s.name) + ", " + w.name);
      ptyprogram p(program, optionsfor(s));
      ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
      p.send(w.keys);
      p.settle(200);
      if (w.signal == SIGINT) {
        p.send("\x03");
      } else if (w.signal) {
        p.signal(w.signal);
      } else {
        p.send("\x1b");
        p.settle(350);  // the Esc button's push
        p.alt('x');
      }
      ASSERT_TRUE(p.waitexit()) << p.screen();
      EXPECT_EQ(p.termsignal(), w.signal);
      EXPECT_EQ(p.modedifference(), "");
      EXPECT_TRUE(p.pendefault());
      EXPECT_TRUE(p.cursorvisible());
      EXPECT_EQ(eightbit(p), "");
      p.writebehind("\x1b[Hqx");
      p.settle(50);
      EXPECT_EQ(p.text(1, 1, 2, 1), "qx");
    }
  }
}

}  // namespace
