// The demonstration program in a pseudo-terminal of 80 x 25, read back
// through a terminal emulator: its screens, its menus and its ways out.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;

namespace {

const char* const program = ORVALITH_PROGRAM_orvalith_demo;

std::string repeat(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

bool clockshown(const ptyprogram& p) {
  const std::string t = p.text(73, 1, 80, 1);
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

void expectcolours(const ptyprogram& p, int x, int y, int fg, int bg) {
  const auto c = p.cell(x, y);
  EXPECT_EQ(c.fg, fg) << "cell " << x << "," << y << "\n" << p.screen();
  EXPECT_EQ(c.bg, bg) << "cell " << x << "," << y;
}

// The program waits at the top level: titles, clock, texture, status line.
void expecttopscreen(ptyprogram& p) {
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  ASSERT_TRUE(p.waituntil([&] { return clockshown(p); })) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(1, 1, 20, 1), "  ≡  Demo  Examples ") << p.screen();
  EXPECT_EQ(p.text(21, 1, 72, 1), std::string(52, ' '));
  for (int x = 2; x <= 20; ++x) expectcolours(p, x, 1, x == 6 || x == 12 ? 4 : 0, 7);
  for (int x = 73; x <= 80; ++x) expectcolours(p, x, 1, 15, 4);
  for (int y = 2; y <= 24; ++y) EXPECT_EQ(p.row(y), repeat("░", 80)) << "row " << y;
  expectcolours(p, 1, 2, 1, 7);
  expectcolours(p, 80, 24, 1, 7);
  EXPECT_EQ(p.row(25), " F1 Help │ Welcome to Orvalith !" + std::string(48, ' '));
  expectcolours(p, 2, 25, 4, 7);
  expectcolours(p, 3, 25, 4, 7);
  expectcolours(p, 5, 25, 0, 7);
  expectcolours(p, 23, 25, 4, 7);  // Orvalith
  expectcolours(p, 13, 25, 0, 7);
  EXPECT_FALSE(p.cursorvisible());
}

struct pulldown {
  int left, right, bottom;
  std::vector<std::string> lines;  // inside the frame
  int unavailable;                 // row of a dark grey item, 0 for none
};

void expectpulldown(ptyprogram& p, const pulldown& d) {
  ASSERT_TRUE(p.waitfortext(d.lines[0])) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(d.left, 2, d.left, 2), "┌") << p.screen();
  EXPECT_EQ(p.text(d.right, 2, d.right, 2), "┐");
  EXPECT_EQ(p.text(d.left, d.bottom, d.left, d.bottom), "└");
  EXPECT_EQ(p.text(d.right, d.bottom, d.right, d.bottom), "┘");
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    const int y = 3 + static_cast<int>(i);
    EXPECT_EQ(p.text(d.left + 1, y, d.right - 1, y), d.lines[i]) << "row " << y;
  }
  // The first item is highlighted on green; the others are on light grey.
  const int firstfg = d.unavailable == 3 ? 8 : 0;
  expectcolours(p, d.left + 3, 3, firstfg, 2);
  expectcolours(p, d.left + 3, 4, d.unavailable == 4 ? 8 : 0, 7);
  expectcolours(p, d.left, 2, 0, 7);
  // The shadow darkens what lies right of the window.
  expectcolours(p, d.right + 1, 3, 8, 0);
}

TEST(DemoProgram, StartScreen) {
  ptyprogram p(program);
  expecttopscreen(p);
  EXPECT_TRUE(p.altscreen());
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoProgram, MenusPullDown) {
  ptyprogram p(program);
  expecttopscreen(p);

  p.press(key::f10);
  ASSERT_TRUE(p.waitfortext("System menu")) << p.screen();
  p.settle();
  for (int x = 2; x <= 4; ++x) expectcolours(p, x, 1, 0, 2);
  EXPECT_EQ(p.row(2), repeat("░", 80));  // only the title is highlighted

  p.alt('s');
  expectpulldown(
      p, {1, 25, 6, {" Redraw desktop  Alt-R ", repeat("─", 23), " About...        Alt-A "}, 0});
  EXPECT_TRUE(p.waitfortext("Redraw the screen"));

  p.alt('d');
  expectpulldown(p, {4,
                     26,
                     7,
                     {" View file...  Alt-V ", " Open window   Alt-O ", repeat("─", 21),
                      " Exit demo     Alt-X "},
                     0});
  expectcolours(p, 6, 1, 4, 2);  // the D of the highlighted title
  expectcolours(p, 2, 1, 0, 7);  // the system menu's title is normal again
  EXPECT_TRUE(p.waitfortext("View a text file"));

  p.alt('e');
  expectpulldown(p, {10, 32, 5, {" Dummy off item...   ", " Do nothing item...  "}, 3});
  EXPECT_TRUE(p.waitfortext("Menu items can be 'offline'"));

  p.press(key::escape);
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

TEST(DemoProgram, AltRRepaints) {
  ptyprogram p(program);
  expecttopscreen(p);
  // Right after a redraw of the clock, so that the next one is a second
  // away: the repaint blanks the clock's cells until then.
  const std::string shown = p.text(73, 1, 80, 1);
  ASSERT_TRUE(p.waituntil([&] { return p.text(73, 1, 80, 1) != shown; }, 3000)) << p.screen();
  p.alt('r');
  ASSERT_TRUE(p.waituntil([&] { return p.text(73, 1, 80, 1) == "        "; }, 2000)) << p.screen();
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

// Every cell but the clock's, for comparing a screen with a later one.
struct screencells {
  std::vector<std::string> glyphs;
  std::vector<int> colours;
  bool operator==(const screencells&) const = default;
};

screencells takecells(const ptyprogram& p) {
  screencells s;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      if (y == 1 && x >= 73) continue;
      const auto c = p.cell(x, y);
      s.glyphs.push_back(c.glyph);
      s.colours.push_back(c.fg * 16 + c.bg);
    }
  return s;
}

// The help window over an 80 x 25 screen with the demonstration's help text
// on its first page: rows 6 to 20, columns 11 to 70, cyan, with its shadow.
void expecthelpwindow(ptyprogram& p) {
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith, a small class library for")) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(11, 6, 70, 6), "┌─┤Help├" + repeat("─", 51) + "┐") << p.screen();
  EXPECT_EQ(p.text(11, 20, 70, 20), "└" + repeat("─", 58) + "┘");
  EXPECT_EQ(p.text(13, 8, 58, 8), "Welcome to Orvalith, a small class library for");
  EXPECT_EQ(p.text(13, 17, 68, 17), std::string(56, ' '));
  expectcolours(p, 12, 6, 15, 3);  // frame
  expectcolours(p, 13, 8, 0, 3);   // text
  expectcolours(p, 24, 8, 14, 3);  // "Orvalith" highlighted
  expectcolours(p, 32, 8, 0, 3);
  EXPECT_EQ(p.text(13, 18, 31, 18), " PgDown     Esc    ");
  expectcolours(p, 14, 18, 15, 1);  // the first button has the focus
  expectcolours(p, 25, 18, 7, 1);
  expectcolours(p, 14, 19, 15, 0);       // the buttons' shadow: blanks on black
  EXPECT_EQ(p.text(71, 7, 71, 7), "░");  // the window's shadow keeps the texture
  expectcolours(p, 71, 7, 8, 0);
  expectcolours(p, 40, 21, 8, 0);
  EXPECT_FALSE(p.cursorvisible());
}

TEST(DemoProgram, F1ShowsTheHelpAndEscGivesTheScreenBack) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  p.press(key::f1);
  expecthelpwindow(p);
  EXPECT_EQ(p.row(25), " F1 Help │ Welcome to Orvalith !" + std::string(48, ' '));
  p.press(key::pagedown);
  ASSERT_TRUE(p.waitfortext("Move with the arrow keys, choose with Enter or with")) << p.screen();
  p.press(key::escape);
  ASSERT_TRUE(p.waituntil([&] { return takecells(p) == top; })) << p.screen();
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoProgram, F1InAPullDownMenu) {
  ptyprogram p(program);
  expecttopscreen(p);
  p.alt('d');
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.settle();
  const screencells menu = takecells(p);
  p.press(key::f1);
  expecthelpwindow(p);
  EXPECT_EQ(p.text(4, 2, 26, 2), "┌" + repeat("─", 21) + "┐");  // the menu above it
  p.press(key::escape);
  ASSERT_TRUE(p.waituntil([&] { return takecells(p) == menu; })) << p.screen();
  // The menu is still pulled down and answers keys.
  p.press(key::down);
  ASSERT_TRUE(p.waitfortext("Show an Orvalith window")) << p.screen();
  p.press(key::escape);
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoProgram, WaysOutGiveTheTerminalBack) {
  struct wayout {
    const char* name;
    std::vector<std::string> keys;  // sent one after the other
  };
  const std::string down = "\x1b[B", enter = "\r";
  const std::vector<wayout> ways = {
      {"Alt-X", {"\x1bx"}},
      {"the Exit item",
       {"\x1b"
        "d",
        down, down, enter}},
      {"E in menu D",
       {"\x1b"
        "d",
        "e"}},
  };
  for (const wayout& w : ways) {
    SCOPED_TRACE(w.name);
    ptyprogram p(program);
    expecttopscreen(p);
    for (const std::string& bytes : w.keys) {
      p.send(bytes);
      p.settle(150);
    }
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), 0);
    EXPECT_FALSE(p.altscreen());
    EXPECT_EQ(p.modedifference(), "");
    EXPECT_TRUE(p.pendefault());
    EXPECT_TRUE(p.cursorvisible());
  }
}

}  // namespace
