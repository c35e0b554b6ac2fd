// orvalith.h after <curses.h>, whose macros are then defined while the
// library's declarations are read.
#include <curses.h>

// In C++ ncurses leaves out refresh() and the macros that clash with the
// standard library (clear, erase, move); in C, and in other curses, refresh
// is a macro. Define it as ncurses does in C, so that the headers are read
// under it too.
#ifndef refresh
#define refresh() wrefresh(stdscr)
#endif

#include <gtest/gtest.h>

#include "orvalith.h"

namespace {

namespace hl = orvalith::headless;

TEST(CursesFirst, NamesCursesMakesMacrosAreCalledInParentheses) {
  hl::enable();
  hl::typekeys({'q'});
  EXPECT_EQ((orvalith::getch)(), 'q');
  orvalith::tstatusline statusline;
  statusline.displayleft("~F1~ Help");
  (statusline.refresh)();
  EXPECT_EQ(hl::screentext(2, 25, 7, 25), "F1 Hel");
}

}  // namespace
