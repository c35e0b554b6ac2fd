// The desktop: what open paints, the colour and title rules, the restore on
// close, and the repaint through refresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "letters.h"
#include "orvalith.h"

namespace desktoptest {
namespace {

using namespace orvalith;
using orvalithtest::capture;
using orvalithtest::filled;
using orvalithtest::paintpattern;
using orvalithtest::screenshot;
namespace hl = orvalith::headless;

constexpr unsigned char lightshade = 176;
constexpr unsigned char mark = 240;

// Background in the high four bits, foreground in the low four: attr(7, 1) is 0x71, the desktop's
// default, and attr(4, 15) is 0x4F.
unsigned char attr(int back, int fore) {
  return static_cast<unsigned char>(back * 16 + fore);
}

// The desktop's layout: a blank title row, texture rows, a blank last row.
screenshot deskscreen(int width, int height, unsigned char texture, unsigned char deskattr,
                      unsigned char titleattr) {
  // Texture goes everywhere first, then rows 1 and `height` are overwritten with blanks. The last
  // row keeps the desk colours; only the first takes the title's.
  screenshot out = filled(1, 1, width, height, texture, deskattr);
  for (int x = 1; x <= width; ++x) {
    out.put(x, 1, ' ', titleattr);
    out.put(x, height, ' ', deskattr);
  }
  return out;
}

// A title row: blanks, the mark at column 3 and the text from column `start`.
screenshot titlerow(int width, unsigned char titleattr, int start, const std::string& text) {
  screenshot out = filled(1, 1, width, 1, ' ', titleattr);
  // With the longest titles the text starts at column 4, directly behind the mark.
  out.put(3, 1, mark, titleattr);
  out.put(start, 1, text, titleattr);
  return out;
}

// Row y of the screen, columns 1 to width.
screenshot row(int y, int width) {
  return capture(1, y, width, y);
}

class DesktopTest : public orvalithtest::HeadlessTest {};

TEST_F(DesktopTest, DefaultDesktopOn80x25) {
  tdesktop desk;
  EXPECT_EQ(desk.deskstatus, 0);
  EXPECT_EQ(desk.desksavedscr, nullptr);
  desk.open();
  EXPECT_EQ(desk.deskstatus, 1);
  EXPECT_EQ(desk.screenwidth, 80);
  EXPECT_EQ(desk.screenheight, 25);
  EXPECT_NE(desk.desksavedscr, nullptr);
  // Light shade in blue on light grey; no mark, no title.
  EXPECT_EQ(capture(1, 1, 80, 25), deskscreen(80, 25, lightshade, 0x71, 0x71));
  EXPECT_EQ(hl::screentext(1, 2, 3, 2), "░░░");
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
}

TEST_F(DesktopTest, ConstructionTouchesNothing) {
  paintpattern(80, 25);
  screenshot before = capture(1, 1, 80, 25);
  text_info ti{};
  gettextinfo(&ti);
  {
    // Closing a desktop that was never opened is a fatal error, so the destructor has to check the
    // state before it closes.
    tdesktop desk;  // destroyed closed: nothing to restore either
  }
  EXPECT_EQ(capture(1, 1, 80, 25), before);
  EXPECT_EQ(getcursorshape(), cursorshapenormal);
}

// Title colours follow the desk colours until a title that is not null is set. A -1 is resolved
// when settitle is called: after setdeskcolors(2, 3) it becomes 0x23 and stays so when the desk
// turns to 0x56.
TEST_F(DesktopTest, DeskAndTitleColours) {
  struct {
    const char* name;
    void (*setup)(tdesktop&);
    unsigned char deskattr;
    unsigned char titleattr;
  } cases[] = {
      {"desk colours before any title recolour the title row",
       [](tdesktop& d) { d.setdeskcolors(1, 14); }, attr(1, 14), attr(1, 14)},
      {"after a title they leave the title colours alone",
       [](tdesktop& d) {
         d.settitle("T", 4, 15);
         d.setdeskcolors(1, 14);
       },
       attr(1, 14), attr(4, 15)},
      {"-1 takes the desk colours of that moment",
       [](tdesktop& d) {
         d.setdeskcolors(2, 3);
         d.settitle("T", -1, -1);
         d.setdeskcolors(5, 6);
       },
       attr(5, 6), attr(2, 3)},
      {"-1 for one of the two", [](tdesktop& d) { d.settitle("T", -1, 12); }, attr(7, 1),
       attr(7, 12)},
      {"a null title set again lets desk colours through",
       [](tdesktop& d) {
         d.settitle("T", 4, 15);
         d.settitle(nullptr, 4, 15);
         d.setdeskcolors(3, 0);
       },
       attr(3, 0), attr(3, 0)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Enabling again gives each case a fresh console, so nothing painted by the case before can
    // satisfy or spoil the comparison.
    hl::enable();
    tdesktop desk;
    c.setup(desk);
    desk.open();
    screenshot expected = deskscreen(80, 25, lightshade, c.deskattr, c.titleattr);
    // Without a title the mark is missing too, so the blank row from deskscreen is already right.
    // "T" starts at (80 - 1) / 2 = 39, rounded down.
    if (desk.desktitle) expected.putrow(1, titlerow(80, c.titleattr, 39, "T"));
    EXPECT_EQ(capture(1, 1, 80, 25), expected);
  }
}

TEST_F(DesktopTest, AcceptedTextures) {
  for (int code : {32, 176, 219, 255}) {
    SCOPED_TRACE(code);
    hl::enable();
    tdesktop desk;
    desk.settexture(static_cast<unsigned char>(code));
    // For 176 and above this holds only if the texture is kept unsigned; a signed char would
    // compare as a negative number.
    EXPECT_EQ(desk.desktexture, code);
    desk.open();
    EXPECT_EQ(capture(1, 1, 80, 25),
              deskscreen(80, 25, static_cast<unsigned char>(code), 0x71, 0x71));
  }
}

// The text may take the width less 8 columns, 72 of 80, and starts at (80 - shown) / 2 rounded
// down: 21 characters give 29, both 71 and 72 give 4. An empty title is not a null one: it shows
// no text but still gets the mark.
TEST_F(DesktopTest, TitleIsCentredAndCut) {
  struct {
    int length;  // of the title given
    int start;   // column of its first shown character
    int shown;
  } cases[] = {
      {0, 40, 0},  {1, 39, 1},  {20, 30, 20}, {21, 29, 21},
      {71, 4, 71}, {72, 4, 72}, {73, 4, 72},  {200, 4, 72},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.length);
    hl::enable();
    std::string title = letters(c.length);
    tdesktop desk;
    desk.settitle(title.c_str(), 4, 15);
    desk.open();
    EXPECT_EQ(row(1, 80), titlerow(80, attr(4, 15), c.start, title.substr(0, c.shown)));
    // A title longer than the row must not run on into the texture below.
    EXPECT_EQ(hl::charat(2, 2), lightshade);
  }
}

TEST_F(DesktopTest, FortyColumnMode) {
  std::string title = letters(50);
  tdesktop desk;
  desk.settextmode(1);
  desk.settitle(title.c_str(), -1, -1);
  desk.open();
  EXPECT_EQ(desk.screenwidth, 40);
  EXPECT_EQ(desk.screenheight, 25);
  screenshot expected = deskscreen(40, 25, lightshade, 0x71, 0x71);
  // The same rule at 40 columns: 40 - 8 leaves 32 characters, starting at (40 - 32) / 2 = 4.
  expected.putrow(1, titlerow(40, 0x71, 4, title.substr(0, 32)));
  EXPECT_EQ(capture(1, 1, 40, 25), expected);

  // The shorter title must also wipe what the longer one left on both sides of it.
  desk.settitle("Short", -1, -1);
  desk.refresh();
  EXPECT_EQ(row(1, 40), titlerow(40, 0x71, 17, "Short"));
}

TEST_F(DesktopTest, FiftyRowMode) {
  tdesktop desk;
  desk.settextmode(C4350);
  desk.open();
  EXPECT_EQ(desk.screenheight, 50);
  EXPECT_EQ(capture(1, 1, 80, 50), deskscreen(80, 50, lightshade, 0x71, 0x71));
}

TEST_F(DesktopTest, TooNarrowForATitleRow) {
  tdesktop desk;
  desk.settitle("Title", 4, 15);
  desk.setdeskcolors(1, 14);
  desk.open();
  // The display follows the width the desktop read; narrower than 9
  // columns there is no mark and no title, only blanks in the desk colours.
  desk.screenwidth = 8;
  desk.display();
  EXPECT_EQ(capture(1, 1, 8, 1), filled(1, 1, 8, 1, ' ', attr(1, 14)));
  // 9 - 8 leaves room for one character, so the title and its own colours come back with just the
  // "T".
  desk.screenwidth = 9;
  desk.display();
  EXPECT_EQ(row(1, 9), titlerow(9, attr(4, 15), 4, "T"));
}

TEST_F(DesktopTest, SettersWaitForTheNextDisplay) {
  tdesktop desk;
  desk.open();
  screenshot painted = capture(1, 1, 80, 25);
  desk.setdeskcolors(2, 10);
  desk.settexture(219);
  desk.settitle("New", 4, 15);
  // Unlike the other setters' values, the mode is not picked up by refresh: the screen expected
  // below still has 80 columns.
  desk.settextmode(1);
  EXPECT_EQ(capture(1, 1, 80, 25), painted);
  desk.refresh();
  screenshot expected = deskscreen(80, 25, 219, attr(2, 10), attr(4, 15));
  expected.putrow(1, titlerow(80, attr(4, 15), 38, "New"));
  EXPECT_EQ(capture(1, 1, 80, 25), expected);
}

TEST_F(DesktopTest, CloseBringsTheUserScreenBack) {
  struct {
    const char* name;
    int user_mode;
    int deskmode;
    std::uint16_t shape;
  } cases[] = {
      {"same mode, normal cursor", 3, 3, cursorshapenormal},
      {"desktop in 40 columns, hidden cursor", 3, 1, cursorshapehidden},
      {"user in 50 rows, another shape", C4350, 3, 0x0007},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    hl::enable();
    textmode(c.user_mode);
    text_info user{};
    gettextinfo(&user);
    // Read after textmode, since the size depends on the user's mode and the desktop may switch to
    // another one.
    const int width = user.screenwidth, height = user.screenheight;
    paintpattern(width, height);
    screenshot screen = capture(1, 1, width, height);
    window(5, 3, 60, 20);
    // The window starts at column 5, row 3, so this is 5 + 7 - 1 = 11 and 3 + 4 - 1 = 6. Once
    // close leaves a full-screen window, the cursor is reported in those screen coordinates.
    gotoxy(7, 4);  // screen column 11, row 6
    textattr(0x1E);
    setcursorshape(c.shape);

    tdesktop desk;
    desk.settextmode(c.deskmode);
    desk.open();
    // Without a visible change the comparison after close would prove nothing.
    ASSERT_NE(capture(1, 1, desk.screenwidth, desk.screenheight), screen);
    // Colour, cursor position and shape are disturbed on purpose, so that close has to put back
    // the saved position and shape instead of finding them in place.
    textattr(0x4C);
    gotoxy(2, 2);
    setcursorshape(cursorshapenormal);
    desk.close();

    EXPECT_EQ(desk.deskstatus, 0);
    EXPECT_EQ(desk.desksavedscr, nullptr);
    text_info ti{};
    gettextinfo(&ti);
    EXPECT_EQ(ti.currmode, c.user_mode);
    EXPECT_EQ(capture(1, 1, width, height), screen);
    // The console window was made the whole screen before the save.
    EXPECT_EQ(ti.winleft, 1);
    EXPECT_EQ(ti.wintop, 1);
    EXPECT_EQ(ti.winright, width);
    EXPECT_EQ(ti.winbottom, height);
    EXPECT_EQ(ti.curx, 11);
    EXPECT_EQ(ti.cury, 6);
    // The colour is not restored to the user's 0x1E: close leaves the normal attribute.
    EXPECT_EQ(ti.attribute, ti.normattr);
    EXPECT_EQ(getcursorshape(), c.shape);
  }
}

TEST_F(DesktopTest, ReopenSavesTheScreenAnew) {
  tdesktop desk;
  desk.open();
  desk.close();
  // Text that the first save cannot contain; a second open that reused the old save would lose it
  // on close.
  cputs("changed while closed");
  screenshot screen = capture(1, 1, 80, 25);
  desk.open();
  EXPECT_EQ(desk.deskstatus, 1);
  desk.close();
  EXPECT_EQ(capture(1, 1, 80, 25), screen);
}

TEST_F(DesktopTest, DestroyingAnOpenDesktopClosesIt) {
  paintpattern(80, 25);
  screenshot screen = capture(1, 1, 80, 25);
  {
    tdesktop desk;
    desk.open();
  }
  EXPECT_EQ(capture(1, 1, 80, 25), screen);
  EXPECT_EQ(getcursorshape(), cursorshapenormal);
}

// Stands in for the menu bar's repaint, which insert(tmenubar*) hands over
// from the layer above (the menu bar's tests check that one).
std::vector<std::string> repaints;
// Notes the pointer it was given and what columns 2 to 9 of the last row show at that moment,
// which reveals whether the status line was drawn before the call.
void recordrepaint(tmenubar* menubar) {
  repaints.push_back("menubar " + std::to_string(reinterpret_cast<std::uintptr_t>(menubar)) +
                     " status row " + hl::screentext(2, 25, 9, 25));
}

TEST_F(DesktopTest, RefreshRepaintsDesktopStatusLineAndMenuBar) {
  tdesktop desk;
  EXPECT_EQ(desk.deskmbrepaint, nullptr);
  tstatusline status;
  desk.insert(&status);
  int fakemenubar = 0;
  // Only an address to recognise: recordrepaint turns it into a number and never reads through it.
  // The two fields are set by hand so that the recorder is called instead of the real repaint.
  tmenubar* menubar = reinterpret_cast<tmenubar*>(&fakemenubar);
  desk.deskmbptr = menubar;
  desk.deskmbrepaint = recordrepaint;
  EXPECT_EQ(desk.deskslptr, &status);
  desk.open();
  screenshot painted = capture(1, 1, 80, 24);
  // Open draws neither the status line nor the menu bar.
  EXPECT_EQ(row(25, 80), filled(1, 25, 80, 25, ' ', 0x71));
  EXPECT_TRUE(repaints.empty());

  status.displayleft("Left");
  gotoxy(10, 10);
  cputs("scribble");
  repaints.clear();
  EXPECT_EQ(hl::fullrepaints(), 0);
  desk.refresh();
  // The terminal is sent the whole screen, not only what changed.
  EXPECT_EQ(hl::fullrepaints(), 1);

  // Row 25 is left out because it now belongs to the status line, while the picture taken after
  // open had it blank.
  EXPECT_EQ(capture(1, 1, 80, 24), painted);
  EXPECT_EQ(hl::screentext(1, 25, 11, 25), " Left    │ ");
  // The menu bar comes last, over a status line already drawn.
  ASSERT_EQ(repaints.size(), 1u);
  EXPECT_EQ(repaints[0], "menubar " + std::to_string(reinterpret_cast<std::uintptr_t>(menubar)) +
                             " status row Left    ");

  // Taken out again, neither is drawn.
  repaints.clear();
  // insert is overloaded for status line and menu bar, so a bare nullptr would be ambiguous.
  desk.insert(static_cast<tstatusline*>(nullptr));
  // deskmbrepaint stays set, so the null pointer alone must keep refresh from calling it.
  desk.deskmbptr = nullptr;
  desk.refresh();
  EXPECT_EQ(row(25, 80), filled(1, 25, 80, 25, ' ', 0x71));
  EXPECT_TRUE(repaints.empty());
}

}  // namespace
}  // namespace desktoptest
