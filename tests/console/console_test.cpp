// The console operations on the headless screen model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

// Drives the public console calls against the in-memory screen and checks both what lands in the
// cells and where the cursor ends up. The fixture enables a fresh headless console before each
// test, so window, attribute, cursor and key queue set by one test do not reach the next. Two
// coordinate systems meet here: gotoxy, wherex and wherey count from the current window's corner,
// while row(), hl::charat, hl::attrat, gettext and puttext count from the screen's. Key tests
// queue their input first, then read it back.
class ConsoleTest : public orvalithtest::HeadlessTest {};

std::string row(int y, int left = 1, int right = 80) {
  return hl::screentext(left, y, right, y);
}

TEST_F(ConsoleTest, StartsAsBlankEightyByTwentyFive) {
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.screenwidth, 80);
  EXPECT_EQ(ti.screenheight, 25);
  EXPECT_EQ(ti.currmode, 3);
  EXPECT_EQ(ti.winleft, 1);
  EXPECT_EQ(ti.wintop, 1);
  EXPECT_EQ(ti.winright, 80);
  EXPECT_EQ(ti.winbottom, 25);
  // Other tests lean on this start value: cells they leave outside a window are expected to still
  // hold 0x07.
  EXPECT_EQ(ti.attribute, 0x07);
  EXPECT_EQ(ti.normattr, 0x07);
  EXPECT_EQ(ti.curx, 1);
  EXPECT_EQ(ti.cury, 1);
  EXPECT_EQ(getcursorshape(), 0x0607);
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(row(y), std::string(80, ' '));
}

TEST_F(ConsoleTest, ColourCallsSetTheirBitsOnly) {
  textattr(0x00);
  textcolor(14);
  EXPECT_EQ(hl::attrat(1, 1), 0x07);  // nothing written yet
  textbackground(1);
  putch('A');
  EXPECT_EQ(hl::attrat(1, 1), 0x1E);
  // The new foreground replaces bits 0-3 and 7 and keeps the background: 0x84 over 0x1E gives
  // 0x94.
  textcolor(4 | 128);  // blink travels with the foreground
  putch('B');
  EXPECT_EQ(hl::attrat(2, 1), 0x94);
  // 15 is cut to 7, so 0x70 joins the kept 0x84 and makes 0xF4; blink must survive a background
  // change.
  textbackground(15);  // only bits 4-6 are taken
  putch('C');
  EXPECT_EQ(hl::attrat(3, 1), 0xF4);
  textattr(0x2A);
  putch('D');
  EXPECT_EQ(hl::attrat(4, 1), 0x2A);
}

TEST_F(ConsoleTest, WritingWrapsAtTheWindowsRightEdge) {
  // Five columns wide, so eight letters split 5 + 3 and the cursor stops in column 4 of row 2.
  // Text is written without a gotoxy, which relies on window() homing the cursor.
  window(11, 3, 15, 5);
  cputs("abcdefgh");
  EXPECT_EQ(row(3, 10, 16), " abcde ");
  EXPECT_EQ(row(4, 10, 16), " fgh   ");
  EXPECT_EQ(wherex(), 4);
  EXPECT_EQ(wherey(), 2);
}

TEST_F(ConsoleTest, WritingPastTheBottomScrollsOnlyTheWindow) {
  for (int y = 1; y <= 6; ++y) {
    gotoxy(1, y);
    cprintf("row%d-----", y);
  }
  window(2, 2, 5, 4);
  textattr(0x1F);
  // Fourteen characters in a window of 4 x 3: twelve fill it, and the last two need a fourth row,
  // so AAAA scrolls out and DD stands on the bottom row with the cursor in column 3.
  cputs("AAAABBBBCCCCDD");
  // The window's rows moved up one; the rows outside it stayed.
  EXPECT_EQ(row(1, 1, 6), "row1--");
  EXPECT_EQ(row(2, 1, 6), "rBBBB-");
  EXPECT_EQ(row(3, 1, 6), "rCCCC-");
  EXPECT_EQ(row(4, 1, 6), "rDD  -");
  EXPECT_EQ(row(5, 1, 6), "row5--");
  // The row brought in by the scroll is blank in the current attribute.
  EXPECT_EQ(hl::attrat(5, 4), 0x1F);
  EXPECT_EQ(hl::attrat(6, 4), 0x07);
  EXPECT_EQ(wherex(), 3);
  EXPECT_EQ(wherey(), 3);
}

TEST_F(ConsoleTest, ControlCharacters) {
  window(5, 5, 14, 7);
  cputs("abc\rX");  // 13: back to the left edge, same row
  EXPECT_EQ(row(5, 5, 9), "Xbc  ");
  cputs("\nY");  // 10: down one row only, column kept
  EXPECT_EQ(row(6, 5, 9), " Y   ");
  // The cursor is in column 3 after Y, so two steps back reach column 1 and Z lands beside Y
  // without erasing it.
  cputs("\b\bZ");  // 8: back one column each, never past the left edge
  EXPECT_EQ(row(6, 5, 9), "ZY   ");
  gotoxy(1, 1);
  cputs("\b\bQ");
  EXPECT_EQ(row(5, 5, 9), "Qbc  ");
  int before = hl::beeps();
  cputs("\a");  // 7: a beep, nothing written, cursor still
  EXPECT_EQ(hl::beeps(), before + 1);
  EXPECT_EQ(wherex(), 2);
  EXPECT_EQ(row(5, 5, 9), "Qbc  ");
  gotoxy(3, 3);
  cputs("\n");  // at the bottom row a line feed scrolls
  // The window's second row has moved up to screen row 5, replacing "Qbc".
  EXPECT_EQ(row(5, 5, 9), "ZY   ");
  EXPECT_EQ(row(7, 5, 9), "     ");
  EXPECT_EQ(wherey(), 3);
  EXPECT_EQ(wherex(), 3);
}

TEST_F(ConsoleTest, GotoxyIsRelativeAndIgnoredOutsideTheWindow) {
  window(10, 5, 20, 8);
  gotoxy(2, 3);
  EXPECT_EQ(wherex(), 2);
  EXPECT_EQ(wherey(), 3);
  struct {
    int x, y;
  } outside[] = {{0, 1}, {1, 0}, {12, 1}, {1, 5}, {-3, 2}, {80, 25}};
  // The window has 11 columns and 4 rows, so 12 and 5 are the first values past its edges. An
  // ignored call must leave the cursor at (2, 3), not clamp it.
  for (auto p : outside) {
    gotoxy(p.x, p.y);
    EXPECT_EQ(wherex(), 2) << p.x << "," << p.y;
    EXPECT_EQ(wherey(), 3) << p.x << "," << p.y;
  }
  putch('*');
  // Window position (2, 3) is screen column 10 + 1 and row 5 + 2.
  EXPECT_EQ(hl::charat(11, 7), '*');
}

TEST_F(ConsoleTest, ClrscrFillsOnlyTheWindowAndHomesTheCursor) {
  textattr(0x70);
  clrscr();
  window(3, 3, 6, 4);
  textattr(0x4E);
  gotoxy(2, 2);
  clrscr();
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
  // Columns 2 and 7 lie just outside the window on either side and must keep the earlier 0x70.
  EXPECT_EQ(hl::screenattrs(2, 3, 7, 3),
            (std::vector<std::uint8_t>{0x70, 0x4E, 0x4E, 0x4E, 0x4E, 0x70}));
  EXPECT_EQ(hl::attrat(3, 5), 0x70);
}

TEST_F(ConsoleTest, ClreolBlanksToTheWindowEdgeAndKeepsTheCursor) {
  cputs(std::string(80, 'x').c_str());
  cputs(std::string(80, 'y').c_str());
  window(5, 1, 10, 2);
  // Column 3 of a window starting at 5 is screen column 7, so columns 7 to 10 are blanked and 6
  // and 11 bound them.
  gotoxy(3, 2);
  textattr(0x17);
  clreol();
  EXPECT_EQ(row(2, 1, 12), "yyyyyy    yy");
  EXPECT_EQ(hl::attrat(6, 2), 0x07);
  EXPECT_EQ(hl::attrat(7, 2), 0x17);
  EXPECT_EQ(hl::attrat(10, 2), 0x17);
  EXPECT_EQ(hl::attrat(11, 2), 0x07);
  EXPECT_EQ(wherex(), 3);
  EXPECT_EQ(wherey(), 2);
}

TEST_F(ConsoleTest, GettextAndPuttextRoundTrip) {
  for (int i = 0; i < 256; ++i) {
    textattr(i);
    // These four codes act as controls in putch instead of being stored, so a letter takes their
    // cell and cell i stays at index i.
    putch(i == 7 || i == 8 || i == 10 || i == 13 ? 'c' : i);
  }
  std::vector<unsigned char> saved(80 * 4 * 2);
  ASSERT_EQ(gettext(1, 1, 80, 4, saved.data()), 1);
  // Each cell takes two bytes, character then attribute, so cell 65 starts at byte 130.
  EXPECT_EQ(saved[2 * 65], 65);
  EXPECT_EQ(saved[2 * 65 + 1], 65);
  std::string before = hl::screentext(1, 1, 80, 4);
  std::vector<std::uint8_t> attrs = hl::screenattrs(1, 1, 80, 4);
  textattr(0x07);
  clrscr();
  ASSERT_EQ(puttext(1, 11, 80, 14, saved.data()), 1);
  EXPECT_EQ(hl::screentext(1, 11, 80, 14), before);
  EXPECT_EQ(hl::screenattrs(1, 11, 80, 14), attrs);

  // A rectangle that is not on the screen copies nothing.
  std::vector<unsigned char> guard(16, 0xAA);
  EXPECT_EQ(gettext(79, 25, 81, 25, guard.data()), 0);
  EXPECT_EQ(guard[0], 0xAA);
  // A clipped copy would have put 0xAA into cell (1, 1), which is why that cell is checked below.
  EXPECT_EQ(puttext(0, 1, 2, 1, guard.data()), 0);
  EXPECT_EQ(puttext(5, 3, 4, 3, guard.data()), 0);
  EXPECT_EQ(hl::charat(1, 1), ' ');
}

TEST_F(ConsoleTest, GettextWorksInScreenCoordinatesWhateverTheWindow) {
  gotoxy(40, 12);
  putch('Q');
  window(30, 10, 50, 15);
  unsigned char cellbuf[2];
  ASSERT_EQ(gettext(40, 12, 40, 12, cellbuf), 1);
  EXPECT_EQ(cellbuf[0], 'Q');
  EXPECT_EQ(cellbuf[1], 0x07);
}

TEST_F(ConsoleTest, TextModes) {
  textattr(0x1F);
  cputs("keep");
  window(2, 2, 10, 10);
  textmode(LASTMODE);  // same mode: screen kept, full window, normal attribute
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(row(1, 1, 4), "keep");
  EXPECT_EQ(ti.winleft, 1);
  EXPECT_EQ(ti.winright, 80);
  EXPECT_EQ(ti.winbottom, 25);
  EXPECT_EQ(ti.attribute, ti.normattr);

  textmode(C4350);  // a real change: 80 x 50, cleared
  gettextinfo(&ti);
  EXPECT_EQ(ti.currmode, 64);
  EXPECT_EQ(ti.screenheight, 50);
  EXPECT_EQ(ti.winbottom, 50);
  EXPECT_EQ(row(1, 1, 4), "    ");
  // gotoxy ignores rows outside the window, so reaching row 50 proves the window grew with the
  // screen.
  gotoxy(1, 50);
  EXPECT_EQ(wherey(), 50);

  textmode(C80);
  gettextinfo(&ti);
  EXPECT_EQ(ti.currmode, 3);
  EXPECT_EQ(ti.screenheight, 25);
  EXPECT_EQ(ti.screenwidth, 80);
}

TEST_F(ConsoleTest, WindowOutsideTheScreenIsIgnored) {
  window(5, 5, 10, 10);
  // Each of these three calls breaks one rule: left below 1, right beyond 80, left greater than
  // right. The window set first must survive them all.
  window(0, 1, 10, 10);
  window(5, 5, 81, 10);
  window(10, 5, 5, 10);
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.winleft, 5);
  EXPECT_EQ(ti.winright, 10);
}

TEST_F(ConsoleTest, CursorTypes) {
  _setcursortype(_NOCURSOR);
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
  _setcursortype(_NORMALCURSOR);
  EXPECT_EQ(getcursorshape(), cursorshapenormal);
  setcursorshape(0x0E0F);
  EXPECT_EQ(getcursorshape(), 0x0E0F);
}

TEST_F(ConsoleTest, GetchReportsExtendedKeysInTwoSteps) {
  // Three keys take four reads, because an extended key yields 0 first and its code on the next
  // call.
  hl::typekeys({'a', hl::key(0x44), 27});
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 0x44);
  EXPECT_EQ(getch(), 27);
}

TEST_F(ConsoleTest, KbhitSeesKeysAlreadyWaitingAndKeepsThem) {
  EXPECT_EQ(kbhit(), 0);
  // typeahead puts keys in the queue at once, whereas typekeys delivers them while the program
  // waits.
  hl::typeahead({'x', hl::key(0x48)});
  EXPECT_NE(kbhit(), 0);
  EXPECT_NE(kbhit(), 0);
  EXPECT_EQ(getch(), 'x');
  EXPECT_NE(kbhit(), 0);
  EXPECT_EQ(getch(), 0);
  EXPECT_NE(kbhit(), 0);  // the second half is waiting too
  EXPECT_EQ(getch(), 0x48);
  EXPECT_EQ(kbhit(), 0);
}

TEST_F(ConsoleTest, DelayLetsVirtualTimePass) {
  auto start = hl::now();
  delay(200);
  EXPECT_EQ(hl::now() - start, 200);
}

TEST_F(ConsoleTest, ARunOutScriptFailsLoudly) {
  EXPECT_THROW(getch(), hl::inputexhausted);
}

TEST_F(ConsoleTest, PausesPassWhileTheProgramWaits) {
  hl::pause(1500);
  hl::typekeys({'k'});
  auto start = hl::now();
  EXPECT_EQ(getch(), 'k');
  EXPECT_EQ(hl::now() - start, 1500);
}

TEST_F(ConsoleTest, BackspaceAtTheWindowsLeftEdgeKeepsTheCursorInside) {
  window(5, 5, 14, 7);
  // From column 2 the first backspace moves and the second must stop; from column 1 both must
  // stop.
  for (int column : {1, 2}) {
    SCOPED_TRACE(column);
    gotoxy(column, 2);
    putch(8);
    putch(8);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 2);
  }
  // Also right after a window was set while the cursor stood left of it.
  window(1, 1, 80, 25);
  gotoxy(2, 3);
  window(5, 5, 14, 7);
  putch(8);
  EXPECT_EQ(wherex(), 1);
}

}  // namespace
