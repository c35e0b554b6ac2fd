// The demonstration's menus: set up by the program, and by the menu bar's
// tests, which run the menu dialogue on them.
#pragma once

#include "orvalith/keys.h"

namespace orvalith {
class tmenubar;
}

namespace orvalith::demo {

// The values the menus return; each is also the key code of its Alt-letter
// shortcut, so the shortcut pressed outside the menus does the same.
constexpr int redraw_command = keyaltr;
constexpr int about_command = keyalta;
constexpr int view_command = keyaltv;
constexpr int window_command = keyalto;
constexpr int exit_command = keyaltx;
constexpr int nothing_command = keyalty;

// The System (S), Demo (D) and Examples (E) menus with their items.
void add_menus(tmenubar& menubar);

}  // namespace orvalith::demo
