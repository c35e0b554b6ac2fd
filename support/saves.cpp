// Saving and restoring the console state, the screen and the cursor.
#include "errorcodes.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"

namespace orvalith {

void savevideo(text_info* ti, char** savedscr) {
  gettextinfo(ti);
  // A null savedscr saves the text info alone.
  if (!savedscr) return;
  // Two bytes a cell: 80 x 25 needs 4000.
  std::uint32_t size = static_cast<std::uint32_t>(ti->screenwidth) * ti->screenheight * 2;
  *savedscr = getheap(size);
  (assert)(*savedscr != nullptr, "savevideo", errcode::bytes_memory, nullptr);
  gettext(1, 1, ti->screenwidth, ti->screenheight, *savedscr);
}

void restorevideo(text_info* ti, char** savedscr) {
  textmode(ti->currmode);
  window(ti->winleft, ti->wintop, ti->winright, ti->winbottom);
  if (savedscr && *savedscr) {
    puttext(1, 1, ti->screenwidth, ti->screenheight, *savedscr);
    // The pointer is cleared after this, so a second restore neither copies from the block nor
    // frees it twice.
    freeheap(*savedscr);
    *savedscr = nullptr;
  }
}

void savecursor(cur_info* ci) {
  text_info ti;
  gettextinfo(&ti);
  ci->attribute = ti.attribute;
  ci->curx = ti.curx;
  ci->cury = ti.cury;
  ci->curtype = getcursorshape();
}

// restorevideo() does not read the attribute or cursor in its text_info; they are put back here.
void restorecursor(cur_info* ci) {
  textattr(ci->attribute);
  gotoxy(ci->curx, ci->cury);
  setcursorshape(ci->curtype);
}

}  // namespace orvalith
