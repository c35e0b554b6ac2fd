// Heap blocks, strings, and the screen and cursor saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class SavesTest : public orvalithtest::HeadlessTest {};

TEST_F(SavesTest, StringLengthAndCopy) {
  EXPECT_EQ(hstrlen(""), 0u);
  EXPECT_EQ(hstrlen("abc"), 3u);
  // Filled with x so that copying an empty string can be seen to write the terminator and leave
  // the next byte alone.
  char dest[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(hstrcpy(dest, ""), dest);
  EXPECT_EQ(dest[0], '\0');
  EXPECT_EQ(dest[1], 'x');
  EXPECT_STREQ(hstrcpy(dest, "abc"), "abc");
}

TEST_F(SavesTest, StringLengthIsNotCutAtSixteenBits) {
  // A length cut to 16 bits would come out as 70000 - 65536 = 4464.
  std::string big(70000, 'a');
  EXPECT_EQ(hstrlen(big.c_str()), 70000u);
  std::string copy(70000, 'b');
  hstrcpy(copy.data(), big.c_str());
  EXPECT_EQ(copy, big);
}

TEST_F(SavesTest, HeapBlocks) {
  char* block = getheap(4000);
  ASSERT_NE(block, nullptr);
  // The last byte of the block must be writable, and freeing a null pointer below must be
  // accepted.
  block[3999] = 1;
  freeheap(block);
  freeheap(nullptr);
}

TEST_F(SavesTest, SaveVideoWithoutPlaceSavesOnlyTheState) {
  cputs("screen");
  window(3, 4, 50, 20);
  gotoxy(2, 2);
  std::string before = hl::screentext(1, 1, 80, 25);
  text_info ti;
  // With a null place no screen copy is asked for. The saved cursor, 2,2, is relative to the
  // window, whose corner is at 3,4.
  savevideo(&ti, nullptr);
  EXPECT_EQ(ti.winleft, 3);
  EXPECT_EQ(ti.wintop, 4);
  EXPECT_EQ(ti.curx, 2);
  EXPECT_EQ(ti.cury, 2);
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), before);
}

// Each cell is saved as a character byte and an attribute byte: 80 x 25 x 2 = 4000 and 80 x 50 x 2
// = 8000.
TEST_F(SavesTest, ScreenSaveSizeFollowsTheMode) {
  struct {
    int mode;
    unsigned bytes;
  } cases[] = {{C80, 4000}, {C4350, 8000}};
  for (auto c : cases) {
    textmode(c.mode);
    text_info ti;
    char* saved = nullptr;
    savevideo(&ti, &saved);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(static_cast<unsigned>(ti.screenwidth) * ti.screenheight * 2, c.bytes) << c.mode;
    // The last cell of the save is the bottom-right screen cell.
    const unsigned char corner[2] = {'Z', 0x5D};
    puttext(80, ti.screenheight, 80, ti.screenheight, corner);
    char* later = nullptr;
    text_info ti2;
    savevideo(&ti2, &later);
    // In the 4000-byte save the corner cell sits at offsets 3998 and 3999, character first.
    EXPECT_EQ(later[c.bytes - 2], 'Z') << c.mode;
    EXPECT_EQ(static_cast<unsigned char>(later[c.bytes - 1]), 0x5D) << c.mode;
    // Undone in reverse order: the second save still holds the corner mark, the first holds the
    // screen from before it.
    restorevideo(&ti2, &later);
    restorevideo(&ti, &saved);
  }
}

TEST_F(SavesTest, RestoreVideoBringsBackModeWindowAndScreenOnce) {
  textattr(0x1E);
  cputs("user's screen");
  window(10, 10, 30, 12);
  text_info ti;
  char* saved = nullptr;
  savevideo(&ti, &saved);
  std::string before = hl::screentext(1, 1, 80, 25);
  std::vector<std::uint8_t> attrs = hl::screenattrs(1, 1, 80, 25);

  // The mode change and new text disturb mode, window and cells, so the restore has something to
  // bring back in each.
  textmode(C4350);
  cputs("desktop");
  restorevideo(&ti, &saved);
  EXPECT_EQ(saved, nullptr);
  text_info now;
  gettextinfo(&now);
  EXPECT_EQ(now.currmode, 3);
  EXPECT_EQ(now.screenheight, 25);
  EXPECT_EQ(now.winleft, 10);
  EXPECT_EQ(now.winbottom, 12);
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), before);
  EXPECT_EQ(hl::screenattrs(1, 1, 80, 25), attrs);

  // A second restore with the emptied place: mode and window only.
  window(1, 1, 80, 25);
  clrscr();
  cputs("changed");
  // The pointer became null in the first restore, so the window returns to column 10 while the new
  // text stays on the screen.
  restorevideo(&ti, &saved);
  gettextinfo(&now);
  EXPECT_EQ(now.winleft, 10);
  EXPECT_EQ(hl::screentext(1, 1, 7, 1), "changed");
}

TEST_F(SavesTest, RestoreCursorBringsBackShapePositionAndAttribute) {
  struct {
    int type;
    std::uint16_t shape;
  } cases[] = {{_NOCURSOR, 0x2000}, {_NORMALCURSOR, 0x0607}};
  for (auto c : cases) {
    _setcursortype(c.type);
    textattr(0x3B);
    gotoxy(17, 9);
    cur_info ci;
    savecursor(&ci);
    EXPECT_EQ(ci.curtype, c.shape);
    EXPECT_EQ(ci.attribute, 0x3B);
    // Switches to the opposite shape, and below to another colour and position, so that a restore
    // that did nothing would fail in both cases.
    _setcursortype(c.type == _NOCURSOR ? _NORMALCURSOR : _NOCURSOR);
    textattr(0x07);
    gotoxy(1, 1);
    restorecursor(&ci);
    EXPECT_EQ(getcursorshape(), c.shape);
    EXPECT_EQ(wherex(), 17);
    EXPECT_EQ(wherey(), 9);
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x3B);
  }
}

}  // namespace
