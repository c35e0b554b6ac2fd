// Which backend the console runs on: the terminal unless a backend maker was
// chosen before the first console call (the headless console's enable()).
#pragma once

#include <memory>

#include "model/backend.h"

namespace orvalith::detail {

// The backend in use, created on first need.
backend& currentbackend();
bool backendcreated();
// True when currentbackend() can be had without ending the program: it
// exists, or a maker was chosen, or the terminal can be used.
bool backendavailable();

using backendmaker = std::unique_ptr<backend> (*)();
// The backend created on first need is made by make instead of being the
// terminal. False when another backend is already in use.
bool selectbackend(backendmaker make);

}  // namespace orvalith::detail
