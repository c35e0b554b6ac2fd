// The main loop of the demonstration program.
#include "demoapp.h"

#include <new>

#include "demomenus.h"
#include "orvalith.h"

namespace orvalith::demo {

int run_demo(int mode) {
  // Clicks choose and push; ORVALITH_MOUSE=0 keeps the terminal's own
  // text selection instead.
  mouseon(1);
  tdesktop* desktop = new (std::nothrow) tdesktop;
  (assert)(desktop != nullptr, "main", 1, nullptr);
  tstatusline* statusline = new (std::nothrow) tstatusline;
  (assert)(statusline != nullptr, "main", 1, nullptr);
  tmenubar* menubar = new (std::nothrow) tmenubar;
  (assert)(menubar != nullptr, "main", 1, nullptr);

  desktop->settextmode(mode);
  desktop->insert(statusline);
  desktop->insert(menubar);
  desktop->open();
  statusline->displayleft("~F1~ Help");
  menubar->sethelp(demohelp);
  menubar->setslptr(statusline);
  add_menus(*menubar);

  int command = 0;
  while (command != exit_command) {
    // Written before every key: whatever a menu or dialog left there goes.
    statusline->displayright("Welcome to ~Orvalith~ !");
    // A resize (keyresize) needs nothing here: the library lays out the
    // desktop, and the dialogs keep their places.
    command = menubar->trough(getkey(0, demohelp));
    if (command == about_command) about(statusline);
    if (command == view_command) viewfile(statusline);
    if (command == window_command) demowindow(statusline);
    if (command == redraw_command) desktop->refresh();
  }

  desktop->close();
  delete statusline;
  delete menubar;  // stops the clock
  delete desktop;
  return 0;
}

}  // namespace orvalith::demo
