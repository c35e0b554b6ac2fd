/*
 * Reads an emulated 80 x 25 terminal and compares it with what the demonstration should show. One
 * way is direct: fixed texts and colours are checked at known cells of the top level and the help
 * window. The other goes through a screen_model: it is copied from the live screen, windows,
 * buttons and status text are drawn into it, and then the terminal is awaited until it matches.
 * Coordinates count from 1, and the clock's digits are left out of whole-screen comparisons. The
 * started fixture captures the top level at its start, so that a test can later prove that a
 * closed dialog left nothing behind.
 */
#include "demoscreen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace orvalith::e2e::demoscreen {

std::string repeat(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// Tests only the shape dd:dd:dd, so 99:99:99 would pass too. The size counts bytes: a multi-byte
// glyph in these eight cells, such as the texture, makes it differ from 8.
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

// The waits come first because the checks after them read the screen once, without retrying. A
// failed ASSERT leaves this function only; the caller goes on.
void expecttopscreen(ptyprogram& p) {
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  ASSERT_TRUE(p.waituntil([&] { return clockshown(p); })) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(1, 1, 20, 1), "  ≡  Demo  Examples ") << p.screen();
  EXPECT_EQ(p.text(21, 1, 72, 1), std::string(52, ' '));
  // Columns 6 and 12 hold the D of Demo and the E of Examples, the highlighted menu letters.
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
      // The clock may tick between two captures, which would make equal screens differ.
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
  // The frame's 60 columns: 3 cells before the title, 4 for Help, 1 after it, 51 of line and the
  // corner.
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

namespace {

// The glyphs of a UTF-8 text, one string each.
std::vector<std::string> glyphs(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) {
    // A byte of the form 10xxxxxx continues the glyph before it, so the three bytes of "░" become
    // one string and fill one cell.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !out.empty())
      out.back() += c;
    else
      out.emplace_back(1, c);
  }
  return out;
}

}  // namespace

void screen_model::put(int x, int y, const std::string& text, int fg, int bg) {
  for (const std::string& g : glyphs(text)) at(x++, y) = {g, fg, bg};
}

// Copies cells only; the cursor members keep their defaults.
screen_model fromscreen(const ptyprogram& p) {
  screen_model m;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      const auto c = p.cell(x, y);
      m.at(x, y) = {c.glyph, c.fg, c.bg};
    }
  return m;
}

// The title row takes 5 cells besides title and line: for width 40 and the 11 characters of "Demo
// Window", 24 line glyphs remain.
void putwindow(screen_model& m, int left, int top, int width, int height, const std::string& title,
               int bg) {
  const int right = left + width - 1, bottom = top + height - 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) m.at(x, y) = {" ", 15, bg};
  m.put(left, top,
        "┌─┤" + title + "├" + repeat("─", width - 5 - static_cast<int>(title.size())) + "┐", 15,
        bg);
  for (int y = top + 1; y < bottom; ++y) {
    m.put(left, y, "│", 15, bg);
    m.put(right, y, "│", 15, bg);
  }
  m.put(left, bottom, "└" + repeat("─", width - 2) + "┘", 15, bg);
  // A shadow recolours a cell and keeps its glyph, so whatever lies under the window must be in
  // the model beforehand.
  auto darken = [&](int x, int y) { m.at(x, y).fg = 8, m.at(x, y).bg = 0; };
  // With width 40 and left 20, the right shadow is in column 60 and the bottom one spans 21 to 60.
  // With left 41 the frame ends in column 80: no right shadow, and the bottom one spans 42 to 80.
  const bool right_shadow = right < 80;
  if (right_shadow)
    for (int y = top + 1; y <= bottom; ++y) darken(right + 1, y);
  // A window whose bottom is row 24 casts no shadow, as row 25 is the status line.
  if (bottom < 24)
    for (int x = left + 1; x <= right + (right_shadow ? 1 : 0); ++x) darken(x, bottom + 1);
}

// The first character whose upper case equals key is highlighted, so key must be a capital; 27,
// for Esc, matches no letter and highlights nothing.
void putbutton(screen_model& m, int x, int y, const std::string& label, int key, bool focus,
               int winbg) {
  const int fg = focus ? 15 : 0;
  bool highlighted = false;
  for (int i = 0; i < 8; ++i) {
    const char c = i < static_cast<int>(label.size()) ? label[i] : ' ';
    const bool hot = !highlighted && std::toupper(static_cast<unsigned char>(c)) == key;
    highlighted = highlighted || hot;
    m.at(x + i, y) = {std::string(1, c), hot ? 14 : fg, 2};
  }
  m.at(x + 8, y) = {" ", fg, winbg};
  for (int i = 1; i <= 8; ++i) m.at(x + i, y + 1) = {" ", fg, 0};
}

// Each ~ switches the highlight and takes no cell: "a~b~" puts a in column 12 and a highlighted b
// in column 13. Columns 1 to 11 stay as they are.
void putstatus(screen_model& m, const std::string& marked) {
  for (int x = 12; x <= 80; ++x) m.at(x, 25) = {" ", 0, 7};
  int x = 12;
  bool high = false;
  for (char c : marked) {
    if (c == '~') {
      high = !high;
      continue;
    }
    m.at(x++, 25) = {std::string(1, c), high ? 4 : 0, 7};
  }
}

// Empty means a match. At most six cells are described, to keep a failure readable, but a wrong
// cursor is reported in addition. A model with cursor_x of 0 expects the cursor hidden.
std::string difference(const ptyprogram& p, const screen_model& m) {
  std::string out;
  int found = 0;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= (y == 1 ? 72 : 80); ++x) {
      const auto c = p.cell(x, y);
      const expectedcell& e = m.at(x, y);
      if (c.glyph == e.glyph && c.bg == e.bg && (c.glyph == " " || c.fg == e.fg)) continue;
      if (found++ < 6)
        out += "cell " + std::to_string(x) + "," + std::to_string(y) + ": \"" + c.glyph + "\" " +
               std::to_string(c.fg) + "/" + std::to_string(c.bg) + ", expected \"" + e.glyph +
               "\" " + std::to_string(e.fg) + "/" + std::to_string(e.bg) + "\n";
    }
  const bool shown = m.cursor_x > 0;
  if (p.cursorvisible() != shown ||
      (shown && (p.cursor_x() != m.cursor_x || p.cursor_y() != m.cursor_y)))
    out += "cursor " +
           (p.cursorvisible()
                ? "at " + std::to_string(p.cursor_x()) + "," + std::to_string(p.cursor_y())
                : std::string("hidden")) +
           ", expected " +
           (shown ? "at " + std::to_string(m.cursor_x) + "," + std::to_string(m.cursor_y)
                  : std::string("hidden")) +
           "\n";
  return out;
}

void expectscreen(ptyprogram& p, const screen_model& m) {
  // The result is ignored on purpose: after a timeout the comparison below fails and prints the
  // differences.
  p.waituntil([&] { return difference(p, m).empty(); });
  EXPECT_EQ(difference(p, m), "") << p.screen();
}

started::started(const options& opts) : p(program, opts) {
  // Must precede both captures, or they could record a half-drawn screen as the reference.
  expecttopscreen(p);
  top = fromscreen(p);
  topcells = takecells(p);
}

void started::expectbackattop() {
  // The cells carry no cursor state; expecttopscreen then checks that the cursor is hidden.
  EXPECT_TRUE(p.waituntil([&] { return takecells(p) == topcells; })) << p.screen();
  expecttopscreen(p);
}

void started::quit() {
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_FALSE(p.altscreen());
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_TRUE(p.cursorvisible());
  EXPECT_TRUE(p.pendefault());
}

}  // namespace orvalith::e2e::demoscreen
