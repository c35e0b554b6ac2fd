// Which backend the console runs on: the terminal unless a backend maker was
// chosen before the first console call (the headless console's enable()).
#pragma once

#include <memory>

#include "model/backend.h"

namespace orvalith::detail {

// The backend in use, created on first need.
backend& current_backend();
bool backend_created();
// True when current_backend() can be had without ending the program: it
// exists, or a maker was chosen, or the terminal can be used.
bool backend_available();

using backend_maker = std::unique_ptr<backend> (*)();
// The backend created on first need is made by make instead of being the
// terminal. False when a backend made otherwise is already in use.
bool select_backend(backend_maker make);

}  // namespace orvalith::detail
