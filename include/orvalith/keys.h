/// \file
/// Key input: the one key reader of the library, and the help that F1 opens
/// wherever a key is read.
#pragma once

#include "orvalith/keycodes.h"

#include "orvalith/export.h"

namespace orvalith {

/// Reads one key and returns its code, never 0. Keys that have waited more
/// than 100 ms when it is called are dropped as type-ahead. filter 0 returns
/// any key; otherwise only that exact code is returned (no case folding) and
/// every other key is swallowed. F1 is never returned: it shows helptext
/// (null: the no-help text) in the help window and reading goes on. A filter
/// of keyf1 would therefore never return. The library's events (keyresize)
/// come through it like keys, and a filter swallows them like keys.
ORVALITH_API int getkey(int filter, const char* helptext);

/// Turns the mouse on (flag nonzero) or off; it is off until a program
/// turns it on. While it is on, a click of the left button arrives through
/// getkey() as keyclick and a turn of the wheel as keywheelup or
/// keywheeldown (the console's getch() gives them in two steps, 0 and then
/// the code - 256, as it gives extended keys), and the library's menus,
/// buttons, fields and text pages act on them. On a terminal the mouse
/// reports are asked for only where the terminal speaks xterm's mouse
/// protocol, and given up on every way out and while the program is
/// suspended. ORVALITH_MOUSE=0 in the environment keeps the mouse off
/// whatever the program asks, for users who want their terminal's own
/// text selection.
ORVALITH_API void mouseon(int flag);

/// The screen cell (column and row, from 1) of the last mouse code that
/// getkey() or getch() returned; 0, 0 before the first. Either pointer may
/// be null.
ORVALITH_API void mousepos(int* col, int* row);

/// Shows helptext (null: *nohelptext) in the help window until the user
/// closes it; the screen, cursor and attribute are left as they were.
ORVALITH_API void onlinehelp(const char* helptext);

// Read at each call, so an application may point them at its own texts.

/// The help window's title.
extern ORVALITH_API const char* helpwindowtitle;
/// What the help window shows for a null help text.
extern ORVALITH_API const char* nohelptext;

}  // namespace orvalith
