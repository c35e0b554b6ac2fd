#include "demomenus.h"

#include "orvalith/menubar.h"

namespace orvalith::demo {

namespace {

// The three-bar mark of code page 437 as the system menu's title.
constexpr char systemtitle[] = {static_cast<char>(240), '\0'};

}  // namespace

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

}  // namespace orvalith::demo
