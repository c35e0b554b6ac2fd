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

using window_clamp::clamp_into;

namespace {

// Longest text a single write takes; the interior may cut it further.
constexpr int max_write_length = 132;

}  // namespace

// Coordinates are interior cells counted from 1, inside the border. Each edge is clamped first and
// reversed pairs are swapped afterwards, so oversized or backwards rectangles still work. The
// window's colours become current even when it is off screen and nothing is cleared.
void twindow::winclear(int left, int top, int right, int bottom) {
  (assert)(winstatus == winopened, "twindow::winclear", errcode::clear_not_open, nullptr);
  const int last_row = winheight - 2;
  const int last_col = winwidth - 2;
  top = clamp_into(top, 1, last_row);
  bottom = clamp_into(bottom, 1, last_row);
  left = clamp_into(left, 1, last_col);
  right = clamp_into(right, 1, last_col);
  if (bottom < top) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
  textbackground(winbackcolor);
  textcolor(winforecolor);
  if (!window_areas::on_screen(*this)) return;
  window_out::clear(wincol + left, winrow + top, wincol + right, winrow + bottom);
}

void twindow::winwrite(const char* text, int row, int col, int format, int fore, int back) {
  (assert)(winstatus == winopened, "twindow::winwrite", errcode::write_not_open, nullptr);
  const int interior_width = winwidth - 2;
  const int last_row = winheight - 2;

  // strncpy adds no terminator when the text fills the limit; the extra zeroed byte supplies it.
  // Null text is written as an empty line.
  char copy[max_write_length + 1] = {};
  if (text) std::strncpy(copy, text, max_write_length);
  if (interior_width >= 0 && interior_width < max_write_length) copy[interior_width] = '\0';
  const int len = static_cast<int>(std::strlen(copy));

  const bool current_row = row == -1;
  if (current_row) row = wincurrow;
  row = clamp_into(row, 1, last_row);
  // The limit keeps the last character off the right border: with winwidth 20 and 5 characters,
  // col stops at 14 and the text covers 14 to 18.
  col = clamp_into(col, 1, winwidth - 1 - len);

  textbackground(back == -1 ? winbackcolor : back);
  textcolor(fore == -1 ? winforecolor : fore);

  int column;
  switch (format) {
    case winwriteleft:
      column = 1;
      break;
    case winwritecentred:
      // With winwidth 20 and 5 characters this gives 1 + 13 / 2 = 7; an odd spare cell falls on
      // the right.
      column = 1 + (interior_width - len) / 2;
      break;
    case winwriteright:
      column = winwidth - 1 - len;
      break;
    default:  // winwriteatcol, and any other value
      column = col;
  }
  const bool drawn = window_areas::on_screen(*this);
  if (drawn) {
    gotoxy(wincol + column, winrow + row);
    window_out::put(copy);
  }

  // The output row moves on after explicit-row writes too, and even when nothing was drawn.
  wincurrow = static_cast<std::int16_t>(row + 1);
  if (wincurrow <= last_row) return;
  wincurrow = static_cast<std::int16_t>(last_row);
  // Only a current-row write scrolls. An explicit write to the last row leaves wincurrow there, so
  // the next current-row write overwrites it.
  if (!current_row) return;

  if (drawn) {
    // Scroll the interior up one row, copying a row at a time.
    std::vector<char> row_cells(2 * static_cast<std::size_t>(interior_width));
    const int left = wincol + 1;
    const int right = wincol + interior_width;
    // Going top down matters: each row is read before the next pass overwrites it.
    for (int r = 2; r <= last_row; ++r) {
      gettext(left, winrow + r, right, winrow + r, row_cells.data());
      puttext(left, winrow + r - 1, right, winrow + r - 1, row_cells.data());
    }
  }
  // 999 clamps to the last row and column, so this blanks just the bottom row, ready for the next
  // write.
  winclear(1, 999, 999, 999);
}

void twindow::winswrite(const char* text, int row, int col, int format, int fore, int back) {
  (assert)(winstatus == winopened, "twindow::winswrite", errcode::write_not_open, nullptr);
  auto* record = static_cast<ttext*>(static_cast<void*>(getheap(sizeof(ttext))));
  (assert)(record != nullptr, "twindow::winswrite", errcode::struct_memory, nullptr);
  if (!wintextfirst)
    wintextfirst = record;
  else
    wintextlast->textnext = record;
  wintextlast = record;
  record->row = static_cast<std::int16_t>(row);
  record->col = static_cast<std::int16_t>(col);
  // Only the pointer is kept, so the caller's text must outlive the record. Row and col are
  // likewise stored as passed, before winwrite resolves -1 or clamps them.
  record->text = text;
  record->format = static_cast<std::int16_t>(format);
  record->fore = static_cast<std::int16_t>(fore);
  record->back = static_cast<std::int16_t>(back);
  record->textnext = nullptr;
  winwrite(text, row, col, format, fore, back);
}

}  // namespace orvalith
