// Row 1 and the item lines of a pull-down, cell by cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menufixture.h"

using namespace orvalith;
using menutest::MenuTest;
namespace hl = orvalith::headless;

namespace {

// Checks row 1 from column 1 against a pattern of looks: '.' the bar's
// colours, 'h' a hotkey letter, 'c' the cursor, 'C' a hotkey on the cursor,
// ' ' a cell cleared in the bar's background (clearing keeps whatever text
// colour was current, which a blank does not show).
void expectrowone(const std::string& pattern, const char* what = "") {
  // Index i stands for column i + 1. Columns beyond the end of the pattern are not looked at, so a
  // short pattern checks just the start of the row.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const int x = static_cast<int>(i) + 1;
    const char look = pattern[i];
    if (look == ' ') {
      EXPECT_EQ(hl::attrat(x, 1) & 0xF0, 0x70) << what << " column " << x;
      EXPECT_EQ(hl::charat(x, 1), ' ') << what << " column " << x;
      continue;
    }
    // Attributes hold the background in the high nibble and the text colour in the low one. With
    // the default colours a title is 0 on 7 (0x70) and its hotkey 4 on 7 (0x74); under the cursor
    // the background becomes 2, giving 0x20 and 0x24.
    const int expected = look == 'h' ? 0x74 : look == 'c' ? 0x20 : look == 'C' ? 0x24 : 0x70;
    EXPECT_EQ(hl::attrat(x, 1), expected) << what << " column " << x;
  }
}

// The row is first filled with '#' in another colour, so a cell that adding the menus failed to
// clear would show up in the text or the attributes.
TEST_F(MenuTest, DemoMenusOnRowOne) {
  textattr(0x1E);
  for (int x = 1; x <= 80; ++x) {
    gotoxy(x, 1);
    putch('#');
  }
  adddemomenus();
  // The titles take 20 cells and the other 60 must be blank. That includes the clock's cells,
  // since no key has been waited for yet and the clock has not drawn.
  EXPECT_EQ(hl::screentext(1, 1, 80, 1), "  ≡  Demo  Examples " + std::string(60, ' '));
  expectrowone(" ....h.....h........" + std::string(60, ' '));
  // charat gives the raw character code, while screentext gives the same cell as UTF-8.
  EXPECT_EQ(hl::charat(3, 1), 240);
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
}

// The title is found by its letter in either case. Highlighting puts its help on the status line;
// drawing it normal again leaves the status line alone, which is why "kept" survives.
TEST_F(MenuTest, HighlightedTitleShowsItsHelpLine) {
  adddemomenus();
  statusline->displayright("before");
  menubar->menudraw('d', 1);
  // The cursor colour covers the name and one blank on each side: Demo stands in columns 6 to 9,
  // so columns 5 to 10 change.
  expectrowone(" ...cCcccc.h........ ");
  EXPECT_EQ(menutest::statusright(), "Orvalith demonstrations");
  statusline->displayright("kept");
  menubar->menudraw('D', 0);
  expectrowone(" ....h.....h........ ");
  EXPECT_EQ(menutest::statusright(), "kept");
  EXPECT_EQ(hl::screentext(1, 1, 20, 1), "  ≡  Demo  Examples ");
}

// The menu has a help text but the bar was never given a status line, so the highlight must work
// without one and the fixture's own line must not change.
TEST_F(MenuTest, HighlightedTitleWithoutStatusLine) {
  menubar->addmenu("Demo", 'D', "help");
  statusline->displayright("untouched");
  menubar->menudraw('D', 1);
  EXPECT_EQ(menutest::statusright(), "untouched");
  EXPECT_EQ(hl::attrat(3, 1), 0x24);
}

// The search for the letter ignores case and stops at the first match, so the second D of "Dodo"
// stays plain. A hotkey that is not in the name marks nothing, yet the menu is still accepted.
TEST_F(MenuTest, OnlyTheFirstMatchingLetterIsMarked) {
  struct Case {
    const char* name;
    int hotkey;
    const char* marks;  // row 1 from column 2
  };
  const std::vector<Case> cases = {
      {"Dodo", 'D', ".h....  "}, {"dodo", 'D', ".h....  "}, {"file", 'F', ".h....  "},
      {"Edit", 'D', "..h...  "}, {"Mix", 'Q', ".....  "},
  };
  for (const Case& c : cases) {
    hl::enable();
    tmenubar mb;
    mb.addmenu(c.name, c.hotkey, nullptr);
    expectrowone(std::string(" ") + c.marks, c.name);
    // A new bar puts its first title at column 3, so a four-letter name ends at column 2 + 4 = 6.
    EXPECT_EQ(hl::screentext(3, 1, 2 + static_cast<int>(std::string(c.name).size()), 1), c.name);
  }
}

TEST_F(MenuTest, RefreshClearsRowOneAndDrawsTitlesNormal) {
  adddemomenus();
  menubar->menudraw('E', 1);
  // The clock draws while getkey waits. The pause gives it a second to do so, and the typed key
  // then ends the wait.
  hl::pause(1000);
  hl::typekeys({'x'});
  getkey(0, nullptr);
  EXPECT_EQ(hl::screentext(73, 1, 80, 1), "12:34:56");
  // The refresh blanks the clock's cells along with the rest of row 1, and the highlighted title
  // comes back in its normal look.
  menubar->refresh();
  EXPECT_EQ(hl::screentext(1, 1, 80, 1), "  ≡  Demo  Examples " + std::string(60, ' '));
  expectrowone(" ....h.....h........" + std::string(60, ' '));
}

TEST_F(MenuTest, AnInsertedMenuBarIsRepaintedByTheDesktop) {
  tdesktop desk;
  // The desktop is handed a plain pointer and the fixture keeps the ownership. The desktop is a
  // local, so it is gone before TearDown deletes the bar.
  desk.insert(menubar.get());
  EXPECT_EQ(desk.deskmbptr, menubar.get());
  desk.open();
  adddemomenus();
  menubar->menudraw('D', 1);
  desk.refresh();
  // The desktop's title row is drawn over by the titles in their normal look.
  EXPECT_EQ(hl::screentext(1, 1, 20, 1), "  ≡  Demo  Examples ");
  expectrowone(" ....h.....h........ ");
  EXPECT_EQ(hl::screentext(1, 2, 3, 2), "░░░");

  // Taken out again, refresh leaves row 1 to the desktop.
  desk.insert(static_cast<tmenubar*>(nullptr));
  desk.refresh();
  EXPECT_EQ(hl::screentext(1, 1, 20, 1), std::string(20, ' '));
}

// Even with no menu to draw, refresh clears the row in the bar's background: colour 1 gives a high
// nibble of 0x10. The text colour is masked out because a blank does not show it.
TEST_F(MenuTest, RefreshWithoutMenusBlanksRowOne) {
  textattr(0x1E);
  cputs("left over");
  menubar->setcolors(1, 15, 14, 4, 4, 15);
  menubar->refresh();
  EXPECT_EQ(hl::screentext(1, 1, 80, 1), std::string(80, ' '));
  for (int x = 1; x <= 80; ++x) EXPECT_EQ(hl::attrat(x, 1) & 0xF0, 0x10) << x;
}

// Background 1 with text 15 gives 0x1F and with hotkey colour 14 gives 0x1E. The highlight
// replaces just the background, by 4, so the same cells become 0x4F and 0x4E.
TEST_F(MenuTest, ColoursFromSetColors) {
  menubar->setcolors(1, 15, 14, 4, 4, 15);
  menubar->addmenu("File", 'F', nullptr);
  EXPECT_EQ(hl::attrat(2, 1), 0x1F);
  EXPECT_EQ(hl::attrat(3, 1), 0x1E);
  EXPECT_EQ(hl::attrat(4, 1), 0x1F);
  menubar->menudraw('F', 1);
  EXPECT_EQ(hl::attrat(2, 1), 0x4F);
  EXPECT_EQ(hl::attrat(3, 1), 0x4E);
}

// Item lines inside a pull-down window of width 20 at column 31.
class ItemLineTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    menubar->addmenu("Menu", 'M', nullptr);
    // Made after the headless console is selected: a window reads the screen.
    window = std::make_unique<twindow>();
    // Size is rows then columns, position is row then column. The frame therefore covers rows 2 to
    // 9 and columns 31 to 50, leaving columns 32 to 49 for an item line.
    window->winsetsize(8, 20);
    window->winsetpos(2, 31);
    window->winsetcolors(7, 0);
    window->winopen();
  }
  // The window is released before the base class takes down the bar, the reverse of the order in
  // SetUp.
  void TearDown() override {
    window.reset();
    MenuTest::TearDown();
  }
  std::unique_ptr<twindow> window;
};

TEST_F(ItemLineTest, LooksOfItemLines) {
  struct Case {
    const char* name;
    tmenuitem item;
    int cursor;
    const char* text;   // the 18 cells inside the frame
    const char* marks;  // '.' text colour, 'h' hotkey colour
    std::uint8_t back;  // background and text colour
  };
  // Value-initialising the item leaves its links and help text null, so it can be drawn without
  // belonging to a menu. Row 1 is the first line inside the frame, screen row 3.
  auto item = [](const char* text, int hotkey, int avail) {
    tmenuitem i{};
    i.itemtext = text;
    i.hotkey = static_cast<std::int16_t>(hotkey);
    i.itemrow = 1;
    i.availflag = static_cast<std::int16_t>(avail);
    return i;
  };
  const std::string line18 = "──────────────────";
  // Hotkey 0 makes a separator whatever the text says, while an empty text with a hotkey is a
  // blank item. The long label is cut to 20 - 4 = 16 letters, a to p, so its hotkey Z is no longer
  // there to be marked.
  const std::vector<Case> cases = {
      {"four letters", item("Open", 'O', 1), 0, " Open             ", " h                ", 0x70},
      {"under the cursor", item("Open", 'P', 1), 1, " Open             ", "  h               ",
       0x20},
      {"second match plain", item("Noon", 'O', 1), 0, " Noon             ", "  h               ",
       0x70},
      {"unavailable", item("Open", 'O', 0), 0, " Open             ", "..................", 0x78},
      {"unavailable under the cursor", item("Open", 'O', 0), 1, " Open             ",
       "..................", 0x28},
      {"separator", item("ignored text", 0, 1), 0, line18.c_str(), "..................", 0x70},
      {"empty label", item("", 'E', 1), 1, "                  ", "..................", 0x20},
      {"cut to W-4", item("abcdefghijklmnopqrstuvwxyz", 'Z', 1), 0, " abcdefghijklmnop ",
       "..................", 0x70},
  };
  for (const Case& c : cases) {
    tmenuitem it = c.item;
    menubar->itemdraw(window.get(), &it, c.cursor);
    EXPECT_EQ(hl::screentext(32, 3, 49, 3), c.text) << c.name;
    // The hotkey letter keeps the line's background and takes text colour 4: 0x70 becomes 0x74 and
    // 0x20 becomes 0x24. Unavailable items have no 'h' in their marks, as their letter is not
    // picked out.
    const std::uint8_t hotkey = static_cast<std::uint8_t>((c.back & 0xF0) | 4);
    for (int i = 0; i < 18; ++i)
      EXPECT_EQ(hl::attrat(32 + i, 3), c.marks[i] == 'h' ? hotkey : c.back)
          << c.name << " cell " << i;
    // The frame on both sides stays.
    EXPECT_EQ(hl::screentext(31, 3, 31, 3), "│") << c.name;
    EXPECT_EQ(hl::screentext(50, 3, 50, 3), "│") << c.name;
  }
}

// An item's row counts from the top of the frame: row 6 in a window at row 2 lands on screen row
// 8.
TEST_F(ItemLineTest, ItemRowGivesTheScreenRow) {
  tmenuitem it{};
  it.itemtext = "Sixth";
  it.hotkey = 'S';
  it.itemrow = 6;
  it.availflag = 1;
  menubar->itemdraw(window.get(), &it, 0);
  EXPECT_EQ(hl::screentext(32, 8, 49, 8), " Sixth            ");
}

}  // namespace
