// The file viewer when its read block cannot be had: the notice is shown in
// the window and the program goes on. Linked with malloc wrapped (see
// CMakeLists.txt); getheap is the library's only direct caller of malloc.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "common/failingmalloc.h"
#include "orvalith.h"
#include "textpages.h"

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
  orvalithtest::failnthallocation(1);  // the file's block is the first request
  const bool waited = stopatpage(0, [&] { w.wintextfile(path.c_str(), -1, high); });
  orvalithtest::failnthallocation(0);
  EXPECT_TRUE(waited);
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"Not enough memory to read in file !"}));
  EXPECT_NE(w.buttonexist(keyesc), nullptr);

  // With memory again the same file shows.
  EXPECT_TRUE(stopatpage(0, [&] { w.wintextfile(path.c_str(), -1, high); }));
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"the text of the file"}));
  std::remove(path.c_str());
}

}  // namespace
