// The demonstration program's main loop, run on the headless console with
// scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "demoapp.h"
#include "orvalith.h"

using namespace orvalith;
using orvalithtest::capture;
using orvalithtest::look;
using orvalithtest::screenshot;
namespace hl = orvalith::headless;

namespace {

// The user's screen before the program starts: every cell different, the
// cursor somewhere in the middle.
void paintuserscreen() {
  orvalithtest::paintpattern();
  gotoxy(17, 9);
  textattr(0x1E);
}

class DemoTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    shots.clear();
    paintuserscreen();
    user = capture();
    usercursorshape = getcursorshape();
  }

  void expectuserscreenback(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(capture(), user);
    EXPECT_EQ(wherex(), 17);
    EXPECT_EQ(wherey(), 9);
    EXPECT_EQ(getcursorshape(), usercursorshape);
    EXPECT_EQ(clockinstalled, 0);
  }

  // Scripts keys; each `look` captures the screen while the program waits.
  void script(const std::vector<int>& keys) { orvalithtest::script(keys, shots); }

  screenshot user;
  std::uint16_t usercursorshape = 0;
  std::vector<screenshot> shots;
};

// Rows 1 to 25 as the program shows them while it waits at the top level;
// the clock's cells are left out.
void expectstartscreen(const screenshot& s) {
  EXPECT_EQ(s.row(1, 1, 72), "  ≡  Demo  Examples " + std::string(52, ' '));
  for (int x = 1; x <= 72; ++x) {
    const int hotkey = x == 6 || x == 12;
    if (x >= 2 && x <= 20)
      EXPECT_EQ(s.attr(x, 1), hotkey ? 0x74 : 0x70) << "row 1 column " << x;
    else
      EXPECT_EQ(s.attr(x, 1) & 0xF0, 0x70) << "row 1 column " << x;
  }
  const std::string texture = [] {
    std::string t;
    for (int i = 0; i < 80; ++i) t += "░";
    return t;
  }();
  for (int y = 2; y <= 24; ++y) {
    EXPECT_EQ(s.row(y), texture) << "row " << y;
    EXPECT_EQ(s.attr(1, y), 0x71) << "row " << y;
    EXPECT_EQ(s.attr(80, y), 0x71) << "row " << y;
  }
  EXPECT_EQ(s.row(25), " F1 Help │ Welcome to Orvalith !" + std::string(48, ' '));
  const std::string marks = " hh       . ..........hhhhhhhh";
  for (int x = 1; x <= 80; ++x) {
    const bool high = x <= static_cast<int>(marks.size()) && marks[x - 1] == 'h';
    EXPECT_EQ(s.attr(x, 25), high ? 0x74 : 0x70) << "row 25 column " << x;
  }
}

TEST_F(DemoTest, StartScreenAndAltX) {
  script({look, keyaltx});
  EXPECT_EQ(demo::run_demo(), 0);
  ASSERT_EQ(shots.size(), 1u);
  expectstartscreen(shots[0]);
  expectuserscreenback("after Alt-X");
}

TEST_F(DemoTest, WaysOut) {
  struct Case {
    const char* name;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"Alt-X", {keyaltx}},
      {"Exit item", {keyaltd, keydown, keydown, keyenter}},
      {"E in menu D", {keyaltd, 'e'}},
      {"Exit through the bar", {keyf10, keyright, keyup, keyenter}},
      {"Alt-X after other keys", {'q', keyalty, keyesc, keyaltx}},
  };
  for (const Case& c : cases) {
    SetUp();
    hl::typekeys(c.keys);
    EXPECT_EQ(demo::run_demo(), 0) << c.name;
    EXPECT_EQ(hl::pending(), 0u) << c.name;
    expectuserscreenback(c.name);
  }
}

TEST_F(DemoTest, CommandsThatChangeNothingLeaveTheStartScreen) {
  script({'a', keyalty, keyalte, keydown, keyenter, keyalte, keyenter, 'z', keyesc, keyf10, keyesc,
          keyf1, keyesc, look, keyaltx});
  EXPECT_EQ(demo::run_demo(), 0);
  // The clock may also have looked during the help window's closing push.
  ASSERT_FALSE(shots.empty());
  expectstartscreen(shots.back());
}

TEST_F(DemoTest, DialogCommandsOpenTheirWindowsAndTheWelcomeComesBack) {
  struct Case {
    const char* name;
    std::vector<int> open;
    int close;
    int top, left;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"Alt-A", {keyalta}, keyenter, 5, 20, "About"},
      {"About item", {keyalts, 'a'}, keyenter, 5, 20, "About"},
      {"Alt-V", {keyaltv}, keyesc, 8, 20, "View File"},
      {"View file item", {keyaltd, 'v'}, keyesc, 8, 20, "View File"},
      {"Alt-O", {keyalto}, keyesc, 7, 20, "Demo Window"},
      {"Open window item", {keyaltd, 'o'}, keyesc, 7, 20, "Demo Window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    hl::typekeys(c.open);
    script({look});
    hl::typekeys({c.close});
    script({look, keyaltx});
    EXPECT_EQ(demo::run_demo(), 0);
    ASSERT_EQ(shots.size(), 2u);
    const int title_end = c.left + 3 + static_cast<int>(c.title.size());
    EXPECT_EQ(shots[0].row(c.top, c.left, title_end), "┌─┤" + c.title + "├");
    // Closed again, with the welcome text back before the next key.
    expectstartscreen(shots[1]);
    expectuserscreenback(c.name);
  }
}

// The program turns the mouse on: a click on a title pulls its menu down,
// on an item chooses it; in the demonstration window (at row 7, column 20)
// a click moves the editing into the clicked field and pushes buttons.
TEST_F(DemoTest, ClicksDriveTheMenusAndTheDemoWindow) {
  std::vector<std::string> seen;
  const auto see = [&](int left, int top, int right) {
    hl::look([&seen, left, top, right] {
      seen.push_back(hl::screentext(left, top, right, top) + " | " + orvalithtest::statusright());
    });
  };
  hl::click(8, 1);  // Demo
  see(5, 4, 25);
  hl::click(6, 4);  // Open window
  see(20, 7, 34);
  hl::click(53, 10);  // past the end of "1992"
  hl::typekeys({'5'});
  see(40, 10, 54);
  hl::click(34, 17);  // Down: the window one row lower, the form anew
  see(20, 8, 34);
  hl::click(50, 15);  // Esc, one row lower too
  see(1, 1, 20);
  hl::typekeys({keyaltx});
  EXPECT_EQ(demo::run_demo(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      " Open window   Alt-O  | View a text file",
                      "┌─┤Demo Window├ | This field only accepts letters",
                      "19925           | This field only accepts digits",
                      "┌─┤Demo Window├ | This field only accepts letters",
                      "  ≡  Demo  Examples  | Welcome to Orvalith !",
                  }));
  expectuserscreenback("after the clicks");
}

TEST_F(DemoTest, ExamplesMenuShowsItsUnavailableItem) {
  script({keyalte, look, keyesc, keyaltx});
  EXPECT_EQ(demo::run_demo(), 0);
  ASSERT_EQ(shots.size(), 1u);
  const screenshot& s = shots[0];
  EXPECT_EQ(s.row(3, 10, 32), "│ Dummy off item...   │");
  EXPECT_EQ(s.row(4, 10, 32), "│ Do nothing item...  │");
  for (int x = 11; x <= 31; ++x) EXPECT_EQ(s.attr(x, 3), 0x28) << x;
  EXPECT_EQ(s.row(25, 11, 40), " Menu items can be 'offline'  ");
}

TEST_F(DemoTest, AltRRepaintsEverything) {
  script({look});
  // Something scribbles over the whole screen while the program waits.
  hl::look([] {
    textattr(0x4E);
    window(1, 1, 80, 25);
    clrscr();
    cputs("scribbled");
  });
  script({keyaltr, look, keyaltx});
  EXPECT_EQ(demo::run_demo(), 0);
  ASSERT_EQ(shots.size(), 2u);
  expectstartscreen(shots[0]);
  expectstartscreen(shots[1]);
  expectuserscreenback("after Alt-R");
}

TEST(DemoRandom, DrawsFromZeroToBelowN) {
  demo::randomize();
  // n beyond 65536 would overflow a product of 32 bits.
  for (int n : std::vector<int>{1, 2, 5, 80, 32768, 100000, 1 << 30}) {
    int lowest = n, highest = -1;
    for (int i = 0; i < 2000; ++i) {
      const int r = demo::random(n);
      ASSERT_GE(r, 0) << "n " << n;
      ASSERT_LT(r, n) << "n " << n;
      lowest = std::min(lowest, r);
      highest = std::max(highest, r);
    }
    if (n <= 5) {
      EXPECT_EQ(lowest, 0) << "n " << n;
      EXPECT_EQ(highest, n - 1) << "n " << n;
    }
  }
}

TEST(DemoHelp, FitsTheHelpWindowLineByLine) {
  // The help window starts a new line at each break and has 56 text columns
  // on 80 columns; a 56-character line before a break would add an empty one.
  const std::string text = demo::demohelp;
  EXPECT_GE(text.size(), 1500u);
  EXPECT_LE(text.size(), 1900u);
  int paragraphs = 1;
  int tildes = 0;
  std::size_t start = 0;
  bool previousempty = false;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    int shown = 0;
    for (char c : line) (c == '~' ? tildes : shown) += 1;
    EXPECT_LE(shown, 55) << line;
    if (line.empty()) {
      EXPECT_FALSE(previousempty) << "two empty lines before " << text.substr(end, 40);
      EXPECT_NE(start, 0u) << "empty first line";
      EXPECT_NE(end, text.size()) << "empty last line";
      ++paragraphs;
    }
    previousempty = line.empty();
    start = end + 1;
  }
  EXPECT_GE(paragraphs, 4);
  EXPECT_EQ(tildes % 2, 0) << "a highlight left switched on";
}

}  // namespace
