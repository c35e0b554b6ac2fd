// The desktop's checks: each ends the program with its code and tag.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/tablecases.h"
#include "orvalith.h"

namespace {

using namespace orvalith;
namespace hl = orvalith::headless;

// One misuse and the report it must cause. A plain function pointer takes only lambdas without
// captures, so each case builds its own tdesktop. The regex may match anywhere in stderr, which is
// why dots and parentheses are escaped.
struct checkcase {
  const char* name;
  void (*misuse)();
  const char* report;  // regex on stderr
};

const checkcase checkcases[] = {
    {"open twice",
     [] {
       tdesktop desk;
       desk.open();
       desk.open();
     },
     "Error reported in function: tdesktop::display\n"
     "Error reported by function: Desktop was already opened\\."},
    {"close never opened",
     [] {
       tdesktop desk;
       desk.close();
     },
     "Error reported in function: tdesktop::erase\n"
     "Error reported by function: Desktop was already closed\\."},
    {"close twice",
     [] {
       tdesktop desk;
       desk.open();
       desk.close();
       desk.close();
     },
     "Error reported in function: tdesktop::erase\n"
     "Error reported by function: Desktop was already closed\\."},
    {"refresh closed",
     [] {
       tdesktop desk;
       desk.refresh();
     },
     "Error reported in function: tdesktop::refresh\n"
     "Error reported by function: Desktop must be opened before doing a call to refresh\\."},
    {"texture 31",
     [] {
       tdesktop desk;
       // The highest code that is refused; 32, the blank, is the lowest accepted.
       desk.settexture(31);
     },
     "Error reported in function: tdesktop::settexture\n"
     "Error reported by function: Desktop texture code must be greater or equal to 32 "
     "\\(' '\\)\\."},
    {"texture 0",
     [] {
       tdesktop desk;
       desk.settexture(0);
     },
     "tdesktop::settexture\nError reported by function: Desktop texture code"},
};

class DesktopChecks : public ::testing::TestWithParam<checkcase> {
 protected:
  // The threadsafe style starts the test binary again for the child and runs this test there from
  // the beginning, so hl::enable() also happens in the process that commits the misuse. The flag
  // has to be set before EXPECT_EXIT reads it.
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    hl::enable();
  }
};

TEST_P(DesktopChecks, ReportCodeAndTag) {
  // A misuse that simply returns fails the test, and so does death by a signal: the child must
  // exit with status 1.
  EXPECT_EXIT(GetParam().misuse(), ::testing::ExitedWithCode(1), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopChecks, ::testing::ValuesIn(checkcases),
                         orvalithtest::casename());

// A second open must not overwrite the first save: the report comes before.
TEST(DesktopCheckOrder, SecondOpenKeepsTheFirstSave) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        hl::enable();
        static tdesktop desk;
        desk.open();
        static char* firstsave = desk.desksavedscr;
        std::atexit([] {
          // Runs during exit(), after the report, hence the order in the regex. An atexit lambda
          // cannot capture, so both variables are static. Registered after desk was constructed,
          // it runs before desk's destructor.
          std::fputs(desk.desksavedscr == firstsave ? "first save kept\n" : "save replaced\n",
                     stderr);
        });
        desk.open();
      },
      ::testing::ExitedWithCode(1), "already opened\\.\n(.|\n)*first save kept");
}

// The address sanitizer reserves far more address space than the limit
// below leaves.
#if defined(__SANITIZE_ADDRESS__)
#define ORVALITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang's way of telling. The nested #if keeps compilers without __has_feature from having to
// parse the call.
#define ORVALITH_ASAN 1
#endif
#endif

TEST(DesktopCheckHeap, TextureBufferThatCannotBeHad) {
#ifdef ORVALITH_ASAN
  GTEST_SKIP() << "needs a limit on the address space";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 32767 * 32767 is 1,073,676,289, about four times the limit of 268,435,456. The sizes change
  // only after open, which must first succeed with the real ones. The limit binds the child
  // process alone, so later tests keep their memory.
  EXPECT_EXIT(
      {
        hl::enable();
        tdesktop desk;
        desk.open();
        // A texture of about a gigabyte, with the address space held to 256 MB.
        desk.screenwidth = 32767;
        desk.screenheight = 32767;
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 256u << 20;
        setrlimit(RLIMIT_AS, &limit);
        desk.display();
      },
      ::testing::ExitedWithCode(1),
      "Error reported in function: tdesktop::display\n"
      "Error reported by function: Not enough memory to instantiate a class on the heap\\.");
#endif
}

}  // namespace
