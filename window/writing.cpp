// Text into an open window: clearing part of the interior, aligned lines,
// the current-row output area that scrolls, and remembered writes.
#include <cstring>
#include <utility>
#include <vector>

#include "areas.h"
#include "clamping.h"
#include "consolewrite.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

using windowclamp::clampinto;

namespace {

// Longest text a single write takes; the interior may cut it further.
constexpr int maxwritelength = 132;

}  // namespace

void twindow::winclear(int left, int top, int right, int bottom) {
  (assert)(winstatus == winopened, "twindow::winclear", errcode::clearnotopen, nullptr);
  const int lastrow = winheight - 2;
  const int lastcol = winwidth - 2;
  top = clampinto(top, 1, lastrow);
  bottom = clampinto(bottom, 1, lastrow);
  left = clampinto(left, 1, lastcol);
  right = clampinto(right, 1, lastcol);
  if (bottom < top) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
  textbackground(winbackcolor);
  textcolor(winforecolor);
  if (!windowareas::onscreen(*this)) return;
  windowout::clear(wincol + left, winrow + top, wincol + right, winrow + bottom);
}

void twindow::winwrite(const char* text, int row, int col, int format, int fore, int back) {
  (assert)(winstatus == winopened, "twindow::winwrite", errcode::writenotopen, nullptr);
  const int interiorwidth = winwidth - 2;
  const int lastrow = winheight - 2;

  char copy[maxwritelength + 1] = {};
  if (text) std::strncpy(copy, text, maxwritelength);
  if (interiorwidth >= 0 && interiorwidth < maxwritelength) copy[interiorwidth] = '\0';
  const int len = static_cast<int>(std::strlen(copy));

  const bool currentrow = row == -1;
  if (currentrow) row = wincurrow;
  row = clampinto(row, 1, lastrow);
  col = clampinto(col, 1, winwidth - 1 - len);

  textbackground(back == -1 ? winbackcolor : back);
  textcolor(fore == -1 ? winforecolor : fore);

  int column;
  switch (format) {
    case winwriteleft:
      column = 1;
      break;
    case winwritecentred:
      column = 1 + (interiorwidth - len) / 2;
      break;
    case winwriteright:
      column = winwidth - 1 - len;
      break;
    default:  // winwriteatcol, and any other value
      column = col;
  }
  const bool drawn = windowareas::onscreen(*this);
  if (drawn) {
    gotoxy(wincol + column, winrow + row);
    windowout::put(copy);
  }

  wincurrow = static_cast<std::int16_t>(row + 1);
  if (wincurrow <= lastrow) return;
  wincurrow = static_cast<std::int16_t>(lastrow);
  if (!currentrow) return;

  if (drawn) {
    // Scroll the interior up one row, copying a row at a time.
    std::vector<char> rowcells(2 * static_cast<std::size_t>(interiorwidth));
    const int left = wincol + 1;
    const int right = wincol + interiorwidth;
    for (int r = 2; r <= lastrow; ++r) {
      gettext(left, winrow + r, right, winrow + r, rowcells.data());
      puttext(left, winrow + r - 1, right, winrow + r - 1, rowcells.data());
    }
  }
  winclear(1, 999, 999, 999);
}

void twindow::winswrite(const char* text, int row, int col, int format, int fore, int back) {
  (assert)(winstatus == winopened, "twindow::winswrite", errcode::writenotopen, nullptr);
  auto* record = static_cast<ttext*>(static_cast<void*>(getheap(sizeof(ttext))));
  (assert)(record != nullptr, "twindow::winswrite", errcode::structmemory, nullptr);
  if (!wintextfirst)
    wintextfirst = record;
  else
    wintextlast->textnext = record;
  wintextlast = record;
  record->row = static_cast<std::int16_t>(row);
  record->col = static_cast<std::int16_t>(col);
  record->text = text;
  record->format = static_cast<std::int16_t>(format);
  record->fore = static_cast<std::int16_t>(fore);
  record->back = static_cast<std::int16_t>(back);
  record->textnext = nullptr;
  winwrite(text, row, col, format, fore, back);
}

}  // namespace orvalith
