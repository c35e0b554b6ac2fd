// The three screen rectangles of a window at its present place: its own
// cells and the two shadow strips, one row down and one column right.
#pragma once

#include <cstdint>
#include <cstring>

#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith::window_areas {

struct area {
  int left, top, right, bottom;  // screen coordinates, inclusive
  int cells() const { return (right - left + 1) * (bottom - top + 1); }
};

inline area whole(const twindow& w) {
  return {w.wincol, w.winrow, w.wincol + w.winwidth - 1, w.winrow + w.winheight - 1};
}

// Whether the console's screen holds the window's whole rectangle. A window
// keeps the screen size it was constructed with, so after a change of text
// mode it may lie partly or wholly off the screen. Its saves of the screen
// then hold nothing (gettext refuses such a rectangle), so drawing the part
// that is on the screen would leave cells that closing cannot put back.
inline bool on_screen(const twindow& w) {
  text_info ti;
  gettextinfo(&ti);
  const area a = whole(w);
  return a.left >= 1 && a.top >= 1 && a.right <= ti.screenwidth && a.bottom <= ti.screenheight;
}

// None where the window reaches the last screen column.
inline bool has_right_shadow(const twindow& w) {
  return w.wincol + w.winwidth - 1 < w.screenwidth;
}

inline area right_shadow(const twindow& w) {
  const int column = w.wincol + w.winwidth;
  return {column, w.winrow + 1, column, w.winrow + w.winheight - 1};
}

// None where the bottom frame line is on the row above the status line:
// the last screen row is never touched.
inline bool has_bottom_shadow(const twindow& w) {
  return w.winrow + w.winheight - 1 < w.screenheight - 1;
}

// Takes the corner below the right shadow when there is one.
inline area bottom_shadow(const twindow& w) {
  const int row = w.winrow + w.winheight;
  const int right = w.wincol + w.winwidth - (has_right_shadow(w) ? 0 : 1);
  return {w.wincol + 1, row, right, row};
}

// A cell buffer for count cells; a failed allocation is fatal (code 3,
// reported under tag). Zeroed, so that a rectangle the console refused to
// read (a window constructed before the text mode changed) never puts
// stale heap bytes on the screen later.
inline char* allocate_cells(int count, const char* tag) {
  // Computed once, in the unsigned type getheap takes, so that the request
  // and the fill always agree.
  const std::uint32_t bytes = static_cast<std::uint32_t>(count) * 2u;
  char* cells = getheap(bytes);
  (assert)(cells != nullptr, tag, errcode::bytes_memory, nullptr);
  std::memset(cells, 0, bytes);
  return cells;
}

inline void gettext(const area& a, char* buffer) {
  orvalith::gettext(a.left, a.top, a.right, a.bottom, buffer);
}

inline void puttext(const area& a, const char* buffer) {
  orvalith::puttext(a.left, a.top, a.right, a.bottom, buffer);
}

}  // namespace orvalith::window_areas
