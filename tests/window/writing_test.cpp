// Writing into a window: alignments, clamping, colours, the current-row
// output area that scrolls, clearing, and the remembered writes.
#include <gtest/gtest.h>

#include <string>

#include "orvalith.h"
#include "screenfixture.h"

using namespace orvalith;
using windowtest::capture;
using windowtest::interiorrow;
using windowtest::patternattr;
using windowtest::patternchar;
using windowtest::hl::attrat;
using windowtest::hl::charat;
using windowtest::hl::screentext;

namespace {

// Checks where text lands in an open window, in which colours, and what happens to the current
// row. Each test opens a window, writes with window-relative rows and columns, and reads the
// headless screen back in absolute coordinates: interior row r is screen row wingetrow() + r, and
// columns shift the same way. A row of -1 means the current row and may scroll the interior; an
// explicit row does not scroll but still moves the current row. Writes made through winswrite are
// also kept in a list, which closing the window empties.
const std::string fifty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
// The halves differ so that text taken from beyond the first 150 characters would show up as y.
const std::string threehundred = std::string(150, 'x') + std::string(150, 'y');

// With 38 interior columns, centred text starts at (38 - length) / 2 + 1, so "Hello" gets 16 + 1 =
// 17 and "Hel" 17 + 1 = 18. Right-aligned text starts at 38 - length + 1, which is 34 for "Hello"
// and 39 for empty text. A column too far right is pulled back to that same place, and text longer
// than 38 is cut and starts at column 1.
struct writecase {
  const char* name;
  std::string text;
  int row, col, format;
  int wantrow, wantcol;  // window-relative place of the first character
  std::string shown;
};

// A window 10 rows by 40 columns: interior rows 1 to 8, columns 1 to 38.
const writecase writecases[] = {
    {"centred", "Hello", 3, 1, 2, 3, 17, "Hello"},
    {"right aligned", "Hello", 3, 1, 3, 3, 34, "Hello"},
    {"left aligned ignores col", "Hello", 3, 20, 1, 3, 1, "Hello"},
    {"at a column", "Hello", 3, 5, 0, 3, 5, "Hello"},
    {"column past the right end", "Hello", 3, 999, 0, 3, 34, "Hello"},
    {"column 0", "Hello", 3, 0, 0, 3, 1, "Hello"},
    {"unknown format 7 acts as 0", "Hello", 3, 5, 7, 3, 5, "Hello"},
    {"unknown format -2 acts as 0", "Hello", 3, 5, -2, 3, 5, "Hello"},
    {"row 0", "Hello", 0, 1, 1, 1, 1, "Hello"},
    {"row 999", "Hello", 999, 1, 1, 8, 1, "Hello"},
    {"too long, at a column", fifty, 2, 10, 0, 2, 1, fifty.substr(0, 38)},
    {"too long, centred", fifty, 2, 10, 2, 2, 1, fifty.substr(0, 38)},
    {"too long, right aligned", fifty, 2, 10, 3, 2, 1, fifty.substr(0, 38)},
    {"longer than the working copy", threehundred, 2, 1, 0, 2, 1, std::string(38, 'x')},
    {"centred, odd room rounds down", "Hel", 5, 1, 2, 5, 18, "Hel"},
    {"empty text", "", 4, 1, 3, 4, 39, ""},
};

class Alignment : public ::testing::TestWithParam<writecase> {
 protected:
  void SetUp() override { windowtest::hl::enable(); }
};

TEST_P(Alignment, PlacesTheText) {
  const writecase& c = GetParam();
  twindow w;
  w.winsetpos(4, 11);
  w.winsetsize(10, 40);
  w.winopen();
  w.winwrite(c.text.c_str(), c.row, c.col, c.format, -1, -1);
  std::string want(38, ' ');
  // Swaps blanks for as many characters, so the row stays 38 long. Empty text has wantcol 39,
  // hence index 38, which equals the size and is still a valid position for replace.
  want.replace(static_cast<std::size_t>(c.wantcol - 1), c.shown.size(), c.shown);
  want.resize(38);
  for (int row = 1; row <= 8; ++row)
    EXPECT_EQ(interiorrow(w, row), row == c.wantrow ? want : std::string(38, ' ')) << row;
  // The frame is never written over.
  EXPECT_EQ(
      screentext(11, 4, 50, 4), "┌" + [] {
        // The line character takes several bytes in UTF-8, so the string is built by appending and
        // not with a repeat count.
        std::string line;
        for (int i = 0; i < 38; ++i) line += "─";
        return line;
      }() + "┐");
  for (int y = 5; y <= 12; ++y) {
    EXPECT_EQ(screentext(11, y, 11, y), "│");
    EXPECT_EQ(screentext(50, y, 50, y), "│");
  }
  // An explicit row also sets the current row: the one after it, or row 8 again when the text went
  // into the last interior row.
  EXPECT_EQ(w.wincurrow, c.wantrow == 8 ? 8 : c.wantrow + 1);
  w.winclose();
}

INSTANTIATE_TEST_SUITE_P(Window, Alignment, ::testing::ValuesIn(writecases),
                         windowtest::casename());

class WritingTest : public windowtest::WindowTest {};

TEST_F(WritingTest, ColoursOfTheWindowOrOfTheirOwn) {
  twindow w;
  w.winsetpos(4, 11);
  w.winsetsize(10, 40);
  w.winsetcolors(3, 0);
  w.winopen();
  w.winwrite("own", 1, 1, 0, 14, 1);
  text_info ti;
  // Has to be read before the next write, which sets the console to other colours.
  gettextinfo(&ti);
  EXPECT_EQ(ti.attribute, 0x1E);  // left at the colours written with
  w.winwrite("window", 2, 1, 0, -1, -1);
  w.winwrite("fore only", 3, 1, 0, 12, -1);
  for (int x = 12; x <= 14; ++x) EXPECT_EQ(attrat(x, 5), 0x1E) << x;
  EXPECT_EQ(attrat(15, 5), 0x30);
  for (int x = 12; x <= 17; ++x) EXPECT_EQ(attrat(x, 6), 0x30) << x;
  // Each colour falls back on its own: 12 is kept and -1 takes the window's background 3, giving
  // 0x3C.
  EXPECT_EQ(attrat(12, 7), 0x3C);
  w.winclose();
}

// Current-row writes fill the interior and then scroll it up a row.
TEST_F(WritingTest, EightRowWindowScrollsItsInterior) {
  twindow w;
  w.winsetpos(3, 5);
  w.winsetsize(8, 20);
  w.winopen();
  const char* lines[] = {"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7"};
  for (const char* line : lines) w.winwrite(line, -1, 1, 0, line[5] == '4' ? 14 : -1, -1);
  const std::string pad(12, ' ');
  EXPECT_EQ(interiorrow(w, 1), "line 3" + pad);
  EXPECT_EQ(interiorrow(w, 2), "line 4" + pad);
  EXPECT_EQ(interiorrow(w, 3), "line 5" + pad);
  EXPECT_EQ(interiorrow(w, 4), "line 6" + pad);
  EXPECT_EQ(interiorrow(w, 5), "line 7" + pad);
  EXPECT_EQ(interiorrow(w, 6), std::string(18, ' '));
  EXPECT_EQ(w.wincurrow, 6);
  // Attributes travel with the characters; the new last row is in the
  // window's colours, and so is the console afterwards.
  EXPECT_EQ(attrat(6, 5), 0x7E);
  EXPECT_EQ(attrat(6, 4), 0x7F);
  for (int x = 6; x <= 23; ++x) EXPECT_EQ(attrat(x, 9), 0x7F) << x;
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.attribute, 0x7F);
  // The frame and what lies beside the window are untouched by the scroll.
  EXPECT_EQ(screentext(5, 3, 5, 10), "┌\n│\n│\n│\n│\n│\n│\n└");
  EXPECT_EQ(screentext(24, 3, 24, 10), "┐\n│\n│\n│\n│\n│\n│\n┘");
  // Column 4 borders the frame on the left; on the right, column 25 holds the shadow and no longer
  // shows the pattern's attributes.
  EXPECT_EQ(charat(4, 5), patternchar(4, 5));
  EXPECT_EQ(attrat(4, 5), patternattr(4, 5));
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

// The only interior row is also the last, so a current-row write scrolls its own text away at
// once.
TEST_F(WritingTest, ThreeRowWindowClearsEachCurrentRowWriteAtOnce) {
  twindow w;
  w.winsetpos(5, 5);
  w.winopen();
  w.winwrite("abcd", -1, 1, 0, -1, -1);
  EXPECT_EQ(interiorrow(w, 1), "    ");
  EXPECT_EQ(w.wincurrow, 1);
  // With an explicit row the text stays.
  w.winwrite("abcd", 1, 1, 0, -1, -1);
  EXPECT_EQ(interiorrow(w, 1), "abcd");
  w.winclose();
}

TEST_F(WritingTest, ExplicitRowsNeverScroll) {
  twindow w;
  w.winsetpos(3, 5);
  w.winsetsize(8, 20);
  w.winopen();
  w.winwrite("top", 1, 1, 0, -1, -1);
  w.winwrite("last", 6, 1, 0, -1, -1);
  w.winwrite("last again", 999, 1, 0, -1, -1);
  EXPECT_EQ(w.wincurrow, 6);
  EXPECT_EQ(interiorrow(w, 1), "top" + std::string(15, ' '));
  EXPECT_EQ(interiorrow(w, 6), "last again" + std::string(8, ' '));
  // The next current-row write goes to the last row and scrolls.
  w.winwrite("after", -1, 1, 0, -1, -1);
  // A write replaces only the cells it needs: "after" covers "last " and leaves "again" standing.
  // The scroll then lifts the result from row 6 to row 5.
  EXPECT_EQ(interiorrow(w, 5), "afteragain" + std::string(8, ' '));
  EXPECT_EQ(interiorrow(w, 6), std::string(18, ' '));
  EXPECT_EQ(interiorrow(w, 4), std::string(18, ' '));
  w.winwrite("then", 2, 1, 0, -1, -1);
  EXPECT_EQ(w.wincurrow, 3);
  w.winclose();
}

// Fills the interior of a 10-by-12 window with letters, one row each.
void fillinterior(twindow& w) {
  // Row 1 gets b and row 8 gets i. Ten letters fill the whole interior width, and explicit rows
  // keep the last write from scrolling.
  for (int row = 1; row <= 8; ++row)
    w.winwrite(std::string(10, static_cast<char>('a' + row)).c_str(), row, 1, 0, -1, -1);
}

TEST_F(WritingTest, ClearTakesItsCornersInEitherOrder) {
  twindow w;
  w.winsetpos(3, 5);
  w.winsetsize(10, 12);
  w.winopen();
  fillinterior(w);
  w.winclear(2, 2, 5, 5);
  const windowtest::screenshot forward = capture();
  EXPECT_EQ(interiorrow(w, 1), "bbbbbbbbbb");
  EXPECT_EQ(interiorrow(w, 2), "c    ccccc");
  EXPECT_EQ(interiorrow(w, 5), "f    fffff");
  EXPECT_EQ(interiorrow(w, 6), "gggggggggg");
  // Refilling overwrites the cells cleared before, so the second clear starts from the same screen
  // as the first.
  fillinterior(w);
  w.winclear(5, 5, 2, 2);
  EXPECT_EQ(capture(), forward);
  w.winclose();
}

TEST_F(WritingTest, ClearIsClampedToTheInterior) {
  twindow w;
  w.winsetpos(3, 5);
  w.winsetsize(10, 12);
  w.winsetcolors(2, 15);
  w.winopen();
  const windowtest::screenshot fresh = capture();
  fillinterior(w);
  w.winwrite("x", 1, 1, 0, 14, 4);
  w.winclear(-5, 0, 999, 999);
  EXPECT_EQ(capture(), fresh);
  fillinterior(w);
  w.winclear(1, 1, 999, 999);
  EXPECT_EQ(capture(), fresh);
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.attribute, 0x2F);
  windowtest::expectwholescreenwindow();
  w.winclose();
}

TEST_F(WritingTest, RememberedWritesKeepTheirArgumentsUnclamped) {
  twindow w;
  w.winsetpos(4, 11);
  w.winsetsize(10, 40);
  w.winopen();
  const char* first = "first";
  const char* second = "second";
  const char* third = "third";
  w.winswrite(first, -1, 999, 7, -1, -1);
  w.winswrite(second, 0, -3, 2, 14, 1);
  w.winswrite(third, 999, 5, 3, 15, 7);
  struct {
    int row, col;
    // The text is compared as a pointer: a record refers to the caller's string, which has to
    // outlive the record.
    const char* text;
    int format, fore, back;
  } want[] = {{-1, 999, first, 7, -1, -1}, {0, -3, second, 2, 14, 1}, {999, 5, third, 3, 15, 7}};
  const ttext* record = w.wintextfirst;
  for (const auto& r : want) {
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->row, r.row);
    EXPECT_EQ(record->col, r.col);
    EXPECT_EQ(record->text, r.text);
    EXPECT_EQ(record->format, r.format);
    EXPECT_EQ(record->fore, r.fore);
    EXPECT_EQ(record->back, r.back);
    if (!record->textnext) {
      EXPECT_EQ(record, w.wintextlast);
    }
    record = record->textnext;
  }
  EXPECT_EQ(record, nullptr);
  // They were written as winwrite writes them: row 0 is row 1 again.
  EXPECT_EQ(interiorrow(w, 1).substr(33), "first");
  EXPECT_EQ(interiorrow(w, 1).substr(16, 6), "second");
  EXPECT_EQ(interiorrow(w, 8).substr(33), "third");
  w.winclose();
  EXPECT_EQ(w.wintextfirst, nullptr);
  EXPECT_EQ(w.wintextlast, nullptr);
}

TEST_F(WritingTest, ControlCharactersActAsTheConsoleDefines) {
  twindow w;
  w.winsetpos(5, 11);
  w.winsetsize(10, 40);
  w.winopen();
  w.winwrite("ab\r\ncd\a", 2, 3, 0, -1, -1);
  // 13 returns to screen column 1, 10 goes down one row, 7 beeps.
  EXPECT_EQ(screentext(14, 7, 15, 7), "ab");
  // The carriage return ignores the window: "cd" lands in screen column 1, although the window
  // begins in column 11.
  EXPECT_EQ(screentext(1, 8, 2, 8), "cd");
  EXPECT_EQ(attrat(1, 8), 0x7F);
  EXPECT_EQ(windowtest::hl::beeps(), 1);
  w.winwrite("xy\b\bZ", 4, 1, 0, -1, -1);
  EXPECT_EQ(screentext(12, 9, 13, 9), "Zy");
  w.winclose();
}

// Line feeds that would carry the cursor below the last screen row are
// dropped: the screen never scrolls.
TEST_F(WritingTest, LineFeedsNeverScrollTheScreen) {
  twindow w;
  w.winsetpos(999, 50);
  w.winsetsize(3, 20);
  w.winsetpos(999, 50);
  ASSERT_EQ(w.wingetrow(), 22);
  w.winopen();
  const windowtest::screenshot opened = capture();
  // The write starts on screen row 23. Two line feeds reach row 25, the other three are dropped,
  // and the column stays 51.
  w.winwrite("\n\n\n\n\nX", 1, 1, 0, -1, -1);
  EXPECT_EQ(screentext(51, 25, 51, 25), "X");
  const std::string before = opened.text();
  // Cutting at the last newline removes row 25, the one row that X changed.
  EXPECT_EQ(screentext(1, 1, 80, 24), before.substr(0, before.rfind('\n')));
  w.winclose();
  for (int x = 1; x <= 80; ++x) {
    // X was written here, on a row below the window's bottom frame in row 24, so this cell is left
    // out of the comparison.
    if (x != 51) {
      EXPECT_EQ(charat(x, 25), patternchar(x, 25)) << x;
    }
  }
}

}  // namespace
