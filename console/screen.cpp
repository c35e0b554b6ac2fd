// The console's one screen model, and the backend it is shown through.
#include "screen.h"

#include "backendchoice.h"
#include "terminal/terminalbackend.h"

namespace orvalith::detail {

namespace {

std::unique_ptr<backend>& backendslot() {
  static std::unique_ptr<backend> slot;
  return slot;
}

backendmaker chosenmaker = nullptr;

}  // namespace

std::recursive_mutex& modelmutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

screenmodel& model() {
  static screenmodel m;
  currentbackend();
  return m;
}

backend& currentbackend() {
  auto& slot = backendslot();
  if (!slot) slot = chosenmaker ? chosenmaker() : maketerminalbackend(present);
  return *slot;
}

bool backendcreated() {
  return backendslot() != nullptr;
}

bool backendavailable() {
  return backendcreated() || chosenmaker || terminalusable();
}

bool selectbackend(backendmaker make) {
  if (backendcreated()) return chosenmaker == make;
  chosenmaker = make;
  return true;
}

void pokecells(int x, int y, const cell* cells, int count) {
  modellock lock(modelmutex());
  screenmodel& m = model();
  if (y < 1 || y > m.rows) return;
  for (int i = 0; i < count; ++i)
    if (x + i >= 1 && x + i <= m.cols) m.at(x + i, y) = cells[i];
}

void present() {
  modellock lock(modelmutex());
  currentbackend().present(model());
}

void forgetterminalpicture() {
  modellock lock(modelmutex());
  currentbackend().forgetpicture();
}

}  // namespace orvalith::detail
