#include "demoscreen.h"

#include <gtest/gtest.h>

#include <cctype>

namespace orvalith::e2e::demoscreen {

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
  if (c.glyph != " ") {
    EXPECT_EQ(c.fg, fg) << "cell " << x << "," << y << "\n" << p.screen();
  }
  EXPECT_EQ(c.bg, bg) << "cell " << x << "," << y;
}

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

screencells takecells(const ptyprogram& p) {
  screencells s;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      if (y == 1 && x >= 73) continue;
      const auto c = p.cell(x, y);
      s.glyphs.push_back(c.glyph);
      // A blank's foreground cannot be seen, and the terminal need not get it.
      s.colours.push_back((c.glyph == " " ? 0 : c.fg * 16) + c.bg);
    }
  return s;
}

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

}  // namespace orvalith::e2e::demoscreen
