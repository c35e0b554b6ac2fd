// The clock's timing on the console clock: the PC timer ticks 18.2 times a
// second, and the clock counts those ticks. Internal to the library.
#pragma once

#include <cstdint>

namespace orvalith::detail {

// Ticks between two redraws of the clock.
constexpr int clock_ticks_per_redraw = 18;

// Tick k falls at k * 1000 / 18.2 ms of the console clock; this is the first
// whole millisecond at or after it.
constexpr std::int64_t tick_start(std::int64_t k) {
  return (k * 10000 + 181) / 182;
}
// The last tick at or before time ms.
constexpr std::int64_t tick_at(std::int64_t ms) {
  return ms * 182 / 10000;
}

// clockstart() for the operation named tag: a clock that cannot be started
// (no memory left for its thread) is reported under that name.
void start_clock(const char* tag);

// Ticks left until the next redraw while the clock is stopped (1 at program
// start: the first redraw comes on the first tick). Tests set it to start
// from a known point.
std::uint16_t clock_ticks_left();
void set_clock_ticks_left(std::uint16_t ticks);

}  // namespace orvalith::detail
