// orvalith.h before <curses.h>: the library's declarations were read
// without the macros, and the calls below come after them.
#include <gtest/gtest.h>

#include "orvalith.h"

#include <curses.h>

namespace {

namespace hl = orvalith::headless;
using namespace orvalith;

TEST(CursesAfter, NamesCursesMakesMacrosAreCalledInParentheses) {
  hl::enable();
  hl::typekeys({'z'});
  // Plain getch would be the macro; (getch) alone would be ambiguous
  // between curses's ::getch and the library's.
  EXPECT_EQ((orvalith::getch)(), 'z');
}

}  // namespace
