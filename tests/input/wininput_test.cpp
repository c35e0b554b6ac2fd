// Form input on the headless console: the way through the fields and on to
// the buttons and back, Enter and Esc with and without buttons, and the
// answers left in the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "orvalith.h"
#include "window/buttonlooks.h"
#include "window/fieldlooks.h"

using namespace orvalith;
namespace hl = orvalith::headless;
using fieldtest::answer;

namespace {

const int tab = keytab, stab = keyshifttab, up = keyup, down = keydown, enter = keyenter,
          esc = keyesc;

// Which buttons a form has.
enum class buttons { none, okesc, yesno, three };

struct formcase {
  const char* name;
  int fields;
  buttons set;
  // Bursts of keys, one typekeys call each; in the fields, letters are
  // typed into the field being edited, so the answers show the way taken.
  std::vector<std::vector<int>> bursts;
  int result;
  std::vector<std::string> answers;
};

const formcase formcases[] = {
    {"one field, Enter", 1, buttons::none, {{'a', enter}}, enter, {"a"}},
    {"one field, Esc", 1, buttons::none, {{'a', esc}}, esc, {"a"}},
    {"one field: the moves come back to it",
     1,
     buttons::none,
     {{'a', tab, 'b', stab, 'c', up, 'd', down, 'e', enter}},
     enter,
     {"abcde"}},
    {"fields in order without buttons",
     3,
     buttons::none,
     {{'a', tab, 'b', down, 'c', tab, 'd', stab, 'e', up, 'f', up, 'g', esc}},
     esc,
     {"adg", "bf", "ce"}},
    {"Enter in a field pushes Ok", 1, buttons::okesc, {{'a', enter}}, enter, {"a"}},
    {"Esc in a field pushes Esc", 1, buttons::okesc, {{'a', esc}}, esc, {"a"}},
    {"Tab to Ok, to Esc, back into the field",
     1,
     buttons::okesc,
     {{'a', tab, tab, tab, 'b', tab, enter}},
     enter,
     {"ab"}},
    {"Enter on the Esc button pushes it", 1, buttons::okesc, {{tab, tab, enter}}, esc, {""}},
    {"Esc without an Esc button: the focus stays among the buttons",
     2,
     buttons::yesno,
     {{'a', esc, tab, tab, tab, enter}},
     'N',
     {"a", ""}},
    {"Shift-Tab in field 1 to the last button", 2, buttons::three, {{stab, enter}}, 'C', {"", ""}},
    {"Shift-Tab before the first button to the last field",
     2,
     buttons::three,
     {{'a', stab, stab, stab, stab, 'z', enter}},
     'A',
     {"a", "z"}},
    {"Tab past the last button to field 1",
     2,
     buttons::three,
     {{'a', tab, 'b', tab, tab, tab, tab, 'c', tab, 'd', enter}},
     'A',
     {"ac", "bd"}},
    {"Shift-Tab in field 1 after the buttons",
     2,
     buttons::three,
     {{'a', tab, 'b', tab, tab, tab, tab, 'c', stab, 'd', enter}},
     'C',
     {"ac", "b"}},
    {"a hotkey from the buttons", 2, buttons::three, {{'a', tab, 'b', tab, 'b'}}, 'B', {"a", "b"}},
};

void PrintTo(const formcase& c, std::ostream* out) {
  *out << c.name;
}

class FormTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    w.winsetpos(3, 5);
    w.winsetsize(14, 50);
    w.winsetcolors(3, 15);
    w.winopen();
  }

  void makeform(int fields, buttons set) {
    w.fieldsetlengths(10, 10);
    for (int i = 0; i < fields; ++i) w.fieldcreate(1 + 2 * i, 2, nullptr, nullptr);
    switch (set) {
      case buttons::none:
        break;
      case buttons::okesc:
        w.buttoncreate(10, 2, "   Ok", enter, nullptr);
        w.buttoncreate(10, 13, "  Esc", esc, nullptr);
        break;
      case buttons::yesno:
        w.buttoncreate(10, 2, "  Yes", 'Y', nullptr);
        w.buttoncreate(10, 13, "   No", 'N', nullptr);
        break;
      case buttons::three:
        w.buttoncreate(10, 2, " Apple", 'A', nullptr);
        w.buttoncreate(10, 13, " Banana", 'B', nullptr);
        w.buttoncreate(10, 24, " Cherry", 'C', nullptr);
        break;
    }
  }

  struct headlessfirst {
    headlessfirst() { hl::enable(); }
  } headless;
  twindow w;
};

class Form : public FormTest, public ::testing::WithParamInterface<formcase> {};

TEST_P(Form, EndsWithTheRightKeyAndKeepsTheAnswers) {
  const formcase& c = GetParam();
  // Letters in the answers: the fields accept letters only, so that the
  // hotkeys of the buttons are letters too.
  makeform(c.fields, c.set);
  for (const auto& burst : c.bursts) hl::typekeys(burst);
  EXPECT_EQ(w.wininput(), c.result);
  EXPECT_EQ(hl::pending(), 0u) << "every key read, and none after the end";
  for (int n = 1; n <= c.fields; ++n)
    EXPECT_EQ(answer(w, n), c.answers[static_cast<std::size_t>(n - 1)]) << "field " << n;
  EXPECT_EQ(w.winstatus, winopened);
}

INSTANTIATE_TEST_SUITE_P(Forms, Form, ::testing::ValuesIn(formcases), orvalithtest::casename());

// Between the steps, the fields not being edited show their answers in the
// colour of a field at rest, and the first button keeps the focus look.
TEST_F(FormTest, ScreenBetweenSteps) {
  makeform(2, buttons::okesc);
  w.fieldsetasw("first", 1);
  std::vector<orvalithtest::screenshot> field1;
  std::vector<buttontest::footprint> ok;
  hl::typekeys({'x', tab});
  hl::look([&] {
    field1.push_back(fieldtest::shownfield(w, 1));
    ok.push_back(buttontest::shown(w, enter));
  });
  hl::typekeys({enter});
  EXPECT_EQ(w.wininput(), enter);
  ASSERT_EQ(field1.size(), 1u);
  EXPECT_EQ(field1[0], fieldtest::afterediting(w, 1, "firstx"));
  EXPECT_EQ(ok[0], buttontest::expected(w, "   Ok", enter, true, false));
}

}  // namespace
