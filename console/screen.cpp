// The console's one screen model, and the backend it is shown through.
#include "screen.h"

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
  current_backend().present(model());
}

void forget_terminal_picture() {
  model_lock lock(model_mutex());
  current_backend().forget_picture();
}

}  // namespace orvalith::detail
