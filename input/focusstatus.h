// The status line's right part for whatever has the focus (a button, a
// field being edited); a window without a status line shows nothing.
#pragma once

#include "orvalith/statusline.h"

namespace orvalith {

inline void show_status(tstatusline* statusline, const char* text) {
  if (statusline) statusline->displayright(text);
}

}  // namespace orvalith
