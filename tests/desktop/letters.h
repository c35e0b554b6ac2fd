// Texts whose cut point shows.
#pragma once

#include <string>

namespace desktoptest {

// "ABC...Z" repeated up to n characters.
inline std::string letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

}  // namespace desktoptest
