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

/// Shows helptext (null: *nohelptext) in the help window until the user
/// closes it; the screen, cursor and attribute are left as they were.
ORVALITH_API void onlinehelp(const char* helptext);

// Read at each call, so an application may point them at its own texts.

/// The help window's title.
extern ORVALITH_API const char* helpwindowtitle;
/// What the help window shows for a null help text.
extern ORVALITH_API const char* nohelptext;

}  // namespace orvalith
