// Hotkey arithmetic shared by the menu bar's sources.
#pragma once

#include <cstdint>

namespace orvalith::menukeys {

// Keys travel as 16-bit codes; an int from the caller is cut to 16 bits
// first so that no out-of-range value slips past the checks.
inline std::int16_t as16(int value) {
  return static_cast<std::int16_t>(value);
}

// Codes from 0 to 255 are compared without regard to case.
inline std::int16_t fold(int code) {
  std::int16_t c = as16(code);
  if (c >= 'a' && c <= 'z') c = static_cast<std::int16_t>(c - 'a' + 'A');
  return c;
}

inline bool isletter(int code) {
  return code >= 'A' && code <= 'Z';
}

// A character of a title or label matches a hotkey in either case.
inline bool matches(char ch, std::int16_t hotkey) {
  return hotkey != 0 && fold(static_cast<unsigned char>(ch)) == hotkey;
}

}  // namespace orvalith::menukeys
