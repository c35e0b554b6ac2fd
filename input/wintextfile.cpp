// The file viewer: a text file shown through the word-wrapped text pages.
#include "orvalith/window.h"

namespace orvalith {}  // namespace orvalith
