// The demonstration's About window and its file viewer in a pseudo-terminal
// of 80 x 25: each screen is compared cell by cell with the one it must be,
// built here from the top level as the program found it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demoscreen.h"
#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;
using namespace orvalith::e2e::demoscreen;

namespace {

// ---------------------------------------------------------------------------
// The screen as it must be: glyphs and colours of every cell.

struct expectedcell {
  std::string glyph;
  int fg = 0, bg = 0;
};

struct screenmodel {
  std::vector<expectedcell> cells = std::vector<expectedcell>(80 * 25);
  expectedcell& at(int x, int y) { return cells[(y - 1) * 80 + x - 1]; }
  const expectedcell& at(int x, int y) const { return cells[(y - 1) * 80 + x - 1]; }
};

screenmodel fromscreen(const ptyprogram& p) {
  screenmodel m;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      const auto c = p.cell(x, y);
      m.at(x, y) = {c.glyph, c.fg, c.bg};
    }
  return m;
}

// The glyphs of a UTF-8 text, one string each.
std::vector<std::string> glyphs(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !out.empty())
      out.back() += c;
    else
      out.emplace_back(1, c);
  }
  return out;
}

void put(screenmodel& m, int x, int y, const std::string& text, int fg, int bg) {
  for (const std::string& g : glyphs(text)) m.at(x++, y) = {g, fg, bg};
}

// A framed window as opening draws it, with its shadow where the screen has
// room for one: the cells right of and below it in dark grey on black,
// their glyphs kept.
void window(screenmodel& m, int left, int top, int right, int bottom, const std::string& title,
            int bg) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) m.at(x, y) = {" ", 15, bg};
  const int width = right - left + 1;
  put(m, left, top,
      "┌─┤" + title + "├" + repeat("─", width - 5 - static_cast<int>(title.size())) + "┐", 15, bg);
  for (int y = top + 1; y < bottom; ++y) {
    put(m, left, y, "│", 15, bg);
    put(m, right, y, "│", 15, bg);
  }
  put(m, left, bottom, "└" + repeat("─", width - 2) + "┘", 15, bg);
  const bool rightshadow = right < 80, bottomshadow = bottom < 24;
  auto darken = [&](int x, int y) { m.at(x, y).fg = 8, m.at(x, y).bg = 0; };
  if (rightshadow)
    for (int y = top + 1; y <= bottom; ++y) darken(right + 1, y);
  if (bottomshadow)
    for (int x = left + 1; x <= right + (rightshadow ? 1 : 0); ++x) darken(x, bottom + 1);
}

// A button up, its label in white when it has the focus, black otherwise,
// on green; its shadow of blanks on black below and one cell to the right.
// (None of the buttons here has its key among its label's letters.)
void button(screenmodel& m, int x, int y, const std::string& label, bool focus) {
  put(m, x, y, label + std::string(8 - label.size(), ' '), focus ? 15 : 0, 2);
  for (int i = 1; i <= 8; ++i) m.at(x + i, y + 1) = {" ", 0, 0};
}

// The status line's right part, from column 12: black on light grey, the
// words between '~' in red.
void status(screenmodel& m, const std::string& marked) {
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

// "" when the terminal shows the model (the clock's cells aside, and the
// foreground of blanks, which cannot be seen); else the first differences.
std::string difference(const ptyprogram& p, const screenmodel& m) {
  std::string out;
  int found = 0;
  for (int y = 1; y <= 25 && found < 6; ++y)
    for (int x = 1; x <= (y == 1 ? 72 : 80) && found < 6; ++x) {
      const auto c = p.cell(x, y);
      const expectedcell& e = m.at(x, y);
      if (c.glyph == e.glyph && c.bg == e.bg && (c.glyph == " " || c.fg == e.fg)) continue;
      ++found;
      out += "cell " + std::to_string(x) + "," + std::to_string(y) + ": \"" + c.glyph + "\" " +
             std::to_string(c.fg) + "/" + std::to_string(c.bg) + ", expected \"" + e.glyph + "\" " +
             std::to_string(e.fg) + "/" + std::to_string(e.bg) + "\n";
    }
  return out;
}

void expectscreen(ptyprogram& p, const screenmodel& m) {
  p.waituntil([&] { return difference(p, m).empty(); }, 3000);
  EXPECT_EQ(difference(p, m), "") << p.screen();
}

// ---------------------------------------------------------------------------
// The demonstration's screens.

// About: rows 5 to 19, columns 20 to 59, white on blue; its lines centred
// in the 38 columns inside the frame.
screenmodel aboutscreen(const screenmodel& top) {
  screenmodel m = top;
  window(m, 20, 5, 59, 19, "About", 1);
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {7, "Orvalith 1.0"},
      {9, "The easy to use and powerful"},
      {10, "text mode interface !"},
      {12, "Copyright (c) 2026 by Quorvane"},
      {14, "Quorvane Text Mode Tools,"},
      {15, "the makers of Orvalith"},
  };
  for (const auto& l : lines)
    put(m, 21 + (38 - static_cast<int>(l.text.size())) / 2, l.row, l.text, 15, 1);
  button(m, 36, 17, " Enter", true);
  status(m, "Press ~ENTER~ to continue");
  return m;
}

// The path dialog: rows 8 to 16, columns 20 to 59, white on magenta; the
// field's 20 cells on row 12 from column 30, blue, white while edited and
// dark grey otherwise; "   Ok" and "  Esc" on row 14.
enum class focus { field, ok, esc };
constexpr int fieldrow = 12, fieldcol = 30;

screenmodel pathdialog(const screenmodel& top, const std::string& shown, focus f) {
  screenmodel m = top;
  window(m, 20, 8, 59, 16, "View File", 5);
  put(m, 26, 10, "Enter path of file to view:", 15, 5);
  const std::string cells = shown + std::string(20 - glyphs(shown).size(), ' ');
  put(m, fieldcol, fieldrow, cells, f == focus::field ? 15 : 8, 1);
  button(m, 22, 14, "   Ok", f != focus::esc);
  button(m, 32, 14, "  Esc", f == focus::esc);
  status(m, f == focus::field ? "Enter complete path of some text file"
            : f == focus::ok  ? "Accept path"
                              : "Abort file viewing");
  return m;
}

// The viewer: rows 2 to 24 over the whole width, white on blue, without
// shadow (it reaches the last column and the row above the status line);
// its text from row 4, column 3; " PgDown" (with the focus) and "  Esc" on
// row 22.
screenmodel viewer(const screenmodel& top, const std::vector<std::string>& lines) {
  screenmodel m = top;
  window(m, 1, 2, 80, 24, "View file", 1);
  for (std::size_t i = 0; i < lines.size(); ++i)
    put(m, 3, 4 + static_cast<int>(i), lines[i], 15, 1);
  button(m, 3, 22, " PgDown", true);
  button(m, 13, 22, "  Esc", false);
  status(m, "See more, if any ...");
  return m;
}

// Starts the program and expects its top level.
struct started {
  ptyprogram p;
  screenmodel top;
  screencells topcells;
  explicit started(const orvalith::e2e::options& opts = {}) : p(program, opts) {
    expecttopscreen(p);
    top = fromscreen(p);
    topcells = takecells(p);
  }
  // Back at the top level exactly as it was before.
  void expectbackattop() {
    EXPECT_TRUE(p.waituntil([&] { return takecells(p) == topcells; })) << p.screen();
    expecttopscreen(p);
  }
  // Alt-X at the top level ends the program and gives the terminal back.
  void quit() {
    p.alt('x');
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), 0);
    EXPECT_FALSE(p.altscreen());
    EXPECT_EQ(p.modedifference(), "");
    EXPECT_TRUE(p.cursorvisible());
    EXPECT_TRUE(p.pendefault());
  }
};

void expectcursorinfield(const ptyprogram& p, int cell) {
  EXPECT_TRUE(p.cursorvisible()) << p.screen();
  EXPECT_EQ(p.cursorx(), fieldcol + cell);
  EXPECT_EQ(p.cursory(), fieldrow);
}

// ---------------------------------------------------------------------------
// About.

TEST(DemoAbout, OpensFromBothWaysAndEnterCloses) {
  const struct {
    const char* name;
    std::string keys;
  } ways[] = {{"Alt-A", "\033a"}, {"the System menu's item", "\033s\033[B\r"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    started s;
    s.p.send(way.keys);
    ASSERT_TRUE(s.p.waitfortext("Press ENTER to continue")) << s.p.screen();
    expectscreen(s.p, aboutscreen(s.top));
    EXPECT_FALSE(s.p.cursorvisible());
    s.p.press(key::enter);
    s.expectbackattop();
    s.quit();
  }
}

TEST(DemoAbout, OnlyEnterClosesItAndF1ShowsTheHelp) {
  started s;
  s.p.alt('a');
  ASSERT_TRUE(s.p.waitfortext("Press ENTER to continue")) << s.p.screen();
  const screenmodel about = aboutscreen(s.top);
  expectscreen(s.p, about);

  const struct {
    const char* name;
    std::string bytes;
  } keys[] = {
      {"Esc", "\x1b"},         {"x", "x"},          {"blank", " "},     {"Tab", "\t"},
      {"Shift-Tab", "\x1b[Z"}, {"Right", "\x1bOC"}, {"Up", "\x1bOA"},   {"PgDn", "\x1b[6~"},
      {"F10", "\x1b[21~"},     {"Alt-X", "\x1bx"},  {"Alt-V", "\x1bv"}, {"Backspace", "\x7f"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    s.p.send(k.bytes);
    s.p.settle(150);
    EXPECT_FALSE(s.p.exited());
    EXPECT_EQ(difference(s.p, about), "") << s.p.screen();
  }

  s.p.press(key::f1);
  expecthelpwindow(s.p);
  EXPECT_EQ(s.p.text(20, 5, 59, 5), "┌─┤About├" + repeat("─", 30) + "┐");  // above the help
  s.p.press(key::escape);
  expectscreen(s.p, about);

  s.p.press(key::enter);
  s.expectbackattop();
  s.quit();
}

// ---------------------------------------------------------------------------
// View file.

class DemoViewFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvalith-view-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // Writes a file into the test's directory; returns its absolute path.
  std::string writefile(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  orvalith::e2e::options indir() const {
    orvalith::e2e::options opts;
    opts.dir = dir_;
    return opts;
  }
  std::string dir_;
};

void openpathdialog(started& s) {
  s.p.alt('v');
  ASSERT_TRUE(s.p.waitfortext("Enter path of file to view:")) << s.p.screen();
  expectscreen(s.p, pathdialog(s.top, "", focus::field));
  expectcursorinfield(s.p, 0);
}

TEST_F(DemoViewFile, PathDialogFromBothWaysAndItsFocusOrder) {
  const struct {
    const char* name;
    std::string keys;
  } ways[] = {{"Alt-V", "\x1bv"}, {"the Demo menu's item", "\033d\r"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    started s;
    s.p.send(way.keys);
    ASSERT_TRUE(s.p.waitfortext("Enter path of file to view:")) << s.p.screen();
    expectscreen(s.p, pathdialog(s.top, "", focus::field));
    expectcursorinfield(s.p, 0);
    // Tab goes on to Ok, to Esc and back into the field.
    s.p.press(key::tab);
    expectscreen(s.p, pathdialog(s.top, "", focus::ok));
    EXPECT_FALSE(s.p.cursorvisible());
    s.p.press(key::tab);
    expectscreen(s.p, pathdialog(s.top, "", focus::esc));
    s.p.press(key::tab);
    expectscreen(s.p, pathdialog(s.top, "", focus::field));
    expectcursorinfield(s.p, 0);
    s.p.press(key::escape);
    s.expectbackattop();
    s.quit();
  }
}

TEST_F(DemoViewFile, FieldTakesLettersDigitsAndPathCharactersOnly) {
  started s;
  openpathdialog(s);
  // Each case typed after the one before it, which stays in the field.
  const struct {
    std::string typed, shown;
  } cases[] = {
      {"aZ09", "aZ09"},
      {":\\./-_", "aZ09:\\./-_"},
      {" ", "aZ09:\\./-_"},
      {"!\"#$%&'()*+,;<=>?@[]^`{|}~", "aZ09:\\./-_"},
      {"\xc3\xa9\xc3\xbc", "aZ09:\\./-_"},  // é, ü: not letters A to Z
      {"x y", "aZ09:\\./-_xy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    s.p.send(c.typed);
    s.p.settle(150);
    expectscreen(s.p, pathdialog(s.top, c.shown, focus::field));
    expectcursorinfield(s.p, static_cast<int>(c.shown.size()));
  }
  s.p.press(key::escape);
  s.expectbackattop();
  s.quit();
}

TEST_F(DemoViewFile, EscClosesWithNothingElseOpened) {
  const struct {
    const char* name;
    std::vector<key> keys;
  } ways[] = {{"Esc in the field", {key::escape}},
              {"the Esc button", {key::tab, key::tab, key::enter}}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // A file by the name typed, where the program looks for it.
    writefile("abc", "not to be shown");
    started s(indir());
    openpathdialog(s);
    s.p.send("abc");
    for (key k : way.keys) s.p.press(k);
    s.expectbackattop();
    s.p.settle(400);
    EXPECT_EQ(takecells(s.p), s.topcells) << s.p.screen();
    s.quit();
  }
}

TEST_F(DemoViewFile, NoFileShowsTheNoticeWithItsButtons) {
  const std::string missing = dir_ + "/missing.txt";
  const struct {
    const char* name;
    std::string typed;
    std::vector<key> accept;  // pushes Ok
    key close;
  } cases[] = {
      {"an empty path, Enter, PgDn", "", {key::enter}, key::pagedown},
      {"a missing file, the Ok button, Esc", missing, {key::tab, key::enter}, key::escape}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    started s;
    openpathdialog(s);
    s.p.send(c.typed);
    for (key k : c.accept) s.p.press(k);
    ASSERT_TRUE(s.p.waitfortext("File not found !")) << s.p.screen();
    expectscreen(s.p, viewer(s.top, {"File not found !"}));
    // The text fits on one page: its one wait ends with either button.
    s.p.press(c.close);
    s.expectbackattop();
    s.quit();
  }
}

TEST_F(DemoViewFile, FileIsShownPageByPage) {
  std::string text;
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) {
    lines.push_back("Line " + std::to_string(i) + " of the file");
    text += lines.back() + "\n";
  }
  const std::string path = writefile("pages.txt", text);
  auto page = [&](int first, int last) {
    return std::vector<std::string>(lines.begin() + first - 1, lines.begin() + last);
  };
  const struct {
    const char* name;
    std::string typed;
    bool indir;
  } cases[] = {{"absolute path", path, false}, {"relative path", "pages.txt", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    started s(c.indir ? indir() : orvalith::e2e::options{});
    openpathdialog(s);
    s.p.send(c.typed);
    s.p.press(key::enter);
    ASSERT_TRUE(s.p.waitfortext("Line 17 of the file")) << s.p.screen();
    expectscreen(s.p, viewer(s.top, page(1, 17)));
    s.p.press(key::pagedown);
    ASSERT_TRUE(s.p.waitfortext("Line 34 of the file")) << s.p.screen();
    expectscreen(s.p, viewer(s.top, page(18, 34)));
    s.p.press(key::pagedown);
    ASSERT_TRUE(s.p.waitfortext("Line 40 of the file")) << s.p.screen();
    expectscreen(s.p, viewer(s.top, page(35, 40)));
    s.p.press(key::escape);
    s.expectbackattop();
    s.quit();
  }
}

// The field holds 40 characters in 20 cells: the view scrolls behind the
// insertion point, a 41st character is refused, and the whole path is used.
TEST_F(DemoViewFile, FortyCharacterPathScrollsAndIsUsedWhole) {
  const std::string prefix = dir_ + "/";
  ASSERT_LT(prefix.size(), 30u);
  const std::string name = std::string(40 - prefix.size() - 6, 'n') + "-_.txt";
  const std::string path = writefile(name, "Read back whole");
  ASSERT_EQ(path.size(), 40u);

  started s;
  openpathdialog(s);
  // Until the answer is full the insertion point is behind its last
  // character, so the cell under the cursor is blank.
  const struct {
    std::size_t typed;  // characters of the path typed so far
    std::string shown;
    int cursorcell;  // -1: the cursor is hidden
  } steps[] = {
      {19, path.substr(0, 19), 19},
      {20, path.substr(1, 19), 19},
      {39, path.substr(20, 19), 19},
      {40, path.substr(20, 20), -1},
  };
  std::size_t sent = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    s.p.send(path.substr(sent, step.typed - sent));
    sent = step.typed;
    s.p.settle(150);
    expectscreen(s.p, pathdialog(s.top, step.shown, focus::field));
    if (step.cursorcell < 0)
      EXPECT_FALSE(s.p.cursorvisible());
    else
      expectcursorinfield(s.p, step.cursorcell);
  }
  s.p.send("Z");
  s.p.settle(150);
  expectscreen(s.p, pathdialog(s.top, path.substr(20, 20), focus::field));
  EXPECT_FALSE(s.p.cursorvisible());

  s.p.press(key::enter);
  ASSERT_TRUE(s.p.waitfortext("Read back whole")) << s.p.screen();
  expectscreen(s.p, viewer(s.top, {"Read back whole"}));
  s.p.press(key::escape);
  s.expectbackattop();
  s.quit();
}

// A UTF-8 file is shown in the PC's glyphs; a character the code page does
// not have shows as '?', and the byte order mark at its start not at all.
TEST_F(DemoViewFile, UTF8FileShowsItsAccentedLetters) {
  writefile("accents.txt",
            "\xef\xbb\xbf"
            "Crème brûlée, señor, garçon, Müller, Ångström, déjà vu, € 5\n"
            "┌─┐ ½ £ ß µ ñ Ñ ü Ü é É ç Ç\n");
  started s(indir());
  openpathdialog(s);
  s.p.send("accents.txt");
  s.p.press(key::enter);
  ASSERT_TRUE(s.p.waitfortext("Crème")) << s.p.screen();
  expectscreen(s.p, viewer(s.top, {"Crème brûlée, señor, garçon, Müller, Ångström, déjà vu, ? 5",
                                   "┌─┐ ½ £ ß µ ñ Ñ ü Ü é É ç Ç"}));
  s.p.press(key::escape);
  s.expectbackattop();
  s.quit();
}

// F1 in the field and at either button shows the help; Esc gives the dialog
// back with the focus where it was.
TEST_F(DemoViewFile, F1ShowsTheHelpAndKeepsTheFocus) {
  const struct {
    const char* name;
    std::vector<key> keys;  // from the field with "ab" typed
    focus where;
  } places[] = {{"field", {}, focus::field},
                {"Ok", {key::tab}, focus::ok},
                {"Esc", {key::tab, key::tab}, focus::esc}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    started s;
    openpathdialog(s);
    s.p.send("ab");
    for (key k : place.keys) s.p.press(k);
    const screenmodel dialog = pathdialog(s.top, "ab", place.where);
    expectscreen(s.p, dialog);
    const bool cursor = s.p.cursorvisible();
    const int cx = s.p.cursorx(), cy = s.p.cursory();

    s.p.press(key::f1);
    expecthelpwindow(s.p);
    s.p.press(key::escape);
    expectscreen(s.p, dialog);
    EXPECT_EQ(s.p.cursorvisible(), cursor);
    if (cursor) {
      EXPECT_EQ(s.p.cursorx(), cx);
      EXPECT_EQ(s.p.cursory(), cy);
    }
    if (place.where == focus::field) {
      // Editing goes on behind "ab".
      s.p.send("c");
      expectscreen(s.p, pathdialog(s.top, "abc", focus::field));
      expectcursorinfield(s.p, 3);
    }
    // Esc leaves the field, or is the Esc button's key.
    s.p.press(key::escape);
    s.expectbackattop();
    s.quit();
  }
}

// A paste reaches the field through its filter: the blank stays out.
TEST_F(DemoViewFile, PasteIntoTheFieldIsFiltered) {
  writefile("ab.txt", "Pasted path opened");
  started s(indir());
  openpathdialog(s);
  ASSERT_TRUE(s.p.bracketedpaste());
  s.p.paste("./a b.txt");
  expectscreen(s.p, pathdialog(s.top, "./ab.txt", focus::field));
  expectcursorinfield(s.p, 8);
  s.p.press(key::enter);
  ASSERT_TRUE(s.p.waitfortext("Pasted path opened")) << s.p.screen();
  expectscreen(s.p, viewer(s.top, {"Pasted path opened"}));
  s.p.press(key::escape);
  s.expectbackattop();
  s.quit();
}

}  // namespace
