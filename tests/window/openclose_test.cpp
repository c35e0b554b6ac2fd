// Opening and closing: the frame and title, the shadows at every edge of the
// screen, and the exact restore of what the window and its shadows covered.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "orvalith.h"
#include "screenfixture.h"

using namespace orvalith;
using windowtest::capture;
using windowtest::patternattr;
using windowtest::patternchar;
using windowtest::WindowTest;
using windowtest::hl::attrat;
using windowtest::hl::charat;
using windowtest::hl::screentext;

namespace {

using OpenCloseTest = WindowTest;

TEST_F(OpenCloseTest, DefaultWindowFrameAndShadow) {
  twindow w;
  w.winopen();
  EXPECT_EQ(screentext(1, 2, 6, 4), "┌────┐\n│    │\n└────┘");
  for (int y = 2; y <= 4; ++y)
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(attrat(x, y), 0x7F) << x << "," << y;
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.attribute, 0x7F);
  windowtest::expectwholescreenwindow();
  w.winclose();
}

// Where the shadow lies, written out for each place on the screen.
struct shadowcase {
  const char* name;
  int row, col, height, width;
  int rshadowcol;  // 0: no right shadow; else rows row+1 .. row+height-1
  int bshadowrow;  // 0: no bottom shadow
  int bshadowleft, bshadowright;
};

const shadowcase shadowcases[] = {
    {"default window", 2, 1, 3, 6, 7, 5, 2, 7},
    {"full width", 2, 1, 5, 80, 0, 7, 2, 80},
    {"right frame in the last column", 2, 75, 3, 6, 0, 5, 76, 80},
    {"bottom frame on row 24", 20, 10, 5, 20, 30, 0, 0, 0},
    {"bottom frame on row 23", 19, 10, 5, 20, 30, 24, 11, 30},
    {"bottom right corner of the screen", 22, 75, 3, 6, 0, 0, 0, 0},
    {"full screen", 2, 1, 23, 80, 0, 0, 0, 0},
};

class Shadows : public ::testing::TestWithParam<shadowcase> {
 protected:
  void SetUp() override {
    windowtest::hl::enable();
    orvalithtest::paintpattern();
    pattern = capture();
  }
  windowtest::screenshot pattern;
};

TEST_P(Shadows, CoverExactlyTheirCellsAndCloseRestoresAll) {
  const shadowcase& c = GetParam();
  twindow w;
  w.winsetpos(c.row, c.col);
  w.winsetsize(c.height, c.width);
  ASSERT_EQ(w.wingetrow(), c.row);
  ASSERT_EQ(w.wingetcol(), c.col);
  w.winsetcolors(1, 14);
  w.winopen();
  const int bottom = c.row + c.height - 1, right = c.col + c.width - 1;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      const bool inwindow = y >= c.row && y <= bottom && x >= c.col && x <= right;
      const bool inrshadow = x == c.rshadowcol && y > c.row && y <= bottom;
      const bool inbshadow = y == c.bshadowrow && x >= c.bshadowleft && x <= c.bshadowright;
      if (inwindow) {
        EXPECT_EQ(attrat(x, y), 0x1E) << x << "," << y;
      } else {
        EXPECT_EQ(charat(x, y), patternchar(x, y)) << x << "," << y;
        EXPECT_EQ(attrat(x, y), inrshadow || inbshadow ? 8 : patternattr(x, y)) << x << "," << y;
      }
    }
  EXPECT_EQ(w.winrshadow != nullptr, c.rshadowcol != 0);
  EXPECT_EQ(w.winbshadow != nullptr, c.bshadowrow != 0);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

INSTANTIATE_TEST_SUITE_P(Window, Shadows, ::testing::ValuesIn(shadowcases), windowtest::casename());

struct titlecase {
  const char* name;
  int width;
  const char* title;
  const char* topline;
};

const titlecase titlecases[] = {
    {"title fits", 40, "About", "┌─┤About├──────────────────────────────┐"},
    {"title cut to width minus six", 20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd",
     "┌─┤ABCDEFGHIJKLMN├─┐"},
    {"one character left", 7, "Hi", "┌─┤H├─┐"},
    {"no room for a title", 6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "┌────┐"},
    {"title exactly width minus six", 10, "WXYZ", "┌─┤WXYZ├─┐"},
};

class Titles : public ::testing::TestWithParam<titlecase> {
 protected:
  void SetUp() override { windowtest::hl::enable(); }
};

TEST_P(Titles, TopFrameLine) {
  const titlecase& c = GetParam();
  std::string title = c.title;
  twindow w;
  w.winsetpos(5, 3);
  w.winsetsize(4, c.width);
  w.winsettitle(title.c_str());
  w.winopen();
  EXPECT_EQ(screentext(3, 5, 3 + c.width - 1, 5), c.topline);
  for (int x = 3; x < 3 + c.width; ++x) EXPECT_EQ(attrat(x, 5), 0x7F) << x;
  EXPECT_EQ(title, c.title);  // the application's string is not cut
  w.winclose();
}

INSTANTIATE_TEST_SUITE_P(Window, Titles, ::testing::ValuesIn(titlecases), windowtest::casename());

TEST_F(OpenCloseTest, FrameOfALargerWindow) {
  twindow w;
  w.winsetpos(10, 20);
  w.winsetsize(5, 8);
  w.winopen();
  EXPECT_EQ(screentext(20, 10, 27, 14),
            "┌──────┐\n"
            "│      │\n"
            "│      │\n"
            "│      │\n"
            "└──────┘");
  w.winclose();
}

TEST_F(OpenCloseTest, OverlappingWindowsClosedInReverseOrder) {
  twindow lower, upper;
  lower.winsetpos(4, 10);
  lower.winsetsize(10, 30);
  upper.winsetpos(8, 25);
  upper.winsetsize(10, 30);
  upper.winsetcolors(4, 15);
  lower.winopen();
  lower.winwrite("lower text", 4, 1, 0, -1, -1);
  const windowtest::screenshot withlower = capture();
  upper.winopen();
  upper.winclose();
  EXPECT_EQ(capture(), withlower);
  lower.winclose();
  EXPECT_EQ(capture(), pattern);
}

TEST_F(OpenCloseTest, SaveAndRestoreOfTheScreen) {
  twindow w;
  w.winsetpos(6, 6);
  w.winsetsize(4, 10);
  w.winsavescreen();
  ASSERT_NE(w.winunder, nullptr);
  ASSERT_NE(w.winrshadowd, nullptr);
  ASSERT_NE(w.winbshadowd, nullptr);
  // The saved cells in gettext layout, the darkened copies with attribute 8.
  EXPECT_EQ(static_cast<unsigned char>(w.winunder[0]), patternchar(6, 6));
  EXPECT_EQ(static_cast<unsigned char>(w.winunder[1]), patternattr(6, 6));
  EXPECT_EQ(static_cast<unsigned char>(w.winrshadow[0]), patternchar(16, 7));
  EXPECT_EQ(static_cast<unsigned char>(w.winrshadow[1]), patternattr(16, 7));
  EXPECT_EQ(static_cast<unsigned char>(w.winrshadowd[0]), patternchar(16, 7));
  EXPECT_EQ(w.winrshadowd[1], 8);
  EXPECT_EQ(static_cast<unsigned char>(w.winbshadowd[18]), patternchar(16, 10));
  EXPECT_EQ(w.winbshadowd[19], 8);
  // A save of its own is dropped, not leaked, when the window opens.
  w.winopen();
  cputs("scribble");
  gotoxy(1, 7);
  cputs("over the window");
  w.winrestorescreen();
  EXPECT_EQ(w.winunder, nullptr);
  EXPECT_EQ(w.winrshadow, nullptr);
  EXPECT_EQ(w.winbshadowd, nullptr);
  EXPECT_EQ(w.winstatus, 1);
  for (int y = 6; y <= 10; ++y)
    for (int x = 6; x <= 16; ++x) {
      EXPECT_EQ(charat(x, y), patternchar(x, y)) << x << "," << y;
      EXPECT_EQ(attrat(x, y), patternattr(x, y)) << x << "," << y;
    }
  w.winclose();  // restores nothing more: the buffers are gone
}

// A window keeps the screen size it was constructed with. After a change to
// a 25-row mode a window wholly or partly off the screen draws nothing, so
// closing it leaves the screen exactly as it was; one that still fits but
// reaches the last row leaves out only the bottom-right cell, which would
// scroll the screen and stays blank.
TEST_F(OpenCloseTest, WindowsPlacedForATallerScreen) {
  textmode(C4350);
  twindow off, partly, last_row;
  off.winsetpos(40, 20);
  off.winsetsize(5, 20);
  partly.winsetpos(24, 70);  // rows 24 to 26
  partly.winsetsize(3, 11);
  last_row.winsetpos(21, 71);  // rows 21 to 25, right frame line in column 80
  last_row.winsetsize(5, 10);
  textmode(C80);
  orvalithtest::paintpattern();
  for (twindow* w : {&off, &partly}) {
    w->winopen();
    w->winwrite("text", 1, 1, 0, -1, -1);
    w->winwrite("\n\n\nmore", -1, 1, 0, -1, -1);
    w->winclear(1, 1, 999, 999);
    EXPECT_EQ(capture(), pattern);
    w->winmove(w->wingetrow() + 1, 30);
    EXPECT_EQ(capture(), pattern);
    w->winclose();
    EXPECT_EQ(capture(), pattern);
  }

  last_row.winopen();
  EXPECT_EQ(screentext(71, 21, 80, 25),
            "┌────────┐\n│        │\n│        │\n│        │\n└──────── ");
  EXPECT_EQ(attrat(80, 25), 0x7F);
  last_row.winwrite("\n\n\n\nabc", 1, 1, 0, -1, -1);
  EXPECT_EQ(screentext(72, 25, 74, 25), "abc");
  last_row.winclose();
  EXPECT_EQ(capture(), pattern);
  windowtest::expectwholescreenwindow();
}

}  // namespace
