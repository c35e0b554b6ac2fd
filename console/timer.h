// One background task on the console's clock, for the on-screen clock. With
// a terminal it runs on its own thread; with the headless console it runs
// inside the waits that let virtual time pass, so tests are exact.
#pragma once

#include <cstdint>

namespace orvalith::detail {

// Called at its due time with the console clock's now(); returns the next
// due time, or -1 to end. It writes the screen through pokecells(); the
// model is presented after each run.
using timertask = std::int64_t (*)(std::int64_t now);

void timerstart(std::int64_t due, timertask task);
// After it returns the task never runs again. Safe from any way out.
void timerstop();
// The console clock, in milliseconds.
std::int64_t clocknow();

// Headless: runs every task due up to and including time t, in order,
// with the virtual clock set to each due time (a time already past runs at
// the present one); then sets the clock to t. The clock never goes back.
void runtimersuntil(std::int64_t t);

}  // namespace orvalith::detail
