// The file viewer when its read block cannot be had: the notice is shown in
// the window and the program goes on. Linked with malloc wrapped (see
// CMakeLists.txt); getheap is the library's only direct caller of malloc.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "orvalith.h"
#include "textpages.h"

extern "C" void* __real_malloc(std::size_t size);

namespace {
// The call that finds it at 1 gets null; 0: every call succeeds.
int succeedbeforefailing = 0;
}  // namespace

extern "C" void* __wrap_malloc(std::size_t size) {
  if (succeedbeforefailing > 0 && --succeedbeforefailing == 0) return nullptr;
  return __real_malloc(size);
}

using namespace orvalith;
using namespace texttest;

namespace {

TEST(WintextfileHeap, NoBlockForTheFileShowsTheMemoryNotice) {
  hl::enable();
  const std::string path = testing::TempDir() + "orvalith-heap-textfile";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("the text of the file", f);
  std::fclose(f);

  twindow w;
  opentextwindow(w, 3, 5, 10, 40);
  succeedbeforefailing = 1;  // the file's block is the first request
  const bool waited = stopatpage(0, [&] { w.wintextfile(path.c_str(), -1, high); });
  succeedbeforefailing = 0;
  EXPECT_TRUE(waited);
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"Not enough memory to read in file !"}));
  EXPECT_NE(w.buttonexist(keyesc), nullptr);

  // With memory again the same file shows.
  EXPECT_TRUE(stopatpage(0, [&] { w.wintextfile(path.c_str(), -1, high); }));
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"the text of the file"}));
  std::remove(path.c_str());
}

}  // namespace
