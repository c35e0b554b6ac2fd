// What must be stopped before the fatal report is written and the program
// ends (a running clock, say).
#pragma once

namespace orvalith::detail {

void at_fatal(void (*stop)());
void run_fatal_hooks();

}  // namespace orvalith::detail
