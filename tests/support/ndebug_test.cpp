// The library's check stays active in a build that switches the standard
// assertions off, and both can be used in one file.
#ifndef NDEBUG
#define NDEBUG
#endif
#include <cassert>

#include <gtest/gtest.h>

#include "orvalith.h"

TEST(AssertUnderNdebug, StillEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  assert(false);  // the standard macro, switched off here
  EXPECT_EXIT(
      {
        orvalith::headless::enable();
        (orvalith::assert)(0, "ndebug", 9, nullptr);
      },
      ::testing::ExitedWithCode(1), "Error reported by function: Unrecoverable fatal error.");
}
