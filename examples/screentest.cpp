// Testing an application's own screen with GoogleTest on the headless
// console: the test scripts the keys a user would press, runs the
// application's code, and checks what the screen showed, cell by cell.
//
//   orvalith-screentest   runs the tests (no terminal needed)
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

// ---- The application's code under test -----------------------------------

// Asks a yes/no question in a red window; Yes and No are buttons, Y and N
// their keys, Esc counts as No. The screen under the window comes back.
bool confirm(const char* question) {
  twindow window;
  window.winsetpos(10, 20);
  window.winsetsize(7, 40);
  window.winsetcolors(RED, WHITE);
  window.winsettitle(" Please confirm ");
  window.winopen();
  window.winwrite(question, 2, 1, winwritecentred, -1, -1);
  window.buttoncreate(4, 8, "  Yes", 'Y', "Yes, do it");
  window.buttoncreate(4, 24, "  No", 'N', "No, leave it");
  int key = window.buttoninput(0, 1, 0);
  window.winclose();
  return key == 'Y';
}

// ---- The tests --------------------------------------------------------------

namespace {

class ConfirmTest : public ::testing::Test {
 protected:
  // Every test starts from a blank 80 x 25 headless screen and no keys.
  void SetUp() override { hl::enable(); }

  // A failed test leaves a picture of its last screen beside the program,
  // which is quicker to read than rows of text.
  void TearDown() override {
    if (!HasFailure()) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ofstream(std::string(test->name()) + ".svg") << hl::screensvg();
  }
};

TEST_F(ConfirmTest, ShowsTheQuestionAndBothButtons) {
  std::string question, buttons;
  unsigned char titlecolour = 0, questioncolour = 0;
  // look() runs while the program waits for a key: the moment the user
  // sees the window.
  hl::look([&] {
    question = hl::screentext(21, 12, 58, 12);
    buttons = hl::screentext(21, 14, 58, 14);
    titlecolour = hl::attrat(23, 10);
    questioncolour = hl::attrat(30, 12);
  });
  hl::typekeys({'n'});
  confirm("Delete all files?");

  EXPECT_EQ(question, "          Delete all files?           ");
  EXPECT_NE(buttons.find("Yes"), std::string::npos);
  EXPECT_NE(buttons.find("No"), std::string::npos);
  EXPECT_EQ(titlecolour & 0x70, RED * 16);
  EXPECT_EQ(questioncolour, WHITE + RED * 16);
}

TEST_F(ConfirmTest, TheAnswerFollowsTheKeys) {
  const struct {
    const char* what;
    std::vector<int> keys;  // one burst, as typed in one go
    bool answer;
  } cases[] = {
      {"Y pushes Yes", {'y'}, true},
      {"N pushes No", {'N'}, false},
      {"Enter pushes the focused first button", {keyenter}, true},
      {"Tab then Enter pushes No", {keytab, keyenter}, false},
  };
  for (const auto& c : cases) {
    hl::enable();
    hl::typekeys(c.keys);
    EXPECT_EQ(confirm("Sure?"), c.answer) << c.what;
    EXPECT_EQ(hl::pending(), 0u) << c.what;
  }
}

TEST_F(ConfirmTest, TheScreenUnderTheWindowComesBack) {
  gotoxy(25, 12);
  cputs("what was there before");
  const std::string before = hl::screentext(1, 1, 80, 25);
  hl::typekeys({'y'});
  confirm("Sure?");
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), before);
}

}  // namespace
