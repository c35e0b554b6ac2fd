// Clicks on a window's fields and buttons, in button input, field editing
// and the form. The window stands at row 3, column 5: field n (10 cells)
// on screen row 2 + 2n, columns 7 to 16; the buttons' faces on row 13,
// columns 7-14, 18-25 and 29-36.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "moments.h"
#include "orvalith.h"
#include "window/buttonlooks.h"
#include "window/fieldlooks.h"

using namespace orvalith;
namespace hl = orvalith::headless;
using fieldtest::answer;

namespace {

// One burst of the user's: keys typed in one go, or a click.
struct burst {
  std::vector<int> keys;
  int col = 0, row = 0;
};

burst keys(std::vector<int> k) {
  return {std::move(k)};
}
burst at(int col, int row) {
  return {{}, col, row};
}

void script(const std::vector<burst>& bursts) {
  for (const burst& b : bursts)
    if (b.row != 0)
      hl::click(b.col, b.row);
    else
      hl::typekeys(b.keys);
}

// The window, open, with its fields (capacity 20) and three buttons.
void makeform(twindow& w, int fields) {
  w.winsetpos(3, 5);
  w.winsetsize(14, 50);
  w.winsetcolors(3, 15);
  w.winopen();
  w.fieldsetlengths(20, 10);
  for (int i = 0; i < fields; ++i) w.fieldcreate(1 + 2 * i, 2, nullptr, nullptr);
  w.buttoncreate(10, 2, " Apple", 'A', nullptr);
  w.buttoncreate(10, 13, " Banana", 'B', "Bananas");
  w.buttoncreate(10, 24, " Cherry", 'C', nullptr);
}

class MouseFormTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    mouseon(1);
  }
  // A window reads the screen size when made: the headless console first.
  struct headlessfirst {
    headlessfirst() { hl::enable(); }
  } headless;
  twindow w;
};

TEST_F(MouseFormTest, ClicksMoveTheEditingAndPushButtons) {
  const int tab = keytab, enter = keyenter;
  struct Case {
    const char* what;
    std::vector<burst> bursts;
    int result;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases = {
      {"on another field", {keys({'a'}), at(7, 6), keys({'b', enter})}, 'A', {"a", "b"}},
      {"on a character of the answer",
       {keys({'a', 'b', 'c'}), at(8, 4), keys({'x', enter})},
       'A',
       {"axbc", ""}},
      {"past the answer's end",
       {keys({'a', 'b'}), at(16, 4), keys({'x', enter})},
       'A',
       {"abx", ""}},
      {"on a character of another field",
       {keys({'q', tab, 'a', 'b', 'c'}), at(7, 4), keys({'z', enter})},
       'A',
       {"zq", "abc"}},
      {"trailing blanks go as at Tab",
       {keys({'a', ' ', ' '}), at(9, 6), keys({enter})},
       'A',
       {"a", ""}},
      {"on a button from a field", {keys({'a'}), at(19, 13)}, 'B', {"a", ""}},
      {"on a button's last cell", {at(36, 13)}, 'C', {"", ""}},
      {"beside a button: nothing", {at(26, 13), at(37, 13), keys({enter})}, 'A', {"", ""}},
      {"from the buttons back to a field",
       {keys({tab, tab}), at(10, 6), keys({'k', tab, enter})},
       'A',
       {"", "k"}},
      {"on a button from the buttons", {keys({tab, tab}), at(7, 13)}, 'A', {"", ""}},
      {"elsewhere: nothing", {at(40, 20), at(6, 4), at(17, 4), keys({'a', enter})}, 'A', {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    twindow form;
    makeform(form, 2);
    script(c.bursts);
    EXPECT_EQ(form.wininput(), c.result);
    EXPECT_EQ(hl::pending(), 0u) << "every input read, and none after the end";
    for (int n = 1; n <= 2; ++n)
      EXPECT_EQ(answer(form, n), c.answers[static_cast<std::size_t>(n - 1)]) << "field " << n;
    form.winclose();
    hl::clearinput();
  }
}

TEST_F(MouseFormTest, AFieldThatMayNotBeLeftEmptyKeepsTheEditing) {
  w.fieldsetattrib(0, 0, 0);
  makeform(w, 2);
  script({at(7, 6), at(19, 13), keys({'a'}), at(7, 6), keys({'b', keyenter})});
  EXPECT_EQ(w.wininput(), 'A');
  EXPECT_EQ(answer(w, 1), "a");
  EXPECT_EQ(answer(w, 2), "b");
}

TEST_F(MouseFormTest, AnUnavailableButtonIsNotPushed) {
  makeform(w, 1);
  w.buttonsetavail('B', 0);
  script({at(20, 13), keys({'a'}), at(30, 13)});
  EXPECT_EQ(w.wininput(), 'C');
  EXPECT_EQ(answer(w, 1), "a");
}

TEST_F(MouseFormTest, FieldinputAloneMovesOnlyItsOwnInsertionPoint) {
  makeform(w, 2);
  script({keys({'a', 'b'}), at(7, 4), keys({'x'}), at(7, 6), at(19, 13), keys({keyenter})});
  EXPECT_EQ(w.fieldinput(1), keyenter);
  EXPECT_EQ(answer(w, 1), "xab");
  EXPECT_EQ(hl::pending(), 0u);
}

// The push looks and lasts as at the button's hotkey: face pushed in and
// the status text for 200 ms.
TEST_F(MouseFormTest, AClickPushesAButtonAsItsKeyWould) {
  tstatusline status;
  w.winsetslptr(&status);
  makeform(w, 1);
  std::vector<buttontest::footprint> bananas;
  std::vector<std::string> texts;
  for (bool click : {true, false}) {
    // The input comes at 10 ms; the push runs from then until 210 ms.
    inputtest::lookat({110, 209}, [&](std::size_t) {
      bananas.push_back(buttontest::shown(w, 'B'));
      texts.push_back(orvalithtest::statusright());
    });
    const std::int64_t start = hl::now();
    hl::pause(10);
    if (click)
      hl::click(22, 13);
    else
      hl::typekeys({'b'});
    EXPECT_EQ(w.buttoninput(0, 1, 0), 'B');
    EXPECT_EQ(hl::now() - start, 210);
    ASSERT_EQ(inputtest::momentsseen(), 2u);
  }
  ASSERT_EQ(bananas.size(), 4u);
  const buttontest::footprint up = buttontest::shown(w, 'B');
  EXPECT_EQ(bananas[0], bananas[2]);
  EXPECT_EQ(bananas[1], bananas[3]);
  EXPECT_NE(bananas[0], up) << "the face was not pushed in";
  for (const std::string& t : texts) EXPECT_EQ(t, "Bananas");
}

}  // namespace
