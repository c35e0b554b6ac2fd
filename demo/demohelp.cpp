#include "demoapp.h"

namespace orvalith::demo {

// Paragraphs are separated by an empty line; the help window wraps the lines
// of each paragraph to its own width, so the breaks inside them are free.
const char* demohelp =
    "Welcome to ~Orvalith~, a small class library for full-screen\n"
    "text-mode programs. What you see is built with it: a ~desktop~\n"
    "with its texture, a ~menu bar~ with pull-down menus and a clock,\n"
    "and a ~status line~ that tells you what the highlighted title,\n"
    "item, field or button does.\n"
    "\n"
    "Press ~F10~ to reach the menu bar, or ~Alt~ with the highlighted\n"
    "letter of a menu to pull it down at once. Move with the ~arrow keys~,\n"
    "choose with ~Enter~ or with the highlighted letter of an item, and\n"
    "leave with ~Esc~. Items in dark grey are not available. The shortcut\n"
    "named beside an item works without opening its menu. If your terminal\n"
    "keeps F1 or F10 for itself, press ~Esc~ and then a digit: Esc 1 is F1,\n"
    "Esc 0 is F10.\n"
    "\n"
    "The library gives you framed ~windows~ with shadows that open over\n"
    "anything and leave the screen as it was when they close. Inside them\n"
    "you write text where you like, show long texts and whole files\n"
    "word-wrapped page by page, and put ~input fields~ that scroll sideways\n"
    "and accept only the characters you allow, together with ~push buttons~\n"
    "that answer to their own keys.\n"
    "\n"
    "Help is everywhere: wherever a key is read, ~F1~ opens a window like\n"
    "this one with the text that belongs to that place, wrapped to fit\n"
    "automatically. The program only hands each part its text.\n"
    "\n"
    "There are few classes and functions to learn. A program creates its\n"
    "desktop, status line and menu bar, adds its menus, reads every key\n"
    "with ~getkey~ and hands it to the menu bar, which gives back the value\n"
    "of the chosen item. Mistakes in using the library are never hidden:\n"
    "they stop the program with a clear report of what went wrong.\n"
    "\n"
    "Choose ~Exit demo~ in the Demo menu or press ~Alt-X~ to end.";

}  // namespace orvalith::demo
