#include "demomenus.h"

#include "orvalith/menubar.h"

namespace orvalith::demo {

namespace {

// The three-bar mark of code page 437 as the system menu's title.
constexpr char system_title[] = {static_cast<char>(240), '\0'};

}  // namespace

void add_menus(tmenubar& menubar) {
  menubar.addmenu(system_title, 'S', "System menu");
  menubar.additem("Redraw desktop  Alt-R", 'R', redraw_command, "Redraw the screen");
  menubar.additem("", 0, 0, nullptr);
  menubar.additem("About...        Alt-A", 'A', about_command,
                  "Show version and copyright informations");

  menubar.addmenu("Demo", 'D', "Orvalith demonstrations");
  menubar.additem("View file...  Alt-V", 'V', view_command, "View a text file");
  menubar.additem("Open window   Alt-O", 'O', window_command, "Show an Orvalith window");
  menubar.additem("", 0, 0, nullptr);
  menubar.additem("Exit demo     Alt-X", 'E', exit_command, "Exit Orvalith demo");

  menubar.addmenu("Examples", 'E', "Just an example menu");
  menubar.additem("Dummy off item...  ", 'Z', about_command, "Menu items can be 'offline'");
  menubar.additem("Do nothing item... ", 'Y', nothing_command, "This is just an example");
  // Shown in dark grey and never chosen: its value is never delivered.
  menubar.itemsetavail('E', 'Z', 0);
}

}  // namespace orvalith::demo
