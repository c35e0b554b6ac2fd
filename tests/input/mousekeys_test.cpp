// Mouse codes through getkey and getch on the headless console: only once
// asked for, with the cell they happened on, judged as keys are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class MouseKeysTest : public orvalithtest::HeadlessTest {};

TEST_F(MouseKeysTest, WithoutMouseonNoMouseCodeArrives) {
  hl::click(5, 5);
  hl::wheel(false);
  hl::typekeys({'a'});
  EXPECT_EQ(getkey(0, nullptr), 'a');
  int col = -1, row = -1;
  mousepos(&col, &row);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 0);
}

TEST_F(MouseKeysTest, ClicksAndTheWheelArriveWithTheirCell) {
  mouseon(1);
  struct Case {
    const char* what;
    std::string bytes;
    int code, col, row;
  };
  const std::vector<Case> cases = {
      {"click", "\x1b[<0;7;3M\x1b[<0;7;3m", keyclick, 7, 3},
      {"corner", "\x1b[<0;80;25M", keyclick, 80, 25},
      {"wheel up", "\x1b[<64;10;11M", keywheelup, 10, 11},
      {"wheel down", "\x1b[<65;1;1M", keywheeldown, 1, 1},
      {"X10 click", "\x1b[M !\"", keyclick, 1, 2},
  };
  for (const Case& c : cases) {
    hl::typebytes(c.bytes);
    EXPECT_EQ(getkey(0, nullptr), c.code) << c.what;
    int col = 0, row = 0;
    mousepos(&col, &row);
    EXPECT_EQ(col, c.col) << c.what;
    EXPECT_EQ(row, c.row) << c.what;
  }
  mousepos(nullptr, nullptr);  // either may be null
}

TEST_F(MouseKeysTest, GetchGivesThemInTwoSteps) {
  mouseon(1);
  hl::click(3, 4);
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), keyclick - 256);
  hl::wheel(true);
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), keywheelup - 256);
}

TEST_F(MouseKeysTest, OffTheScreenOrTurnedOffTheyAreDropped) {
  mouseon(1);
  hl::typebytes("\x1b[<0;81;3M\x1b[<0;3;26Mz");
  EXPECT_EQ(getkey(0, nullptr), 'z');
  // Events already waiting go with the mouse.
  hl::typebytes("x\x1b[<0;2;2M");
  EXPECT_EQ(getkey(0, nullptr), 'x');
  mouseon(0);
  hl::typekeys({'y'});
  EXPECT_EQ(getkey(0, nullptr), 'y');
}

TEST_F(MouseKeysTest, TheFilterAndTypeAheadTreatThemAsKeys) {
  mouseon(1);
  hl::click(1, 2);
  hl::typekeys({'a'});
  hl::click(3, 4);
  EXPECT_EQ(getkey(keyclick, nullptr), keyclick);
  EXPECT_EQ(getkey(keyclick, nullptr), keyclick);
  int col = 0, row = 0;
  mousepos(&col, &row);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 4);
  // A click that waited while the program was busy is type-ahead, exactly
  // as a key behind it is.
  for (const std::string& behind : {std::string("\x1b[<0;9;9M"), std::string("b")}) {
    hl::typebytes("a" + behind);
    EXPECT_EQ(getkey(0, nullptr), 'a');
    hl::advance(150);
    hl::typekeys({'c'});
    EXPECT_EQ(getkey(0, nullptr), 'c') << behind;
  }
}

TEST_F(MouseKeysTest, TheEnvironmentCanRefuseTheMouse) {
  ::setenv("ORVALITH_MOUSE", "0", 1);
  mouseon(1);
  ::unsetenv("ORVALITH_MOUSE");
  hl::click(5, 5);
  hl::typekeys({'a'});
  EXPECT_EQ(getkey(0, nullptr), 'a');
}

}  // namespace
