#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "demoapp.h"

namespace orvalith::demo {

void randomize() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

int random(int n) {
  // rand() reaches further than 32767 here; the dialogs expect a 15-bit draw.
  const std::int64_t r = std::rand() % 32768;
  return static_cast<int>(r * n / 32768);
}

}  // namespace orvalith::demo
