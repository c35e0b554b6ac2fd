#include "demoapp.h"

namespace orvalith::demo {

// Paragraphs are separated by an empty line. The help window starts a new
// line at every line break and shows 56 columns on an 80-column screen, where
// a full line followed by a break would leave an empty line: so the lines stay
// within 55 characters, the markup not counted.
const char* demohelp =
    "Welcome to ~Orvalith~, a small class library for\n"
    "full-screen text-mode programs. What you see is built\n"
    "with it: a ~desktop~ with its texture, a ~menu bar~ with\n"
    "pull-down menus and a clock, and a ~status line~ that\n"
    "tells you what the highlighted title, item, field or\n"
    "button does.\n"
    "\n"
    "Press ~F10~ to reach the menu bar, or ~Alt~ with the\n"
    "highlighted letter of a menu to pull it down at once.\n"
    "Move with the ~arrow keys~, choose with ~Enter~ or with\n"
    "the highlighted letter of an item, and leave with ~Esc~.\n"
    "Items in dark grey are not available. The shortcut\n"
    "named beside an item works without opening its menu.\n"
    "If your terminal keeps F1 or F10 for itself, press ~Esc~\n"
    "and then a digit: Esc 1 is F1, Esc 0 is F10.\n"
    "\n"
    "The library gives you framed ~windows~ with shadows that\n"
    "open over anything and leave the screen as it was when\n"
    "they close. Inside them you write text where you like,\n"
    "show long texts and whole files word-wrapped page by\n"
    "page, and put ~input fields~ that scroll sideways and\n"
    "accept only the characters you allow, together with\n"
    "~push buttons~ that answer to their own keys.\n"
    "\n"
    "Help is everywhere: wherever a key is read, ~F1~ opens a\n"
    "window like this one with the text that belongs to\n"
    "that place, wrapped to fit automatically. The program\n"
    "only hands each part its text.\n"
    "\n"
    "There are few classes and functions to learn. A\n"
    "program creates its desktop, status line and menu bar,\n"
    "adds its menus, reads every key with ~getkey~ and hands\n"
    "it to the menu bar, which gives back the value of the\n"
    "chosen item. Mistakes in using the library are never\n"
    "hidden: they stop the program with a clear report of\n"
    "what went wrong.\n"
    "\n"
    "Choose ~Exit demo~ in the Demo menu or press ~Alt-X~\n"
    "to end the demonstration.";

}  // namespace orvalith::demo
