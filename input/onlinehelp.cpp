// The help window that F1 opens wherever a key is read: the reader's help
// text, word-wrapped and paged, over whatever is on the screen, which is
// given back exactly as it was, cursor and attribute included.
#include <memory>
#include <new>

#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

const char* helpwindowtitle = "Help";
const char* nohelptext = "Sorry, but no help is available at this time !";

void onlinehelp(const char* helptext) {
  text_info ti;
  savevideo(&ti, nullptr);  // the console state only: screen size and window
  cur_info ci;
  savecursor(&ci);
  _setcursortype(_NOCURSOR);

  // Owned here, so that a key wait that throws still closes the window and
  // gives the screen back.
  std::unique_ptr<twindow> help(new (std::nothrow) twindow);
  (assert)(help != nullptr, "getkey", errcode::class_memory, nullptr);
  // Size before position: winsetsize cuts the height to what fits below the
  // window's row, still the default 2 here; winsetpos then keeps the whole
  // window on the screen.
  help->winsetsize(ti.screenheight - 10, ti.screenwidth - 20);
  help->winsetpos(6, 11);
  help->winsetcolors(3, 15);
  help->winsettitle(helpwindowtitle);
  help->buttonsetcolors(1, 15, 7, 14);
  help->winopen();
  // Raw keys (help flag 0): F1 inside the help does nothing.
  help->wintext(helptext ? helptext : nohelptext, 0, 14, 0);
  help->winclose();
  help.reset();

  // The window operations reset the console window to the whole screen. A
  // caller's narrower one is put back before the cursor, because the saved
  // cursor position is relative to it.
  window(ti.winleft, ti.wintop, ti.winright, ti.winbottom);
  restorecursor(&ci);
}

}  // namespace orvalith
