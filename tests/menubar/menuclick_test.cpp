// Clicks in the menu dialogue, on the demonstration program's menus: titles
// " ≡ " at columns 2-4, " Demo " 5-10, " Examples " 11-20 on row 1; the
// System pull-down's item lines in columns 2-24 (Redraw row 3, a line,
// About row 5), Demo's in 5-25 (View 3, Open 4, a line, Exit 6) and
// Examples' in 11-31 (Dummy 3, unavailable, Do nothing 4).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demomenus.h"
#include "menufixture.h"

using namespace orvalith;
using menutest::MenuTest;
namespace hl = orvalith::headless;

namespace {

// One input of the user: a click on a cell, or a key.
struct input {
  int col, row;  // row 0: key is typed instead
  int key = 0;
};

input at(int col, int row) {
  return {col, row};
}
input typed(int key) {
  return {0, 0, key};
}

class MenuClickTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    adddemomenus();
    mouseon(1);
  }
  // Each input a burst of its own; what trough makes of the first key.
  int run(const std::vector<input>& inputs) {
    for (const input& in : inputs)
      if (in.row != 0)
        hl::click(in.col, in.row);
      else
        hl::typekeys({in.key});
    const int result = menubar->trough(getkey(0, nullptr));
    EXPECT_EQ(hl::pending(), 0u) << "inputs left unread";
    hl::clearinput();
    return result;
  }
};

TEST_F(MenuClickTest, ClicksOnTitlesAndItems) {
  struct Case {
    const char* what;
    std::vector<input> inputs;
    int result;
  };
  const std::vector<Case> cases = {
      {"Demo, then View file", {at(7, 1), at(10, 3)}, demo::view_command},
      {"the mark, then About", {at(3, 1), at(24, 5)}, demo::about_command},
      {"Demo's left blank, then Exit", {at(5, 1), at(5, 6)}, demo::exit_command},
      {"a separator does nothing", {at(7, 1), at(10, 5), typed(keyenter)}, demo::view_command},
      {"an unavailable item does nothing",
       {at(15, 1), at(12, 3), at(31, 4)},
       demo::nothing_command},
      {"the open menu's title leaves", {at(8, 1), at(10, 1)}, 0},
      {"another title switches", {at(8, 1), at(20, 1), at(12, 4)}, demo::nothing_command},
      {"outside the pull-down leaves", {at(8, 1), at(50, 15)}, 0},
      {"the pull-down's frame leaves", {at(8, 1), at(4, 3)}, 0},
      {"beyond the item's line leaves", {at(8, 1), at(10, 7)}, 0},
      {"row 1 past the titles leaves", {at(8, 1), at(21, 1)}, 0},
      {"the top level keeps other clicks", {at(50, 15)}, keyclick},
      {"the top level keeps row 1 past the titles", {at(21, 1)}, keyclick},
      {"F10, then a title pulls it down",
       {typed(keyf10), at(3, 1), at(2, 3)},
       demo::redraw_command},
      {"F10, then elsewhere leaves", {typed(keyf10), at(40, 1)}, 0},
      {"Alt-D, then the mark", {typed(keyaltd), at(4, 1), at(10, 5)}, demo::about_command},
      {"keys still work after a click",
       {at(8, 1), typed(keydown), typed(keyenter)},
       demo::window_command},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.inputs), c.result) << c.what;
}

TEST_F(MenuClickTest, AClickedTitleShowsItsPullDown) {
  std::string shown;
  hl::click(13, 1);
  hl::look([&] { shown = hl::screentext(10, 2, 32, 5); });
  hl::typekeys({keyesc});
  EXPECT_EQ(menubar->trough(getkey(0, nullptr)), 0);
  EXPECT_EQ(shown,
            "┌─────────────────────┐\n"
            "│ Dummy off item...   │\n"
            "│ Do nothing item...  │\n"
            "└─────────────────────┘");
}

TEST_F(MenuClickTest, WithoutMouseonClicksNeverReachTheMenus) {
  mouseon(0);
  hl::click(7, 1);
  hl::typekeys({'q'});
  EXPECT_EQ(menubar->trough(getkey(0, nullptr)), 'q');
}

}  // namespace
