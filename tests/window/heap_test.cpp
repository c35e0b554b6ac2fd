// Heap blocks that cannot be had: each allocation of a window operation is
// checked in turn, with its own tag and code. The test program is linked
// with malloc wrapped (see CMakeLists.txt), and getheap is the library's only
// direct caller of malloc, so failing the n-th call fails the n-th getheap.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include "common/failingmalloc.h"
#include "common/tablecases.h"
#include "orvalith.h"
#include "screenfixture.h"

using namespace orvalith;
using orvalithtest::failnthallocation;
using orvalithtest::succeedbeforefailing;

namespace {

// A window with both shadows, titled.
void setup(twindow& w) {
  w.winsetpos(5, 10);
  w.winsetsize(6, 20);
  w.winsettitle("Heap");
}

// The same without shadows: the whole screen between row 1 and the last row.
void setupunshadowed(twindow& w) {
  w.winsetpos(2, 1);
  w.winsetsize(999, 999);
  w.winsettitle("Heap");
}

void opened(twindow& w) {
  setup(w);
  w.winopen();
}

struct heapcase {
  const char* name;
  void (*prepare)(twindow&);
  void (*operation)(twindow&);
  int failing;  // which of the operation's allocations fails, from 1
  const char* tag;
  int code;
};

const char* bytesmessage = "Not enough memory to allocate the requested amount of bytes.";
const char* structmessage = "Not enough memory to create a struct on the heap.";

const heapcase heapcases[] = {
    {"open, save under the window", setup, [](twindow& w) { w.winopen(); }, 1,
     "twindow::savesscreen", 3},
    {"open, right shadow", setup, [](twindow& w) { w.winopen(); }, 2, "twindow::open", 3},
    {"open, darkened right shadow", setup, [](twindow& w) { w.winopen(); }, 3, "twindow::open", 3},
    {"open, bottom shadow", setup, [](twindow& w) { w.winopen(); }, 4, "twindow::open", 3},
    {"open, darkened bottom shadow", setup, [](twindow& w) { w.winopen(); }, 5, "twindow::open", 3},
    {"open, title copy after the saves", setup, [](twindow& w) { w.winopen(); }, 6,
     "twindow::winopen", 3},
    {"open without shadows, title copy", setupunshadowed, [](twindow& w) { w.winopen(); }, 2,
     "twindow::winopen", 3},
    {"save on a closed window", setup, [](twindow& w) { w.winsavescreen(); }, 1,
     "twindow::savesscreen", 3},
    {"remembered write", opened, [](twindow& w) { w.winswrite("x", 1, 1, 0, -1, -1); }, 1,
     "twindow::winswrite", 2},
    {"hide", opened, [](twindow& w) { w.winhide(); }, 1, "twindow::move", 3},
    {"move, image of the window", opened, [](twindow& w) { w.winmove(8, 30); }, 1, "twindow::move",
     3},
    {"move, save at the new place", opened, [](twindow& w) { w.winmove(8, 30); }, 2,
     "twindow::savesscreen", 3},
    {"move, shadow at the new place", opened, [](twindow& w) { w.winmove(8, 30); }, 3,
     "twindow::open", 3},
    {"button record", opened, [](twindow& w) { w.buttoncreate(1, 1, "Ok", 'O', nullptr); }, 1,
     "twindow::buttoncreate", 2},
    {"field record", opened, [](twindow& w) { w.fieldcreate(1, 1, "abc", nullptr); }, 1,
     "twindow::fieldcreate", 2},
    {"field answer", opened, [](twindow& w) { w.fieldcreate(1, 1, "abc", nullptr); }, 2,
     "twindow::fieldcreate", 2},
};

class HeapFailure : public ::testing::TestWithParam<heapcase> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(HeapFailure, IsFatalWithTheTagOfTheCheck) {
  const heapcase& c = GetParam();
  EXPECT_EXIT(
      {
        headless::enable();
        twindow w;
        c.prepare(w);
        failnthallocation(c.failing);
        c.operation(w);
        std::exit(0);  // not reached when the allocation is checked
      },
      ::testing::ExitedWithCode(1),
      orvalithtest::fatalreport(c.tag, c.code == 2 ? structmessage : bytesmessage));
}

INSTANTIATE_TEST_SUITE_P(Window, HeapFailure, ::testing::ValuesIn(heapcases),
                         windowtest::casename());

// The same operations with every allocation granted end normally: the
// counts above are those of the allocations really made.
TEST(HeapFailure, OneAllocationMoreThanEachOperationMakesIsNeverAsked) {
  struct {
    void (*prepare)(twindow&);
    void (*operation)(twindow&);
    int allocations;
  } cases[] = {
      {setup, [](twindow& w) { w.winopen(); }, 6},
      {setupunshadowed, [](twindow& w) { w.winopen(); }, 2},
      {opened, [](twindow& w) { w.winmove(8, 30); }, 6},
      {opened, [](twindow& w) { w.buttoncreate(1, 1, "Ok", 'O', nullptr); }, 1},
      {opened, [](twindow& w) { w.fieldcreate(1, 1, "abc", nullptr); }, 2},
  };
  for (const auto& c : cases) {
    headless::enable();
    twindow w;
    c.prepare(w);
    failnthallocation(c.allocations + 1);
    c.operation(w);
    EXPECT_EQ(succeedbeforefailing, 1) << c.allocations;
    failnthallocation(0);
    w.winclose();
  }
}

}  // namespace
