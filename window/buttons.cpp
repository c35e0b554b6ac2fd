// Push buttons: records, drawing, availability and look-up.
#include "orvalith/window.h"

namespace orvalith {}  // namespace orvalith
