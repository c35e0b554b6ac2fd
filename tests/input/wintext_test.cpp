// Word-wrapped text pages: wrapping, highlight, page turns and the keys that
// answer a page, on the headless console.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "moments.h"
#include "orvalith.h"
#include "textpages.h"

using namespace orvalith;
using namespace texttest;

namespace {

class WintextTest : public orvalithtest::HeadlessTest {};

// A window of 20 columns and 10 rows: text lines of 16 characters on rows 2
// to 5, four to a page.
struct wrapcase {
  const char* name;
  const char* text;
  std::vector<std::vector<std::string>> pages;
};

const wrapcase wrapcases[] = {
    {"word of a whole line moves down", "ab abcdefghijklmnop", {{"ab", "abcdefghijklmnop"}}},
    {"word one longer than a line breaks at the edge",
     "ab abcdefghijklmnopq",
     {{"ab abcdefghijklm", "nopq"}}},
    {"word longer than two lines",
     "abcdefghijklmnopqrstuvwxyz0123456789ABCD",
     {{"abcdefghijklmnop", "qrstuvwxyz012345", "6789ABCD"}}},
    {"three blanks show as one", "one   two", {{"one two"}}},
    {"blanks at the start of a line vanish",
     "abcdefghijklmnop   next",
     {{"abcdefghijklmnop", "next"}}},
    {"underscore joins two words into one", "abcdefghij klm_nop", {{"abcdefghij", "klm nop"}}},
    {"highlight switches take no cells and do not count",
     "abcdefghij ~klmno~ p",
     {{"abcdefghij klmno", "p"}}},
    {"tab shows as one blank and joins", "abcdefghijklm ab\tcd", {{"abcdefghijklm", "ab cd"}}},
    {"control codes show as blanks, other codes unchanged",
     "a\x01"
     "b_c\x7f \x81\xe1\xb0",
     {{"a b c⌂ üß░"}}},
    {"leading newline leaves an empty line", "\nabc", {{"", "abc"}}},
    {"two newlines leave an empty line", "ab\n\ncd", {{"ab", "", "cd"}}},
    {"full line then newline leaves an empty line",
     "abcdefghijklmnop\ncd",
     {{"abcdefghijklmnop", "", "cd"}}},
    {"short words fill the lines",
     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22",
     {{"1 2 3 4 5 6 7 8", "9 10 11 12 13 14", "15 16 17 18 19", "20 21 22"}}},
    {"newlines at the start of a new page are dropped",
     "1\n2\n3\n4\n\n\n5",
     {{"1", "2", "3", "4"}, {"5"}}},
    {"newline that ends a page", "1\n2\n3\n4\n5\n6", {{"1", "2", "3", "4"}, {"5", "6"}}},
    {"word that wraps off the page starts the next",
     "abcdefghijklmnop abcdefghijklmnop abcdefghijklmnop abcdefghijkl abcdefghijklmnop",
     {{"abcdefghijklmnop", "abcdefghijklmnop", "abcdefghijklmnop", "abcdefghijkl"},
      {"abcdefghijklmnop"}}},
};

void PrintTo(const wrapcase& c, std::ostream* os) {
  *os << c.name;
}

class Wrapping : public ::testing::TestWithParam<wrapcase> {
 protected:
  void SetUp() override { hl::enable(); }
};

TEST_P(Wrapping, PagesShowTheseLines) {
  const wrapcase& c = GetParam();
  for (std::size_t page = 0; page < c.pages.size(); ++page) {
    twindow w;
    opentextwindow(w, 3, 5, 10, 20);
    ASSERT_TRUE(stopatpage(static_cast<int>(page), [&] { w.wintext(c.text, -1, high, 1); }))
        << "page " << page + 1;
    EXPECT_EQ(textlines(w), c.pages[page]) << "page " << page + 1;
    // The margins round the text lines stay blank.
    const int y = w.wingetrow(), x = w.wingetcol();
    EXPECT_EQ(hl::screentext(x + 1, y + 1, x + 18, y + 1), std::string(18, ' '));
    EXPECT_EQ(hl::screentext(x + 1, y + 6, x + 18, y + 6), std::string(18, ' '));
    for (int row = 2; row <= 5; ++row) {
      EXPECT_EQ(hl::charat(x + 1, y + row), ' ') << "row " << row;
      EXPECT_EQ(hl::charat(x + 18, y + row), ' ') << "row " << row;
    }
    w.winclose();
  }
  // No page more than those listed: one turn further ends at the final wait.
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  hl::clearinput();
  for (std::size_t i = 0; i < c.pages.size(); ++i) hl::typekeys({keypgdn});
  w.wintext(c.text, -1, high, 1);
  EXPECT_EQ(hl::pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Wintext, Wrapping, ::testing::ValuesIn(wrapcases),
                         orvalithtest::casename());

TEST_F(WintextTest, HighlightColoursTheMarkedWordsOnly) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintext("ab ~cd~ ef", -1, high, 1); }));
  const int y = w.wingetrow() + 2, x = w.wingetcol() + 2;
  EXPECT_EQ(hl::screentext(x, y, x + 7, y), "ab cd ef");
  // The blank after a word is written in the colour of the word's last
  // character: the closing switch takes effect with the next character.
  const std::vector<std::uint8_t> expected = {normalattr, normalattr, normalattr, highattr,
                                              highattr,   highattr,   normalattr, normalattr};
  EXPECT_EQ(hl::screenattrs(x, y, x + 7, y), expected);
  // The blank after the last word too; the rest of the line is as cleared.
  EXPECT_EQ(hl::attrat(x + 8, y), normalattr);
  EXPECT_EQ(hl::attrat(x + 9, y), normalattr);
}

TEST_F(WintextTest, BlankAfterAWordKeepsItsColour) {
  // Black text and a red highlight on the blue window, so that the colour
  // of each blank tells which one was current when it was written.
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintext("ab ~cd~ ~ef\ngh~", 0, 4, 1); }));
  const int x = w.wingetcol() + 2, y = w.wingetrow() + 2;
  EXPECT_EQ(hl::screentext(x, y, x + 9, y), "ab cd ef  ");
  const std::vector<std::uint8_t> line1 = {0x10, 0x10, 0x10, 0x14, 0x14,
                                           0x14, 0x14, 0x14, 0x14, normalattr};
  EXPECT_EQ(hl::screenattrs(x, y, x + 9, y), line1);
  // "gh~" ends the text: its blank is red, then the window's own colour.
  const std::vector<std::uint8_t> line2 = {0x14, 0x14, 0x14, normalattr};
  EXPECT_EQ(hl::screenattrs(x, y + 1, x + 3, y + 1), line2);
}

TEST_F(WintextTest, GivenColoursAndHighlightStateCarryAcrossLinesAndPages) {
  // Black text (0) with a red highlight (4) on the blue window; the switch
  // made on page 1 still holds on page 2.
  const char* text = "a ~b\nc\nd\ne\nf g~ h";
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintext(text, 0, 4, 1); }));
  const int x = w.wingetcol() + 2, y = w.wingetrow() + 2;
  EXPECT_EQ(hl::attrat(x, y), 0x10);
  EXPECT_EQ(hl::attrat(x + 2, y), 0x14);
  EXPECT_EQ(hl::attrat(x, y + 3), 0x14);
  w.winclose();
  opentextwindow(w, 3, 5, 10, 20);
  ASSERT_TRUE(stopatpage(1, [&] { w.wintext(text, 0, 4, 1); }));
  EXPECT_EQ(textlines(w), (std::vector<std::string>{"f g h"}));
  EXPECT_EQ(hl::attrat(x, y), 0x14);
  EXPECT_EQ(hl::attrat(x + 2, y), 0x14);
  EXPECT_EQ(hl::attrat(x + 4, y), 0x10);
}

TEST_F(WintextTest, SameColoursForTextAndHighlightHideTheMarkup) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintext("~ab~ cd", 15, 15, 1); }));
  const int x = w.wingetcol() + 2, y = w.wingetrow() + 2;
  EXPECT_EQ(hl::screentext(x, y, x + 4, y), "ab cd");
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(hl::attrat(x + i, y), normalattr) << i;
}

TEST_F(WintextTest, PageOfFifteenBySixtyHoldsNineLinesOf56) {
  // 64 words of 7 letters: 7 to a line of 56, so 9 full lines and one word
  // on the second page.
  std::string text;
  for (int i = 0; i < 64; ++i) text += std::string(7, static_cast<char>('a' + i % 26)) + " ";
  twindow w;
  opentextwindow(w, 4, 10, 15, 60);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintext(text.c_str(), -1, high, 1); }));
  const int x = w.wingetcol(), y = w.wingetrow();
  for (int row = 2; row <= 10; ++row) {
    std::string expected;
    for (int k = 0; k < 7; ++k)
      expected += std::string(7, static_cast<char>('a' + ((row - 2) * 7 + k) % 26)) + " ";
    EXPECT_EQ(hl::screentext(x + 2, y + row, x + 57, y + row), expected) << "row " << row;
    EXPECT_EQ(hl::charat(x + 1, y + row), ' ');
    EXPECT_EQ(hl::charat(x + 58, y + row), ' ');
  }
  EXPECT_EQ(hl::screentext(x + 1, y + 1, x + 58, y + 1), std::string(58, ' '));
  EXPECT_EQ(hl::screentext(x + 1, y + 11, x + 58, y + 11), std::string(58, ' '));
  // The buttons on row 12 (h - 3), " PgDown" at column 2 and "  Esc" at 12.
  EXPECT_EQ(hl::screentext(x + 2, y + 12, x + 9, y + 12), " PgDown ");
  EXPECT_EQ(hl::screentext(x + 12, y + 12, x + 19, y + 12), "  Esc   ");
  ASSERT_NE(w.buttonexist(keypgdn), nullptr);
  EXPECT_EQ(w.buttonexist(keypgdn)->buttonrow, 12);
  EXPECT_EQ(w.buttonexist(keypgdn)->buttoncol, 2);
  EXPECT_STREQ(w.buttonexist(keypgdn)->buttonsltext, "See more, if any ...");
  ASSERT_NE(w.buttonexist(keyesc), nullptr);
  EXPECT_EQ(w.buttonexist(keyesc)->buttonrow, 12);
  EXPECT_EQ(w.buttonexist(keyesc)->buttoncol, 12);
  EXPECT_STREQ(w.buttonexist(keyesc)->buttonsltext, "Quit viewing text ...");
  w.winclose();

  opentextwindow(w, 4, 10, 15, 60);
  ASSERT_TRUE(stopatpage(1, [&] { w.wintext(text.c_str(), -1, high, 1); }));
  EXPECT_EQ(textlines(w), (std::vector<std::string>{std::string(7, 'l')}));
}

TEST_F(WintextTest, EscAtAPageWaitEndsAtOnce) {
  const char* text = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";  // three pages
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  hl::typekeys({keyesc});
  w.wintext(text, -1, high, 1);  // returns: no further wait
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_TRUE(areablank(w));

  hl::typekeys({keypgdn});
  hl::typekeys({keyesc});  // typed after the push, not during it
  w.wintext(text, -1, high, 1);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_TRUE(areablank(w));
}

TEST_F(WintextTest, OnePageTextWaitsOnceAndLeavesTheAreaBlank) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  const std::vector<int> answers = {keypgdn, keyesc, keyenter};
  for (int answer : answers) {
    hl::typekeys({answer});
    w.wintext("short text", -1, high, 1);
    EXPECT_EQ(hl::pending(), 0u) << answer;
    EXPECT_TRUE(areablank(w)) << answer;
  }
}

// Raw keys (helpflag 0, as the help window reads them): Q, Enter and PgDn
// turn the page, Esc ends; F1 and every other key do nothing.
struct rawkeycase {
  const char* name;
  std::vector<int> keys;
  bool nextpage;  // false: the display ended
};

const rawkeycase rawkeycases[] = {
    {"Q", {'Q'}, true},
    {"Enter", {keyenter}, true},
    {"PgDn", {keypgdn}, true},
    {"Esc", {keyesc}, false},
    {"others first", {keyf1, 'q', 'x', keydown, hl::key(0x3C), keytab, 'Q'}, true},
    {"F1 then Esc", {keyf1, keyesc}, false},
};

void PrintTo(const rawkeycase& c, std::ostream* os) {
  *os << c.name;
}

class RawKeys : public ::testing::TestWithParam<rawkeycase> {
 protected:
  void SetUp() override { hl::enable(); }
};

TEST_P(RawKeys, AnswerAPage) {
  const rawkeycase& c = GetParam();
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  hl::typekeys(c.keys);
  const std::int64_t start = hl::now();
  bool waitedagain = false;
  try {
    w.wintext("1\n2\n3\n4\n5", -1, high, 0);
  } catch (const hl::inputexhausted&) {
    waitedagain = true;
  }
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_EQ(waitedagain, c.nextpage);
  if (c.nextpage) {
    EXPECT_EQ(textlines(w), (std::vector<std::string>{"5"}));
  } else {
    EXPECT_TRUE(areablank(w));
  }
  // The answering key's button is pushed for 200 ms; no help was shown.
  EXPECT_EQ(hl::now() - start, 200);
}

INSTANTIATE_TEST_SUITE_P(Wintext, RawKeys, ::testing::ValuesIn(rawkeycases),
                         orvalithtest::casename());

TEST_F(WintextTest, NullTextChangesNothing) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  w.winwrite("kept", 2, 2, 0, -1, -1);
  const std::string before = hl::screentext(1, 1, 80, 25);
  const std::vector<std::uint8_t> attrs = hl::screenattrs(1, 1, 80, 25);
  w.wintext(nullptr, -1, high, 1);
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), before);
  EXPECT_EQ(hl::screenattrs(1, 1, 80, 25), attrs);
  EXPECT_EQ(w.buttonfirst, nullptr);
}

TEST_F(WintextTest, EmptyTextShowsTheButtonsAndWaitsOnce) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  w.winwrite("cleared", 2, 2, 0, -1, -1);
  hl::typekeys({keypgdn});
  w.wintext("", -1, high, 1);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_TRUE(areablank(w));
  EXPECT_NE(w.buttonexist(keypgdn), nullptr);
  EXPECT_NE(w.buttonexist(keyesc), nullptr);
}

TEST_F(WintextTest, StatusLineNamesTheFocusedAndThePushedButton) {
  tstatusline statusline;
  statusline.displayright("before");
  twindow w;
  w.winsetslptr(&statusline);
  opentextwindow(w, 3, 5, 10, 20);
  const auto right = [] {
    std::string text = hl::screentext(12, 25, 80, 25);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  std::vector<std::string> seen;
  // The first page waits from 0 ms; PgDn at 10 ms is pushed until 210 ms;
  // the last page waits; Esc at 220 ms is pushed until 420 ms.
  inputtest::lookat({5, 100, 215, 300}, [&](std::size_t) { seen.push_back(right()); });
  hl::pause(10);
  hl::typekeys({keypgdn});
  hl::pause(10);
  hl::typekeys({keyesc});
  w.wintext("1\n2\n3\n4\n5", -1, high, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"See more, if any ...", "See more, if any ...",
                                            "See more, if any ...", "Quit viewing text ..."}));
  EXPECT_EQ(right(), "");  // emptied when the viewer is done
}

TEST_F(WintextTest, SecondTextReusesTheButtons) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  hl::typekeys({keyesc});
  w.wintext("first", -1, high, 1);
  tbutton* pgdown = w.buttonexist(keypgdn);
  tbutton* esc = w.buttonexist(keyesc);
  ASSERT_NE(pgdown, nullptr);
  ASSERT_NE(esc, nullptr);
  hl::typekeys({keyenter});
  w.wintext("second", -1, high, 1);
  EXPECT_EQ(w.buttonfirst, pgdown);
  EXPECT_EQ(pgdown->buttonnext, esc);
  EXPECT_EQ(esc->buttonnext, nullptr);
}

TEST_F(WintextTest, WindowButtonsOfTheCallerAreKeptAndReachable) {
  // A window that already has an Esc button: only " PgDown" is added, and
  // the caller's own button answers too.
  twindow w;
  opentextwindow(w, 3, 5, 10, 30);
  w.buttoncreate(7, 20, "  Quit", keyesc, nullptr);
  hl::typekeys({keyesc});
  w.wintext("1\n2\n3\n4\n5", -1, high, 1);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_EQ(w.buttonfirst->buttonkey, keyesc);
  ASSERT_NE(w.buttonfirst->buttonnext, nullptr);
  EXPECT_EQ(w.buttonfirst->buttonnext->buttonkey, keypgdn);
  EXPECT_EQ(w.buttonfirst->buttonnext->buttonnext, nullptr);
}

TEST_F(WintextTest, TextLongerThan32767CharactersIsShownToItsEnd) {
  // 40,000 characters in words of 9 letters and a blank, three words to a
  // line of 36 (40 columns); the last word is on the last page.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += (i == 3999 ? std::string("lastword!") : "abcdefghi") + " ";
  twindow w;
  opentextwindow(w, 2, 1, 23, 40);
  // 17 lines to a page, 3 words to a line: 4000 words fill 78 pages and 22
  // words of a 79th.
  ASSERT_TRUE(stopatpage(78, [&] { w.wintext(text.c_str(), -1, high, 1); }));
  const std::vector<std::string> lines = textlines(w);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines.back(), "lastword!");
}

TEST_F(WintextTest, WindowPlacedForATallerScreenShowsNothing) {
  // Constructed for 50 rows and opened on 25: the window, wholly below the
  // screen, draws nothing, and neither do its text and buttons.
  textmode(C4350);
  twindow w;
  w.winsetpos(30, 10);
  w.winsetsize(12, 30);
  textmode(C80);
  std::vector<char> cells;
  for (int i = 0; i < 80 * 25; ++i) {
    cells.push_back(static_cast<char>('a' + i % 26));
    cells.push_back(static_cast<char>(i % 256));
  }
  puttext(1, 1, 80, 25, cells.data());
  const std::string before = hl::screentext(1, 1, 80, 25);
  const std::vector<std::uint8_t> attrs = hl::screenattrs(1, 1, 80, 25);
  w.winopen();
  hl::typekeys({keypgdn});  // two pages of six lines, one key after each push
  hl::typekeys({keypgdn});
  w.wintext("1\n2\n3\n4\n5\n6\n7\n8", -1, high, 1);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_EQ(hl::screentext(1, 1, 80, 25), before);
  EXPECT_EQ(hl::screenattrs(1, 1, 80, 25), attrs);
  w.winclose();
}

class WintextMisuse : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WintextMisuse, ClosedOrHiddenWindowIsFatal) {
  const std::string report = orvalithtest::fatalreport(
      "twindow::wintext", "Window must be opened before you can display a char array.");
  EXPECT_EXIT(
      {
        hl::enable();
        twindow w;
        w.wintext("text", -1, 14, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), report);
  EXPECT_EXIT(
      {
        hl::enable();
        twindow w;
        w.winopen();
        w.winhide();
        w.wintext(nullptr, -1, 14, 1);  // checked before the null text returns
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), report);
}

TEST_F(WintextMisuse, WindowTooSmallForTheButtons) {
  EXPECT_EXIT(
      {
        hl::enable();
        twindow w;
        w.winsetsize(3, 30);
        w.winopen();
        w.wintext("text", -1, 14, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1),
      orvalithtest::fatalreport("twindow::buttoncreate",
                                "Height of window must be >= 4 if you want to create a button."));
  EXPECT_EXIT(
      {
        hl::enable();
        twindow w;
        w.winsetsize(10, 10);
        w.winopen();
        w.wintext("text", -1, 14, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1),
      orvalithtest::fatalreport("twindow::buttoncreate",
                                "Width of window must be >= 11 if you want to create a button."));
}

TEST_F(WintextTest, DoubledSwitchChangesNothing) {
  twindow w;
  opentextwindow(w, 3, 5, 10, 20);
  ASSERT_TRUE(stopatpage(0, [&] { w.wintext("ab ~~cd e~~f ~gh~ ij~~", -1, high, 1); }));
  const int y = w.wingetrow() + 2, x = w.wingetcol() + 2;
  EXPECT_EQ(hl::screentext(x, y, x + 13, y), "ab cd ef gh ij");
  // Only the single switches around "gh" change the colour; the blank after
  // "gh" is written before the closing switch takes effect.
  std::vector<std::uint8_t> expected(15, normalattr);
  expected[9] = expected[10] = expected[11] = highattr;
  EXPECT_EQ(hl::screenattrs(x, y, x + 14, y), expected);
}

}  // namespace
