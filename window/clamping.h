// Pulling a requested row, column or size into the range a window allows.
#pragma once

namespace orvalith::window_clamp {

// value brought into low..high. The upper bound is applied last and wins
// over the lower one, so nothing clamped here reaches past the screen or the
// frame.
inline int clamp_into(int value, int low, int high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

}  // namespace orvalith::window_clamp
