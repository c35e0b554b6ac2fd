// Misuse of a window that must stop the program: one table case, and the
// death test that runs it on a fresh headless console.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/tablecases.h"
#include "orvalith.h"

namespace orvalithtest {

struct windowmisuse {
  const char* name;
  void (*misuse)(orvalith::twindow&);
  const char* tag;
  const char* message;
};

// The misuse ends the program with status 1 and the report of tag and
// message.
inline void expectfatal(const windowmisuse& c) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        orvalith::headless::enable();
        orvalith::twindow w;
        c.misuse(w);
        std::exit(0);  // not reached when the check works
      },
      ::testing::ExitedWithCode(1), fatalreport(c.tag, c.message));
}

}  // namespace orvalithtest
