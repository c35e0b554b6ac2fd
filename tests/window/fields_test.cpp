// Input fields in an open window: lengths and their limits, default answers
// and the part of them a field shows, clamping of the position, colours and
// the other defaults copied at creation, numbering, and answers written and
// read by number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldlooks.h"
#include "orvalith.h"
#include "screenfixture.h"

using namespace orvalith;
using fieldtest::answer;
using fieldtest::fieldshowing;
using fieldtest::shownfield;
using windowtest::capture;
using windowtest::screenshot;

namespace {

class FieldTest : public windowtest::WindowTest {
 protected:
  // Cyan, rows 5 to 14, columns 10 to 39: interior rows 6 to 13, columns 11
  // to 38.
  void openwindow(int height = 10, int width = 30) {
    w.winsetpos(5, 10);
    w.winsetsize(height, width);
    w.winsetcolors(3, 15);
    w.winopen();
  }

  // The screen before `change`, with the cells of field `number` as they are
  // now: whatever else changed shows in the exact cell.
  void expectonlyfieldchanged(const screenshot& before, int number) {
    screenshot expected = before;
    const screenshot field = shownfield(w, number);
    for (int x = field.left; x <= field.right(); ++x)
      expected.put(x, field.top, orvalith::headless::charat(x, field.top),
                   orvalith::headless::attrat(x, field.top));
    EXPECT_EQ(capture(), expected);
  }

  // The window reads the console when it is made: headless before that.
  struct headlessfirst {
    headlessfirst() { orvalith::headless::enable(); }
  } headless;
  twindow w;
};

TEST_F(FieldTest, LengthsCutTheVisibleLengthToTheCapacity) {
  struct lengthcase {
    int answer, field;
    int capacity, cells;
  };
  const lengthcase cases[] = {
      {10, 20, 10, 10}, {40, 20, 40, 20}, {1, 1, 1, 1}, {30, 28, 30, 28}, {5, 28, 5, 5},
  };
  for (const lengthcase& c : cases) {
    SetUp();
    openwindow();
    w.fieldsetlengths(c.answer, c.field);
    const screenshot before = capture();
    w.fieldcreate(1, 1, nullptr, nullptr);
    const tfield& f = fieldtest::field(w, 1);
    EXPECT_EQ(f.fieldanswerlength, c.capacity) << c.answer << "," << c.field;
    EXPECT_EQ(f.fieldlength, c.cells) << c.answer << "," << c.field;
    // Blanks in the field's colours over exactly that many cells.
    EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, "", 8)) << c.answer << "," << c.field;
    expectonlyfieldchanged(before, 1);
    w.winclose();
  }
}

TEST_F(FieldTest, DefaultAnswerIsCutToTheCapacityAndShowsItsEnd) {
  struct answercase {
    const char* name;
    int capacity, cells;
    const char* defaultanswer;
    std::string stored;
    std::string visible;
  };
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  const answercase cases[] = {
      {"null", 10, 5, nullptr, "", ""},
      {"empty", 10, 5, "", "", ""},
      {"longer than the capacity", 4, 4, "abcdefgh", "abcd", "abcd"},
      {"11 of 30 in 15 cells from the start", 30, 15, "abcdefghijk", "abcdefghijk", "abcdefghijk"},
      {"21 of 30 in 15 cells from index 7", 30, 15, "abcdefghijklmnopqrstu",
       "abcdefghijklmnopqrstu", "hijklmnopqrstu"},
      {"30 of 30 in 15 cells from index 15", 30, 15, thirty.c_str(), thirty, thirty.substr(15)},
      {"14 in 15 cells", 30, 15, "abcdefghijklmn", "abcdefghijklmn", "abcdefghijklmn"},
      {"15 in 15 cells from index 1", 30, 15, "abcdefghijklmno", "abcdefghijklmno",
       "bcdefghijklmno"},
      {"not filtered nor upper-cased", 10, 10, "a1 .\xe9", "a1 .\xe9", "a1 .\xe9"},
      // Bell, backspace, line feed and return would move the console's
      // cursor or scroll the screen: each shows as one blank.
      {"control characters take one cell each", 10, 10, "a\a\b\n\rb", "a\a\b\n\rb", "a    b"},
  };
  for (const answercase& c : cases) {
    SetUp();
    openwindow();
    w.fieldsetlengths(c.capacity, c.cells);
    w.fieldcreate(2, 3, c.defaultanswer, nullptr);
    EXPECT_EQ(answer(w, 1), c.stored) << c.name;
    EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, c.visible, 8)) << c.name;
    w.winclose();
  }
}

TEST_F(FieldTest, PositionIsClampedLowerBoundFirst) {
  struct clampcase {
    int row, col;
    int fieldrow, fieldcol;
  };
  // 10 rows by 30 columns: interior rows 1..8, a 15-cell field in columns
  // 1..14.
  const clampcase cases[] = {
      {0, 0, 1, 1},   {-5, -5, 1, 1}, {99, 99, 8, 14}, {8, 14, 8, 14},
      {9, 15, 8, 14}, {4, 7, 4, 7},   {1, 13, 1, 13},
  };
  for (const clampcase& c : cases) {
    SetUp();
    openwindow();
    w.fieldsetlengths(15, 15);
    const screenshot before = capture();
    w.fieldcreate(c.row, c.col, "ab", nullptr);
    const tfield& f = fieldtest::field(w, 1);
    EXPECT_EQ(f.fieldrow, c.fieldrow) << c.row << "," << c.col;
    EXPECT_EQ(f.fieldcol, c.fieldcol) << c.row << "," << c.col;
    EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, "ab", 8)) << c.row << "," << c.col;
    expectonlyfieldchanged(before, 1);
    w.winclose();
  }
}

// The defaults outlive a change of size while the window is closed: a
// visible length set for a wider window is cut to the interior, so that the
// field never covers the frame.
TEST_F(FieldTest, LengthSetForAWiderWindowIsCutToTheInterior) {
  w.winsetsize(10, 40);
  w.fieldsetlengths(30, 30);
  w.winsetsize(10, 20);
  openwindow(10, 20);
  const screenshot before = capture();
  w.fieldcreate(3, 5, "abc", nullptr);
  const tfield& f = fieldtest::field(w, 1);
  EXPECT_EQ(f.fieldlength, 18);
  EXPECT_EQ(f.fieldcol, 1);
  EXPECT_EQ(f.fieldanswerlength, 30);
  EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, "abc", 8));
  expectonlyfieldchanged(before, 1);
}

TEST_F(FieldTest, ColoursOfTheWindowAreTakenWhenSet) {
  w.winsetsize(10, 30);
  w.winsetcolors(3, 15);
  w.fieldsetcolors(-1, 14, 0);
  w.winsetcolors(5, 15);  // later: the field keeps cyan
  w.winopen();
  w.fieldsetlengths(5, 5);
  w.fieldcreate(1, 1, "ab", nullptr);
  const tfield& f = fieldtest::field(w, 1);
  EXPECT_EQ(f.fieldbackcolor, 3);
  EXPECT_EQ(f.fieldforecoloron, 14);
  EXPECT_EQ(f.fieldforecoloroff, 0);
  EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, "ab", 0));
}

TEST_F(FieldTest, CreationCopiesTheDefaultsAndNumbersTheFields) {
  openwindow();
  const char* digits = "+-";
  w.fieldsetlengths(12, 6);
  w.fieldsetcolors(4, 14, 7);
  w.fieldsetftr(2, digits);
  w.fieldsetattrib(1, 1, 0);
  w.fieldcreate(1, 1, "1", "first help");
  // Changed defaults reach the next field only.
  w.fieldsetlengths(3, 2);
  w.fieldsetcolors(1, 15, 8);
  w.fieldsetftr(0, nullptr);
  w.fieldsetattrib(0, 0, 1);
  w.fieldcreate(3, 1, "2", nullptr);
  w.fieldcreate(5, 1, "3", nullptr);

  EXPECT_EQ(w.fieldcount, 3);
  const tfield& first = fieldtest::field(w, 1);
  EXPECT_EQ(first.fieldanswerlength, 12);
  EXPECT_EQ(first.fieldlength, 6);
  EXPECT_EQ(first.fieldbackcolor, 4);
  EXPECT_EQ(first.fieldforecoloron, 14);
  EXPECT_EQ(first.fieldforecoloroff, 7);
  EXPECT_EQ(first.fieldftr, 2);
  EXPECT_EQ(first.fieldxtraftr, digits);
  EXPECT_EQ(first.fieldcapsflag, 1);
  EXPECT_EQ(first.fieldrestoreflag, 1);
  EXPECT_EQ(first.fieldnullflag, 0);
  EXPECT_STREQ(first.fieldsltext, "first help");
  EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, "1", 7));

  const tfield& second = fieldtest::field(w, 2);
  EXPECT_EQ(second.fieldanswerlength, 3);
  EXPECT_EQ(second.fieldlength, 2);
  EXPECT_EQ(second.fieldbackcolor, 1);
  EXPECT_EQ(second.fieldftr, 0);
  ASSERT_NE(second.fieldxtraftr, nullptr);
  EXPECT_STREQ(second.fieldxtraftr, "");
  EXPECT_EQ(second.fieldcapsflag, 0);
  EXPECT_EQ(second.fieldnullflag, 1);
  EXPECT_EQ(second.fieldsltext, nullptr);

  // The list in creation order, both ways.
  std::vector<int> forward, backward;
  for (const tfield* f = w.fieldfirst; f; f = f->fieldnext) forward.push_back(f->fieldnumber);
  for (const tfield* f = w.fieldlast; f; f = f->fieldprevious) backward.push_back(f->fieldnumber);
  EXPECT_EQ(forward, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(backward, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(answer(w, 3), "3");

  // Closed and opened again, numbering starts at 1 with the first defaults.
  w.winclose();
  w.winopen();
  w.fieldcreate(1, 1, "xyz", nullptr);
  EXPECT_EQ(w.fieldcount, 1);
  EXPECT_EQ(w.fieldfirst, w.fieldlast);
  EXPECT_EQ(w.fieldfirst->fieldnumber, 1);
  EXPECT_EQ(answer(w, 1), "x");
  EXPECT_EQ(shownfield(w, 1), fieldshowing(w, 1, "x", 8));
}

TEST_F(FieldTest, FilterWithoutExtraCharactersTakesAnEmptyText) {
  w.fieldsetftr(2, nullptr);
  EXPECT_EQ(w.dfieldftr, 2);
  ASSERT_NE(w.dfieldxtraftr, nullptr);
  EXPECT_STREQ(w.dfieldxtraftr, "");
}

TEST_F(FieldTest, SetAnswerChangesTheAnswerNotTheScreen) {
  struct setcase {
    const char* name;
    const char* newanswer;
    std::string stored;
  };
  const setcase cases[] = {
      {"shorter", "xy", "xy"},
      {"longer than the capacity", "0123456789abc", "0123456789"},
      {"null is empty", nullptr, ""},
      {"empty", "", ""},
  };
  for (const setcase& c : cases) {
    SetUp();
    openwindow();
    w.fieldsetlengths(10, 5);
    w.fieldcreate(1, 1, "first", nullptr);
    w.fieldcreate(3, 1, "second", nullptr);
    const screenshot before = capture();
    w.fieldsetasw(c.newanswer, 2);
    EXPECT_EQ(capture(), before) << c.name;
    EXPECT_EQ(answer(w, 2), c.stored) << c.name;
    EXPECT_EQ(answer(w, 1), "first") << c.name;
    // Nothing of a longer old answer is left behind the new end.
    const tfield& f = fieldtest::field(w, 2);
    EXPECT_EQ(std::string(f.fieldanswer, 11), c.stored + std::string(11 - c.stored.size(), '\0'))
        << c.name;
    w.winclose();
  }
}

TEST_F(FieldTest, GetAnswerWritesCapacityPlusOneCharacters) {
  openwindow();
  w.fieldsetlengths(40, 20);
  w.fieldcreate(1, 1, "abc", nullptr);
  std::string dest(50, 'x');
  w.fieldgetasw(dest.data(), 1);
  EXPECT_EQ(dest, "abc" + std::string(38, '\0') + std::string(9, 'x'));
  // A null destination is left alone.
  w.fieldgetasw(nullptr, 1);
  EXPECT_EQ(answer(w, 1), "abc");
}

TEST_F(FieldTest, FieldsMoveWithTheirWindow) {
  openwindow();
  w.fieldsetlengths(10, 6);
  w.fieldcreate(2, 3, "moved", nullptr);
  const screenshot field = shownfield(w, 1);
  w.winmove(9, 40);
  screenshot now = shownfield(w, 1);
  EXPECT_EQ(now.left, 40 + 3);
  EXPECT_EQ(now.top, 9 + 2);
  EXPECT_EQ(now, field);
}

}  // namespace
