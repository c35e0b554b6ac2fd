// The console's one screen model, and the backend it is shown through.
#include "screen.h"

#include <algorithm>

#include "backendchoice.h"
#include "terminal/terminalbackend.h"

namespace orvalith::detail {

namespace {

std::unique_ptr<backend>& backend_slot() {
  static std::unique_ptr<backend> slot;
  return slot;
}

backend_maker chosen_maker = nullptr;

}  // namespace

std::recursive_mutex& model_mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

screen_model& model() {
  static screen_model m;
  current_backend();
  return m;
}

backend& current_backend() {
  auto& slot = backend_slot();
  if (!slot) slot = chosen_maker ? chosen_maker() : make_terminal_backend(present);
  return *slot;
}

bool backend_created() {
  return backend_slot() != nullptr;
}

bool backend_available() {
  return backend_created() || chosen_maker || terminal_usable();
}

bool select_backend(backend_maker make) {
  if (backend_created()) return chosen_maker == make;
  chosen_maker = make;
  return true;
}

void poke_cells(int x, int y, const cell* cells, int count) {
  model_lock lock(model_mutex());
  screen_model& m = model();
  if (y < 1 || y > m.rows) return;
  for (int i = 0; i < count; ++i)
    if (x + i >= 1 && x + i <= m.cols) m.at(x + i, y) = cells[i];
}

void present() {
  model_lock lock(model_mutex());
  const screen_model& m = model();
  if (m.shown_cols == m.cols && m.shown_rows == m.rows) {
    current_backend().present(m);
    return;
  }
  // A terminal-sized screen that shrank holds more cells than it shows: the
  // backend gets the screen alone, so that it draws no more than fits.
  static screen_model shown;
  shown = m;
  shown.cols = m.shown_cols, shown.rows = m.shown_rows;
  shown.cells.resize(static_cast<std::size_t>(shown.cols * shown.rows));
  for (int y = 1; y <= shown.rows; ++y) std::copy_n(&m.at(1, y), shown.cols, &shown.at(1, y));
  current_backend().present(shown);
}

void forget_terminal_picture() {
  model_lock lock(model_mutex());
  current_backend().forget_picture();
}

}  // namespace orvalith::detail
