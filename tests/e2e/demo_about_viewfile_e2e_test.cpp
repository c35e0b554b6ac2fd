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
// The demonstration's screens.

// About: rows 5 to 19, columns 20 to 59, white on blue; its lines centred
// in the 38 columns inside the frame.
screen_model aboutscreen(const screen_model& top) {
  screen_model m = top;
  putwindow(m, 20, 5, 40, 15, "About", 1);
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
    m.put(21 + (38 - static_cast<int>(l.text.size())) / 2, l.row, l.text, 15, 1);
  putbutton(m, 36, 17, " Enter", 13, true, 1);
  putstatus(m, "Press ~ENTER~ to continue");
  return m;
}

// The path dialog: rows 8 to 16, columns 20 to 59, white on magenta; the
// field's 20 cells on row 12 from column 30, blue, white while edited and
// dark grey otherwise, the cursor behind what it shows unless that fills
// it; "   Ok" and "  Esc" on row 14.
enum class focus { field, ok, esc };
constexpr int fieldrow = 12, fieldcol = 30;

screen_model pathdialog(const screen_model& top, const std::string& shown, focus f) {
  screen_model m = top;
  putwindow(m, 20, 8, 40, 9, "View File", 5);
  m.put(26, 10, "Enter path of file to view:", 15, 5);
  m.put(fieldcol, fieldrow, std::string(20, ' '), 15, 1);
  m.put(fieldcol, fieldrow, shown, f == focus::field ? 15 : 8, 1);
  if (f == focus::field && shown.size() < 20) {
    m.cursor_x = fieldcol + static_cast<int>(shown.size());
    m.cursor_y = fieldrow;
  }
  putbutton(m, 22, 14, "   Ok", 13, f != focus::esc, 5);
  putbutton(m, 32, 14, "  Esc", 27, f == focus::esc, 5);
  putstatus(m, f == focus::field ? "Enter complete path of some text file"
               : f == focus::ok  ? "Accept path"
                                 : "Abort file viewing");
  return m;
}

// The viewer: rows 2 to 24 over the whole width, white on blue, without
// shadow (it reaches the last column and the row above the status line);
// its text from row 4, column 3; " PgDown" (with the focus) and "  Esc" on
// row 22.
screen_model viewer(const screen_model& top, const std::vector<std::string>& lines) {
  screen_model m = top;
  putwindow(m, 1, 2, 80, 23, "View file", 1);
  for (std::size_t i = 0; i < lines.size(); ++i) m.put(3, 4 + static_cast<int>(i), lines[i], 15, 1);
  putbutton(m, 3, 22, " PgDown", 337, true, 1);
  putbutton(m, 13, 22, "  Esc", 27, false, 1);
  putstatus(m, "See more, if any ...");
  return m;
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
    expectscreen(s.p, aboutscreen(s.top));
    s.p.press(key::enter);
    s.expectbackattop();
    s.quit();
  }
}

TEST(DemoAbout, OnlyEnterClosesItAndF1ShowsTheHelp) {
  started s;
  s.p.alt('a');
  const screen_model about = aboutscreen(s.top);
  expectscreen(s.p, about);

  // Keys that are not the button's change nothing. A lone Esc needs a
  // pause behind it, or the next byte would make it an Alt key; the others
  // (Alt-X and Alt-V among them) go in one write. The help shown by F1 then
  // says that each of them has been read.
  s.p.press(key::escape);
  s.p.settle(150);
  s.p.send("x \t\x1b[Z\x1bOC\x1bOA\x1b[6~\x1b[21~\x1bx\x1bv\x7f");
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
  expectscreen(s.p, pathdialog(s.top, "", focus::field));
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
    expectscreen(s.p, pathdialog(s.top, "", focus::field));
    // Tab goes on to Ok, to Esc and back into the field.
    for (focus f : {focus::ok, focus::esc, focus::field}) {
      s.p.press(key::tab);
      expectscreen(s.p, pathdialog(s.top, "", f));
    }
    s.p.press(key::escape);
    s.expectbackattop();
    s.quit();
  }
}

TEST_F(DemoViewFile, FieldTakesLettersDigitsAndPathCharactersOnly) {
  started s;
  openpathdialog(s);
  // Each case typed after the one before it, which stays in the field; a
  // refused character would show in the cases after it.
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
    expectscreen(s.p, pathdialog(s.top, c.shown, focus::field));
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
    // A file by the name typed, where the program looks for it: a viewer
    // opened instead would show it at once, and the top level never.
    writefile("abc", "not to be shown");
    started s(indir());
    openpathdialog(s);
    s.p.send("abc");
    for (key k : way.keys) s.p.press(k);
    s.expectbackattop();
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
    expectscreen(s.p, viewer(s.top, page(1, 17)));
    s.p.press(key::pagedown);
    expectscreen(s.p, viewer(s.top, page(18, 34)));
    s.p.press(key::pagedown);
    expectscreen(s.p, viewer(s.top, page(35, 40)));
    s.p.press(key::escape);
    s.expectbackattop();
    s.quit();
  }
}

// The mouse in the viewer, as the terminal reports it (SGR): a click on the
// PgDown button turns the page, the wheel turns it both ways, a click on
// the Esc button closes. The top level's title and the path dialog's
// field and Ok button take clicks too.
TEST_F(DemoViewFile, ClicksAndTheWheelInTheViewer) {
  std::string text;
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) {
    lines.push_back("Line " + std::to_string(i) + " of the file");
    text += lines.back() + "\n";
  }
  writefile("pages.txt", text);
  auto page = [&](int first, int last) {
    return std::vector<std::string>(lines.begin() + first - 1, lines.begin() + last);
  };
  started s(indir());
  ASSERT_TRUE(s.p.mousesgr());
  s.p.click(7, 1);  // Demo
  ASSERT_TRUE(s.p.waitfortext("View a text file")) << s.p.screen();
  s.p.click(8, 3);  // View file...
  expectscreen(s.p, pathdialog(s.top, "", focus::field));
  s.p.click(30, 12);  // the path field
  s.p.send("pages.txt");
  s.p.click(25, 14);  // Ok
  expectscreen(s.p, viewer(s.top, page(1, 17)));
  s.p.click(6, 22);  // PgDown
  expectscreen(s.p, viewer(s.top, page(18, 34)));
  s.p.wheel(true, 40, 10);
  expectscreen(s.p, viewer(s.top, page(1, 17)));
  s.p.wheel(false, 40, 10);
  expectscreen(s.p, viewer(s.top, page(18, 34)));
  s.p.wheel(false, 40, 10);
  expectscreen(s.p, viewer(s.top, page(35, 40)));
  s.p.wheel(false, 40, 10);  // the last page stays
  s.p.settle(300);
  expectscreen(s.p, viewer(s.top, page(35, 40)));
  s.p.click(15, 22);  // Esc
  s.expectbackattop();
  s.quit();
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
  // character, so the cell under the cursor is blank; once it is full the
  // cursor is hidden.
  const struct {
    std::size_t typed;  // characters of the path typed so far
    std::string shown;
  } steps[] = {
      {19, path.substr(0, 19)},
      {20, path.substr(1, 19)},
      {39, path.substr(20, 19)},
      {40, path.substr(20, 20)},
  };
  std::size_t sent = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    s.p.send(path.substr(sent, step.typed - sent));
    sent = step.typed;
    expectscreen(s.p, pathdialog(s.top, step.shown, focus::field));
  }
  s.p.send("Z");
  s.p.press(key::enter);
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
  expectscreen(s.p, viewer(s.top, {"Crème brûlée, señor, garçon, Müller, Ångström, déjà vu, ? 5",
                                   "┌─┐ ½ £ ß µ ñ Ñ ü Ü é É ç Ç"}));
  s.p.press(key::escape);
  s.expectbackattop();
  s.quit();
}

// F1 in the field and at either button shows the help; Esc gives the dialog
// back with the focus and the cursor where they were.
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
    const screen_model dialog = pathdialog(s.top, "ab", place.where);
    expectscreen(s.p, dialog);

    s.p.press(key::f1);
    expecthelpwindow(s.p);
    s.p.press(key::escape);
    expectscreen(s.p, dialog);
    if (place.where == focus::field) {
      // Editing goes on behind "ab".
      s.p.send("c");
      expectscreen(s.p, pathdialog(s.top, "abc", focus::field));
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
  s.p.press(key::enter);
  expectscreen(s.p, viewer(s.top, {"Pasted path opened"}));
  s.p.press(key::escape);
  s.expectbackattop();
  s.quit();
}

}  // namespace
