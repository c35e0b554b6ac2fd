#include <cstdio>
#include <cstring>

#include "demoapp.h"
#include "orvalith.h"

int main(int argc, char** argv) {
  // --full: the same program on a screen the size of the terminal.
  int mode = orvalith::C80;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--full") == 0) {
      mode = orvalith::CTERM;
    } else {
      std::fprintf(stderr, "usage: %s [--full]\n", argv[0]);
      return 2;
    }
  }
  return orvalith::demo::run_demo(mode);
}
