// Field editing when the copy of the field's cells cannot be had: fatal,
// with code 3 under the editing's tag. Linked with malloc wrapped (see
// CMakeLists.txt); getheap is the library's only direct caller of malloc.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/failingmalloc.h"
#include "common/tablecases.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

void openwithfield(twindow& w) {
  w.winsetsize(10, 30);
  w.winopen();
  w.fieldsetlengths(10, 5);
  w.fieldcreate(1, 1, "one", nullptr);
}

TEST(FieldInputHeap, NoCopyOfTheFieldIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        hl::enable();
        twindow w;
        openwithfield(w);
        orvalithtest::failnthallocation(1);
        w.fieldinput(1);
        std::exit(0);  // not reached when the allocation is checked
      },
      ::testing::ExitedWithCode(1),
      orvalithtest::fatalreport("twindow::fieldinput",
                                "Not enough memory to allocate the requested amount of bytes."));
}

// The copy is the one allocation of an edit, and it goes back to the heap.
TEST(FieldInputHeap, OneAllocationPerEdit) {
  hl::enable();
  twindow w;
  openwithfield(w);
  orvalithtest::failnthallocation(2);
  hl::typekeys({'a', keyenter});
  EXPECT_EQ(w.fieldinput(1), keyenter);
  EXPECT_EQ(orvalithtest::succeedbeforefailing, 1);
  orvalithtest::failnthallocation(0);
  w.winclose();
}

}  // namespace
