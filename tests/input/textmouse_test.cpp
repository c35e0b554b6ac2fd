// The mouse and the keys that turn back in the text pages: the wheel both
// ways, PgUp and Home, clicks on the buttons, in wintext, in the raw-key
// pages of the help window and in wintextfile, which reads the file again
// from the start of the page it goes back to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"
#include "textpages.h"

using namespace orvalith;
using namespace texttest;

namespace {

constexpr int keypgup = 256 + 0x49, keyhome = 256 + 0x47;
// Inputs besides keys. The window stands at row 3, column 5, 10 x 40: four
// text lines a page, " PgDown" on row 10 at columns 7-14, "  Esc" at 17-24.
constexpr int wheelup = -1, wheeldown = -2, clickpgdn = -3, clickesc = -4, clicktext = -5;

void scriptinput(int input) {
  switch (input) {
    case wheelup:
    case wheeldown:
      hl::click(30, 6);  // on the text: does nothing but place the wheel
      hl::wheel(input == wheelup);
      break;
    case clickpgdn:
      hl::click(10, 10);
      break;
    case clickesc:
      hl::click(24, 10);
      break;
    case clicktext:
      hl::click(8, 5);
      break;
    default:
      hl::typekeys({input});
  }
}

// Thirty numbered lines: page n starts with line 4n - 3, the last (8th)
// holds lines 29 and 30.
std::string numberedlines() {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

struct pagingcase {
  const char* what;
  std::vector<int> inputs;
  std::vector<int> firstlines;  // the page's first line after each input
};

const std::vector<pagingcase> pagingcases = {
    {"the wheel down turns, up goes back", {wheeldown, wheeldown, wheelup, wheelup}, {5, 9, 5, 1}},
    {"the wheel up and PgUp on the first page do nothing", {wheelup, keypgup, keyhome}, {1, 1, 1}},
    {"PgUp and Home go back", {keypgdn, keypgdn, keypgdn, keypgup, keyhome}, {5, 9, 13, 9, 1}},
    {"forward again after going back",
     {keypgdn, keypgdn, keyhome, keypgdn, keypgdn, keypgdn},
     {5, 9, 1, 5, 9, 13}},
    {"the PgDown button clicked", {clickpgdn, clickpgdn, clicktext}, {5, 9, 9}},
    {"the wheel down never ends the text",
     {keypgdn, keypgdn, keypgdn, keypgdn, keypgdn, keypgdn, keypgdn, wheeldown, wheeldown, keypgup},
     {5, 9, 13, 17, 21, 25, 29, 29, 29, 25}},
};

void PrintTo(const pagingcase& c, std::ostream* out) {
  *out << c.what;
}

// Scripts the inputs with a look after each, then a click on Esc; runs show
// and gives the first line of the page seen at each look (0 for none).
std::vector<int> pagesseen(twindow& w, const std::vector<int>& inputs,
                           const std::function<void()>& show) {
  std::vector<int> seen;
  for (int input : inputs) {
    scriptinput(input);
    hl::look([&] {
      const std::vector<std::string> lines = textlines(w);
      seen.push_back(lines.empty() ? 0 : std::atoi(lines[0].c_str() + 5));
    });
  }
  scriptinput(clickesc);
  show();
  EXPECT_EQ(hl::pending(), 0u) << "the click on Esc ended the text";
  return seen;
}

class TextMouse : public orvalithtest::HeadlessTest,
                  public ::testing::WithParamInterface<pagingcase> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mouseon(1);
    opentextwindow(w, 3, 5, 10, 40);
  }
  void TearDown() override { w.winclose(); }
  // A window reads the screen size when made: the headless console first.
  struct headlessfirst {
    headlessfirst() { hl::enable(); }
  } headless;
  twindow w;
  const std::string text = numberedlines();
};

TEST_P(TextMouse, Wintext) {
  EXPECT_EQ(pagesseen(w, GetParam().inputs, [&] { w.wintext(text.c_str(), -1, high, 1); }),
            GetParam().firstlines);
}

TEST_P(TextMouse, RawKeysOfTheHelpWindow) {
  EXPECT_EQ(pagesseen(w, GetParam().inputs, [&] { w.wintext(text.c_str(), -1, high, 0); }),
            GetParam().firstlines);
}

TEST_P(TextMouse, Wintextfile) {
  char path[] = "/tmp/orvalith-textmouse-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  EXPECT_EQ(pagesseen(w, GetParam().inputs, [&] { w.wintextfile(path, -1, high); }),
            GetParam().firstlines);
  std::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Paging, TextMouse, ::testing::ValuesIn(pagingcases),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

// Going back brings the page back as it was first shown, colours included:
// the highlight switched on in page 1 is still on in page 2.
TEST_F(TextMouse, APageComesBackAsItWasShown) {
  const std::string marked = "line ~0\n" + text;
  std::vector<area> pages;
  const auto capture = [&] { hl::look([&] { pages.push_back(textarea(w)); }); };
  capture();
  for (int input : {keypgdn, keypgdn, keypgup, keyhome}) {
    scriptinput(input);
    capture();
  }
  hl::typekeys({keyesc});
  w.wintext(marked.c_str(), -1, high, 1);
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[1], pages[0]);
  EXPECT_EQ(pages[3], pages[1]) << "page 2 again";
  EXPECT_EQ(pages[4], pages[0]) << "page 1 again";
  EXPECT_EQ(pages[1].attrs[static_cast<std::size_t>(38 + 2)], highattr);
}

}  // namespace
