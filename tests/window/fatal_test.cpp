// Misuse of a window in each of its states stops the program with the
// operation's tag and the catalogue message of its code.
#include <gtest/gtest.h>

#include <string>

#include "orvalith.h"
#include "common/tablecases.h"
#include "screenfixture.h"

using namespace orvalith;

namespace {

enum class state { closed, open, hidden };

// Takes a newly made window into the wanted state by valid calls only, so the misuse that follows
// is the first thing that can be fatal.
void bring(twindow& w, state s) {
  if (s == state::closed) return;
  w.winopen();
  // Hiding has to come after opening, because winhide on a closed window is a misuse too.
  if (s == state::hidden) w.winhide();
}

struct fatalcase {
  const char* name;
  state start;
  // A plain function pointer, so the lambdas in the table cannot capture and work only on the
  // window they are given.
  void (*misuse)(twindow&);
  const char* tag;
  // Not compared as a number: messagefor turns it into the text that is expected in the report.
  int code;
};

// Some operations share a code, and then the tag tells them apart: winwrite and winswrite both
// give 47. Destroying a hidden window is reported under winclose with 45, just like closing it.
const fatalcase fatalcases[] = {
    {"setpos while open", state::open, [](twindow& w) { w.winsetpos(3, 3); }, "twindow::winsetpos",
     40},
    {"setsize while open", state::open, [](twindow& w) { w.winsetsize(5, 9); },
     "twindow::winsetsize", 41},
    {"setsize while hidden", state::hidden, [](twindow& w) { w.winsetsize(5, 9); },
     "twindow::winsetsize", 41},
    {"setcolors while open", state::open, [](twindow& w) { w.winsetcolors(1, 2); },
     "twindow::winsetcolors", 42},
    {"setcolors while hidden", state::hidden, [](twindow& w) { w.winsetcolors(1, 2); },
     "twindow::winsetcolors", 42},
    {"settitle while open", state::open, [](twindow& w) { w.winsettitle("T"); },
     "twindow::winsettitle", 43},
    {"settitle while hidden", state::hidden, [](twindow& w) { w.winsettitle("T"); },
     "twindow::winsettitle", 43},
    {"open while open", state::open, [](twindow& w) { w.winopen(); }, "twindow::winopen", 44},
    {"open while hidden", state::hidden, [](twindow& w) { w.winopen(); }, "twindow::winopen", 44},
    {"close while closed", state::closed, [](twindow& w) { w.winclose(); }, "twindow::winclose",
     45},
    {"close while hidden", state::hidden, [](twindow& w) { w.winclose(); }, "twindow::winclose",
     45},
    {"destroy while hidden", state::hidden, [](twindow& w) { w.~twindow(); }, "twindow::winclose",
     45},
    {"clear while closed", state::closed, [](twindow& w) { w.winclear(1, 1, 2, 2); },
     "twindow::winclear", 46},
    {"clear while hidden", state::hidden, [](twindow& w) { w.winclear(1, 1, 2, 2); },
     "twindow::winclear", 46},
    {"write while closed", state::closed, [](twindow& w) { w.winwrite("x", 1, 1, 0, -1, -1); },
     "twindow::winwrite", 47},
    {"write while hidden", state::hidden, [](twindow& w) { w.winwrite("x", 1, 1, 0, -1, -1); },
     "twindow::winwrite", 47},
    {"swrite while closed", state::closed, [](twindow& w) { w.winswrite("x", 1, 1, 0, -1, -1); },
     "twindow::winswrite", 47},
    {"swrite while hidden", state::hidden, [](twindow& w) { w.winswrite("x", 1, 1, 0, -1, -1); },
     "twindow::winswrite", 47},
    {"move while closed", state::closed, [](twindow& w) { w.winmove(4, 4); }, "twindow::winmove",
     50},
    {"move while hidden", state::hidden, [](twindow& w) { w.winmove(4, 4); }, "twindow::winmove",
     50},
    {"scroll while closed", state::closed, [](twindow& w) { w.winscroll('U'); },
     "twindow::winscroll", 51},
    {"scroll while hidden", state::hidden, [](twindow& w) { w.winscroll('U'); },
     "twindow::winscroll", 51},
    {"save while open", state::open, [](twindow& w) { w.winsavescreen(); },
     "twindow::winsavescreen", 63},
    {"restore while closed", state::closed, [](twindow& w) { w.winrestorescreen(); },
     "twindow::winrestorescreen", 64},
    {"restore while hidden", state::hidden, [](twindow& w) { w.winrestorescreen(); },
     "twindow::winrestorescreen", 64},
    {"hide while closed", state::closed, [](twindow& w) { w.winhide(); }, "twindow::winhide", 65},
    {"hide while hidden", state::hidden, [](twindow& w) { w.winhide(); }, "twindow::winhide", 65},
    {"unhide while open", state::open, [](twindow& w) { w.winunhide(); }, "twindow::winunhide", 66},
    {"unhide while closed", state::closed, [](twindow& w) { w.winunhide(); }, "twindow::winunhide",
     66},
};

// The report's text for each code, written out so that a wrong code or a
// wrong catalogue entry both show.
const char* messagefor(int code) {
  switch (code) {
    case 40:
      // The report is matched against these texts, so spacing and wording count, the two blanks
      // between the sentences included.
      return "Cannot use 'winsetpos' while it is open.  Use 'winmove'.";
    case 41:
      return "Cannot use 'winsetsize' while it is open.";
    case 42:
      return "Cannot use 'winsetcolors' while it is open.";
    case 43:
      return "Cannot use 'winsettitle' while it is open.";
    case 44:
      return "Window was already open.";
    case 45:
      // Used for closed and hidden windows alike, since winclose accepts neither.
      return "Window was already close.";
    case 46:
      return "Window must be opened before it can be cleared.";
    case 47:
      return "Window must be opened before it can be written to.";
    case 50:
      return "Window must be opened before you can move it.";
    case 51:
      return "Window must be opened before you can scroll it.";
    case 63:
      return "Cannot save under window if window is already open.";
    case 64:
      return "Cannot restore screen if window is not open.";
    case 65:
      return "Cannot hide window if it's not open.";
    case 66:
      return "Cannot unhide window if it was not hidden before.";
  }
  // Reached only by a code without a text above. A table entry with a new code needs its message
  // added to the switch, or its case will look for this text.
  return "no such message";
}

class WindowMisuse : public ::testing::TestWithParam<fatalcase> {
 protected:
  // In this style the child process starts the test program afresh and runs just the one test,
  // instead of going on from a fork, which is unreliable once other threads exist.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(WindowMisuse, IsFatal) {
  const fatalcase& c = GetParam();
  // Built in the parent process from the tag and the message, so both have to fit for a case to
  // pass.
  const std::string report = orvalithtest::fatalreport(c.tag, messagefor(c.code));
  // The block runs in a child process, so neither its end nor its headless screen touches the test
  // program. A misuse that goes unnoticed reaches exit code 0, which fails the check for 1.
  // std::exit does not destroy local objects. That matters for a hidden window, whose destructor
  // would be fatal itself and end the child with a misuse report other than the one under test.
  EXPECT_EXIT(
      {
        headless::enable();
        twindow w;
        bring(w, c.start);
        c.misuse(w);
        std::exit(0);  // not reached when the check works
      },
      ::testing::ExitedWithCode(1), report);
}

// Gives one test for each table entry; the names come from casename, so a failure shows which
// misuse it was.
INSTANTIATE_TEST_SUITE_P(Window, WindowMisuse, ::testing::ValuesIn(fatalcases),
                         windowtest::casename());

}  // namespace
