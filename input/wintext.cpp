// Word-wrapped, paged text inside an open window.
#include "orvalith/window.h"

namespace orvalith {}  // namespace orvalith
