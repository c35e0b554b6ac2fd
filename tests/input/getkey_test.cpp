// getkey on the headless console with scripted keys.
#include <gtest/gtest.h>

#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class GetkeyTest : public orvalithtest::HeadlessTest {};

TEST_F(GetkeyTest, ExtendedKeysBecomeOneCode) {
  struct Case {
    int typed;
    int code;
  };
  const std::vector<Case> cases = {
      {'a', 97},
      {13, 13},
      {27, 27},
      {255, 255},
      {hl::key(0x3C), 316},  // F2: no role, still returned
      {hl::key(0x48), keyup},
      {hl::key(0x44), keyf10},
      {hl::key(0x2D), keyaltx},
      {hl::key(0x0F), keyshifttab},
  };
  for (const Case& c : cases) {
    hl::typekeys({c.typed});
    EXPECT_EQ(getkey(0, nullptr), c.code) << "typed " << c.typed;
  }
}

TEST_F(GetkeyTest, KeysTypedBeforeTheCallAreDropped) {
  hl::typeahead({'x', hl::key(0x3C), 'y'});
  hl::typekeys({'z'});
  EXPECT_EQ(getkey(0, nullptr), 'z');
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(GetkeyTest, TypeAheadIsDroppedOnlyOnEntry) {
  // Keys that come while getkey waits for its filter are read one by one,
  // not drained: the Enter after the swallowed keys is found.
  hl::typekeys({'a', 27, 13, 'b'});
  EXPECT_EQ(getkey(13, nullptr), 13);
  EXPECT_EQ(getkey(0, nullptr), 'b');
}

TEST_F(GetkeyTest, F1IsNeverReturned) {
  // Each F1 opens the help, which the next Esc or Enter closes.
  hl::typekeys({keyf1, keyesc, keyf1, keyesc, 'q'});
  EXPECT_EQ(getkey(0, "help"), 'q');
  hl::typekeys({keyf1, keyenter, keyenter});
  EXPECT_EQ(getkey(keyenter, nullptr), keyenter);
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(GetkeyTest, FilterComparesExactCodes) {
  hl::typekeys({'y', hl::key(0x15), 'Y'});  // y, Alt-Y, Y
  EXPECT_EQ(getkey('Y', nullptr), 'Y');
  hl::typekeys({27, hl::key(0x1C), 'n', hl::key(0x50)});
  EXPECT_EQ(getkey(keydown, nullptr), keydown);
}

TEST_F(GetkeyTest, WaitsForTheFilterUntilInputRunsOut) {
  hl::typekeys({27, 'a'});
  EXPECT_THROW(getkey(13, nullptr), hl::inputexhausted);
}

}  // namespace
