// Taking an open window off the screen with its image and putting it back,
// at the same place or a new one, with a fresh save and a fresh shadow.
#include <cctype>

#include "areas.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

void twindow::winhide() {
  using namespace window_areas;
  (assert)(winstatus == winopened, "twindow::winhide", errcode::hide_not_open, nullptr);
  // The image is read before winrestorescreen overwrites those cells; the status changes only
  // afterwards, because that call accepts only an open window.
  winfront = allocate_cells(winheight * winwidth, "twindow::move");
  gettext(whole(*this), winfront);
  winrestorescreen();
  winstatus = winhidden;
}

void twindow::winunhide() {
  using namespace window_areas;
  (assert)(winstatus == winhidden, "twindow::winunhide", errcode::unhide_not_hidden, nullptr);
  // Saves what lies at the window's present place, which winsetpos may have changed since winhide.
  // Putting the image first would save the window as its own background.
  winsavescreen();
  puttext(whole(*this), winfront);
  freeheap(winfront);
  winfront = nullptr;
  if (has_right_shadow(*this)) puttext(right_shadow(*this), winrshadowd);
  if (has_bottom_shadow(*this)) puttext(bottom_shadow(*this), winbshadowd);
  winstatus = winopened;
}

void twindow::winmove(int row, int col) {
  (assert)(winstatus == winopened, "twindow::winmove", errcode::move_not_open, nullptr);
  // winsetpos refuses an open window. The size cannot change while it is hidden, since winsetsize
  // needs a closed one, so the image still fits.
  winhide();
  winsetpos(row, col);
  winunhide();
}

void twindow::winscroll(char direction) {
  (assert)(winstatus == winopened, "twindow::winscroll", errcode::scroll_not_open, nullptr);
  switch (std::toupper(static_cast<unsigned char>(direction))) {
    case 'U':
      if (winrow > 2) winmove(winrow - 1, wincol);
      break;
    case 'D':
      // On 25 rows a window 5 high stops at row 20, its bottom line on row 24; at the limit
      // nothing is hidden or redrawn.
      if (screenheight - winheight > winrow) winmove(winrow + 1, wincol);
      break;
    case 'L':
      if (wincol > 1) winmove(winrow, wincol - 1);
      break;
    case 'R':
      if (screenwidth - winwidth + 1 > wincol) winmove(winrow, wincol + 1);
      break;
  }
}

}  // namespace orvalith
