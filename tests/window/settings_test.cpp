// The window object: defaults, clamping of position and size, the title and
// the reset of every setting when the window is closed.
#include <gtest/gtest.h>

#include <string>

#include "orvalith.h"
#include "screenfixture.h"

using namespace orvalith;
using windowtest::WindowTest;

namespace {

using SettingsTest = WindowTest;

// Checks the state a window object holds before, during and after it is open. The helper reads the
// window's fields directly and serves both a freshly built window and one just closed, so those
// two states have to stay identical. The clamping cases only call setters and getters on a
// headless screen and never open a window. The other tests start from the pattern the fixture
// painted, which lets the closing and destruction tests compare the whole screen with it
// afterwards.
void expectdefaults(const twindow& w) {
  EXPECT_EQ(w.winrow, 2);
  EXPECT_EQ(w.wincol, 1);
  EXPECT_EQ(w.winheight, 3);
  EXPECT_EQ(w.winwidth, 6);
  EXPECT_EQ(w.winbackcolor, 7);
  EXPECT_EQ(w.winforecolor, 15);
  EXPECT_EQ(w.wincurrow, 1);
  EXPECT_EQ(w.winstatus, 0);
  EXPECT_EQ(w.wintitle, nullptr);
  EXPECT_EQ(w.winhelp, nullptr);
  EXPECT_EQ(w.winslptr, nullptr);
  EXPECT_EQ(w.winunder, nullptr);
  EXPECT_EQ(w.winrshadow, nullptr);
  EXPECT_EQ(w.winrshadowd, nullptr);
  EXPECT_EQ(w.winbshadow, nullptr);
  EXPECT_EQ(w.winbshadowd, nullptr);
  EXPECT_EQ(w.winfront, nullptr);
  EXPECT_EQ(w.wintextfirst, nullptr);
  EXPECT_EQ(w.wintextlast, nullptr);
  EXPECT_EQ(w.winnext, nullptr);
  EXPECT_EQ(w.winprevious, nullptr);
  EXPECT_EQ(w.dfieldanswerlength, 1);
  EXPECT_EQ(w.dfieldlength, 1);
  EXPECT_EQ(w.dfieldbackcolor, 1);
  EXPECT_EQ(w.dfieldforecoloron, 15);
  EXPECT_EQ(w.dfieldforecoloroff, 8);
  EXPECT_EQ(w.dfieldftr, 1);
  // The default is an empty string, not null. If this ASSERT fails it leaves only the helper: the
  // checks below are skipped, but the calling test goes on.
  ASSERT_NE(w.dfieldxtraftr, nullptr);
  EXPECT_STREQ(w.dfieldxtraftr, "");
  EXPECT_EQ(w.dfieldcapsflag, 0);
  EXPECT_EQ(w.dfieldrestoreflag, 0);
  EXPECT_EQ(w.dfieldnullflag, 1);
  EXPECT_EQ(w.fieldcount, 0);
  EXPECT_EQ(w.fieldfirst, nullptr);
  EXPECT_EQ(w.fieldlast, nullptr);
  EXPECT_EQ(w.buttonbackcolor, 2);
  EXPECT_EQ(w.buttonforecoloron, 15);
  EXPECT_EQ(w.buttonforecoloroff, 0);
  EXPECT_EQ(w.buttonhighcolor, 14);
  EXPECT_EQ(w.buttonfirst, nullptr);
  EXPECT_EQ(w.buttonlast, nullptr);
}

TEST_F(SettingsTest, NewWindowHasTheDefaults) {
  twindow w;
  expectdefaults(w);
  EXPECT_EQ(w.wingetscreenheight(), 25);
  EXPECT_EQ(w.wingetscreenwidth(), 80);
  EXPECT_EQ(w.wingetrow(), 2);
  EXPECT_EQ(w.wingetcol(), 1);
  EXPECT_EQ(w.wingetheight(), 3);
  EXPECT_EQ(w.wingetwidth(), 6);
}

// The row limit follows the size taken at construction, not the current mode: for a window of
// height 3 it is 50 - 3 = 47, although the screen is back to 25 rows when winsetpos runs.
TEST_F(SettingsTest, ScreenSizeIsTheOneAtConstruction) {
  textmode(C4350);
  twindow tall;
  textmode(C80);
  twindow normal;
  EXPECT_EQ(tall.wingetscreenheight(), 50);
  EXPECT_EQ(normal.wingetscreenheight(), 25);
  tall.winsetpos(999, 1);
  EXPECT_EQ(tall.wingetrow(), 47);
}

struct clampcase {
  const char* name;
  int height1, width1;  // a size set before the position; 0: none
  int row, col;
  int height2, width2;  // a size set after the position; 0: none
  int wantrow, wantcol, wantheight, wantwidth;
};

// The bottom frame stops at row 24, while the right frame may use column 80. Height 3 therefore
// gives the row limit 25 - 3 = 22, and width 6 the column limit 80 - 6 + 1 = 75. A size set later
// is cut and does not move the window: at row 20 height 10 becomes 25 - 20 = 5, at column 50 width
// 40 becomes 80 - 50 + 1 = 31.
const clampcase clampcases[] = {
    {"position below the limits", 0, 0, 0, 0, 0, 0, 2, 1, 3, 6},
    {"position past the limits", 0, 0, 999, 999, 0, 0, 22, 75, 3, 6},
    {"negative position", 0, 0, -5, -80, 0, 0, 2, 1, 3, 6},
    {"largest size at row 2", 0, 0, 2, 1, 999, 999, 2, 1, 23, 80},
    {"smallest size", 0, 0, 2, 1, 1, 1, 2, 1, 3, 6},
    {"size at row 20 is cut to the rows left", 0, 0, 20, 1, 10, 40, 20, 1, 5, 40},
    {"size at column 50 is cut to the columns left", 0, 0, 2, 50, 10, 40, 2, 50, 10, 31},
    {"size first pulls a later position in", 10, 40, 999, 999, 0, 0, 15, 41, 10, 40},
    {"full screen size first", 999, 999, 999, 999, 0, 0, 2, 1, 23, 80},
    {"position on the limit stays", 0, 0, 22, 75, 0, 0, 22, 75, 3, 6},
};

class Clamping : public ::testing::TestWithParam<clampcase> {
 protected:
  void SetUp() override { headless::enable(); }
};

TEST_P(Clamping, PositionAndSize) {
  const clampcase& c = GetParam();
  twindow w;
  // The order of the three steps is what the cases test: a position is clamped against the size
  // held at that moment, a size against the position.
  if (c.height1) w.winsetsize(c.height1, c.width1);
  w.winsetpos(c.row, c.col);
  if (c.height2) w.winsetsize(c.height2, c.width2);
  EXPECT_EQ(w.wingetrow(), c.wantrow);
  EXPECT_EQ(w.wingetcol(), c.wantcol);
  EXPECT_EQ(w.wingetheight(), c.wantheight);
  EXPECT_EQ(w.wingetwidth(), c.wantwidth);
}

INSTANTIATE_TEST_SUITE_P(Window, Clamping, ::testing::ValuesIn(clampcases), windowtest::casename());

TEST_F(SettingsTest, ColoursAreStoredWithoutRangeCheck) {
  twindow w;
  w.winsetcolors(12, 99);
  EXPECT_EQ(w.winbackcolor, 12);
  EXPECT_EQ(w.winforecolor, 99);
}

TEST_F(SettingsTest, EmptyOrNullTitleMeansNoTitle) {
  twindow w;
  const char* about = "About";
  w.winsettitle(about);
  // Compares pointers, not characters: the window keeps the caller's string itself, so the string
  // has to live as long as it serves as the title.
  EXPECT_EQ(w.wintitle, about);
  w.winsettitle("");
  EXPECT_EQ(w.wintitle, nullptr);
  w.winsettitle(about);
  w.winsettitle(nullptr);
  EXPECT_EQ(w.wintitle, nullptr);
}

TEST_F(SettingsTest, HelpAndStatusLineMayChangeWhileOpen) {
  twindow w;
  w.winopen();
  const char* help = "Help for the window";
  auto* line = reinterpret_cast<tstatusline*>(&w);  // never dereferenced
  w.winsethelp(help);
  w.winsetslptr(line);
  EXPECT_EQ(w.winhelp, help);
  EXPECT_EQ(w.winslptr, line);
  w.winsethelp(nullptr);
  EXPECT_EQ(w.winhelp, nullptr);
  w.winclose();
}

TEST_F(SettingsTest, CloseReturnsEverySettingToItsDefault) {
  twindow w;
  w.winsetpos(7, 9);
  w.winsetsize(10, 30);
  w.winsetcolors(1, 14);
  w.winsettitle("Title");
  w.winsethelp("help");
  w.winsetslptr(reinterpret_cast<tstatusline*>(&w));
  w.dfieldanswerlength = 20;
  w.dfieldftr = 3;
  w.dfieldxtraftr = "-.";
  w.dfieldnullflag = 0;
  w.buttonbackcolor = 4;
  w.buttonhighcolor = 9;
  w.winopen();
  w.winswrite("one", -1, 1, 0, -1, -1);
  w.winswrite("two", -1, 1, 0, -1, -1);
  w.winclose();
  // Two writes were remembered above, so this also proves that closing empties the text list.
  expectdefaults(w);
  EXPECT_EQ(windowtest::capture(), pattern);

  // Opened again without new settings, it is the default window.
  w.winopen();
  EXPECT_EQ(windowtest::hl::screentext(1, 2, 6, 4), "┌────┐\n│    │\n└────┘");
  w.winclose();
}

TEST_F(SettingsTest, DestroyingAnOpenWindowRestoresTheScreen) {
  {
    twindow w;
    w.winsetpos(5, 10);
    w.winsetsize(6, 20);
    w.winopen();
    w.winwrite("inside", 1, 1, 0, -1, -1);
    // Without this check the comparison after the block would pass even if the window had drawn
    // nothing.
    EXPECT_NE(windowtest::capture(), pattern);
  }
  EXPECT_EQ(windowtest::capture(), pattern);
  {
    // Never opened, so its destructor has nothing to put back and must leave the screen alone.
    twindow closed;
    closed.winsetpos(5, 10);
  }
  EXPECT_EQ(windowtest::capture(), pattern);
}

}  // namespace
