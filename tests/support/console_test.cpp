/*
 * Checks what the headless console reports right after it is enabled: text mode 3 at 80 by 25, a
 * window over the whole screen, attribute 0x07, cursor at 1,1 and a blank first row.
 */
#include <gtest/gtest.h>

#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { hl::enable(); }
};

TEST_F(ConsoleTest, StartsAsBlankEightyByTwentyFive) {
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.screenwidth, 80);
  EXPECT_EQ(ti.screenheight, 25);
  EXPECT_EQ(ti.currmode, 3);
  EXPECT_EQ(ti.winleft, 1);
  EXPECT_EQ(ti.wintop, 1);
  EXPECT_EQ(ti.winright, 80);
  EXPECT_EQ(ti.winbottom, 25);
  EXPECT_EQ(ti.attribute, 0x07);
  EXPECT_EQ(ti.normattr, 0x07);
  EXPECT_EQ(ti.curx, 1);
  EXPECT_EQ(ti.cury, 1);
  EXPECT_EQ(hl::screentext(1, 1, 80, 1), std::string(80, ' '));
}

}  // namespace
