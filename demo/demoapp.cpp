// The main loop of the demonstration program.
#include "demoapp.h"

#include <new>

#include "orvalith.h"

namespace orvalith::demo {

namespace {

// The values the menus return; each is also the key code of its Alt-letter
// shortcut, so the shortcut pressed outside the menus does the same.
constexpr int redrawcommand = keyaltr;
constexpr int aboutcommand = keyalta;
constexpr int viewcommand = keyaltv;
constexpr int windowcommand = keyalto;
constexpr int exitcommand = keyaltx;
constexpr int nothingcommand = keyalty;

// The three-bar mark of code page 437 as the system menu's title.
constexpr char systemtitle[] = {static_cast<char>(240), '\0'};

void addmenus(tmenubar& menubar) {
  menubar.addmenu(systemtitle, 'S', "System menu");
  menubar.additem("Redraw desktop  Alt-R", 'R', redrawcommand, "Redraw the screen");
  menubar.additem("", 0, 0, nullptr);
  menubar.additem("About...        Alt-A", 'A', aboutcommand,
                  "Show version and copyright informations");

  menubar.addmenu("Demo", 'D', "Orvalith demonstrations");
  menubar.additem("View file...  Alt-V", 'V', viewcommand, "View a text file");
  menubar.additem("Open window   Alt-O", 'O', windowcommand, "Show an Orvalith window");
  menubar.additem("", 0, 0, nullptr);
  menubar.additem("Exit demo     Alt-X", 'E', exitcommand, "Exit Orvalith demo");

  menubar.addmenu("Examples", 'E', "Just an example menu");
  menubar.additem("Dummy off item...  ", 'Z', aboutcommand, "Menu items can be 'offline'");
  menubar.additem("Do nothing item... ", 'Y', nothingcommand, "This is just an example");
  // Shown in dark grey and never chosen: its value is never delivered.
  menubar.itemsetavail('E', 'Z', 0);
}

}  // namespace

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
