// Interim: the terminal backend is being written; until then programs must
// select the headless console.
#include <cstdio>
#include <cstdlib>

#include "backend.h"

namespace orvalith::detail {

std::unique_ptr<backend> maketerminalbackend() {
  std::fputs("orvalith: no terminal backend in this build\n", stderr);
  std::exit(2);
}

}  // namespace orvalith::detail
