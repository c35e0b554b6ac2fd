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
constexpr int redrawcommand = keyaltr;
constexpr int aboutcommand = keyalta;
constexpr int viewcommand = keyaltv;
constexpr int windowcommand = keyalto;
constexpr int exitcommand = keyaltx;
constexpr int nothingcommand = keyalty;

// The System (S), Demo (D) and Examples (E) menus with their items.
void addmenus(tmenubar& menubar);

}  // namespace orvalith::demo
