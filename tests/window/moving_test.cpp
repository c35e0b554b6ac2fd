// Hiding, moving and scrolling a window: its image travels, the old place
// comes back exactly, and the shadow is made anew at the new place.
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

class MovingTest : public windowtest::WindowTest {
 protected:
  // A titled window with text in it, opened at row 5, column 10.
  void openwindow(twindow& w, int height = 6, int width = 20) {
    // Placed, sized, coloured and titled before winopen draws it; the text needs the open window.
    // Row 2, column 3 count from the frame's corner as 0, and the text is colour 14 on 4.
    w.winsetpos(5, 10);
    w.winsetsize(height, width);
    w.winsetcolors(1, 15);
    w.winsettitle("Move");
    w.winopen();
    w.winwrite("inside", 2, 3, 0, 14, 4);
  }

  // The cells of the window's rectangle as text and attributes.
  static windowtest::screenshot image(twindow& w) {
    const int l = w.wingetcol(), t = w.wingetrow();
    // Both corners are inclusive: column 10 and width 20 end at 29, row 5 and height 6 end at 10.
    const int r = l + w.wingetwidth() - 1, b = t + w.wingetheight() - 1;
    return capture(l, t, r, b);
  }

  // Every cell outside the window is the pattern, darkened where the shadow
  // lies (right column rows top+1.. and bottom row from left+1).
  void expectshadowed(twindow& w, bool rshadow, int bshadowright) {
    // bshadowright is the last column of the bottom shadow, 0 when there is none. It is passed in
    // because the screen edge can cut the shadow short.
    const int l = w.wingetcol(), t = w.wingetrow();
    const int r = l + w.wingetwidth() - 1, b = t + w.wingetheight() - 1;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) {
        if (y >= t && y <= b && x >= l && x <= r) continue;
        // For the window as opened, the right shadow is column 30, rows 6 to 10, and the bottom
        // one row 11, columns 11 to 30. The corner cell belongs to the bottom shadow.
        const bool shadow = (rshadow && x == r + 1 && y > t && y <= b) ||
                            (bshadowright && y == b + 1 && x > l && x <= bshadowright);
        // A shadow changes only the attribute, to 8; the character underneath stays. ASSERT leaves
        // this helper at the first wrong cell but does not end the calling test.
        ASSERT_EQ(charat(x, y), patternchar(x, y)) << x << "," << y;
        ASSERT_EQ(attrat(x, y), shadow ? 8 : patternattr(x, y)) << x << "," << y;
      }
  }
};

TEST_F(MovingTest, HideAndUnhideInPlace) {
  twindow w;
  openwindow(w);
  const windowtest::screenshot shown = capture();
  const windowtest::screenshot face = image(w);
  w.winhide();
  // While hidden, the window keeps its own image in winfront and holds no saves of the screen,
  // since those have been put back.
  EXPECT_EQ(w.winstatus, 2);
  EXPECT_NE(w.winfront, nullptr);
  EXPECT_EQ(w.winunder, nullptr);
  EXPECT_EQ(w.winrshadow, nullptr);
  EXPECT_EQ(w.winbshadowd, nullptr);
  EXPECT_EQ(capture(), pattern);
  w.winunhide();
  EXPECT_EQ(w.winstatus, 1);
  EXPECT_EQ(w.winfront, nullptr);
  EXPECT_EQ(image(w), face);
  EXPECT_EQ(capture(), shown);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

TEST_F(MovingTest, HiddenWindowTakesANewPositionClamped) {
  twindow w;
  openwindow(w);
  const windowtest::screenshot face = image(w);
  w.winhide();
  // Column 70 would end at 89, so it becomes 61, which ends at 80. Row 0 becomes 2, the topmost
  // row allowed.
  w.winsetpos(0, 70);
  EXPECT_EQ(w.wingetrow(), 2);
  EXPECT_EQ(w.wingetcol(), 61);
  EXPECT_EQ(capture(), pattern);
  w.winunhide();
  EXPECT_EQ(image(w), face);
  // No column is left for a right shadow, and the bottom one stops at 80 instead of 81.
  expectshadowed(w, false, 80);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

TEST_F(MovingTest, MoveCarriesTheImageAndRestoresTheOldPlace) {
  twindow w;
  openwindow(w);
  const windowtest::screenshot face = image(w);
  w.winmove(12, 40);
  EXPECT_EQ(w.wingetrow(), 12);
  EXPECT_EQ(w.wingetcol(), 40);
  EXPECT_EQ(image(w), face);
  EXPECT_EQ(interiorrow(w, 2).substr(2, 6), "inside");
  // 0x4E is 4 * 16 + 14, the colours of the text, found at the same offset from the new corner.
  EXPECT_EQ(attrat(40 + 3, 12 + 2), 0x4E);
  expectshadowed(w, true, 60);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

TEST_F(MovingTest, MoveIsClampedAndAlwaysRedone) {
  // A window of 6 by 20 can stand in rows 2 to 19 and columns 1 to 61, so that it ends at row 24
  // and column 80 at most.
  struct {
    int row, col, wantrow, wantcol;
  } cases[] = {{1, 1, 2, 1}, {999, 999, 19, 61}, {-4, 30, 2, 30}, {19, 61, 19, 61}};
  for (const auto& c : cases) {
    twindow w;
    openwindow(w);
    const windowtest::screenshot face = image(w);
    w.winmove(c.row, c.col);
    EXPECT_EQ(w.wingetrow(), c.wantrow) << c.row << "," << c.col;
    EXPECT_EQ(w.wingetcol(), c.wantcol) << c.row << "," << c.col;
    EXPECT_EQ(image(w), face);
    w.winclose();
    EXPECT_EQ(capture(), pattern);
  }
}

TEST_F(MovingTest, MovingOntoItsOwnPlaceKeepsTheScreen) {
  twindow w;
  openwindow(w);
  const windowtest::screenshot shown = capture();
  // The old place must be restored before the new one is saved. Otherwise the save would contain
  // the window itself, and closing would bring that back instead of the pattern.
  w.winmove(5, 10);
  EXPECT_EQ(capture(), shown);
  // Overlapping the old place: the old shadow must not be left behind.
  w.winmove(6, 11);
  expectshadowed(w, true, 31);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

TEST_F(MovingTest, ShadowsFollowTheScreenEdges) {
  twindow w;
  openwindow(w);
  w.winmove(5, 999);  // right frame line in column 80
  EXPECT_EQ(w.wingetcol(), 61);
  EXPECT_EQ(w.winrshadow, nullptr);
  expectshadowed(w, false, 80);
  // Column 30 leaves room at the right again, so that shadow returns while the bottom one goes.
  w.winmove(999, 30);  // bottom frame line on row 24
  EXPECT_EQ(w.wingetrow(), 19);
  EXPECT_EQ(w.winbshadow, nullptr);
  expectshadowed(w, true, 0);
  w.winmove(5, 10);  // back: both shadows again
  expectshadowed(w, true, 30);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

struct scrollcase {
  char direction;
  int startrow, startcol;
  int wantrow, wantcol;
};

TEST_F(MovingTest, ScrollByOneCellUntilTheEdge) {
  // Each direction appears in both letter cases, once free to move and once at its edge. Other
  // characters, the null character included, leave the window where it is.
  const scrollcase cases[] = {
      {'u', 2, 10, 2, 10}, {'U', 5, 10, 4, 10},  {'d', 5, 10, 6, 10}, {'D', 19, 10, 19, 10},
      {'l', 5, 1, 5, 1},   {'L', 5, 10, 5, 9},   {'r', 5, 10, 5, 11}, {'R', 5, 61, 5, 61},
      {'X', 5, 10, 5, 10}, {'\0', 5, 10, 5, 10},
  };
  for (const scrollcase& c : cases) {
    twindow w;
    openwindow(w);
    // openwindow starts at row 5, column 10, so the window is first taken to the row's own start.
    w.winmove(c.startrow, c.startcol);
    const windowtest::screenshot before = capture();
    const windowtest::screenshot face = image(w);
    w.winscroll(c.direction);
    EXPECT_EQ(w.wingetrow(), c.wantrow) << c.direction;
    EXPECT_EQ(w.wingetcol(), c.wantcol) << c.direction;
    EXPECT_EQ(image(w), face) << c.direction;
    // At an edge the whole screen must be unchanged, shadows included, not just the window's face.
    if (c.wantrow == c.startrow && c.wantcol == c.startcol) {
      EXPECT_EQ(capture(), before) << c.direction;
    }
    w.winclose();
    EXPECT_EQ(capture(), pattern) << c.direction;
  }
}

TEST_F(MovingTest, RepeatedScrollsStopAtTheEdges) {
  twindow w;
  openwindow(w);
  // More scrolls than needed: 14 reach row 19 and 51 reach column 61, and the rest must do
  // nothing.
  for (int i = 0; i < 40; ++i) w.winscroll('D');
  EXPECT_EQ(w.wingetrow() + w.wingetheight() - 1, 24);
  for (int i = 0; i < 90; ++i) w.winscroll('R');
  EXPECT_EQ(w.wingetcol() + w.wingetwidth() - 1, 80);
  // In the bottom right corner neither shadow has room.
  expectshadowed(w, false, 0);
  for (int i = 0; i < 40; ++i) w.winscroll('u');
  for (int i = 0; i < 90; ++i) w.winscroll('l');
  EXPECT_EQ(w.wingetrow(), 2);
  EXPECT_EQ(w.wingetcol(), 1);
  expectshadowed(w, true, 21);
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

// With no stacking order, moving a covered window takes the cover with it
// and puts its own old save over the covering window.
TEST_F(MovingTest, MovingACoveredWindowTakesTheCoverAlong) {
  // upper covers rows 7 to 10, columns 15 to 24, entirely inside lower.
  twindow lower, upper;
  openwindow(lower);
  upper.winsetpos(7, 15);
  upper.winsetsize(4, 10);
  upper.winsetcolors(4, 14);
  upper.winopen();
  // Read from the screen, so this image of lower includes the cells of upper.
  const windowtest::screenshot covered = image(lower);
  lower.winmove(14, 40);
  EXPECT_EQ(image(lower), covered);
  EXPECT_EQ(charat(15, 7), patternchar(15, 7));  // upper's corner is gone
  EXPECT_EQ(attrat(15, 7), patternattr(15, 7));
  // upper saved its background while lower was still there, so closing it paints those cells of
  // lower back. The screen does not return to the pattern here, and the test ends without
  // comparing it.
  lower.winclose();
  upper.winclose();
}

}  // namespace
