// State of the rooms above that the headless console resets.
#pragma once

namespace orvalith::detail {

// What headless::enable() must put back to its start in the rooms above (a
// running clock and its tick count, say), so that one test cannot leave
// state behind for the next.
void at_headless_reset(void (*reset)());

}  // namespace orvalith::detail
