// What must be stopped before the fatal report is written and the program
// ends (a running clock, say).
#pragma once

namespace orvalith::detail {

void atfatal(void (*stop)());
void runfatalhooks();

}  // namespace orvalith::detail
