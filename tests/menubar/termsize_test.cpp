// The terminal-sized text mode on the headless console: the screen takes the
// terminal's size, the desktop, status line, menu bar and clock are laid out
// for it, and a resize lays them out anew around the open windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/headlesstest.h"
#include "orvalith.h"

namespace {

using namespace orvalith;
using orvalithtest::capture;
using orvalithtest::filled;
using orvalithtest::screenshot;
namespace hl = orvalith::headless;

constexpr std::uint8_t texture_attr = BLUE + LIGHTGRAY * 16;
constexpr std::uint8_t clock_attr = 0x4F;
constexpr unsigned char texture = 176;

bool fixedtime(clocktime& t) {
  t = {12, 34, 56};
  return true;
}

// A desktop of the given mode with a status line and one menu, made in the
// order of the demonstration program: the status line and the menu bar exist
// before the desktop is opened.
struct app {
  tdesktop desk;
  tstatusline sl;
  tmenubar mb;
  explicit app(int mode) {
    desk.settextmode(mode);
    desk.insert(&sl);
    desk.insert(&mb);
    desk.open();
    sl.displayleft("~F1~ Help");
    sl.displayright("Ready");
    mb.addmenu("Demo", 'D', nullptr);
    mb.additem("Exit", 'E', 1, nullptr);
    hl::advance(1000);  // the clock's first redraw
  }
  ~app() { desk.close(); }
};

class TermSizeTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setclocktimesource(fixedtime);
    // Rows 1 and 25 of the same program on the 80 x 25 screen of mode 3.
    {
      app plain(C80);
      bar80 = capture(1, 1, 80, 1);
      status80 = capture(1, 25, 80, 25);
    }
    hl::enable();
  }
  void TearDown() override { setclocktimesource(nullptr); }

  // The screen the program shows at width x height without windows.
  screenshot expected(int width, int height) const {
    screenshot s = filled(1, 1, width, height, texture, texture_attr);
    // Row 1: the titles as on 80 columns, the clock in the last eight.
    screenshot bar = filled(1, 1, width, 1, ' ', bar80.attrs[71]);
    copy(bar80, 72, bar);
    bar.put(width - 7, 1, "12:34:56", clock_attr);
    s.putrow(1, bar);
    // The last row: the status line's two parts as on 80 columns, the
    // right one going on to the last column.
    screenshot status = filled(1, height, width, height, ' ', status80.attrs[78]);
    copy(status80, 79, status);
    s.putrow(height, status);
    return s;
  }

  // The first columns of a one-row capture over another's.
  static void copy(const screenshot& from, int columns, screenshot& to) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(columns); ++i) {
      to.glyphs[i] = from.glyphs[i];
      to.attrs[i] = from.attrs[i];
    }
  }

  screenshot bar80, status80;
};

TEST_F(TermSizeTest, TakesTheTerminalsSizeWithinLimits) {
  struct sizecase {
    int cols, rows;     // the terminal
    int width, height;  // the screen
  };
  const sizecase cases[] = {
      {80, 25, 80, 25}, {132, 43, 132, 43}, {255, 255, 255, 255},
      {60, 20, 80, 25}, {300, 40, 255, 40},
  };
  for (const sizecase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    hl::enable();
    hl::setsize(c.cols, c.rows);
    app a(CTERM);
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.currmode, 255);
    EXPECT_EQ(ti.screenwidth, c.width);
    EXPECT_EQ(ti.screenheight, c.height);
    EXPECT_EQ(capture(1, 1, c.width, c.height), expected(c.width, c.height));
    EXPECT_EQ(a.sl.rightlength, c.width - 10);
    EXPECT_EQ(a.mb.screenwidth, c.width);
    EXPECT_EQ(a.mb.screenheight, c.height);

    twindow full;
    full.winsetpos(2, 1);
    full.winsetsize(999, 999);
    EXPECT_EQ(full.wingetheight(), c.height - 2);
    EXPECT_EQ(full.wingetwidth(), c.width);

    // The help window spans rows 6 to H - 5 and columns 11 to W - 10.
    hl::typekeys({keyf1});
    hl::look([&] {
      EXPECT_EQ(hl::charat(11, 6), 218);
      EXPECT_EQ(hl::charat(c.width - 10, c.height - 5), 217);
      EXPECT_EQ(hl::charat(c.width - 10, 6), 191);
    });
    hl::typekeys({keyesc});
    hl::typekeys({'x'});
    EXPECT_EQ(getkey(0, "Some help."), 'x');
  }
}

TEST_F(TermSizeTest, AResizeLaysTheScreenOutAgainAroundAnOpenWindow) {
  hl::setsize(132, 43);
  app a(CTERM);
  // Reaches past both edges of the smaller size.
  twindow win;
  win.winsetpos(20, 60);
  win.winsetsize(19, 61);
  win.winsettitle("Wide");
  win.winopen();
  win.winwrite("bottom right", 17, 45, 0, 14, 1);
  const screenshot at132 = capture(1, 1, 132, 43);

  // Resized while the program waits for a key.
  hl::look([] { hl::setsize(100, 30); });
  hl::typekeys({'a'});
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  screenshot want = expected(100, 30);
  // The window's cells are those it had, where the screen still shows them.
  for (int y = 20; y <= 29; ++y)
    for (int x = 60; x <= 100; ++x) {
      want.glyphs[want.index(x, y)] = at132.glyphs[at132.index(x, y)];
      want.attrs[want.index(x, y)] = at132.attrs[at132.index(x, y)];
    }
  EXPECT_EQ(capture(1, 1, 100, 30), want);
  EXPECT_EQ(hl::screentext(101, 1, 132, 1), "");  // not shown
  EXPECT_EQ(a.sl.rightlength, 90);
  EXPECT_EQ(getkey(0, nullptr), 'a');  // once per resize

  // Grown back, between two keys: everything is where it was.
  hl::setsize(132, 43);
  hl::typekeys({'b'});
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  EXPECT_EQ(capture(1, 1, 132, 43), at132);
  EXPECT_EQ(getkey(0, nullptr), 'b');

  win.winclose();
  EXPECT_EQ(capture(1, 1, 132, 43), expected(132, 43));
}

TEST_F(TermSizeTest, AWindowClosedWhileTheScreenIsSmallerLeavesNoTrace) {
  hl::setsize(132, 43);
  app a(CTERM);
  twindow win;
  win.winsetpos(20, 60);
  win.winsetsize(19, 61);
  win.winopen();
  hl::setsize(100, 30);
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  // Its cells come back under the status line, which stays as it is.
  win.winclose();
  EXPECT_EQ(capture(1, 1, 100, 30), expected(100, 30));
  hl::setsize(132, 43);
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  EXPECT_EQ(capture(1, 1, 132, 43), expected(132, 43));
}

TEST_F(TermSizeTest, GrowingPastAnySizeBeforeFillsTheNewCellsWithTheDesktop) {
  hl::setsize(100, 30);
  app a(CTERM);
  hl::setsize(200, 60);
  hl::typekeys({'a'});
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  EXPECT_EQ(capture(1, 1, 200, 60), expected(200, 60));
  // Shrinking in one direction while growing in the other.
  hl::setsize(220, 40);
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  EXPECT_EQ(capture(1, 1, 220, 40), expected(220, 40));
  EXPECT_EQ(getkey(0, nullptr), 'a');
}

// The library's own key loops take a resize in their stride: the menus, a
// form's field and its buttons go on as if it had not come.
TEST_F(TermSizeTest, TheLibrarysKeyLoopsGoOnAfterAResize) {
  hl::setsize(132, 43);
  app a(CTERM);
  hl::look([] { hl::setsize(100, 30); });
  hl::typekeys({keyenter});
  EXPECT_EQ(a.mb.trough(keyaltd), 1);  // Exit chosen in the pulled-down menu
  EXPECT_EQ(hl::screentext(93, 1, 100, 1), "12:34:56");

  twindow form;
  form.winsetpos(5, 10);
  form.winsetsize(8, 30);
  form.winopen();
  form.fieldcreate(2, 2, "", nullptr);
  form.buttoncreate(4, 2, "  Ok", 'O', nullptr);
  hl::look([] { hl::setsize(120, 40); });
  hl::typekeys({'x', keytab});
  hl::look([] { hl::setsize(110, 35); });
  hl::typekeys({'o'});
  EXPECT_EQ(form.wininput(), 'O');
  char answer[2];
  form.fieldgetasw(answer, 1);
  EXPECT_STREQ(answer, "x");
  form.winclose();
  EXPECT_EQ(capture(1, 1, 110, 35), expected(110, 35));
}

TEST_F(TermSizeTest, TheTitleRowIsCentredAtEachSize) {
  hl::setsize(100, 30);
  tdesktop desk;
  desk.settextmode(CTERM);
  desk.settitle("Orvalith", -1, -1);
  desk.open();
  // The mark in column 3, the title centred between it and the last column.
  EXPECT_EQ(hl::charat(3, 1), 240);
  EXPECT_EQ(hl::screentext(46, 1, 53, 1), "Orvalith");
  hl::setsize(140, 40);
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  EXPECT_EQ(hl::charat(3, 1), 240);
  EXPECT_EQ(hl::screentext(66, 1, 73, 1), "Orvalith");
  EXPECT_EQ(hl::charat(140, 39), texture);
  EXPECT_EQ(hl::screentext(1, 40, 140, 40), std::string(140, ' '));  // the last row
  EXPECT_EQ(hl::attrat(140, 40), texture_attr);
  desk.close();
}

TEST_F(TermSizeTest, OnlyGetkeyReportsAResize) {
  hl::setsize(100, 30);
  app a(CTERM);
  hl::setsize(120, 40);
  hl::typekeys({'a'});
  // getch() is the PC console's: keys only. The resize waits for getkey.
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(capture(1, 1, 120, 40), expected(120, 40));
  hl::typekeys({'b'});
  EXPECT_EQ(getkey(0, nullptr), keyresize);
  EXPECT_EQ(getkey(0, nullptr), 'b');
}

TEST_F(TermSizeTest, TheFixedModesNeverChangeSize) {
  for (int mode : {C80, C4350}) {
    SCOPED_TRACE(mode);
    hl::enable();
    app a(mode);
    const int height = mode == C80 ? 25 : 50;
    const screenshot before = capture(1, 1, 80, height);
    hl::look([] { hl::setsize(132, 43); });
    hl::typekeys({'a'});
    EXPECT_EQ(getkey(0, nullptr), 'a');
    hl::setsize(100, 30);
    hl::typekeys({'b'});
    EXPECT_EQ(getkey(0, nullptr), 'b');
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.screenwidth, 80);
    EXPECT_EQ(ti.screenheight, height);
    EXPECT_EQ(capture(1, 1, 80, height), before);
  }
}

}  // namespace
