// The desktop's insert of a menu bar lives beside the menu bar: it hands the
// desktop the menu bar's repaint together with the pointer, so that the
// desktop's refresh can draw the menu bar while its own library knows
// nothing of the layers above. So does the way the menu bar follows a
// terminal-sized screen with the desktop.
#include <cstring>

#include "desktop/deskfollow.h"
#include "orvalith/clock.h"
#include "orvalith/console.h"
#include "orvalith/desktop.h"
#include "orvalith/menubar.h"

namespace orvalith {

namespace {

constexpr int clock_cells = 8;

void follow_screen(tmenubar* menubar, bool repaint) {
  text_info ti;
  gettextinfo(&ti);
  const int old_col = clockcol.load();
  // Where the menu bar put the clock, it stays: in the last eight columns.
  const bool clock_placed = old_col == menubar->screenwidth - (clock_cells - 1);
  menubar->screenheight = ti.screenheight;
  menubar->screenwidth = ti.screenwidth;
  const int new_col = clock_placed ? ti.screenwidth - (clock_cells - 1) : old_col;
  if (!repaint) {
    clockcol = static_cast<std::int16_t>(new_col);
    return;
  }
  // The clock's digits go along with it, not blank until its next second.
  unsigned char digits[clock_cells * 2];
  const int row = clockrow.load();
  const bool carry = clockinstalled.load() != 0 &&
                     gettext(old_col, row, old_col + clock_cells - 1, row, digits) != 0;
  clockcol = static_cast<std::int16_t>(new_col);
  menubar->refresh();
  if (carry) puttext(new_col, row, new_col + clock_cells - 1, row, digits);
}

}  // namespace

void tdesktop::insert(tmenubar* mbptr) {
  deskmbptr = mbptr;
  deskmbrepaint = [](tmenubar* menubar) { menubar->refresh(); };
  detail::menubar_follow = follow_screen;
}

}  // namespace orvalith
