// Building and querying the menus: defaults, layout on row 1, the items'
// bookkeeping, upper-casing, and the clock's start and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufixture.h"

using namespace orvalith;
using menutest::MenuTest;
namespace hl = orvalith::headless;

namespace {

// The bar takes its size and the clock's place from the console but writes nothing: row 1 is still
// blank in the console's own 0x07. The clock is not installed either until a menu is added.
TEST_F(MenuTest, ConstructionSetsDefaultsAndDrawsNothing) {
  const tmenubar& mb = *menubar;
  EXPECT_EQ(mb.menubackcolor, 7);
  EXPECT_EQ(mb.menuforecolor, 0);
  EXPECT_EQ(mb.menuhighcolor, 4);
  EXPECT_EQ(mb.menucursorcolor, 2);
  EXPECT_EQ(mb.menucount, 0);
  // The width already counts the two cells before the first title, which therefore starts at
  // column 3.
  EXPECT_EQ(mb.menubarwidth, 2);
  EXPECT_EQ(mb.menulasthot, 0);
  EXPECT_EQ(mb.menuhelp, nullptr);
  EXPECT_EQ(mb.menufirst, nullptr);
  EXPECT_EQ(mb.menulast, nullptr);
  EXPECT_EQ(mb.menuslptr, nullptr);
  EXPECT_EQ(mb.screenheight, 25);
  EXPECT_EQ(mb.screenwidth, 80);
  EXPECT_EQ(clockrow, 1);
  // The time takes eight cells, 73 to 80. Its colour 0x4F is text 15 on background 4.
  EXPECT_EQ(clockcol, 73);
  EXPECT_EQ(clockcolor, 0x4F);
  EXPECT_EQ(clockinstalled, 0);
  EXPECT_EQ(hl::screentext(1, 1, 80, 1), std::string(80, ' '));
  EXPECT_EQ(hl::attrat(1, 1), 0x07);
}

// The constructor reads the console window that is active at that moment. Right edge 60 gives
// column 60 - 7 = 53 and top edge 3 gives row 3; setting the window back afterwards must not move
// the clock.
TEST_F(MenuTest, ClockGoesToTheTopRightOfTheConsoleWindow) {
  window(5, 3, 60, 20);
  tmenubar other;
  window(1, 1, 80, 25);
  EXPECT_EQ(clockrow, 3);
  EXPECT_EQ(clockcol, 53);
  other.addmenu("File", 'F', nullptr);
  hl::pause(1000);
  hl::typekeys({'x'});
  getkey(0, nullptr);
  EXPECT_EQ(hl::screentext(53, 3, 60, 3), "12:34:56");
  EXPECT_EQ(hl::screenattrs(53, 3, 60, 3), std::vector<std::uint8_t>(8, 0x4F));
}

// Each title starts one column past the current width and then adds its length plus 2. The width
// goes from 2 to 5, 11 and 21, so the titles start at columns 3, 6 and 12.
TEST_F(MenuTest, TitlesAreLaidOutLeftToRight) {
  tmenubar& mb = *menubar;
  mb.addmenu("s", 's', "one");
  mb.addmenu("Demo", 'D', nullptr);
  mb.addmenu("Examples", 'e', nullptr);
  EXPECT_EQ(mb.menucount, 3);
  EXPECT_EQ(mb.menubarwidth, 21);
  // The current menu is the first one added; later menus do not change it.
  EXPECT_EQ(mb.menulasthot, 'S');
  ASSERT_NE(mb.menuexist('s'), nullptr);
  const tmenu* s = mb.menufirst;
  const tmenu* d = s->nextmenu;
  const tmenu* e = d->nextmenu;
  EXPECT_EQ(mb.menuexist('s'), s);
  EXPECT_EQ(mb.menuexist('E'), e);
  EXPECT_EQ(mb.menulast, e);
  EXPECT_EQ(e->nextmenu, nullptr);
  EXPECT_EQ(e->previousmenu, d);
  EXPECT_EQ(d->previousmenu, s);
  EXPECT_EQ(s->previousmenu, nullptr);
  EXPECT_EQ(s->colpos, 3);
  EXPECT_EQ(d->colpos, 6);
  EXPECT_EQ(e->colpos, 12);
  EXPECT_EQ(s->hotkey, 'S');
  EXPECT_EQ(e->hotkey, 'E');
  EXPECT_STREQ(s->sltext, "one");
  EXPECT_EQ(d->sltext, nullptr);
  EXPECT_EQ(s->itemcount, 0);
  EXPECT_EQ(mb.menuexist('X'), nullptr);
}

// 2 + 66 + 2 = 70, the widest a bar can get on 80 columns, which keeps it short of the clock at
// column 73.
TEST_F(MenuTest, LongestNameFillsTheBarUpToTheClock) {
  const std::string name(66, 'N');
  menubar->addmenu(name.c_str(), 'N', nullptr);
  EXPECT_EQ(menubar->menubarwidth, 70);
}

// A separator counts like any other line: it takes a row, adds to the item count, and its text of
// 32 characters sets the menu's width although it is never shown.
TEST_F(MenuTest, ItemsKeepTheirOrderRowsAndWidths) {
  tmenubar& mb = *menubar;
  mb.addmenu("Demo", 'D', nullptr);
  mb.addmenu("Edit", 'E', nullptr);
  mb.additem("Undo", 'u', 'z' + 256, "undo it");
  mb.additem("a separator text longer than all", 0, 0, nullptr);
  mb.additem("Demo item", 'd', 500, nullptr);  // another menu's hotkey is fine
  const tmenu* e = mb.menulast;
  EXPECT_EQ(mb.menufirst->itemcount, 0);
  EXPECT_EQ(e->itemcount, 3);
  EXPECT_EQ(e->itemmaxwidth, 32);
  // The remembered item is the first one added, so a new menu opens on its top line.
  EXPECT_EQ(e->itemlasthot, 'U');
  const tmenuitem* undo = e->itemfirst;
  const tmenuitem* line = undo->nextitem;
  const tmenuitem* demo = line->nextitem;
  EXPECT_EQ(e->itemlast, demo);
  EXPECT_EQ(demo->nextitem, nullptr);
  EXPECT_EQ(demo->previousitem, line);
  EXPECT_EQ(line->previousitem, undo);
  EXPECT_EQ(undo->previousitem, nullptr);
  EXPECT_EQ(undo->hotkey, 'U');
  EXPECT_EQ(undo->returnvalue, 'z' + 256);
  EXPECT_EQ(undo->itemrow, 1);
  EXPECT_EQ(line->itemrow, 2);
  EXPECT_EQ(demo->itemrow, 3);
  EXPECT_EQ(line->hotkey, 0);
  EXPECT_EQ(line->returnvalue, 0);
  EXPECT_EQ(demo->hotkey, 'D');
  EXPECT_EQ(undo->availflag, 1);
  EXPECT_STREQ(undo->sltext, "undo it");
  EXPECT_EQ(mb.itemexist('e', 'u'), undo);
  EXPECT_EQ(mb.itemexist('E', 'D'), demo);
  // A missing item and a missing menu both give null; unlike itemsetavail, a look-up does not end
  // the program.
  EXPECT_EQ(mb.itemexist('E', 'X'), nullptr);
  EXPECT_EQ(mb.itemexist('D', 'U'), nullptr);  // a menu without items
  EXPECT_EQ(mb.itemexist('Q', 'U'), nullptr);
}

TEST_F(MenuTest, ReturnValuesAboveTheLettersAreKept) {
  // Codes from 0 to 255 are upper-cased; 'a' + 256 is no letter.
  tmenubar& mb = *menubar;
  mb.addmenu("F", 'F', nullptr);
  mb.additem("lower", 'l', 'a' + 256, nullptr);
  mb.additem("high", 'h', 255, nullptr);
  // Negative values are kept too: the field is signed, and a code below 0 is left alone by the
  // upper-casing.
  mb.additem("negative", 'n', -5, nullptr);
  EXPECT_EQ(mb.itemexist('F', 'L')->returnvalue, 'a' + 256);
  EXPECT_EQ(mb.itemexist('F', 'H')->returnvalue, 255);
  EXPECT_EQ(mb.itemexist('F', 'N')->returnvalue, -5);
}

// With the status line on row 25 the frame can run from row 2 to row 24, which leaves rows 3 to 23
// for 21 items. The loop adds items 2 to 20, all separators.
TEST_F(MenuTest, TwentyOneItemsFitOnTwentyFiveRows) {
  tmenubar& mb = *menubar;
  mb.addmenu("Long", 'L', nullptr);
  mb.additem("first", 'A', 1000, nullptr);
  for (int i = 2; i <= 20; ++i) mb.additem("-", 0, 0, nullptr);
  mb.additem("last", 'B', 1001, nullptr);
  EXPECT_EQ(mb.menulast->itemcount, 21);
  EXPECT_EQ(mb.menulast->itemlast->itemrow, 21);
}

// The flag is kept as the number given, 5 here, and is not reduced to 0 or 1.
TEST_F(MenuTest, AvailabilityIsStoredAsGiven) {
  adddemomenus();
  EXPECT_EQ(menubar->itemexist('E', 'Z')->availflag, 0);
  menubar->itemsetavail('e', 'y', 5);
  EXPECT_EQ(menubar->itemexist('E', 'Y')->availflag, 5);
  menubar->itemsetavail('e', 'z', 1);
  EXPECT_EQ(menubar->itemexist('E', 'Z')->availflag, 1);
}

TEST_F(MenuTest, ArgumentsAreSixteenBitCodes) {
  // Stored arguments are cut to 16 bits like the fields that keep them;
  // look-ups compare whole codes, so 65536 + a letter finds nothing.
  tmenubar& mb = *menubar;
  mb.addmenu("File", 0x10000 + 'f', nullptr);
  mb.additem("Open", 0x10000 + 'o', 0x10000 + 1000, nullptr);
  EXPECT_EQ(mb.menufirst->hotkey, 'F');
  EXPECT_EQ(mb.menufirst->itemfirst->hotkey, 'O');
  EXPECT_EQ(mb.menufirst->itemfirst->returnvalue, 1000);
  EXPECT_EQ(mb.menuexist('f'), mb.menufirst);
  EXPECT_EQ(mb.menuexist(0x10000 + 'F'), nullptr);
  EXPECT_EQ(mb.menuexist(0x10000 + 'f'), nullptr);
  EXPECT_EQ(mb.itemexist('F', 0x10000 + 'O'), nullptr);
  EXPECT_EQ(mb.itemexist(0x10000 + 'F', 'O'), nullptr);
  EXPECT_EQ(mb.itemexist('F', 'o'), mb.menufirst->itemfirst);
}

TEST_F(MenuTest, EmptyBarFindsNothing) {
  EXPECT_EQ(menubar->menuexist('A'), nullptr);
  EXPECT_EQ(menubar->itemexist('A', 'B'), nullptr);
}

// The last two arguments are the clock's background and text, joined as background * 16 + text: 1
// and 14 give 0x1E. All the calls here are allowed because no menu exists yet.
TEST_F(MenuTest, SetColorsBeforeTheFirstMenu) {
  tmenubar& mb = *menubar;
  mb.sethelp("help");
  mb.setslptr(statusline.get());
  mb.setcolors(1, 15, 14, 4, 1, 14);
  EXPECT_EQ(mb.menubackcolor, 1);
  EXPECT_EQ(mb.menuforecolor, 15);
  EXPECT_EQ(mb.menuhighcolor, 14);
  EXPECT_EQ(mb.menucursorcolor, 4);
  EXPECT_EQ(clockcolor, 0x1E);
  EXPECT_STREQ(mb.menuhelp, "help");
  EXPECT_EQ(mb.menuslptr, statusline.get());
  mb.setcolors(7, 0, 4, 2, 8, 8);  // dark grey is allowed for the clock
  EXPECT_EQ(clockcolor, 0x88);
  mb.setcolors(7, 0, 4, 2, 15, 15);  // only the low byte is kept
  EXPECT_EQ(clockcolor, 0xFF);
  // 16 * 16 + 1 is 0x101, and the low byte of that is 0x01.
  mb.setcolors(7, 0, 4, 2, 16, 1);
  EXPECT_EQ(clockcolor, 0x01);
}

// The clock starts with the first menu of a bar, not with its construction, and adding more menus
// leaves it running.
TEST_F(MenuTest, FirstMenuStartsTheClockAndTheDestructorStopsIt) {
  EXPECT_EQ(clockinstalled, 0);
  menubar->addmenu("One", 'O', nullptr);
  EXPECT_EQ(clockinstalled, 1);
  menubar->addmenu("Two", 'T', nullptr);
  EXPECT_EQ(clockinstalled, 1);
  {
    // The clock is one per program: the second bar's end stops it for both.
    tmenubar second;
    second.addmenu("Three", 'T', nullptr);
    EXPECT_EQ(clockinstalled, 1);
  }
  EXPECT_EQ(clockinstalled, 0);
  // Marks the clock's cells, so that a redraw in the following two seconds of waiting would
  // overwrite the dashes.
  gotoxy(73, 1);
  cputs("--------");
  hl::pause(2000);
  hl::typekeys({'x'});
  getkey(0, nullptr);
  EXPECT_EQ(hl::screentext(73, 1, 80, 1), "--------");  // no redraw after the stop
  tmenubar idle;
  // The clock has already been stopped, so this destructor must cope with finding nothing to stop.
  // TearDown later resets an empty pointer, which does nothing.
  menubar.reset();  // neither running nor started: nothing to stop
  EXPECT_EQ(clockinstalled, 0);
}

}  // namespace
