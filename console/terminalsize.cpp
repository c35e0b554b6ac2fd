// The terminal-sized text mode: the screen's size follows the terminal's.
#include "terminalsize.h"

#include <algorithm>

#include "backendchoice.h"
#include "orvalith/console.h"
#include "screen.h"

namespace orvalith::detail {

namespace {

resize_hook current_hook = nullptr;

// Holds at least cols x rows cells; what was held stays at its place.
void hold_at_least(screen_model& m, int cols, int rows) {
  cols = std::max(cols, m.cols);
  rows = std::max(rows, m.rows);
  if (cols == m.cols && rows == m.rows) return;
  std::vector<cell> cells(static_cast<std::size_t>(cols * rows), cell{' ', m.normattr});
  for (int y = 1; y <= m.rows; ++y)
    std::copy_n(&m.at(1, y), m.cols, &cells[static_cast<std::size_t>((y - 1) * cols)]);
  m.cells = std::move(cells);
  m.cols = cols, m.rows = rows;
}

}  // namespace

void terminal_screen_size(int& cols, int& rows) {
  if (!current_backend().size(cols, rows)) cols = least_cols, rows = least_rows;
  cols = std::clamp(cols, least_cols, most_cols);
  rows = std::clamp(rows, least_rows, most_rows);
}

void set_resize_hook(resize_hook hook) {
  model_lock lock(model_mutex());
  current_hook = hook;
}

void cover_row(int row) {
  model_lock lock(model_mutex());
  screen_model& m = model();
  uncover_row();
  if (row < 1 || row > m.rows) return;
  m.covered.assign(&m.at(1, row), &m.at(1, row) + m.cols);
  m.covered_row = row;
}

bool uncover_row() {
  model_lock lock(model_mutex());
  screen_model& m = model();
  if (m.covered_row == 0) return false;
  std::copy(m.covered.begin(), m.covered.end(), &m.at(1, m.covered_row));
  m.covered_row = 0;
  m.covered.clear();
  return true;
}

bool follow_terminal_size() {
  model_lock lock(model_mutex());
  screen_model& m = model();
  if (m.mode != CTERM) return false;
  int cols = 0, rows = 0;
  terminal_screen_size(cols, rows);
  if (cols == m.shown_cols && rows == m.shown_rows) return false;
  const screen_resize change{m.shown_cols, m.shown_rows, m.cols, m.rows};
  // Cells are kept even where a smaller terminal does not show them: the
  // parts of open windows come back when it grows again.
  hold_at_least(m, cols, rows);
  m.shown_cols = cols, m.shown_rows = rows;
  // Between the library's operations the console window is the whole
  // screen; it stays so.
  m.winleft = 1, m.wintop = 1, m.winright = cols, m.winbottom = rows;
  m.cursor_x = std::min(m.cursor_x, cols);
  m.cursor_y = std::min(m.cursor_y, rows);
  if (current_hook) current_hook(change);
  return true;
}

}  // namespace orvalith::detail
