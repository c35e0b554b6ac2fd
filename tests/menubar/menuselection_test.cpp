// The menu dialogue of trough() and chooseitem() with scripted keys, on the
// menus of the demonstration program: S (Redraw R 275, a line, About A 286),
// D (View V 303, Open O 280, a line, Exit E 301) and E (Dummy Z 286,
// unavailable, Do nothing Y 277).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufixture.h"

using namespace orvalith;
using menutest::look;
using menutest::MenuTest;
using menutest::screenshot;
namespace hl = orvalith::headless;

namespace {

constexpr int altd = keyaltd;
constexpr int alt_e = keyalte;
constexpr int alts = keyalts;

// Runs dialogues on the demonstration menus and compares the screen with a picture taken before
// the first key. Whatever a pull-down covers must be back once trough() returns.
class SelectionTest : public MenuTest {
 protected:
  // The table tests call this again for each case, so it has to replace everything. The assignment
  // in the base class builds the new bar first and then deletes the old one, which stops the
  // clock; adding the menus afterwards starts it again.
  void SetUp() override {
    MenuTest::SetUp();
    adddemomenus();
    statusline->displayright("Welcome");
    before = menutest::capture();
  }
  // Everything but the clock's cells is as before the dialogue.
  void expectscreenasbefore(const char* what) {
    // Row 1 is compared up to column 72, since the clock owns 73 to 80 and may have drawn in
    // between. Row 25 is left out because the dialogue changes the status line; the tests check
    // that separately.
    const screenshot now = menutest::capture();
    for (int y = 1; y <= 24; ++y)
      EXPECT_EQ(now.row(y, 1, y == 1 ? 72 : 80), before.row(y, 1, y == 1 ? 72 : 80))
          << what << " row " << y;
    // Stops at the first cell that differs, as a window that was not removed would otherwise
    // report hundreds of them.
    for (int y = 1; y <= 24; ++y)
      for (int x = 1; x <= (y == 1 ? 72 : 80); ++x)
        if (now.attr(x, y) != before.attr(x, y)) {
          ADD_FAILURE() << what << ": attribute changed at " << x << "," << y;
          return;
        }
  }
  screenshot before;
};

// These are the extended codes of Alt with a letter, 256 plus the key's scan code: Alt-Q is 256 +
// 16 = 272. They follow the three rows of the keyboard, hence the gaps between 281 and 286 and
// between 294 and 300.
TEST_F(MenuTest, AltLetterCodesBecomeTheirLetters) {
  struct Case {
    int code;
    int letter;
  };
  const std::vector<Case> letters = {
      {272, 'Q'}, {273, 'W'}, {274, 'E'}, {275, 'R'}, {276, 'T'}, {277, 'Y'}, {278, 'U'},
      {279, 'I'}, {280, 'O'}, {281, 'P'}, {286, 'A'}, {287, 'S'}, {288, 'D'}, {289, 'F'},
      {290, 'G'}, {291, 'H'}, {292, 'J'}, {293, 'K'}, {294, 'L'}, {300, 'Z'}, {301, 'X'},
      {302, 'C'}, {303, 'V'}, {304, 'B'}, {305, 'N'}, {306, 'M'},
  };
  for (const Case& c : letters) EXPECT_EQ(menubar->exttoascii(c.code), c.letter) << c.code;
  // Neighbours of the three rows of letter keys, and keys that are letters
  // already, stay as they are.
  const std::vector<int> unchanged = {0,   'a', 'Q', 255, 256, 271, 282, 283, 284,           285,
                                      295, 296, 297, 298, 299, 307, 315, 324, 0x10000 + 272, -272};
  // Whole codes are compared, so neither 65536 + 272 nor -272 is taken for Alt-Q.
  for (int code : unchanged) EXPECT_EQ(menubar->exttoascii(code), code) << code;
}

// With no menu open, only F10 and Alt with a menu's letter start a dialogue. Other keys come back
// unchanged for the caller to handle, among them Alt-X, Alt-Y and Alt-R, which belong to items and
// not to menus. Codes above 255 empty the status line on the way; a plain 'D' does not.
TEST_F(SelectionTest, KeysTheMenusDoNotUseComeBack) {
  struct Case {
    int key;
    bool emptiesstatus;  // extended keys pass through Done
  };
  const std::vector<Case> cases = {
      {'a', false},          {13, false},  {'D', false},    {27, false},
      {-3, false},           {255, false}, {keyaltx, true}, {keyalty, true},
      {keyaltr, true},       {316, true},  {keyup, true},   {keyenter + 256, true},
      {0x10000 + 'D', true},  // no letter, so no menu
  };
  for (const Case& c : cases) {
    statusline->displayright("Welcome");
    EXPECT_EQ(menubar->trough(c.key), c.key) << c.key;
    EXPECT_EQ(menutest::statusright(), c.emptiesstatus ? "" : "Welcome") << c.key;
    expectscreenasbefore("passed through");
  }
  EXPECT_EQ(menubar->menulasthot, 'S');
}

// With no menu to open, even F10 is handed back. This bar was not given the status line, so
// "Welcome" stays.
TEST_F(SelectionTest, WithoutMenusEveryKeyComesBack) {
  tmenubar empty;
  EXPECT_EQ(empty.trough(keyf10), keyf10);
  EXPECT_EQ(empty.trough(altd), altd);
  EXPECT_EQ(menutest::statusright(), "Welcome");
}

// entry is the key handed to trough(), and keys are the ones it then reads for itself. A result of
// 0 means the dialogue was left without a choice.
TEST_F(SelectionTest, Dialogues) {
  struct Case {
    const char* name;
    int entry;
    std::vector<int> keys;
    int result;
    int current;  // menulasthot afterwards
  };
  // Inside a pull-down a letter is looked up among its items first and among the menus second: 'e'
  // in D chooses Exit, 301, while 's' matches no item and switches to S. Up and Down wrap and skip
  // separators: from View, two Downs pass Open and the line and reach Exit. Unavailable items can
  // be highlighted, but Enter and their hotkey do nothing.
  const std::vector<Case> cases = {
      {"F10 then Esc", keyf10, {keyesc}, 0, 'S'},
      {"F10, Up and F10 do nothing", keyf10, {keyup, keyf10, 'x', keyesc}, 0, 'S'},
      {"F10, Enter pulls down", keyf10, {keyenter, keyenter}, 275, 'S'},
      {"F10, Down pulls down", keyf10, {keydown, keyenter}, 275, 'S'},
      {"F10, e pulls E down", keyf10, {'e', keydown, keyenter}, 277, 'E'},
      {"F10, E pulls E down", keyf10, {'E', keyesc}, 0, 'E'},
      {"F10, Alt-E pulls E down", keyf10, {alt_e, keyesc}, 0, 'E'},
      {"F10, Right pulls D down", keyf10, {keyright, keyenter}, 303, 'D'},
      {"F10, Left wraps to E", keyf10, {keyleft, 'y'}, 277, 'E'},
      {"Alt-D, Enter", altd, {keyenter}, 303, 'D'},
      {"Alt-D, Esc", altd, {keyesc}, 0, 'D'},
      {"Down steps over the line", altd, {keydown, keydown, keyenter}, 301, 'D'},
      {"Down wraps to the top", altd, {keydown, keydown, keydown, keyenter}, 303, 'D'},
      {"Up wraps to the bottom", altd, {keyup, keyenter}, 301, 'D'},
      {"Up steps over the line", altd, {keyup, keyup, keyenter}, 280, 'D'},
      {"item hotkey", altd, {'o'}, 280, 'D'},
      {"E in D exits, though E is a menu", altd, {'e'}, 301, 'D'},
      {"S in D switches menus", altd, {'s', keyenter}, 275, 'S'},
      {"Alt-S in D switches menus", altd, {alts, 'a'}, 286, 'S'},
      {"Alt-E in D, then Alt-D in E", altd, {alt_e, altd, keyenter}, 303, 'D'},
      {"Alt-D in D reopens D on its item", altd, {keydown, altd, keyenter}, 280, 'D'},
      {"d in D reopens D on its item", altd, {keyup, 'd', keyenter}, 301, 'D'},
      {"a letter of nothing stays", altd, {'q', 'x', keyf1, keyesc, keyenter}, 303, 'D'},
      {"Right in the last wraps to the first", alt_e, {keyright, keyenter}, 275, 'S'},
      {"Left in the first wraps to the last", alts, {keyleft, keydown, keyenter}, 277, 'E'},
      {"Right moves on", alts, {keyright, keyright, keyesc}, 0, 'E'},
      {"Enter on an unavailable item", alt_e, {keyenter, keyesc}, 0, 'E'},
      {"hotkey of an unavailable item", alt_e, {'z', keyesc}, 0, 'E'},
      {"unavailable items can be highlighted", alt_e, {keydown, keydown, keyenter, 'y'}, 277, 'E'},
      {"F10 in a pull-down keeps the title", altd, {keyf10, keyenter, keyenter}, 303, 'D'},
      {"F10 in a pull-down, then Esc", altd, {keyf10, keyesc}, 0, 'D'},
      {"F10 in a pull-down, then Left", altd, {keyf10, keyleft, keyenter}, 275, 'S'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the menus' first items.
    SetUp();
    hl::typekeys(c.keys);
    EXPECT_EQ(menubar->trough(c.entry), c.result);
    // No key may be left over: the dialogue must end on exactly the last one typed, or it would
    // have ended too early.
    EXPECT_EQ(hl::pending(), 0u);
    EXPECT_EQ(menubar->menulasthot, c.current);
    // The help of the last title or item must not stay behind on the status line.
    EXPECT_EQ(menutest::statusright(), "");
    statusline->displayright("Welcome");
    expectscreenasbefore(c.name);
    EXPECT_EQ(getcursorshape(), cursorshapehidden);
  }
}

// Pasted text is never a key: not a hotkey, not Enter, not a cursor key.
TEST_F(SelectionTest, APasteInTheMenusChoosesNothing) {
  // The pasted bytes are the very ones a terminal sends for keys: "\x1b[B" is Down and "\x1bs" is
  // Alt-S. Read as keys they would change the result.
  struct Case {
    const char* name;
    int entry;
    const char* pasted;
    std::vector<int> keys;  // typed after the paste
    int result;
    int current;
  };
  const std::vector<Case> cases = {
      {"Enter in a pull-down", altd, "\r", {keyesc}, 0, 'D'},
      {"item hotkey in a pull-down", altd, "o", {keyenter}, 303, 'D'},
      {"Down and Enter in a pull-down", altd, "\x1b[B\r", {keyenter}, 303, 'D'},
      {"Alt-S in a pull-down", altd, "\x1bs", {keyenter}, 303, 'D'},
      {"menu hotkey in the bar", keyf10, "d\r", {keyenter, keyenter}, 275, 'S'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The paste is queued ahead of the typed keys. In the first case a pasted Enter taken for a
    // key would return 303 at once; instead the Esc after it ends the dialogue with 0.
    hl::paste(c.pasted);
    hl::typekeys(c.keys);
    EXPECT_EQ(menubar->trough(c.entry), c.result);
    EXPECT_EQ(hl::pending(), 0u);
    EXPECT_EQ(menubar->menulasthot, c.current);
    // The highlight has not moved off View either, so a pasted Down was ignored as well.
    EXPECT_EQ(menubar->menuexist('D')->itemlasthot, 'V');
    statusline->displayright("Welcome");
    expectscreenasbefore(c.name);
  }
}

// Each menu keeps its own highlighted item in itemlasthot and opens on it the next time. Moving
// with Up and Down changes it; choosing by hotkey does not. The steps below depend on each other
// and must stay in this order.
TEST_F(SelectionTest, MenusRememberTheirItems) {
  hl::typekeys({keydown, keyenter});
  EXPECT_EQ(menubar->trough(altd), 280);
  EXPECT_EQ(menubar->menuexist('D')->itemlasthot, 'O');
  hl::typekeys({keyenter});
  EXPECT_EQ(menubar->trough(altd), 280);  // the second item again
  hl::typekeys({'v'});
  EXPECT_EQ(menubar->trough(altd), 303);
  EXPECT_EQ(menubar->menuexist('D')->itemlasthot, 'O');  // a hotkey moves nothing
  hl::typekeys({keyenter});
  EXPECT_EQ(menubar->trough(altd), 280);
  // F10 opens the menu used last.
  hl::typekeys({keyenter, keyenter});
  // The first Enter pulls down D, the second chooses Open, which D still remembers.
  EXPECT_EQ(menubar->trough(keyf10), 280);
  // Leaving a menu by switching keeps its item too.
  hl::typekeys({keyup, keyright, keyup, keyesc});
  // In S, Up wraps from Redraw to About. Right then opens D on Open, and Up moves to View. Esc
  // returns 0, but both positions are kept.
  EXPECT_EQ(menubar->trough(alts), 0);
  EXPECT_EQ(menubar->menuexist('S')->itemlasthot, 'A');
  EXPECT_EQ(menubar->menuexist('D')->itemlasthot, 'V');
}

// A menu without items has nothing to wait for, so trough() returns 0 without reading a key. A
// program that waited here would hang on the empty key queue.
TEST_F(MenuTest, MenuWithoutItemsClosesAtOnce) {
  menubar->addmenu("Empty", 'M', "nothing here");
  menubar->addmenu("Full", 'F', nullptr);
  menubar->additem("One", 'O', 1000, nullptr);
  menubar->setslptr(statusline.get());
  const std::string rowone = hl::screentext(1, 1, 72, 1);
  EXPECT_EQ(menubar->trough(keyaltm), 0);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_EQ(hl::screentext(1, 1, 72, 1), rowone);
  // The hotkey M is the second letter of "Empty", hence column 4.
  EXPECT_EQ(hl::attrat(4, 1), 0x74);  // the title is drawn normal again
  EXPECT_EQ(hl::screentext(1, 2, 80, 2), std::string(80, ' '));
  // From a full menu, Left opens the empty one, which ends the dialogue.
  hl::typekeys({keyleft});
  EXPECT_EQ(menubar->trough(keyaltf), 0);
  // The empty menu still becomes the current one, so F10 would start from it.
  EXPECT_EQ(menubar->menulasthot, 'M');
}

// "New" has no help text. Highlighting it must blank the right part of the status line, both when
// "Welcome" was there and when coming back from the help of "Open".
TEST_F(MenuTest, ItemWithoutHelpLineEmptiesTheStatusLine) {
  menubar->addmenu("File", 'F', "the file menu");
  menubar->additem("New", 'N', 1000, nullptr);
  menubar->additem("Open", 'O', 1001, "open a file");
  menubar->setslptr(statusline.get());
  statusline->displayright("Welcome");
  // Each look takes its picture while the program waits for the next key: on New, on Open and on
  // New again.
  script({look, keydown, look, keyup, look, keyesc});
  EXPECT_EQ(menubar->trough(keyaltf), 0);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].row(25, 12, 80), std::string(69, ' '));
  EXPECT_EQ(shots[1].row(25, 12, 22), "open a file");
  EXPECT_EQ(shots[2].row(25, 12, 80), std::string(69, ' '));
  EXPECT_EQ(menutest::statusright(), "");
}

// A pull-down as seen while it waits for a key.
struct pulldown {
  int left, right, bottom;         // frame columns and bottom row; the top is row 2
  std::vector<std::string> lines;  // inside the frame
};

// Checks the four corners, the left edge and the lines inside the frame. The lines fill rows 3 to
// bottom - 1, so their number must be bottom - 3: three lines for a bottom row of 6.
void expectpulldown(const screenshot& s, const pulldown& p, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(s.row(2, p.left, p.left), "┌");
  EXPECT_EQ(s.row(2, p.right, p.right), "┐");
  EXPECT_EQ(s.row(p.bottom, p.left, p.left), "└");
  EXPECT_EQ(s.row(p.bottom, p.right, p.right), "┘");
  EXPECT_EQ(s.attr(p.left, 2), 0x70);
  EXPECT_EQ(static_cast<int>(p.lines.size()), p.bottom - 3);
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    const int y = 3 + static_cast<int>(i);
    EXPECT_EQ(s.row(y, p.left + 1, p.right - 1), p.lines[i]) << "row " << y;
    EXPECT_EQ(s.row(y, p.left, p.left), "│");
  }
  // The cell left of the frame must be untouched. A frame at column 1 has no such cell.
  if (p.left > 1) {
    EXPECT_EQ(s.row(3, p.left - 1, p.left - 1), " ");
  }
}

// A frame starts two columns left of its title's column, so its text lines up with the title: 3, 6
// and 12 give 1, 4 and 10. Its width is the longest label plus 4, for S 21 + 4 = 25, and its
// height the number of lines plus 2.
TEST_F(SelectionTest, PullDownsOfTheDemoMenus) {
  script({look, keyright, look, keyright, look, keyesc});
  EXPECT_EQ(menubar->trough(alts), 0);
  ASSERT_EQ(shots.size(), 3u);
  // 5 x 25 at column 1, 6 x 23 at column 4, 4 x 23 at column 10.
  expectpulldown(
      shots[0],
      {1, 25, 6, {" Redraw desktop  Alt-R ", "───────────────────────", " About...        Alt-A "}},
      "S");
  expectpulldown(shots[1],
                 {4,
                  26,
                  7,
                  {" View file...  Alt-V ", " Open window   Alt-O ", "─────────────────────",
                   " Exit demo     Alt-X "}},
                 "D");
  expectpulldown(shots[2], {10, 32, 5, {" Dummy off item...   ", " Do nothing item...  "}}, "E");
}

TEST_F(SelectionTest, ColoursOfTitlesAndItems) {
  script({look, keydown, look, keyright, look, keyesc});
  EXPECT_EQ(menubar->trough(altd), 0);
  ASSERT_EQ(shots.size(), 3u);
  // Menu D open, View file highlighted: title and line in the cursor colour.
  const screenshot& d = shots[0];
  // The title D is at column 6, and so is the first letter of its items, which is why the same
  // column is the hotkey in row 1 and in the item rows.
  for (int x = 5; x <= 10; ++x) EXPECT_EQ(d.attr(x, 1), x == 6 ? 0x24 : 0x20) << x;
  EXPECT_EQ(d.attr(11, 1), 0x70);
  for (int x = 5; x <= 25; ++x) EXPECT_EQ(d.attr(x, 3), x == 6 ? 0x24 : 0x20) << x;
  for (int x = 5; x <= 25; ++x) EXPECT_EQ(d.attr(x, 4), x == 6 ? 0x74 : 0x70) << x;  // Open
  for (int x = 5; x <= 25; ++x) EXPECT_EQ(d.attr(x, 5), 0x70) << x;                  // the line
  for (int x = 5; x <= 25; ++x) EXPECT_EQ(d.attr(x, 6), x == 6 ? 0x74 : 0x70) << x;  // Exit
  EXPECT_EQ(d.row(25, 12, 80), "View a text file" + std::string(53, ' '));
  // Down: Open highlighted, View normal.
  const screenshot& o = shots[1];
  EXPECT_EQ(o.attr(6, 3), 0x74);
  EXPECT_EQ(o.attr(6, 4), 0x24);
  EXPECT_EQ(o.attr(7, 4), 0x20);
  EXPECT_EQ(o.row(25, 12, 40), "Show an Orvalith window      ");
  // Menu E: the unavailable item highlighted in dark grey, no hotkey letter.
  const screenshot& e = shots[2];
  for (int x = 11; x <= 31; ++x) EXPECT_EQ(e.attr(x, 3), 0x28) << x;
  // Y is the item's hotkey but not a letter of its label, so the whole line keeps the plain
  // colour. Typing it still works.
  for (int x = 11; x <= 31; ++x) EXPECT_EQ(e.attr(x, 4), 0x70) << x;  // no Y in its label
  EXPECT_EQ(e.attr(11, 1), 0x20);
  EXPECT_EQ(e.attr(12, 1), 0x24);
  // Moving to E has put the title of D back to its normal look.
  for (int x = 5; x <= 10; ++x) EXPECT_EQ(e.attr(x, 1), x == 6 ? 0x74 : 0x70) << x;
  EXPECT_EQ(e.row(25, 12, 40), "Menu items can be 'offline'  ");
}

// F10 first highlights a title without opening its menu, and the status line shows the title's
// help. The same key pressed in a pull-down leads back to that state instead of ending the
// dialogue.
TEST_F(SelectionTest, BarStateShowsTheTitlesHelp) {
  script({look, keyright, look, keyf10, look, keyesc});
  EXPECT_EQ(menubar->trough(keyf10), 0);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].attr(2, 1), 0x20);
  EXPECT_EQ(shots[0].attr(5, 1), 0x70);
  EXPECT_EQ(shots[0].row(25, 12, 30), "System menu        ");
  EXPECT_EQ(shots[0].row(2, 1, 80), std::string(80, ' '));  // nothing pulled down
  // Right in the Bar state pulls D down.
  EXPECT_EQ(shots[1].row(2, 4, 4), "┌");
  EXPECT_EQ(shots[1].attr(2, 1), 0x70);
  // F10 closes it; the title stays highlighted.
  EXPECT_EQ(shots[2].row(2, 4, 4), " ");
  EXPECT_EQ(shots[2].attr(5, 1), 0x20);
  EXPECT_EQ(shots[2].row(25, 12, 40), "Orvalith demonstrations      ");
}

// The frame would start at 61 - 2 = 59 and, being 24 + 4 = 28 wide, would end at column 86. It is
// moved left until it ends at 80, which makes 53 its first column.
TEST_F(MenuTest, PullDownAtTheRightEdgeMovesLeft) {
  menubar->addmenu("Left", 'L', nullptr);
  menubar->addmenu(std::string(50, 'x').c_str(), 'R', nullptr);      // colpos 9
  menubar->addmenu("End", 'E', nullptr);                             // colpos 61
  menubar->additem("A rather long item label", 'A', 1000, nullptr);  // 24 wide: 28 columns
  EXPECT_EQ(menubar->menulast->colpos, 61);
  script({look, keyesc});
  EXPECT_EQ(menubar->trough(keyalte), 0);
  ASSERT_EQ(shots.size(), 1u);
  expectpulldown(shots[0], {53, 80, 4, {" A rather long item label "}}, "moved left");
}

// The hotkey W lies outside A to U because no item may share its menu's letter. Up wraps from the
// first item to the 21st, whose value is 1000 + 20 = 1020. Its line is row 2 + 21 = 23 and the
// frame closes on row 24, just above the status line.
TEST_F(MenuTest, TwentyOneItemsFillTheRowsAboveTheStatusLine) {
  menubar->addmenu("Long", 'W', nullptr);
  std::vector<std::string> labels;
  // All the labels are built before the first c_str() is taken, since a growing vector may move
  // its strings and leave earlier pointers dangling.
  for (int i = 0; i < 21; ++i) labels.push_back(std::string("Item ") + char('A' + i));
  for (int i = 0; i < 21; ++i) menubar->additem(labels[i].c_str(), 'A' + i, 1000 + i, nullptr);
  script({keyup, look, keyenter});
  EXPECT_EQ(menubar->trough(keyaltw), 1020);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].row(24, 1, 1), "└");
  EXPECT_EQ(shots[0].row(23, 1, 10), "│ Item U │");
  EXPECT_EQ(shots[0].attr(3, 23), 0x20);
}

}  // namespace
