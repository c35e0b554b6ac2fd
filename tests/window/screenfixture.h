// A headless screen covered with a pattern in which every cell differs from
// its neighbours in character and attribute, so that a wrong restore or a
// stray write shows in the exact cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/tablecases.h"
#include "orvalith.h"

namespace windowtest {

namespace hl = orvalith::headless;

struct snapshot {
  std::string text;
  std::vector<std::uint8_t> attrs;
  bool operator==(const snapshot&) const = default;
};

inline snapshot takesnapshot() {
  return {hl::screentext(1, 1, 80, 25), hl::screenattrs(1, 1, 80, 25)};
}

inline unsigned char patternchar(int x, int y) {
  return static_cast<unsigned char>('A' + (x + 3 * y) % 26);
}

inline unsigned char patternattr(int x, int y) {
  // All 256 attributes occur, blink and bright backgrounds included.
  return static_cast<unsigned char>((x * 37 + y * 11) % 256);
}

inline void paintpattern() {
  std::vector<char> cells;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      cells.push_back(static_cast<char>(patternchar(x, y)));
      cells.push_back(static_cast<char>(patternattr(x, y)));
    }
  orvalith::puttext(1, 1, 80, 25, cells.data());
}

// The window's interior row as text, between the frame lines.
inline std::string interiorrow(orvalith::twindow& w, int row) {
  const int y = w.wingetrow() + row;
  return hl::screentext(w.wingetcol() + 1, y, w.wingetcol() + w.wingetwidth() - 2, y);
}

// The console window is the whole 80-by-25 screen again.
inline void expectwholescreenwindow() {
  orvalith::text_info ti;
  orvalith::gettextinfo(&ti);
  EXPECT_EQ(ti.winleft, 1);
  EXPECT_EQ(ti.wintop, 1);
  EXPECT_EQ(ti.winright, 80);
  EXPECT_EQ(ti.winbottom, 25);
}

using orvalithtest::casename;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::enable();
    paintpattern();
    pattern = takesnapshot();
  }
  snapshot pattern;
};

}  // namespace windowtest
