// A screen pattern to paint under what a test draws, for the unit tests and
// the fuzz targets alike.
#pragma once

#include <vector>

#include "orvalith.h"

namespace orvalithtest {

// The pattern: neighbouring cells differ in character and attribute, so a
// stray write or a wrong restore shows in the exact cell. Letters only, so
// that its text reads plainly; all 256 attributes occur, blink and bright
// backgrounds included.
inline unsigned char patternchar(int x, int y) {
  return static_cast<unsigned char>('A' + (x + 3 * y) % 26);
}
inline unsigned char patternattr(int x, int y) {
  return static_cast<unsigned char>((x * 37 + y * 11) % 256);
}
inline void paintpattern(int width = 80, int height = 25) {
  std::vector<char> cells;
  for (int y = 1; y <= height; ++y)
    for (int x = 1; x <= width; ++x) {
      cells.push_back(static_cast<char>(patternchar(x, y)));
      cells.push_back(static_cast<char>(patternattr(x, y)));
    }
  orvalith::puttext(1, 1, width, height, cells.data());
}

}  // namespace orvalithtest
