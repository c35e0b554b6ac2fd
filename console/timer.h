// One background task on the console's clock, for the on-screen clock. With
// a terminal it runs on its own thread; with the headless console it runs
// inside the waits that let virtual time pass, so tests are exact.
#pragma once

#include <cstdint>

namespace orvalith::detail {

// Called at its due time with the console clock's now(); returns the next
// due time, or -1 to end. It writes the screen through poke_cells(); the
// model is presented after each run.
using timer_task = std::int64_t (*)(std::int64_t now);

// False when the clock's thread cannot be had (no memory left for it): the
// task is then not set, and the caller reports it.
[[nodiscard]] bool timer_start(std::int64_t due, timer_task task);
// After it returns the task never runs again. Safe from any way out.
void timer_stop();
// The console clock, in milliseconds.
std::int64_t clock_now();

// Headless: runs every task due up to and including time t, in order,
// with the virtual clock set to each due time (a time already past runs at
// the present one); then sets the clock to t. The clock never goes back.
void run_timers_until(std::int64_t t);

}  // namespace orvalith::detail
