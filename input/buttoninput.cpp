// Button input: moving the focus over a window's buttons and pushing one.
#include "orvalith/window.h"

namespace orvalith {}  // namespace orvalith
