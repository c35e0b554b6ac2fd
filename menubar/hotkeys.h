// Hotkey arithmetic shared by the menu bar's sources.
#pragma once

#include <cstdint>

namespace orvalith::menu_keys {

// Keys, return values and colours are kept in 16-bit fields; an int from the
// caller is cut to 16 bits before it is checked, so that no value can pass
// the checks and then turn into another one when it is stored.
inline std::int16_t as16(int value) {
  return static_cast<std::int16_t>(value);
}

// Codes from 0 to 255 are compared without regard to case; every other code
// stays as it is, so a look-up never takes 65536 + 'A' for 'A'.
inline int fold(int code) {
  return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

// What a hotkey or return value argument becomes in its 16-bit field.
inline std::int16_t fold_as16(int code) {
  return as16(fold(as16(code)));
}

inline bool is_letter(int code) {
  return code >= 'A' && code <= 'Z';
}

// A character of a title or label matches a hotkey in either case.
inline bool matches(char ch, int hotkey) {
  return hotkey != 0 && fold(static_cast<unsigned char>(ch)) == hotkey;
}

}  // namespace orvalith::menu_keys
