// The help window that F1 opens inside getkey: where it lies and how it
// looks, its pages and keys, and that the screen, the cursor and the
// attribute under it come back exactly (over a pulled-down menu: in the menu
// bar's tests).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "common/refusingnew.h"
#include "common/tablecases.h"
#include "moments.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

using orvalithtest::screenshot;

// Everything of the console that the help must give back.
struct consolestate {
  screenshot screen;
  int x, y;
  std::uint16_t shape;
  unsigned char attribute;
  bool operator==(const consolestate&) const = default;
};

// On a failure, what differs: the first different cell and the cursor.
void PrintTo(const consolestate& s, std::ostream* out) {
  *out << "cursor " << s.x << "," << s.y << " shape " << std::hex << s.shape << " attribute "
       << int(s.attribute) << std::dec << "\n"
       << s.screen.text();
}

consolestate takestate() {
  text_info ti;
  gettextinfo(&ti);
  return {orvalithtest::capture(1, 1, 80, ti.screenheight), wherex(), wherey(), getcursorshape(),
          ti.attribute};
}

// A caller's screen: every cell different, a visible cursor inside the area
// that the help window covers, and an attribute of its own.
void paintcaller(int rows = 25) {
  orvalithtest::paintpattern(80, rows);
  gotoxy(33, 12);
  _setcursortype(_NORMALCURSOR);
  textattr(0x1E);
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The help window on a screen of `rows` rows: frame, title, colours, the two
// buttons (the first one focused) and the shadow.
void expecthelpwindow(const std::string& title, int rows = 25) {
  const int bottom = rows - 5;  // rows 6 to screenheight - 5
  const int titled = static_cast<int>(title.size());
  EXPECT_EQ(hl::screentext(11, 6, 70, 6), "┌─┤" + title + "├" + repeat("─", 60 - 5 - titled) + "┐");
  EXPECT_EQ(hl::screentext(11, bottom, 70, bottom), "└" + repeat("─", 58) + "┘");
  for (int y = 7; y < bottom; ++y) {
    EXPECT_EQ(hl::charat(11, y), 0xB3) << "row " << y;
    EXPECT_EQ(hl::charat(70, y), 0xB3) << "row " << y;
  }
  for (int x = 11; x <= 70; ++x) EXPECT_EQ(hl::attrat(x, 6), 0x3F) << "column " << x;
  // Buttons on window row h - 3, their shadow below.
  const int buttons = bottom - 2;
  EXPECT_EQ(hl::screentext(13, buttons, 31, buttons), " PgDown     Esc    ");
  // Each blank beside and below a face keeps its label's colour.
  for (int x = 13; x <= 20; ++x) EXPECT_EQ(hl::attrat(x, buttons), 0x1F) << "column " << x;
  EXPECT_EQ(hl::attrat(21, buttons), 0x3F);
  for (int x = 23; x <= 30; ++x) EXPECT_EQ(hl::attrat(x, buttons), 0x17) << "column " << x;
  EXPECT_EQ(hl::attrat(31, buttons), 0x37);
  for (int x = 14; x <= 21; ++x) EXPECT_EQ(hl::attrat(x, buttons + 1), 0x0F) << "column " << x;
  for (int x = 24; x <= 31; ++x) EXPECT_EQ(hl::attrat(x, buttons + 1), 0x07) << "column " << x;
  // The shadow: right column 71 from row 7, bottom row from column 12.
  for (int y = 7; y <= bottom; ++y) EXPECT_EQ(hl::attrat(71, y), 8) << "row " << y;
  for (int x = 12; x <= 71; ++x) EXPECT_EQ(hl::attrat(x, bottom + 1), 8) << "column " << x;
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
}

// A text line of the help page: window row `line` + 1, 56 columns.
std::string helpline(int line) {
  return hl::screentext(13, 7 + line, 68, 7 + line);
}

std::string padded(const std::string& s) {
  return s + std::string(56 - s.size(), ' ');
}

class HelpTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    paintcaller();
    caller = takestate();
  }
  void TearDown() override {
    helpwindowtitle = "Help";
    nohelptext = "Sorry, but no help is available at this time !";
  }
  consolestate caller;
};

TEST_F(HelpTest, NullTextShowsTheNoHelpText) {
  int looked = 0;
  inputtest::lookat({5}, [&](std::size_t) {
    ++looked;
    expecthelpwindow("Help");
    EXPECT_EQ(helpline(1), padded("Sorry, but no help is available at this time !"));
    for (int x = 13; x < 13 + 46; ++x) EXPECT_EQ(hl::attrat(x, 8), 0x30) << "column " << x;
    for (int line = 2; line <= 9; ++line) EXPECT_EQ(helpline(line), padded("")) << line;
  });
  hl::typekeys({keyf1});
  hl::pause(10);
  hl::typekeys({keyesc, 'q'});
  EXPECT_EQ(getkey(0, nullptr), 'q');
  EXPECT_EQ(looked, 1);
  EXPECT_EQ(takestate(), caller);
}

TEST_F(HelpTest, LongTextIsPaged) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "Line " + std::to_string(i) + "\n";
  std::vector<std::vector<std::string>> pages;
  inputtest::lookat({5, 215, 425}, [&](std::size_t) {
    std::vector<std::string> page;
    for (int line = 1; line <= 9; ++line) page.push_back(helpline(line));
    pages.push_back(page);
  });
  // Enter, PgDn and Q turn the page (each push takes 200 ms); on the last
  // page one more closes the help.
  hl::typekeys({keyf1});
  hl::pause(10);
  hl::typekeys({keyenter});
  hl::pause(10);
  hl::typekeys({hl::key(0x51)});
  hl::pause(10);
  hl::typekeys({'Q', 'z'});
  EXPECT_EQ(getkey(0, text.c_str()), 'z');
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t page = 0; page < 3; ++page)
    for (int line = 1; line <= 9; ++line) {
      const int number = static_cast<int>(page) * 9 + line;
      EXPECT_EQ(pages[page][line - 1], padded(number <= 20 ? "Line " + std::to_string(number) : ""))
          << "page " << page + 1 << " line " << line;
    }
  EXPECT_EQ(takestate(), caller);
}

TEST_F(HelpTest, EscClosesAtOnce) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Line " + std::to_string(i) + "\n";
  const std::int64_t start = hl::now();
  hl::typekeys({keyf1, keyesc, 'z'});
  EXPECT_EQ(getkey(0, text.c_str()), 'z');
  EXPECT_EQ(hl::now() - start, 200);  // one push of Esc, no other page
  EXPECT_EQ(takestate(), caller);
}

TEST_F(HelpTest, F1AndOtherKeysInsideTheHelpDoNothing) {
  std::vector<consolestate> seen;
  inputtest::lookat({5, 15}, [&](std::size_t) { seen.push_back(takestate()); });
  hl::typekeys({keyf1});
  hl::pause(10);
  hl::typekeys({keyf1, 'x', hl::key(0x48), keytab, 'q'});
  hl::pause(10);
  hl::typekeys({keyesc, 'z'});
  EXPECT_EQ(getkey(0, "One page."), 'z');
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], seen[0]);  // no second window, no change at all
  EXPECT_EQ(takestate(), caller);
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(HelpTest, TitleAndNoHelpTextAreReadAtEachCall) {
  struct textcase {
    const char* title;
    const char* none;
    const char* shown;  // the start of the top frame line
  };
  const std::vector<textcase> cases = {
      {"Help", "Sorry, but no help is available at this time !", "┌─┤Help├──"},
      {"Hilfe", "Keine Hilfe.", "┌─┤Hilfe├─"},
      {"", "Empty title.", "┌─────────"},
      {"Help", "Back again.", "┌─┤Help├──"},
  };
  for (const textcase& c : cases) {
    helpwindowtitle = c.title;
    nohelptext = c.none;
    std::string title, text;
    inputtest::lookat({5}, [&](std::size_t) {
      title = hl::screentext(11, 6, 20, 6);
      text = helpline(1);
    });
    hl::typekeys({keyf1});
    hl::pause(10);
    hl::typekeys({keyesc, 'z'});
    EXPECT_EQ(getkey(0, nullptr), 'z');
    EXPECT_EQ(title, c.shown) << c.title;
    EXPECT_EQ(text, padded(c.none)) << c.title;
    EXPECT_EQ(takestate(), caller) << c.title;
  }
}

TEST_F(HelpTest, NarrowedConsoleWindowComesBack) {
  window(5, 4, 40, 20);
  gotoxy(3, 7);  // screen column 7, row 10
  const consolestate narrowed = takestate();
  hl::typekeys({keyf1, keyesc, 'z'});
  EXPECT_EQ(getkey(0, nullptr), 'z');
  EXPECT_EQ(takestate(), narrowed);
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.winleft, 5);
  EXPECT_EQ(ti.wintop, 4);
  EXPECT_EQ(ti.winright, 40);
  EXPECT_EQ(ti.winbottom, 20);
  window(1, 1, 80, 25);
}

TEST_F(HelpTest, TallScreen) {
  textmode(C4350);
  paintcaller(50);
  const consolestate tall = takestate();
  int looked = 0;
  inputtest::lookat({5}, [&](std::size_t) {
    ++looked;
    expecthelpwindow("Help", 50);
    EXPECT_EQ(helpline(1), padded("Tall."));
  });
  hl::typekeys({keyf1});
  hl::pause(10);
  hl::typekeys({keyesc, 'z'});
  EXPECT_EQ(getkey(0, "Tall."), 'z');
  EXPECT_EQ(looked, 1);
  EXPECT_EQ(takestate(), tall);
}

TEST_F(HelpTest, ButtonInputShowsTheWindowsHelp) {
  twindow w;
  w.winsetpos(3, 5);
  w.winsetsize(6, 30);
  w.winsethelp("Help of the ~window~.");
  w.winopen();
  w.buttoncreate(2, 2, "   Ok", keyenter, nullptr);
  w.buttoncreate(2, 12, "  Esc", keyesc, nullptr);
  const std::string dialogtext = hl::screentext(1, 1, 80, 25);
  const std::vector<std::uint8_t> dialogattrs = hl::screenattrs(1, 1, 80, 25);
  std::string line;
  std::vector<std::uint8_t> attrs;
  inputtest::lookat({5}, [&](std::size_t) {
    line = helpline(1);
    attrs = hl::screenattrs(13, 8, 32, 8);
  });
  hl::typekeys({keyf1});
  hl::pause(10);
  hl::typekeys({keyesc});
  // Inside the help, Esc closes it; the next Esc is the dialog's.
  hl::typekeys({keyesc});
  EXPECT_EQ(w.buttoninput(0, 1, 0), keyesc);
  EXPECT_EQ(line, padded("Help of the window."));
  // "window" in the highlight colour.
  for (int x = 0; x < 19; ++x)
    EXPECT_EQ(attrs[x], x >= 12 && x < 18 ? 0x3E : 0x30) << "column " << 13 + x;
  // The dialog is back as it was, the pushed Esc drawn up again.
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), dialogtext);
  EXPECT_EQ(hl::screenattrs(1, 1, 80, 25), dialogattrs);
  w.winclose();
}

class HelpMisuse : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(HelpMisuse, NoMemoryForTheWindowIsFatal) {
  EXPECT_EXIT(
      {
        hl::enable();
        orvalithtest::refusenothrownew = true;
        hl::typekeys({keyf1, keyesc, 'z'});
        getkey(0, nullptr);
        std::exit(0);  // not reached when the check works
      },
      ::testing::ExitedWithCode(1),
      orvalithtest::fatalreport("getkey", "Not enough memory to instantiate a class on the heap."));
}

}  // namespace

TEST_F(HelpTest, AWaitThatThrowsStillClosesTheWindow) {
  // The headless console throws when its key script runs out; the help
  // window must not stay on the screen behind the exception.
  EXPECT_THROW(onlinehelp("text"), hl::inputexhausted);
  EXPECT_EQ(orvalithtest::capture(), caller.screen);
}
