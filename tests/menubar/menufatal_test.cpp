// Every misuse of the menu bar ends the program with its report; where
// several checks would fail, the first one in order is the one reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/tablecases.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

// One way to misuse the bar and the report it must cause. run is a plain function pointer, so the
// lambdas in the table cannot capture anything and do all their setting up on the bar they are
// given.
struct misuse {
  const char* name;
  void (*run)(tmenubar& mb);
  const char* tag;
  const char* message;
};

// The bar starts 2 wide and each title adds its length plus 2. A name of 66 brings it to 70, the
// most that 80 columns allow; 67 would make 71.
const std::string name67(67, 'N');
const std::string name66(66, 'N');

// Fills a menu to the 21 items that 25 rows can hold. The first has to be a real item, because a
// separator is refused there; the other 20 are separators, which need no hotkeys of their own.
void fullmenu(tmenubar& mb) {
  mb.addmenu("Full", 'F', nullptr);
  mb.additem("first", 'A', 1000, nullptr);
  for (int i = 2; i <= 21; ++i) mb.additem("", 0, 0, nullptr);
}

// These texts are matched against the program's report, so they must agree with it letter for
// letter, spelling included.
constexpr const char* noname = "Name of menu must be at least 1 char in length.";
constexpr const char* spaceerror = "Not enough space on menubar to create new menu.";
constexpr const char* barkeyerror = "Valid hotkeys for the menubar are 'A' to 'Z'.";
constexpr const char* itemkeyerror = "Valid hotkeys for the menu items are 'A' to 'Z'.";
// 27, 324, 331 and 333 are Esc, F10, Left and Right. 0 is what trough() gives when the dialogue
// ends without a choice, so an item returning it could not be told from that.
constexpr const char* returnerror = "Item return values 27-324-331-333-0 and A..Z are not allowed.";

// One test per row. Several rows break more than one rule on purpose: they fix the order of the
// checks, so moving a check in the menu bar can fail a row even though the misuse is still caught.
const misuse misuses[] = {
    {"colours after a menu",
     [](tmenubar& mb) {
       mb.addmenu("A", 'A', nullptr);
       mb.setcolors(7, 0, 4, 2, 4, 15);
     },
     "tmenubar::setcolors", "Color changes must be made before the first menu is created."},
    {"colours after a menu, dark grey too",
     [](tmenubar& mb) {
       // The background is a forbidden one too, but the check for an existing menu comes first.
       mb.addmenu("A", 'A', nullptr);
       mb.setcolors(8, 0, 4, 2, 4, 15);
     },
     "tmenubar::setcolors", "Color changes must be made before the first menu is created."},
    {"dark grey background", [](tmenubar& mb) { mb.setcolors(8, 0, 4, 2, 4, 15); },
     "tmenubar::setcolors", "DARKGRAY is reserved for unavailable menu items."},
    {"dark grey text", [](tmenubar& mb) { mb.setcolors(7, 8, 4, 2, 4, 15); }, "tmenubar::setcolors",
     "DARKGRAY is reserved for unavailable menu items."},
    {"dark grey hotkey", [](tmenubar& mb) { mb.setcolors(7, 0, 8, 2, 4, 15); },
     "tmenubar::setcolors", "DARKGRAY is reserved for unavailable menu items."},
    {"dark grey cursor", [](tmenubar& mb) { mb.setcolors(7, 0, 4, 8, 4, 15); },
     "tmenubar::setcolors", "DARKGRAY is reserved for unavailable menu items."},
    {"dark grey beyond 16 bits", [](tmenubar& mb) { mb.setcolors(7, 0x10000 + 8, 4, 2, 4, 15); },
     "tmenubar::setcolors", "DARKGRAY is reserved for unavailable menu items."},
    {"null name before its length", [](tmenubar& mb) { mb.addmenu(nullptr, 0, nullptr); },
     "tmenubar::addmenu", noname},
    {"name of 67 on 80 columns", [](tmenubar& mb) { mb.addmenu(name67.c_str(), 0, nullptr); },
     "tmenubar::addmenu", spaceerror},
    {"second name past the bar",
     [](tmenubar& mb) {
       // This name alone takes the bar to its limit of 70, so even a one-letter title, which needs
       // 3 more, is refused.
       mb.addmenu(name66.c_str(), 'A', nullptr);
       mb.addmenu("B", 'B', nullptr);
     },
     "tmenubar::addmenu", spaceerror},
    {"empty name before the hotkey", [](tmenubar& mb) { mb.addmenu("", '1', nullptr); },
     "tmenubar::addmenu", noname},
    {"digit as menu hotkey", [](tmenubar& mb) { mb.addmenu("One", '1', nullptr); },
     "tmenubar::addmenu", barkeyerror},
    {"Alt-A as menu hotkey", [](tmenubar& mb) { mb.addmenu("Alt", 286, nullptr); },
     "tmenubar::addmenu", barkeyerror},
    {"same menu hotkey in other case",
     [](tmenubar& mb) {
       // Hotkeys are stored in upper case, so 's' and 'S' collide. The letter need not occur in
       // the menu's name.
       mb.addmenu("File", 's', nullptr);
       mb.addmenu("Second", 'S', nullptr);
     },
     "tmenubar::addmenu", "Identical hotkeys on menubar are not permitted."},
    {"item without a menu", [](tmenubar& mb) { mb.additem(nullptr, '1', 27, nullptr); },
     "tmenubar::additem", "You must create a menu before you can add items."},
    {"null item text",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // The hotkey and the return value are wrong as well; the null text is reported before
       // either.
       mb.additem(nullptr, '1', 27, nullptr);
     },
     "tmenubar::additem", "Text for item cannot be a NULL pointer."},
    {"null separator text",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 1000, nullptr);
       // A separator's text is not shown, but it still may not be null.
       mb.additem(nullptr, 0, 0, nullptr);
     },
     "tmenubar::additem", "Text for item cannot be a NULL pointer."},
    {"digit item hotkey reports as addmenu",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // Both the hotkey and the value 27 are wrong, and the hotkey is reported first. That report
       // carries the tag of addmenu although additem was called, so the expected tag has to say
       // so.
       mb.additem("x", '1', 27, nullptr);
     },
     "tmenubar::addmenu", itemkeyerror},
    {"return value Esc",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 27, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"return value F10",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 324, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"return value Left",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 331, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"return value Right",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 333, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"return value lower-case letter",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // 'q' is upper-cased before the check and so falls among the forbidden A to Z.
       mb.additem("x", 'X', 'q', nullptr);
     },
     "tmenubar::additem", returnerror},
    {"return value Esc beyond 16 bits",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // The value is cut to 16 bits before it is checked: 65536 + 27 becomes 27, which is Esc.
       mb.additem("x", 'X', 0x10000 + 27, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"return value 0 for an item",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // 0 is refused for an item with a hotkey; a separator is the one kind of line that may have
       // it.
       mb.additem("x", 'X', 0, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"separator returning Q",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // A proper first item, so that the next line is refused for its value and not for being a
       // separator in first place.
       mb.additem("x", 'X', 1000, nullptr);
       mb.additem("", 0, 'Q', nullptr);
     },
     "tmenubar::additem", returnerror},
    {"separator returning Esc first",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // A separator in first place is wrong too, but the return value is checked earlier.
       mb.additem("", 0, 27, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"22nd item, bad value first",
     [](tmenubar& mb) {
       fullmenu(mb);
       // The menu is full and 'A' is already taken, yet the bad return value is reported before
       // both.
       mb.additem("x", 'A', 27, nullptr);
     },
     "tmenubar::additem", returnerror},
    {"22nd item on 25 rows",
     [](tmenubar& mb) {
       fullmenu(mb);
       // With a valid return value the check for space is reached. It comes before the one for
       // equal hotkeys, which 'A' would fail as well.
       mb.additem("x", 'A', 1001, nullptr);
     },
     "tmenubar::additem", "Not enough space in menu to create a new item."},
    {"same item hotkey",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 1000, nullptr);
       mb.additem("y", 'x', 1001, nullptr);
     },
     "tmenubar::additem", "Idendical hotkeys in the same menu are not permitted."},
    {"item hotkey of its own menu",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // The item's letter is compared in upper case with that of its own menu. The letter of
       // another menu would be accepted.
       mb.additem("m", 'm', 1000, nullptr);
     },
     "tmenubar::additem", "Menu item's hotkey cannot be the same as their menu hotkey."},
    {"separator first",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("", 0, 0, nullptr);
     },
     "tmenubar::additem", "First menu item cannot be a separator."},
    {"availability of a digit menu",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // Neither hotkey is valid here; the menu's is checked first. The tag says itemavail, not
       // the name of the method called.
       mb.itemsetavail('1', 0, 0);
     },
     "tmenubar::itemavail", barkeyerror},
    {"availability of a separator",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // Separators all have hotkey 0, so none can be addressed, and 0 is refused as an item
       // hotkey.
       mb.itemsetavail('m', 0, 0);
     },
     "tmenubar::itemavail", itemkeyerror},
    {"availability of a separator in a missing menu",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       // Both hotkeys are checked for being letters before the menu is looked up, so the missing
       // menu N is not what gets reported.
       mb.itemsetavail('n', 0, 0);
     },
     "tmenubar::itemavail", itemkeyerror},
    {"availability in a missing menu",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.itemsetavail('n', 'x', 0);
     },
     "tmenubar::itemavail", "This menu does not exist."},
    {"availability of a missing item",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.additem("x", 'X', 1000, nullptr);
       mb.itemsetavail('m', 'y', 0);
     },
     "tmenubar::itemavail", "This item does not exist in specified menu."},
    {"drawing a missing menu",
     [](tmenubar& mb) {
       mb.addmenu("M", 'M', nullptr);
       mb.menudraw('N', 0);
     },
     "tmenubar::menudraw", "Tried to draw a menu that doesn't exist."},
};

// Does not build on the fixture with the ready-made menu bar: the console and the bar have to be
// made inside the process that is going to end.
class MenuMisuse : public ::testing::TestWithParam<misuse> {
 protected:
  // In this style the test program is started afresh for each death test instead of just being
  // forked. It has to be set before EXPECT_EXIT runs.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(MenuMisuse, IsFatal) {
  const misuse& m = GetParam();
  const std::string report = orvalithtest::fatalreport(m.tag, m.message);
  // Both the exit code and the text on stderr must match. If a misuse goes unnoticed, the exit
  // with 0 turns that into a clean failure of this test.
  EXPECT_EXIT(
      {
        hl::enable();
        tmenubar mb;
        m.run(mb);
        std::exit(0);  // not reached when the check works
      },
      ::testing::ExitedWithCode(1), report);
}

INSTANTIATE_TEST_SUITE_P(Menubar, MenuMisuse, ::testing::ValuesIn(misuses),
                         orvalithtest::casename());

}  // namespace
