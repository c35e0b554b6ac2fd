// What the console needs to choose the terminal backend and to make it.
#pragma once

#include <memory>

#include "model/backend.h"

namespace orvalith::detail {

// True when standard input and output are a terminal of a known type.
bool terminal_usable();

// Sets the terminal up; a program whose standard input or output is not a
// terminal of a known type, or that has no memory left to set it up, is told
// so on stderr and ends with status 2.
// present_model shows the console's model through the backend: a resize or a
// resume that arrives while the program waits for a key repaints with it.
std::unique_ptr<backend> make_terminal_backend(void (*present_model)());

}  // namespace orvalith::detail
