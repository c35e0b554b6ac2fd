// Pasting into fields on the headless console: a paste is text for the field
// being edited, filtered, capitalised and cut to the capacity as typing is,
// and whatever keys it seems to hold (line ends, Tab, Esc, Backspace) end,
// move and delete nothing. A paste that reaches a form's buttons is ignored.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class FieldPasteTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    w.winsetpos(5, 10);
    w.winsetsize(10, 40);
    w.winopen();
  }

  // The answer after a paste and then Tab, which must be what ends the
  // editing: had anything in the paste ended it, the result would differ.
  std::string pasteandtab(const std::string& text) {
    hl::paste(text);
    hl::typekeys({keytab});
    EXPECT_EQ(w.fieldinput(1), keytab);
    char answer[64];
    w.fieldgetasw(answer, 1);
    return answer;
  }

  struct headlessfirst {
    headlessfirst() { hl::enable(); }
  } headless;
  twindow w;
};

struct pastecase {
  const char* name;
  int capacity;
  int ftr;
  const char* extra;
  int caps;
  const char* start;
  std::string pasted;  // UTF-8, as the terminal sends it
  std::string stored;  // code page 437
};

// Longer than the run a field takes at once. Built by appending: g++ 12 at
// -O3 takes "1" + std::string(...) for an overlapping copy (-Wrestrict).
std::string longpaste() {
  std::string text = "1";
  text.append(4095, 'x');
  text += '2';
  text.append(9000, 'y');
  text += '3';
  return text;
}

const pastecase pastecases[] = {
    {"longer than the capacity", 10, 0, nullptr, 0, "", "0123456789abcdef", "0123456789"},
    {"behind a default answer, up to the capacity", 10, 0, nullptr, 0, "abc", "0123456789",
     "abc0123456"},
    {"refused characters are left out", 20, 2, nullptr, 0, "", "12a3-4 5", "12345"},
    {"line ends end nothing", 20, 1, " ", 0, "", "one\r\ntwo\nthree\r", "onetwothree"},
    {"Tab, Esc and Backspace are no keys", 20, 0, nullptr, 0, "ab",
     "c\td\x1b"
     "e\bf\x7fg",
     "abcdefg"},
    {"an Esc sequence is text, its ESC left out", 20, 0, nullptr, 0, "", "\x1b[Ax\x1bOB", "[AxOB"},
    {"capitals with the caps flag", 20, 1, " ", 1, "", "Mixed case", "MIXED CASE"},
    {"no blank first", 20, 1, " ", 0, "", "  two words ", "two words"},
    {"a path through the extra characters", 30, 3, ":\\.", 0, "", "C:\\dos\\x.txt /tmp",
     "C:\\dos\\x.txttmp"},
    {"accented letters and line drawing as code page 437", 20, 0, nullptr, 0, "",
     "caf\xc3\xa9 \xe2\x94\x80\xe2\x82\xac", "caf\x82 \xc4"},
    {"a long paste loses nothing between the runs taken at once", 20, 2, nullptr, 0, "",
     longpaste(), "123"},
};

void PrintTo(const pastecase& c, std::ostream* out) {
  *out << c.name;
}

class FieldPasteCases : public FieldPasteTest, public ::testing::WithParamInterface<pastecase> {};

TEST_P(FieldPasteCases, AnswerIsThePastedTextAsTypingWouldLeaveIt) {
  const pastecase& c = GetParam();
  w.fieldsetlengths(c.capacity, 10);
  w.fieldsetftr(c.ftr, c.extra);
  w.fieldsetattrib(c.caps, 0, 1);
  w.fieldcreate(2, 2, c.start, nullptr);
  EXPECT_EQ(pasteandtab(c.pasted), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Pastes, FieldPasteCases, ::testing::ValuesIn(pastecases),
                         orvalithtest::casename{});

// The paste is shown as it is taken: the field's cells hold the text and the
// cursor stands behind it, still editing.
TEST_F(FieldPasteTest, FieldShowsThePasteWhileStillEditing) {
  w.fieldsetlengths(40, 10);
  w.fieldsetftr(0, nullptr);
  w.fieldcreate(2, 2, nullptr, nullptr);
  hl::paste("0123456789abc\r");
  hl::look([] {
    // The window's interior starts at column 11, row 6: the field's first
    // cell is column 12, row 7. Thirteen characters in ten cells: the view
    // starts at index 4 with the cursor in the last cell.
    EXPECT_EQ(hl::screentext(12, 7, 21, 7), "456789abc ");
    EXPECT_EQ(wherex(), 21);
    EXPECT_EQ(wherey(), 7);
    EXPECT_EQ(getcursorshape(), cursorshapenormal);
  });
  hl::typekeys({keyenter});
  EXPECT_EQ(w.fieldinput(1), keyenter);
}

// In a form, a paste that arrives while a button has the focus pushes
// nothing: a line end in it is not Enter, a hotkey letter is not the hotkey.
TEST_F(FieldPasteTest, PasteAtAButtonPushesNothing) {
  w.fieldsetlengths(20, 20);
  w.fieldsetftr(0, nullptr);
  w.fieldcreate(2, 2, nullptr, nullptr);
  w.buttoncreate(5, 2, "   Ok", keyenter, nullptr);
  w.buttoncreate(5, 14, "   Quit", 'Q', nullptr);
  w.buttoncreate(5, 26, "  Esc", keyesc, nullptr);
  hl::typekeys({'a', keytab});  // the focus on Ok
  hl::paste("\rq\x1b");
  hl::typekeys({keytab, keytab});  // Quit, then Esc
  hl::typekeys({keyenter});
  EXPECT_EQ(w.wininput(), keyesc);
  char answer[21];
  w.fieldgetasw(answer, 1);
  EXPECT_STREQ(answer, "a");
}

// A Tab inside a paste does not move on to the next field of a form.
TEST_F(FieldPasteTest, PasteInAFormStaysInItsField) {
  w.fieldsetlengths(20, 20);
  w.fieldsetftr(0, nullptr);
  w.fieldcreate(2, 2, nullptr, nullptr);
  w.fieldcreate(3, 2, nullptr, nullptr);
  hl::paste("one\ttwo\r");
  hl::typekeys({keytab});
  hl::paste("three");
  hl::typekeys({keyenter});
  EXPECT_EQ(w.wininput(), keyenter);
  char first[21], second[21];
  w.fieldgetasw(first, 1);
  w.fieldgetasw(second, 2);
  EXPECT_STREQ(first, "onetwo");
  EXPECT_STREQ(second, "three");
}

}  // namespace
