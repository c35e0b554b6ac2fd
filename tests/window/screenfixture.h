// Window tests start from a headless screen covered with the pattern, in
// which every cell differs from its neighbours, so that a wrong restore or a
// stray write shows in the exact cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "orvalith.h"

namespace windowtest {

namespace hl = orvalith::headless;

using orvalithtest::capture;
using orvalithtest::patternattr;
using orvalithtest::patternchar;
using orvalithtest::screenshot;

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

// A fresh headless screen covered with the pattern, kept in `pattern`.
class WindowTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    orvalithtest::paintpattern();
    pattern = capture();
  }
  screenshot pattern;
};

}  // namespace windowtest
