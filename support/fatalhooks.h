// What must be stopped before the fatal report is written and the program
// ends (a running clock, say).
#pragma once

namespace orvalith::detail {

void atfatal(void (*stop)());
void runfatalhooks();

// What headless::enable() must put back to its start in the layers above (a
// running clock and its tick count, say), so that one test cannot leave
// state behind for the next.
void atheadlessreset(void (*reset)());

}  // namespace orvalith::detail
