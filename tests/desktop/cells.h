// Screen rectangles as (character, attribute) cells, for exact comparisons.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "orvalith.h"

namespace desktoptest {

struct cell {
  unsigned char ch;
  unsigned char attr;
  bool operator==(const cell&) const = default;
};

// Failures show cells as character code/attribute, both in hex.
inline void PrintTo(const cell& c, std::ostream* os) {
  *os << std::hex << int(c.ch) << '/' << int(c.attr) << std::dec;
}

// Row by row, screen coordinates.
inline std::vector<cell> cellsof(int left, int top, int right, int bottom) {
  std::vector<cell> out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      out.push_back({orvalith::headless::charat(x, y), orvalith::headless::attrat(x, y)});
  return out;
}

inline std::vector<cell> row(int y, int width) {
  return cellsof(1, y, width, y);
}

// "ABC...Z" repeated up to n characters: a text whose cut point shows.
inline std::string letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

// A screen where neighbouring cells differ in character and attribute, so a
// stray write or a wrong restore shows in the exact cell.
inline void paintpattern(int width, int height) {
  std::vector<char> cells;
  for (int y = 1; y <= height; ++y)
    for (int x = 1; x <= width; ++x) {
      cells.push_back(static_cast<char>(33 + (x + 7 * y) % 200));
      cells.push_back(static_cast<char>((x * 37 + y * 11) % 256));
    }
  orvalith::puttext(1, 1, width, height, cells.data());
}

}  // namespace desktoptest
