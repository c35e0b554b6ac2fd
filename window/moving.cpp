// Taking an open window off the screen with its image and putting it back,
// at the same place or a new one, with a fresh save and a fresh shadow.
#include <cctype>

#include "areas.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"

namespace orvalith {

void twindow::winhide() {
  using namespace windowareas;
  (assert)(winstatus == 1, "twindow::winhide", 65, nullptr);
  winfront = allocatecells(winheight * winwidth, "twindow::move");
  gettext(whole(*this), winfront);
  winrestorescreen();
  winstatus = 2;
}

void twindow::winunhide() {
  using namespace windowareas;
  (assert)(winstatus == 2, "twindow::winunhide", 66, nullptr);
  winsavescreen();
  puttext(whole(*this), winfront);
  freeheap(winfront);
  winfront = nullptr;
  if (hasrightshadow(*this)) puttext(rightshadow(*this), winrshadowd);
  if (hasbottomshadow(*this)) puttext(bottomshadow(*this), winbshadowd);
  winstatus = 1;
}

void twindow::winmove(int row, int col) {
  (assert)(winstatus == 1, "twindow::winmove", 50, nullptr);
  winhide();
  winsetpos(row, col);
  winunhide();
}

void twindow::winscroll(char direction) {
  (assert)(winstatus == 1, "twindow::winscroll", 51, nullptr);
  switch (std::toupper(static_cast<unsigned char>(direction))) {
    case 'U':
      if (winrow > 2) winmove(winrow - 1, wincol);
      break;
    case 'D':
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
