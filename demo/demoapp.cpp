// The main loop of the demonstration program.
#include "demoapp.h"

#include <new>

#include "demomenus.h"
#include "orvalith.h"

namespace orvalith::demo {

int rundemo() {
  tdesktop* desktop = new (std::nothrow) tdesktop;
  (assert)(desktop != nullptr, "main", 1, nullptr);
  tstatusline* statusline = new (std::nothrow) tstatusline;
  (assert)(statusline != nullptr, "main", 1, nullptr);
  tmenubar* menubar = new (std::nothrow) tmenubar;
  (assert)(menubar != nullptr, "main", 1, nullptr);

  desktop->insert(statusline);
  desktop->insert(menubar);
  desktop->open();
  statusline->displayleft("~F1~ Help");
  menubar->sethelp(demohelp);
  menubar->setslptr(statusline);
  addmenus(*menubar);

  int command = 0;
  while (command != exitcommand) {
    // Written before every key: whatever a menu or dialog left there goes.
    statusline->displayright("Welcome to ~Orvalith~ !");
    command = menubar->trough(getkey(0, demohelp));
    if (command == aboutcommand) about(statusline);
    if (command == viewcommand) viewfile(statusline);
    if (command == windowcommand) demowindow(statusline);
    if (command == redrawcommand) desktop->refresh();
  }

  desktop->close();
  delete statusline;
  delete menubar;  // stops the clock
  delete desktop;
  return 0;
}

}  // namespace orvalith::demo
