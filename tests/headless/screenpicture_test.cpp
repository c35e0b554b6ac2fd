// The tests' own screen comparison: when a captured screen differs from the
// one expected, its picture is written beside the test program and named in
// the failure; a passing comparison writes nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
using orvalithtest::capture;
using orvalithtest::filled;
using orvalithtest::screenshot;
namespace fs = std::filesystem;

namespace {

class ScreenPictureTest : public orvalithtest::HeadlessTest {
 protected:
  // A picture file this test may write: removed before it runs and after.
  fs::path picture(const std::string& suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path path = orvalithtest::picturedir() /
                          (std::string(test->test_suite_name()) + "." + test->name() + suffix);
    fs::remove(path);
    written.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const fs::path& path : written) fs::remove(path);
  }
  std::vector<fs::path> written;
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ScreenPictureTest, AFailedComparisonWritesTheScreenItSaw) {
  const fs::path first = picture(".svg");
  const fs::path second = picture(".2.svg");
  gotoxy(3, 2);
  textattr(YELLOW + BLUE * 16);
  cputs("&");
  const screenshot seen = capture(1, 1, 10, 3);
  const screenshot expected = filled(1, 1, 10, 3, ' ', 0x07);

  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(seen, expected),
                          "the screen as the test saw it: " + first.string());
  const std::string svg = contents(first);
  EXPECT_NE(svg.find("width=\"90\" height=\"48\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<rect x=\"18\" y=\"16\" width=\"9\" height=\"16\" fill=\"#0000AA\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"18\" y=\"28\" fill=\"#FFFF55\">&amp;</text>"), std::string::npos)
      << svg;

  // A second failure in the same test keeps the first picture.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(expected, seen), second.string());
  EXPECT_TRUE(fs::exists(first));
  EXPECT_EQ(contents(second), svg);
}

TEST_F(ScreenPictureTest, OnlyAFailedComparisonOfACapturedScreenWritesAPicture) {
  const fs::path path = picture(".svg");
  cputs("x");
  EXPECT_EQ(capture(), capture());
  // Screens the test built, or changed after capturing, are not what it saw.
  screenshot changed = capture(1, 1, 2, 1);
  changed.put(2, 1, 'y', 0x07);
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(changed, filled(1, 1, 2, 1, ' ', 0x07)), "2x1 at 1,1\nxy\n");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
