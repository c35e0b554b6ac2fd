// The fatal report: its exact lines on the screen and on stderr, and the
// exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/tablecases.h"
#include "orvalith.h"
#include "support/fatalhooks.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

// Runs at exit in the dying child, after the report was written: prints the
// first six screen rows so the parent can check the report cell by cell.
void dumpscreenatexit() {
  for (int y = 1; y <= 6; ++y) {
    // The row comes back 80 columns wide, so the trailing blanks are cut before printing; a blank
    // row then prints as ROW2[] and the patterns need no padding.
    std::string text = hl::screentext(1, y, 80, y);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The dump goes to stderr because that is the stream EXPECT_EXIT matches its pattern against.
    std::fprintf(stderr, "ROW%d[%s]\n", y, text.c_str());
  }
  text_info ti;
  gettextinfo(&ti);
  std::fprintf(stderr, "CURSOR[%d,%d] ATTR[%02X] SHAPE[%04X]\n", ti.curx, ti.cury, ti.attribute,
               getcursorshape());
  // The rest of the screen: blank, and every cell light grey on black.
  bool blank = true, grey = true;
  // Attributes are checked from row 1, but blanks only below row 6, since the first six rows hold
  // the report and are printed above.
  for (int y = 1; y <= ti.screenheight; ++y)
    for (int x = 1; x <= ti.screenwidth; ++x) {
      if (y > 6 && hl::charat(x, y) != ' ') blank = false;
      if (hl::attrat(x, y) != 0x07) grey = false;
    }
  std::fprintf(stderr, "MODE[%d] ROWS[%d] BELOW[%s] CELLS[%s]\n", ti.currmode, ti.screenheight,
               blank ? "blank" : "written", grey ? "07" : "mixed");
}

// Runs in the child process of a death test. It first dirties mode, colours, cursor and cells, so
// that the dump can tell what the report resets from what it leaves alone.
[[noreturn]] void fail(const char* tag, int code, const char* text, int mode = C80) {
  hl::enable();
  textmode(mode);
  // 0x1E here and 0xCE below both differ from 0x07, so ATTR[07] and CELLS[07] can match only if
  // the report resets the colour and the written cells.
  textattr(0x1E);
  _setcursortype(_NOCURSOR);
  cputs("something the report must clear");
  // Row 20 lies below the six printed rows, so leftover text there shows up as BELOW[written].
  gotoxy(5, 20);
  textattr(0xCE);
  cputs("and this");
  // Must be registered before the check, which ends the program. Exit handlers run on a normal
  // exit but not on abort, so a check that wrongly returned would give neither a dump nor exit
  // status 1.
  std::atexit(dumpscreenatexit);
  (assert)(0, tag, code, text);
  std::abort();  // not reached
}

struct reportcase {
  const char* name;
  const char* tag;
  int code;
  const char* text;
  // Searched for anywhere in the output, so a case may list just the rows it is about. Literal
  // brackets need escaping, or they would form a character class.
  const char* rows;  // regex on the dumped rows
};

// Without a tag the message moves up from row 3 or 4 to row 3, and the cursor ends on row 4
// instead of 5. Codes -1 and 81 lie just outside the catalogue's range of 0 to 80. The case for
// code 80 shows that a text is ignored when the code is not 0.
const reportcase reportcases[] = {
    {"tag and catalogue code", "tdesktop::erase", 16, nullptr,
     "ROW1\\[A fatal error as occured !\\]\nROW2\\[\\]\n"
     "ROW3\\[Error reported in function: tdesktop::erase\\]\n"
     "ROW4\\[Error reported by function: Desktop was already closed.\\]\nROW5\\[\\]\n"
     "ROW6\\[\\]\nCURSOR\\[1,5\\] ATTR\\[07\\] SHAPE\\[2000\\]\n"
     "MODE\\[3\\] ROWS\\[25\\] BELOW\\[blank\\] CELLS\\[07\\]"},
    {"no tag", nullptr, 44, nullptr,
     "ROW1\\[A fatal error as occured !\\]\nROW2\\[\\]\n"
     "ROW3\\[Error reported by function: Window was already open.\\]\nROW4\\[\\]\n"
     "ROW5\\[\\]\nROW6\\[\\]\nCURSOR\\[1,4\\]"},
    {"code 0 with a text", "mycheck", 0, "Disk full, sorry.",
     "ROW3\\[Error reported in function: mycheck\\]\n"
     "ROW4\\[Error reported by function: Disk full, sorry.\\]\nROW5\\[\\]"},
    {"code 0 without a text", "mycheck", 0, nullptr,
     "ROW1\\[A fatal error as occured !\\]\nROW2\\[\\]\n"
     "ROW3\\[Error reported in function: mycheck\\]\nROW4\\[\\]\nROW5\\[\\]\nROW6\\[\\]\n"
     "CURSOR\\[1,4\\]"},
    {"code -1", "t", -1, nullptr, "ROW4\\[Error reported by function: Undefined\\]\nROW5\\[\\]"},
    {"code 81", "t", 81, nullptr, "ROW4\\[Error reported by function: Undefined\\]\nROW5\\[\\]"},
    {"code 10 (empty entry)", "t", 10, nullptr,
     "ROW4\\[Error reported by function:\\]\nROW5\\[\\]"},
    {"code 80 (empty entry)", "t", 80, "ignored",
     "ROW4\\[Error reported by function:\\]\nROW5\\[\\]"},
};

class FatalReport : public ::testing::TestWithParam<reportcase> {
 protected:
  // In this style the child starts the test binary afresh and runs up to the death test, instead
  // of carrying on from a fork of the running process.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(FatalReport, ScreenRowsAndExitStatus) {
  const reportcase& c = GetParam();
  EXPECT_EXIT(fail(c.tag, c.code, c.text), ::testing::ExitedWithCode(1), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, FatalReport, ::testing::ValuesIn(reportcases),
                         orvalithtest::casename());

// Neither the text mode nor the hidden cursor changes; the whole 80 x 50
// screen is cleared.
TEST(FatalReportMode, KeepsTheTextModeAndTheCursorShape) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // C4350 is dumped as mode 64 with 50 rows, so the blank check covers rows 7 to 50 here.
  EXPECT_EXIT(fail("t", 16, nullptr, C4350), ::testing::ExitedWithCode(1),
              "SHAPE\\[2000\\]\nMODE\\[64\\] ROWS\\[50\\] BELOW\\[blank\\] CELLS\\[07\\]");
}

// The same lines reach stderr, so the report survives the end of the program.
TEST(FatalReportStderr, RepeatsTheLines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No screen dump is registered here, so the pattern can be anchored at both ends and the report
  // must be the whole of stderr.
  EXPECT_EXIT(
      {
        hl::enable();
        (assert)(0, "twindow::winopen", 44, nullptr);
      },
      ::testing::ExitedWithCode(1),
      "^A fatal error as occured !\n\nError reported in function: twindow::winopen\n"
      "Error reported by function: Window was already open.\n$");
}

// Needs no child process, because a check that holds returns. Four characters from column 1 leave
// the cursor in column 5.
TEST(FatalReportStderr, PassingCheckDoesNothing) {
  hl::enable();
  cputs("kept");
  (assert)(1, "x", 3, nullptr);
  EXPECT_EQ(hl::screentext(1, 1, 4, 1), "kept");
  EXPECT_EQ(wherex(), 5);
}

TEST(FatalReportStderr, StopsRegisteredWorkFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The anchored pattern lets nothing come between the two lines, so the registered work has to
  // run before the report is written.
  EXPECT_EXIT(
      {
        hl::enable();
        orvalith::detail::at_fatal([] { std::fputs("stopped first\n", stderr); });
        (assert)(0, "t", 9, nullptr);
      },
      ::testing::ExitedWithCode(1), "^stopped first\nA fatal error as occured !");
}

TEST(Catalogue, HoldsItsEntries) {
  EXPECT_STREQ(err[0], "");
  EXPECT_STREQ(err[1], "Not enough memory to instantiate a class on the heap.");
  EXPECT_STREQ(err[29], "Idendical hotkeys in the same menu are not permitted.");
  EXPECT_STREQ(err[40], "Cannot use 'winsetpos' while it is open.  Use 'winmove'.");
  EXPECT_STREQ(err[77], "You must have at least 1 input field to do a 'wininput'.");
  // These 13 codes have no text. Together with the count below they fix which entries are empty:
  // of 81 codes, 68 must be filled, so a text lost at any other code fails the test.
  const int empty[] = {0, 10, 11, 12, 13, 14, 19, 20, 38, 39, 78, 79, 80};
  for (int code : empty) EXPECT_STREQ(err[code], "") << code;
  int filled = 0;
  for (int code = 0; code <= 80; ++code) {
    if (*err[code]) ++filled;
    std::string text = err[code];
    // A line break inside a text would spread one report line over two rows.
    EXPECT_EQ(text.find('\n'), std::string::npos) << code;
  }
  EXPECT_EQ(filled, 81 - 13);
}

}  // namespace
