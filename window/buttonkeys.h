// How a key names a button: a 16-bit key code whose plain codes fold to
// upper case, so that 'm' and 'M' are the same hotkey; extended codes stay
// as they are.
#pragma once

#include <cstdint>

namespace orvalith::button_keys {

// Every comparison uses the value a button record can hold, so that a code
// outside 16 bits cannot slip past the check for a key already taken.
inline int fold(int key) {
  const int code = static_cast<std::int16_t>(key);
  return code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code;
}

}  // namespace orvalith::button_keys
