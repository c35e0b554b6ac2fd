// The console's one screen model, its lock, and the way it reaches the
// backend. Internal to the library; applications use the console operations.
#pragma once

#include <mutex>

#include "model/screenmodel.h"

namespace orvalith::detail {

// Every console operation, every present and the clock take this lock.
// It is recursive so that one console operation may call another.
std::recursive_mutex& model_mutex();
using model_lock = std::lock_guard<std::recursive_mutex>;

// The model; the caller holds model_mutex(). Also sets the console up on
// first use (the backend is chosen then).
screen_model& model();

// Writes cells straight into the model (outside the console window, colours
// and cursor): the clock's path. Cells off the screen are skipped.
void poke_cells(int x, int y, const cell* cells, int count);

// Shows the model through the backend (sends what changed).
void present();

// The terminal's picture is unknown (another program may have written over
// it): the next present clears the terminal and sends the whole model.
void forget_terminal_picture();

}  // namespace orvalith::detail
