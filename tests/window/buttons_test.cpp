// Push buttons in an open window: the footprint and its three looks, labels
// and their hotkey letter, clamping, key folding, colours and availability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttonlooks.h"
#include "orvalith.h"
#include "screenfixture.h"

using namespace orvalith;
using buttontest::expected;
using buttontest::shown;
using windowtest::capture;
using windowtest::patternattr;
using windowtest::patternchar;
using windowtest::hl::attrat;
using windowtest::hl::charat;

namespace {

class ButtonTest : public windowtest::WindowTest {
 protected:
  // Cyan, rows 5 to 14, columns 10 to 39.
  void openwindow(twindow& w, int height = 10, int width = 30) {
    // All three settings must come before winopen, since each is fatal on an open window. A button
    // at row r and column c of the window lands on screen row 5 + r and column 10 + c: (2, 3)
    // becomes row 7, column 13. The colours give attribute 3 * 16 + 15 = 0x3F.
    w.winsetpos(5, 10);
    w.winsetsize(height, width);
    w.winsetcolors(3, 15);
    w.winopen();
  }

  // Every cell of the screen: character byte and attribute.
  static std::vector<int> cells() {
    // Row by row, 25 rows of 80 cells. Column 13 of row 7 is entry 6 * 80 + 12 = 492, and
    // expectonlyfootprintchanged relies on this order.
    std::vector<int> all;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) all.push_back(charat(x, y) * 256 + attrat(x, y));
    return all;
  }

  // Every cell outside the footprint of the button at screen (x, y) is as in
  // `before`.
  static void expectonlyfootprintchanged(const std::vector<int>& before, int x, int y) {
    const std::vector<int> now = cells();
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        // The face range has nine cells because it includes the window blank beside the eight
        // coloured ones, which changes sides when the button is pushed.
        const bool face = row == y && col >= x && col <= x + 8;
        const bool shadow = row == y + 1 && col >= x + 1 && col <= x + 8;
        if (face || shadow) continue;
        const std::size_t i = static_cast<std::size_t>((row - 1) * 80 + (col - 1));
        // A failed ASSERT leaves only this helper, so one stray cell is reported instead of up to
        // 2000, and the calling test goes on.
        ASSERT_EQ(now[i], before[i]) << "cell " << col << "," << row;
      }
  }
};

TEST_F(ButtonTest, FirstButtonWearsTheFocusLook) {
  twindow w;
  openwindow(w);
  // Taken after the window opens, so that only what the button itself draws counts as a change.
  const std::vector<int> before = cells();
  w.buttoncreate(2, 3, "  Move", 'm', "Move it");
  // Face at screen row 7, columns 13 to 20; window blank at 21; shadow on
  // row 8, columns 14 to 21.
  const buttontest::footprint golden = {
      "  Move   ",
      "        ",
      {0x2F, 0x2F, 0x2E, 0x2F, 0x2F, 0x2F, 0x2F, 0x2F, 0x3F},
      {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F},
  };
  EXPECT_EQ(buttontest::footprintat(13, 7), golden);
  // Checks the helper against values written by hand, since later tests rely on it. It wants the
  // key in upper case because it folds the label's letters but not the key.
  EXPECT_EQ(expected(w, "  Move", 'M', true, false), golden);
  expectonlyfootprintchanged(before, 13, 7);
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
  // The cell left of the face and below it stay the window's.
  EXPECT_EQ(attrat(12, 7), 0x3F);
  EXPECT_EQ(attrat(13, 8), 0x3F);
}

TEST_F(ButtonTest, TheThreeLooks) {
  struct lookcase {
    // An attribute is background * 16 + foreground. With the default button colours the face is
    // 0x2F when alive and 0x20 when not, and the hotkey letter is 0x2E in both.
    int alive, pushed;
    buttontest::footprint golden;
  };
  // "  Move" with key M at screen column 13, row 7, default colours.
  const std::vector<lookcase> cases = {
      {0,
       0,
       {"  Move   ",
        "        ",
        {0x20, 0x20, 0x2E, 0x20, 0x20, 0x20, 0x20, 0x20, 0x30},
        std::vector<std::uint8_t>(8, 0x00)}},
      {1,
       0,
       {"  Move   ",
        "        ",
        {0x2F, 0x2F, 0x2E, 0x2F, 0x2F, 0x2F, 0x2F, 0x2F, 0x3F},
        std::vector<std::uint8_t>(8, 0x0F)}},
      {0,
       1,
       {"   Move  ",
        "        ",
        {0x30, 0x20, 0x20, 0x2E, 0x20, 0x20, 0x20, 0x20, 0x20},
        std::vector<std::uint8_t>(8, 0x30)}},
      {7,
       3,  // any nonzero value counts
       {"   Move  ",
        "        ",
        {0x3F, 0x2F, 0x2F, 0x2E, 0x2F, 0x2F, 0x2F, 0x2F, 0x2F},
        std::vector<std::uint8_t>(8, 0x3F)}},
  };
  twindow w;
  openwindow(w);
  w.buttoncreate(2, 3, "  Move", 'M', nullptr);
  // The button is already drawn in this snapshot, which does no harm: the comparison skips its
  // footprint.
  const std::vector<int> before = cells();
  // Each look from each other one: nothing of an earlier look is left over.
  for (const lookcase& from : cases)
    for (const lookcase& to : cases) {
      // The button was created with 'M'; lookup folds the key, so 'm' finds it.
      w.buttondraw('m', from.alive, from.pushed);
      w.buttondraw('m', to.alive, to.pushed);
      // A copy, because the first attribute may have to be changed for this pair of looks.
      buttontest::footprint golden = to.golden;
      // The blank left of a pushed face keeps the colour the earlier look left.
      if (to.pushed) golden.faceattrs[0] = from.alive ? 0x3F : 0x30;
      EXPECT_EQ(buttontest::footprintat(13, 7), golden)
          << "from " << from.alive << from.pushed << " to " << to.alive << to.pushed;
      expectonlyfootprintchanged(before, 13, 7);
    }
}

TEST_F(ButtonTest, LabelsAndTheirHotkeyLetter) {
  struct labelcase {
    const char* label;
    int key;
    const char* face;  // the eight face cells
    int highlighted;   // face cell in the highlight colour, -1: none
  };
  // Only the first matching letter is highlighted, as in "MoMo". The X of "12345678X" is the ninth
  // character, so it is cut off and nothing is highlighted. Keys such as 27 and 13 match no
  // character of their labels.
  const std::vector<labelcase> cases = {
      {"   Ok", 'o', "   Ok   ", 3},      {"Cancel me now", 'N', "Cancel m", 2},
      {"MoMo", 'm', "MoMo    ", 0},       {"oMoM", 'M', "oMoM    ", 1},
      {"  Esc", 27, "  Esc   ", -1},      {" PgDown", 337, " PgDown ", -1},
      {"Enter", 13, "Enter   ", -1},      {"  edit", 'E', "  edit  ", 2},
      {"12345678X", 'X', "12345678", -1}, {"a", 'A', "a       ", 0},
  };
  for (const labelcase& c : cases) {
    windowtest::hl::enable();
    // A new window for each label, since "MoMo" and "oMoM" share the key M and a second button
    // with it would be fatal.
    twindow w;
    openwindow(w);
    w.buttoncreate(1, 1, c.label, c.key, nullptr);
    const buttontest::footprint f = shown(w, c.key);
    // The added blank is the ninth cell, the window's own beside the face.
    EXPECT_EQ(f.face, std::string(c.face) + " ") << c.label;
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(f.faceattrs[i], i == c.highlighted ? 0x2E : 0x2F) << c.label << " cell " << i;
  }
}

TEST_F(ButtonTest, LabelControlCharactersTakeOneCellEach) {
  twindow w;
  openwindow(w);
  const std::vector<int> before = cells();
  // Six characters give six cells: blank, O, blank, k, blank, blank. The k is at offset 3, so the
  // highlight is expected in column 13 + 3 = 16, and the \a must not sound.
  w.buttoncreate(2, 3, "\nO\rk\b\a", 'k', nullptr);
  EXPECT_EQ(buttontest::footprintat(13, 7).face, " O k     ");
  EXPECT_EQ(attrat(16, 7), 0x2E);
  EXPECT_EQ(windowtest::hl::beeps(), 0);
  expectonlyfootprintchanged(before, 13, 7);
}

TEST_F(ButtonTest, PositionIsClampedIntoTheFrame) {
  struct clampcase {
    int height, width, row, col, storedrow, storedcol;
  };
  // The row is held to 1 up to height - 3 and the column to 1 up to width - 10, which leaves room
  // for the shadow and the nine columns inside the frame. For 10 by 30 the limits are 7 and 20, so
  // (8, 21) is stored as (7, 20).
  const std::vector<clampcase> cases = {
      {10, 30, 0, 0, 1, 1},   {10, 30, -5, -5, 1, 1}, {10, 30, 50, 5, 7, 5},
      {10, 30, 3, 99, 3, 20}, {10, 30, 7, 20, 7, 20}, {10, 30, 8, 21, 7, 20},
      {4, 11, 1, 1, 1, 1},    {4, 11, 9, 9, 1, 1},    {23, 80, 99, 99, 20, 70},
  };
  for (const clampcase& c : cases) {
    windowtest::hl::enable();
    twindow w;
    // Row 2 leaves room for the tallest case, whose 23 rows end at row 24; from column 1 the width
    // is also the right-hand column.
    w.winsetpos(2, 1);
    w.winsetsize(c.height, c.width);
    w.winopen();
    w.buttoncreate(c.row, c.col, "Ok", 'O', nullptr);
    const tbutton* b = w.buttonexist('O');
    EXPECT_EQ(b->buttonrow, c.storedrow) << c.height << "x" << c.width << " at " << c.row;
    EXPECT_EQ(b->buttoncol, c.storedcol) << c.height << "x" << c.width << " at " << c.col;
    // The whole footprint lies inside the frame: the frame is untouched.
    const int bottom = 2 + c.height - 1, right = c.width;
    // These are the two bottom corners, then the right side on the button's own row, where a
    // footprint too far right or too low would show first.
    EXPECT_EQ(charat(1, bottom), 0xC0);
    EXPECT_EQ(charat(right, bottom), 0xD9);
    EXPECT_EQ(charat(right, 2 + b->buttonrow), 0xB3);
    EXPECT_EQ(shown(w, 'O'), expected(w, "Ok", 'O', true, false));
  }
}

TEST_F(ButtonTest, RecordsInCreationOrder) {
  twindow w;
  openwindow(w);
  const char* ok = "   Ok";
  const char* help = "Confirm";
  EXPECT_EQ(w.buttonexist('o'), nullptr);
  w.buttoncreate(2, 3, ok, 'o', help);
  // Ten columns on from the first button: the footprints take window columns 3 to 11 and 13 to 21,
  // so they do not overlap.
  w.buttoncreate(2, 13, "  Esc", 27, nullptr);
  w.buttoncreate(5, 3, " PgDown", keypgdn, nullptr);
  tbutton* first = w.buttonfirst;
  ASSERT_NE(first, nullptr);
  // Both texts are kept by address, so the caller's strings must stay alive as long as the button
  // does.
  EXPECT_EQ(first->buttonname, ok);  // the caller's string, not a copy
  EXPECT_EQ(first->buttonsltext, help);
  EXPECT_EQ(first->buttonkey, 'O');
  EXPECT_EQ(first->buttonavail, 1);
  EXPECT_EQ(first->buttonprevious, nullptr);
  ASSERT_NE(first->buttonnext, nullptr);
  EXPECT_EQ(first->buttonnext->buttonkey, 27);
  EXPECT_EQ(first->buttonnext->buttonprevious, first);
  EXPECT_EQ(w.buttonlast->buttonkey, keypgdn);
  EXPECT_EQ(w.buttonlast->buttonnext, nullptr);
  EXPECT_EQ(w.buttonlast->buttonprevious, first->buttonnext);
  EXPECT_EQ(w.buttonexist('o'), first);
  EXPECT_EQ(w.buttonexist('O'), first);
  EXPECT_EQ(w.buttonexist(keypgdn), w.buttonlast);
  EXPECT_EQ(w.buttonexist('p'), nullptr);
  // Only the first is drawn with the focus colour.
  EXPECT_EQ(shown(w, 'O'), expected(w, ok, 'O', true, false));
  EXPECT_EQ(shown(w, 27), expected(w, "  Esc", 27, false, false));
  EXPECT_EQ(shown(w, keypgdn), expected(w, " PgDown", keypgdn, false, false));
  // Closing empties the list at both ends and brings back the screen that was there before the
  // window.
  w.winclose();
  EXPECT_EQ(w.buttonfirst, nullptr);
  EXPECT_EQ(w.buttonlast, nullptr);
  EXPECT_EQ(capture(), pattern);
}

TEST_F(ButtonTest, ColoursHoldUntilTheWindowCloses) {
  twindow w;
  // The order is background, foreground with focus, foreground without it, highlight. So 1, 15, 7,
  // 14 gives 0x1F, 0x17 and 0x1E below.
  w.buttonsetcolors(1, 15, 7, 14);  // allowed on a closed window
  openwindow(w);
  w.buttoncreate(2, 3, "  Esc", 27, nullptr);
  w.buttoncreate(2, 13, "  Next", 'N', nullptr);
  EXPECT_EQ(attrat(13, 7), 0x1F);
  EXPECT_EQ(attrat(23, 7), 0x17);
  EXPECT_EQ(attrat(25, 7), 0x1E);  // the N
  w.winclose();
  // Closing puts the default button colours back, so colours set for one opening do not carry over
  // to the next.
  EXPECT_EQ(w.buttonbackcolor, 2);
  EXPECT_EQ(w.buttonforecoloron, 15);
  EXPECT_EQ(w.buttonforecoloroff, 0);
  EXPECT_EQ(w.buttonhighcolor, 14);
  openwindow(w);
  // 4 * 16 + 14 gives the 0x4E checked at the end.
  w.buttonsetcolors(4, 14, 8, 11);  // open, but no button yet
  w.buttoncreate(2, 3, "  Esc", 27, nullptr);
  EXPECT_EQ(shown(w, 27), expected(w, "  Esc", 27, true, false));
  EXPECT_EQ(attrat(13, 7), 0x4E);
}

TEST_F(ButtonTest, UnavailableLooksTheSame) {
  twindow w;
  openwindow(w);
  w.buttoncreate(2, 3, "   Ok", 'O', nullptr);
  w.buttoncreate(2, 13, "  Esc", 27, nullptr);
  const windowtest::screenshot before = capture();
  // Only the flag in the record changes; nothing is redrawn.
  w.buttonsetavail('o', 0);
  EXPECT_EQ(w.buttonexist('O')->buttonavail, 0);
  w.buttonsetavail(27, 0);
  w.buttonsetavail(27, 5);
  EXPECT_EQ(w.buttonexist(27)->buttonavail, 5);  // stored as given
  EXPECT_EQ(capture(), before);
}

TEST_F(ButtonTest, ButtonsTravelWithTheWindow) {
  twindow w;
  openwindow(w);
  w.buttoncreate(2, 3, "  Move", 'M', nullptr);
  // The button keeps its place relative to the window: from window position (9, 30), its row 2 and
  // column 3 give screen row 11 and column 33.
  w.winmove(9, 30);
  EXPECT_EQ(buttontest::footprintat(33, 11), expected(w, "  Move", 'M', true, false));
  text_info before;
  // The colour has to be read before the draw. Its low four bits are the foreground that the blank
  // left of the pushed face keeps.
  gettextinfo(&before);
  w.buttondraw('M', 0, 1);
  EXPECT_EQ(buttontest::footprintat(33, 11),
            expected(w, "  Move", 'M', false, true, before.attribute & 0x0F));
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

TEST_F(ButtonTest, HiddenWindowDrawsNothing) {
  twindow w;
  openwindow(w);
  w.buttoncreate(2, 3, "  Move", 'M', nullptr);
  w.winhide();
  // Drawing in a hidden window is allowed, but the look asked for is lost: after winunhide the
  // button still has the look it had when the window was hidden.
  w.buttondraw('M', 0, 1);
  EXPECT_EQ(capture(), pattern);
  w.winunhide();
  EXPECT_EQ(shown(w, 'M'), expected(w, "  Move", 'M', true, false));
  w.winclose();
  EXPECT_EQ(capture(), pattern);
}

}  // namespace
