// Button input on the headless console: the focus over Tab, Shift-Tab and
// the arrows with wrap or exit, unavailable buttons, Enter and hotkeys, the
// status line, and the pushed look for its 200 ms of virtual time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "moments.h"
#include "orvalith.h"
#include "window/buttonlooks.h"

using namespace orvalith;
namespace hl = orvalith::headless;
using buttontest::expected;
using buttontest::shown;
using orvalithtest::statusright;

namespace {

// Drives buttoninput and buttonpush with scripted keys and compares each button's cells with the
// look expected for it. The fixture opens a window with a status line, a test adds its buttons and
// scripts the keys, and the call under test then plays the script in virtual time. What happens
// during a wait is caught by looks placed at set moments, which must be registered before the call
// because it returns only when the input or push is over. Afterwards the tests check the returned
// key, the idle look and the status text.
struct buttonspec {
  const char* label;
  int key;
  const char* help;
};

// Three buttons in a row; their keys are also the letters typed as hotkeys.
const buttonspec apple = {" Apple", 'A', "apple help"};
const buttonspec banana = {" Banana", 'B', "banana help"};
const buttonspec cherry = {" Cherry", 'C', "cherry help"};
const buttonspec fruits[] = {apple, banana, cherry};

// PendingKeyActsFirst also calls SetUp itself, to get a newly opened window for each row of its
// table.
class ButtonInputTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    statusline = std::make_unique<tstatusline>();
    // A marker text: an empty right side later means the input blanked it, while "before" means
    // nothing wrote there.
    statusline->displayright("before");
    w.winsetpos(5, 10);
    w.winsetsize(8, 40);
    w.winsetcolors(3, 15);
    w.winsetslptr(statusline.get());
    w.winopen();
  }

  // The buttons stand in row 2 at columns 2, 13 and 24. Creation order matters: the first one made
  // is the one that wears the focus look when no input is running.
  void createfruits() {
    int col = 2;
    for (const buttonspec& b : fruits) {
      w.buttoncreate(2, col, b.label, b.key, b.help);
      col += 11;
    }
  }

  // Which buttons show which look; the first button alone has the focus
  // look, and every other one is up without it.
  void expectidle(const char* context) {
    // The focus look goes back to the first button whichever one was pushed, and even if that
    // first button is unavailable.
    bool firstone = true;
    for (const buttonspec& b : fruits) {
      EXPECT_EQ(shown(w, b.key), expected(w, b.label, b.key, firstone, false))
          << context << ": " << b.label;
      firstone = false;
    }
  }

  // Only the button with this key wears the focus look.
  void expectfocus(int key, const char* context) {
    for (const buttonspec& b : fruits)
      EXPECT_EQ(shown(w, b.key), expected(w, b.label, b.key, b.key == key, false))
          << context << ": " << b.label;
  }

  // The window reads the console when it is made: headless before that.
  struct headlessfirst {
    // Members are built in the order they are declared and before SetUp runs, so this constructor
    // is what puts enable() ahead of the window's own constructor.
    headlessfirst() { hl::enable(); }
  } headless;
  // Declared before the window, so it is destroyed after it and the pointer given to winsetslptr
  // outlives the window.
  std::unique_ptr<tstatusline> statusline;
  twindow w;
};

// One run of buttoninput without a pending key: where it starts, what is typed, and what it must
// return.
struct movecase {
  const char* name;
  // first 1 starts on the first available button, 0 on the last available one. tabexit 1 makes a
  // step past either end leave the input, 0 makes it wrap around.
  int first, tabexit;
  std::vector<int> unavailable;
  std::vector<int> keys;
  // The key of the pushed button, or on leaving keytab for forward and keyshifttab for backward,
  // even when an arrow made the step.
  int result;
};

const int tab = keytab, stab = keyshifttab, up = keyup, down = keydown, left = keyleft,
          right = keyright, enter = keyenter;

// Example of a wrap over a gap: with A unavailable the input starts on B, the first Tab goes to C,
// the second wraps past A to B, and Enter returns 'B'. Example of leaving: from A, Right and Down
// reach C, and one more Right returns keytab.
const movecase movecases[] = {
    {"tab to the next", 1, 0, {}, {tab, enter}, 'B'},
    {"right and down forward", 1, 0, {}, {right, down, enter}, 'C'},
    {"tab wraps to the first", 1, 0, {}, {tab, tab, tab, enter}, 'A'},
    {"down wraps to the first", 1, 0, {}, {down, down, down, down, enter}, 'B'},
    {"shift tab wraps to the last", 1, 0, {}, {stab, enter}, 'C'},
    {"left and up backward", 1, 0, {}, {right, right, left, up, enter}, 'A'},
    {"up wraps to the last", 1, 0, {}, {up, enter}, 'C'},
    {"tab past the last leaves", 1, 1, {}, {tab, tab, tab}, tab},
    {"right past the last leaves", 1, 1, {}, {right, down, right}, tab},
    {"down past the last leaves", 1, 1, {}, {tab, tab, down}, tab},
    {"shift tab before the first leaves", 1, 1, {}, {stab}, stab},
    {"left before the first leaves", 1, 1, {}, {left}, stab},
    {"up before the first leaves", 1, 1, {}, {tab, up, up}, stab},
    {"start on the last", 0, 0, {}, {enter}, 'C'},
    {"start on the last and leave forward", 0, 1, {}, {down}, tab},
    {"start on the last and go back", 0, 1, {}, {up, enter}, 'B'},
    {"unavailable skipped forward", 1, 0, {'B'}, {tab, enter}, 'C'},
    {"unavailable skipped backward", 1, 0, {'B'}, {tab, left, enter}, 'A'},
    {"unavailable skipped in the wrap", 1, 0, {'A'}, {tab, tab, enter}, 'B'},
    {"start after an unavailable first", 1, 0, {'A'}, {enter}, 'B'},
    {"start before an unavailable last", 0, 0, {'C'}, {enter}, 'B'},
    {"exit past an unavailable last", 1, 1, {'C'}, {tab, tab}, tab},
    {"exit before an unavailable first", 0, 1, {'A'}, {up, up}, stab},
    {"only one available keeps the focus", 1, 0, {'A', 'C'}, {tab, right, stab, up, enter}, 'B'},
    {"hotkey of an unavailable button ignored", 1, 0, {'B'}, {'b', 'B', enter}, 'A'},
    {"hotkey wherever the focus is", 1, 0, {}, {tab, 'c'}, 'C'},
    {"lower-case hotkey", 1, 0, {}, {'a'}, 'A'},
    {"other keys change nothing", 1, 0, {}, {'x', hl::key(0x3C), 27, 0x7F, keypgdn, enter}, 'A'},
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in the Test base a second time.
class Movement : public ButtonInputTest, public ::testing::WithParamInterface<movecase> {};

TEST_P(Movement, EndsOnTheRightButton) {
  const movecase& c = GetParam();
  createfruits();
  for (int key : c.unavailable) w.buttonsetavail(key, 0);
  hl::typekeys(c.keys);
  EXPECT_EQ(w.buttoninput(0, c.first, c.tabexit), c.result);
  EXPECT_EQ(hl::pending(), 0u) << "every key read, and none after the end";
  expectidle("after the input");
  // The marker from SetUp is gone too: the input clears the help text on its way out, whether a
  // button was pushed or the focus left.
  EXPECT_EQ(statusright(), "");
  EXPECT_EQ(getcursorshape(), cursorshapehidden);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Movement, ::testing::ValuesIn(movecases),
                         orvalithtest::casename());

TEST_F(ButtonInputTest, FocusAndStatusLineWhileWaiting) {
  createfruits();
  std::vector<std::string> status;
  std::vector<std::vector<bool>> focused;  // per moment, per button
  // The looks fall midway between the keys: the focus starts on Cherry at 0 ms, Up moves it to
  // Banana at 10 and to Apple at 20, and Shift-Tab leaves at 30.
  inputtest::lookat({5, 15, 25}, [&](std::size_t) {
    status.push_back(statusright());
    std::vector<bool> f;
    for (const buttonspec& b : fruits)
      f.push_back(shown(w, b.key) == expected(w, b.label, b.key, true, false));
    focused.push_back(f);
  });
  hl::pause(10);
  hl::typekeys({up});
  hl::pause(10);
  hl::typekeys({up});
  hl::pause(10);
  hl::typekeys({stab});
  EXPECT_EQ(w.buttoninput(0, 0, 1), stab);
  ASSERT_EQ(inputtest::momentsseen(), 3u);
  // Starting on the last button takes the idle focus look off the first.
  EXPECT_EQ(status[0], "cherry help");
  EXPECT_EQ(focused[0], (std::vector<bool>{false, false, true}));
  EXPECT_EQ(status[1], "banana help");
  EXPECT_EQ(focused[1], (std::vector<bool>{false, true, false}));
  EXPECT_EQ(status[2], "apple help");
  EXPECT_EQ(focused[2], (std::vector<bool>{true, false, false}));
  expectidle("after leaving");
  EXPECT_EQ(statusright(), "");
}

TEST_F(ButtonInputTest, NoStatusLineNoStatusText) {
  createfruits();
  w.winsetslptr(nullptr);
  hl::typekeys({tab, enter});
  EXPECT_EQ(w.buttoninput(0, 1, 0), 'B');
  // With a null status line the input neither shows help nor clears the right side, so the marker
  // is still there.
  EXPECT_EQ(statusright(), "before");
}

TEST_F(ButtonInputTest, PushedLookLastsTwoHundredMilliseconds) {
  createfruits();
  std::vector<buttontest::footprint> apples, bananas;
  std::vector<std::string> status;
  // Enter comes at 10 ms; the push runs from then until 210 ms.
  inputtest::lookat({11, 110, 209}, [&](std::size_t) {
    apples.push_back(shown(w, 'A'));
    bananas.push_back(shown(w, 'B'));
    status.push_back(statusright());
  });
  const std::int64_t start = hl::now();
  // Tab acts at once and puts the focus on Banana, so its help and focus look are in place before
  // Enter comes.
  hl::typekeys({tab});
  hl::pause(10);
  hl::typekeys({enter});
  EXPECT_EQ(w.buttoninput(0, 1, 0), 'B');
  // 10 ms of waiting for Enter plus 200 ms of push; the call returns only when the pushed look is
  // over.
  EXPECT_EQ(hl::now() - start, 210);
  ASSERT_EQ(inputtest::momentsseen(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The last argument is the foreground colour of the cells the pushed button leaves blank.
    // Apple was redrawn without the focus before the push, which leaves buttonforecoloroff as the
    // current colour.
    EXPECT_EQ(bananas[i], expected(w, banana.label, 'B', true, true, w.buttonforecoloroff))
        << "moment " << i;
    EXPECT_EQ(apples[i], expected(w, apple.label, 'A', false, false)) << "moment " << i;
    EXPECT_EQ(status[i], "banana help") << "moment " << i;
  }
  expectidle("after the push");
  EXPECT_EQ(statusright(), "");
}

TEST_F(ButtonInputTest, PendingKeyActsFirst) {
  struct pendingcase {
    const char* name;
    // Handed to buttoninput as a key already read; it is acted on before the keyboard is, and 0
    // means there is none.
    int inchar;
    std::vector<int> unavailable;
    std::vector<int> keys;
    int result;
  };
  // Rows with an empty key list must finish on the pending key alone. In the Esc row no button has
  // key 27, so that key is dropped and Right, Enter push Banana.
  const std::vector<pendingcase> cases = {
      {"enter pushes the first available", enter, {}, {}, 'A'},
      {"enter skips an unavailable first", enter, {'A'}, {}, 'B'},
      {"a hotkey pushes at once", 'c', {}, {}, 'C'},
      {"a movement moves first", tab, {}, {enter}, 'B'},
      {"no key reads the keyboard", 0, {}, {enter}, 'A'},
      {"esc without an esc button reads on", 27, {}, {right, enter}, 'B'},
  };
  for (const pendingcase& c : cases) {
    createfruits();
    for (int key : c.unavailable) w.buttonsetavail(key, 0);
    hl::typekeys(c.keys);
    // Without scripted keys a read would throw inputexhausted.
    EXPECT_EQ(w.buttoninput(c.inchar, 1, 0), c.result) << c.name;
    EXPECT_EQ(hl::pending(), 0u) << c.name;
    expectidle(c.name);
    // Each row needs a new window. If Apple stayed unavailable after the second row, the Tab row
    // would start on Banana and end on 'C' instead of 'B'.
    w.winclose();
    SetUp();
  }
}

TEST_F(ButtonInputTest, EscButtonTakesAPendingEsc) {
  w.buttoncreate(5, 2, "   Ok", enter, "ok help");
  w.buttoncreate(5, 12, "  Esc", 27, "esc help");
  // No keys are scripted, so the pending Esc must push its button without a read.
  EXPECT_EQ(w.buttoninput(27, 1, 0), 27);
  EXPECT_EQ(shown(w, enter), expected(w, "   Ok", enter, true, false));
  EXPECT_EQ(shown(w, 27), expected(w, "  Esc", 27, false, false));
}

TEST_F(ButtonInputTest, EnterPushesTheFocusedButtonNotTheOneKeyedEnter) {
  w.buttoncreate(5, 2, "   Ok", enter, "ok help");
  w.buttoncreate(5, 12, "  Esc", 27, "esc help");
  // Tab moves the focus to the Esc button, and Enter then returns 27 although the other button has
  // Enter as its key. The second input starts on the first button again, so there Enter returns
  // its own code.
  hl::typekeys({tab, enter});
  EXPECT_EQ(w.buttoninput(0, 1, 0), 27);
  hl::typekeys({enter});
  EXPECT_EQ(w.buttoninput(0, 1, 0), enter);
}

TEST_F(ButtonInputTest, PushAloneAnimatesAndLeavesTheStatusText) {
  createfruits();
  w.buttonsetavail('C', 0);  // not checked by the push
  std::vector<buttontest::footprint> apples, cherries;
  // The first and last millisecond of the push, which here starts at 0 because no key is waited
  // for.
  inputtest::lookat({0, 199}, [&](std::size_t) {
    apples.push_back(shown(w, 'A'));
    cherries.push_back(shown(w, 'C'));
  });
  const std::int64_t start = hl::now();
  // The lower-case letter finds the button keyed 'C', as a typed hotkey does.
  w.buttonpush('c');
  EXPECT_EQ(hl::now() - start, 200);
  ASSERT_EQ(inputtest::momentsseen(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(cherries[i], expected(w, cherry.label, 'C', true, true, w.buttonforecoloroff)) << i;
    EXPECT_EQ(apples[i], expected(w, apple.label, 'A', false, false)) << i;
  }
  expectidle("after the push");
  // Unlike buttoninput, a push on its own leaves the help text of its button standing.
  EXPECT_EQ(statusright(), "cherry help");
}

TEST_F(ButtonInputTest, PushOfTheFirstButton) {
  createfruits();
  std::vector<buttontest::footprint> apples;
  inputtest::lookat({100}, [&](std::size_t) { apples.push_back(shown(w, 'A')); });
  // No other button is redrawn first: the blank keeps the caller's colour.
  orvalith::text_info before;
  orvalith::gettextinfo(&before);
  w.buttonpush('A');
  ASSERT_EQ(apples.size(), 1u);
  // The low four bits of a text attribute are the foreground: 0x3F, for example, gives 15.
  EXPECT_EQ(apples[0], expected(w, apple.label, 'A', true, true, before.attribute & 0x0F));
  expectidle("after the push");
}

TEST_F(ButtonInputTest, PushOfNoButtonDoesNothing) {
  const std::string screen = hl::screentext(1, 1, 80, 25);
  const std::int64_t start = hl::now();
  w.buttonpush('A');  // a window without buttons
  createfruits();
  const std::string withbuttons = hl::screentext(1, 1, 80, 25);
  const std::vector<std::uint8_t> attrs = hl::screenattrs(1, 1, 80, 25);
  w.buttonpush('X');
  w.buttonpush(keypgdn);
  // Covers all three calls: a single push that found a button would have added 200 ms.
  EXPECT_EQ(hl::now() - start, 0);
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), withbuttons);
  EXPECT_EQ(hl::screenattrs(1, 1, 80, 25), attrs);
  // Shows that creating the buttons does change the screen text, so the comparison above is not
  // one of two blank windows.
  EXPECT_NE(screen, withbuttons);
}

struct inputfatalcase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they get the
  // window as their argument.
  void (*setup)(twindow&);
  const char* message;
};

const inputfatalcase inputfatalcases[] = {
    {"no button", [](twindow&) {}, "You cannot wait for a button input if no button exist."},
    {"every button unavailable",
     [](twindow& w) {
       w.buttoncreate(1, 1, "   Ok", 'O', nullptr);
       w.buttoncreate(1, 11, "  Esc", 27, nullptr);
       w.buttonsetavail('O', 0);
       w.buttonsetavail(27, 0);
     },
     "You made a buttoninput and declared ALL buttons unavailable."},
};

// Not built on ButtonInputTest: the window is made inside the death test's child process, where
// the fatal exit happens.
class ButtonInputMisuse : public ::testing::TestWithParam<inputfatalcase> {
 protected:
  // In this style the child starts the test program anew and runs just this test, instead of going
  // on from a fork of the parent.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(ButtonInputMisuse, IsFatal) {
  const inputfatalcase& c = GetParam();
  // The check must hold from both starting ends. If it did not stop the call, the child would exit
  // with 0 and fail the expected code 1.
  for (int first : {0, 1})
    EXPECT_EXIT(
        {
          hl::enable();
          twindow w;
          w.winsetsize(6, 30);
          w.winopen();
          c.setup(w);
          hl::typekeys({keyenter});
          w.buttoninput(keyenter, first, 0);
          std::exit(0);  // not reached when the check works
        },
        ::testing::ExitedWithCode(1), orvalithtest::fatalreport("twindow::buttoninput", c.message))
        << "first " << first;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonInputMisuse, ::testing::ValuesIn(inputfatalcases),
                         orvalithtest::casename());

}  // namespace
