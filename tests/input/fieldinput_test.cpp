// Field editing on the headless console: the filters, the exit keys and
// empty answers, the sideways view over a long answer with the cursor in its
// cell or hidden, editing keys at the ends of the answer, trailing blanks,
// the restore flag, F1, the status line and the caller's cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "common/tablecases.h"
#include "orvalith.h"
#include "window/fieldlooks.h"

using namespace orvalith;
namespace hl = orvalith::headless;
using fieldtest::afterediting;
using fieldtest::answer;
using fieldtest::fieldshowing;
using fieldtest::shownfield;
using orvalithtest::screenshot;
using orvalithtest::statusright;

namespace {

const int bs = keybackspace, left = keyleft, right = keyright, del = keydel, enter = keyenter;

std::vector<int> keysof(const std::string& text) {
  std::vector<int> keys;
  for (unsigned char c : text) keys.push_back(c);
  return keys;
}

std::vector<int> times(int key, int n) {
  return std::vector<int>(static_cast<std::size_t>(n), key);
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the user sees of a field being edited.
struct view {
  screenshot cells;
  bool cursorshown;
  int cursorcell;  // from the field's first cell; -1 while hidden
  bool operator==(const view&) const = default;
};

void PrintTo(const view& v, std::ostream* out) {
  orvalithtest::PrintTo(v.cells, out);
  *out << (v.cursorshown ? "cursor in cell " + std::to_string(v.cursorcell) : "cursor hidden");
}

class FieldInputTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    statusline = std::make_unique<tstatusline>();
    statusline->displayright("before");
    // Rows 5 to 14, columns 10 to 49; fields on blue, white while edited,
    // dark grey otherwise.
    w.winsetpos(5, 10);
    w.winsetsize(10, 40);
    w.winsetcolors(3, 15);
    w.winsetslptr(statusline.get());
    w.winsethelp("The field's help.");
    w.winopen();
  }

  void makefield(int capacity, int cells, const char* start, int ftr = 1, const char* extra = " ",
                 int caps = 0, int restore = 0, int empty = 1) {
    w.fieldsetlengths(capacity, cells);
    w.fieldsetftr(ftr, extra);
    w.fieldsetattrib(caps, restore, empty);
    w.fieldcreate(3, 5, start, "field help");
  }

  view seen() {
    const tfield& f = fieldtest::field(w, 1);
    const bool shown = getcursorshape() == cursorshapenormal;
    EXPECT_EQ(wherey(), fieldtest::fieldy(w, f));
    return {shownfield(w, 1), shown, shown ? wherex() - fieldtest::fieldx(w, f) : -1};
  }

  // The field showing answer[fieldpos...] while edited, the cursor in cell
  // `cursor` or hidden when that is the field's length.
  view editing(const std::string& text, int fieldpos, int cursor) {
    const int cells = fieldtest::field(w, 1).fieldlength;
    const std::string visible = text.substr(static_cast<std::size_t>(fieldpos), cells);
    const bool shown = cursor < cells;
    return {fieldshowing(w, 1, visible, 15), shown, shown ? cursor : -1};
  }

  // Scripts the keys, then a look at the field, for each step; then Enter.
  std::vector<view> walk(const std::vector<std::vector<int>>& steps) {
    std::vector<view> views;
    for (const auto& keys : steps) {
      if (!keys.empty()) hl::typekeys(keys);
      hl::look([&] { views.push_back(seen()); });
    }
    hl::typekeys({enter});
    EXPECT_EQ(w.fieldinput(1), enter);
    return views;
  }

  struct headlessfirst {
    headlessfirst() { hl::enable(); }
  } headless;
  std::unique_ptr<tstatusline> statusline;
  twindow w;
};

struct filtercase {
  const char* name;
  int ftr;
  const char* extra;
  int caps;
  std::vector<int> keys;
  std::string stored;
};

const filtercase filtercases[] = {
    {"letters in either case and a blank", 1, " ", 0, keysof("ab Cd1-"), "ab Cd"},
    {"letters with the caps flag", 1, " ", 1, keysof("ab c"), "AB C"},
    {"digits only", 2, nullptr, 0, keysof("a1b2 3.-"), "123"},
    {"a path in letters and digits", 3, ":\\.", 0, keysof("c:\\dir\\a.txt;/"), "c:\\dir\\a.txt"},
    {"anything from 32 to 255", 0, nullptr, 0,
     std::vector<int>{'a', ' ', '~', 0x7F, 0x80, 0x82, 0xE1, 0xFF, 1, 31},
     "a ~\x7f\x80\x82\xe1\xff"},
    {"extra characters only", 4, "+-", 0, keysof("1+a-"), "+-"},
    {"extra characters compared upper-cased", 4, "x", 0, keysof("xX"), ""},
    {"upper-case extra letters take both cases", 4, "X", 0, keysof("xXy"), "xX"},
    {"caps applies before the extra characters", 4, "Q", 1, keysof("qQ"), "QQ"},
    {"no extended key is text", 0, nullptr, 0,
     std::vector<int>{hl::key(0x3C), hl::key(0x47), hl::key(0x4F), hl::key(0x52), 'z'}, "z"},
    {"a blank refused first", 1, " ", 0, keysof("  a b"), "a b"},
    {"a full answer takes nothing more", 1, nullptr, 0, keysof("abcdefghijklmnopqrstuvwxyz"),
     "abcdefghijklmnopqrst"},
    {"upper-casing of letters only", 0, nullptr, 1, std::vector<int>{'z', 0x87, 0xA4, '{'},
     "Z\x87\xa4{"},
};

void PrintTo(const filtercase& c, std::ostream* out) {
  *out << c.name;
}

class Filter : public FieldInputTest, public ::testing::WithParamInterface<filtercase> {};

TEST_P(Filter, StoresWhatItAccepts) {
  const filtercase& c = GetParam();
  makefield(20, 20, nullptr, c.ftr, c.extra, c.caps);
  hl::typekeys(c.keys + std::vector<int>{enter});
  EXPECT_EQ(w.fieldinput(1), enter);
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_EQ(answer(w, 1), c.stored);
  EXPECT_EQ(shownfield(w, 1), afterediting(w, 1, c.stored));
}

INSTANTIATE_TEST_SUITE_P(Fields, Filter, ::testing::ValuesIn(filtercases),
                         orvalithtest::casename());

TEST_F(FieldInputTest, ExitKeysAndEmptyAnswers) {
  struct exitkey {
    int key, result;
  };
  const exitkey exits[] = {{enter, enter},       {keyesc, keyesc},
                           {keytab, keytab},     {keyshifttab, keyshifttab},
                           {keyup, keyshifttab}, {keydown, keytab}};
  for (const exitkey& e : exits) {
    // Empty answers allowed: the key ends the editing at once.
    makefield(10, 10, nullptr, 1, " ", 0, 0, 1);
    hl::typekeys({e.key});
    EXPECT_EQ(w.fieldinput(1), e.result) << e.key;
    EXPECT_EQ(answer(w, 1), "") << e.key;

    // Not allowed: the key is ignored until the answer holds a character.
    makefield(10, 10, nullptr, 1, " ", 0, 0, 0);
    hl::typekeys({e.key, 'a', e.key});
    EXPECT_EQ(w.fieldinput(2), e.result) << e.key;
    EXPECT_EQ(hl::pending(), 0u) << e.key;
    EXPECT_EQ(answer(w, 2), "a") << e.key;

    // A field that was emptied by Backspace cannot be left.
    makefield(10, 10, "a", 1, " ", 0, 0, 0);
    hl::typekeys({bs, e.key, 'b', e.key});
    EXPECT_EQ(w.fieldinput(3), e.result) << e.key;
    EXPECT_EQ(answer(w, 3), "b") << e.key;

    // Blanks only are no answer either, since they are removed at the end:
    // a default answer of blanks, or one left so by editing, holds the
    // editing until a character comes.
    makefield(10, 10, "  ", 1, " ", 0, 0, 0);
    hl::typekeys({e.key, 'c', bs, ' ', e.key, 'd', e.key});
    EXPECT_EQ(w.fieldinput(4), e.result) << e.key;
    EXPECT_EQ(hl::pending(), 0u) << e.key;
    EXPECT_EQ(answer(w, 4), "   d") << e.key;
    w.winclose();
    SetUp();
  }
}

// Edits that end in the answer's first cells: the cursor stands at the
// insertion point.
TEST_F(FieldInputTest, EditingKeys) {
  struct editcase {
    const char* name;
    const char* start;
    std::vector<int> keys;
    std::string stored;
    int cursor;
  };
  const editcase cases[] = {
      {"left at the start is ignored", "ab", {left, left, left, 'x'}, "xab", 1},
      {"right at the end is ignored", "ab", {right, 'x'}, "abx", 3},
      {"delete at the end is ignored", "ab", {del}, "ab", 2},
      {"backspace at the start is ignored", "ab", {left, left, bs}, "ab", 0},
      {"insert in the middle", "ac", {left, 'b'}, "abc", 2},
      {"delete in the middle", "abc", {left, left, del}, "ac", 1},
      {"backspace in the middle", "abc", {left, bs}, "ac", 1},
      {"right after left", "abc", {left, left, right, 'x'}, "abxc", 3},
      {"a blank before the first character", "ab", {left, left, ' '}, " ab", 1},
      {"home, end, ins, pgup, pgdn, f2 and alt-x are ignored",
       "ab",
       {hl::key(0x47), hl::key(0x4F), hl::key(0x52), hl::key(0x49), keypgdn, hl::key(0x3C),
        keyaltx},
       "ab",
       2},
      {"delete everything", "abc", {left, left, left, del, del, del}, "", 0},
  };
  for (const editcase& c : cases) {
    makefield(40, 20, c.start);
    hl::typekeys(c.keys);
    std::vector<view> views;
    hl::look([&] { views.push_back(seen()); });
    hl::typekeys({enter});
    EXPECT_EQ(w.fieldinput(1), enter) << c.name;
    ASSERT_EQ(views.size(), 1u) << c.name;
    EXPECT_EQ(views[0], editing(c.stored, 0, c.cursor)) << c.name;
    EXPECT_EQ(answer(w, 1), c.stored) << c.name;
    w.winclose();
    SetUp();
  }
}

// A field of 20 cells over 40 characters: each step's keys, then what the
// field shows; the answer is the first `length` characters of `text`.
struct step {
  std::vector<int> keys;
  int length, fieldpos, cursor;  // cursor 20: hidden
};

const std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";

TEST_F(FieldInputTest, TwentyCellsOverFortyCharacters) {
  const step steps[] = {
      {{}, 0, 0, 0},
      {keysof(text.substr(0, 19)), 19, 0, 19},
      {keysof(text.substr(19, 1)), 20, 1, 19},  // the view scrolls one character
      {keysof(text.substr(20, 19)), 39, 20, 19},
      {keysof(text.substr(39, 1)), 40, 20, 20},  // full: the cursor hides
      {{'x'}, 40, 20, 20},                       // and nothing more goes in
      {{bs}, 39, 20, 19},                        // the cursor is back in the last cell
      {{bs}, 38, 19, 19},                        // the text scrolls right
      {times(bs, 19), 19, 0, 19},
      {{bs}, 18, 0, 18},  // fieldpos 0: now the cursor moves
      {times(bs, 18), 0, 0, 0},
  };
  makefield(40, 20, nullptr, 3, nullptr);
  std::vector<std::vector<int>> keys;
  for (const step& s : steps) keys.push_back(s.keys);
  const std::vector<view> views = walk(keys);
  ASSERT_EQ(views.size(), std::size(steps));
  for (std::size_t i = 0; i < views.size(); ++i) {
    const step& s = steps[i];
    EXPECT_EQ(views[i], editing(text.substr(0, s.length), s.fieldpos, s.cursor)) << "step " << i;
  }
}

TEST_F(FieldInputTest, EditingStartsBehindTheLastCharacter) {
  const step starts[] = {
      {{}, 0, 0, 0}, {{}, 19, 0, 19}, {{}, 25, 6, 19}, {{}, 39, 20, 19}, {{}, 40, 20, 20},
  };
  for (const step& s : starts) {
    const std::string start = text.substr(0, s.length);
    makefield(40, 20, start.c_str(), 3, nullptr);
    const std::vector<view> views = walk({{}});
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0], editing(start, s.fieldpos, s.cursor)) << s.length;
    w.winclose();
    SetUp();
  }
}

TEST_F(FieldInputTest, LeftInTheFirstCellScrollsTheView) {
  const step steps[] = {
      {{}, 30, 11, 19},
      {times(left, 19), 30, 11, 0},
      {{left}, 30, 10, 0},
      {times(left, 10), 30, 0, 0},
      {{left}, 30, 0, 0},  // at the start: ignored
      {times(right, 19), 30, 0, 19},
      {{right}, 30, 1, 19},
      {times(right, 10), 30, 11, 19},
      {{right}, 30, 11, 19},  // at the end: ignored
  };
  const std::string start = text.substr(0, 30);
  makefield(40, 20, start.c_str(), 3, nullptr);
  std::vector<std::vector<int>> keys;
  for (const step& s : steps) keys.push_back(s.keys);
  const std::vector<view> views = walk(keys);
  ASSERT_EQ(views.size(), std::size(steps));
  for (std::size_t i = 0; i < views.size(); ++i)
    EXPECT_EQ(views[i], editing(start, steps[i].fieldpos, steps[i].cursor)) << "step " << i;
}

TEST_F(FieldInputTest, DeletingRedrawsTheFreedCell) {
  const step steps[] = {
      {{}, 5, 0, 5},
      {{left, left, del}, 4, 0, 3},
      {{bs}, 3, 0, 2},
  };
  makefield(40, 20, "abcde", 1, nullptr);
  std::vector<std::vector<int>> keys;
  for (const step& s : steps) keys.push_back(s.keys);
  const std::vector<view> views = walk(keys);
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0], editing("abcde", 0, 5));
  EXPECT_EQ(views[1], editing("abce", 0, 3));
  EXPECT_EQ(views[2], editing("abe", 0, 2));
}

TEST_F(FieldInputTest, TrailingBlanksAreRemoved) {
  struct blankcase {
    const char* start;
    std::vector<int> keys;
    std::string stored;
  };
  const blankcase cases[] = {
      {nullptr, keysof("abc  "), "abc"},
      {"   ", {}, ""},
      {" a b  ", {}, " a b"},
      {nullptr, keysof("a b"), "a b"},
      {"ab", {left, ' ', ' '}, "a  b"},
  };
  for (const blankcase& c : cases) {
    makefield(20, 10, c.start);
    hl::typekeys(c.keys + std::vector<int>{enter});
    EXPECT_EQ(w.fieldinput(1), enter);
    EXPECT_EQ(answer(w, 1), c.stored) << c.stored;
    w.winclose();
    SetUp();
  }
}

TEST_F(FieldInputTest, RestoreFlagShowsTheOldContent) {
  for (int restore : {0, 1}) {
    makefield(10, 10, "old", 1, " ", 0, restore);
    const screenshot before = shownfield(w, 1);
    hl::typekeys({bs, bs, bs, 'n', 'e', 'w', 'e', 'r', enter});
    EXPECT_EQ(w.fieldinput(1), enter);
    EXPECT_EQ(answer(w, 1), "newer") << restore;
    EXPECT_EQ(shownfield(w, 1), restore ? before : afterediting(w, 1, "newer")) << restore;
    w.winclose();
    SetUp();
  }
}

TEST_F(FieldInputTest, HelpDuringEditingGivesTheFieldBack) {
  makefield(40, 20, "ab");
  std::vector<view> views;
  screenshot beforehelp, inhelp;
  hl::typekeys({left});
  hl::look([&] {
    views.push_back(seen());
    beforehelp = orvalithtest::capture();
  });
  hl::typekeys({keyf1});
  hl::look([&] { inhelp = orvalithtest::capture(); });
  hl::typekeys({keyesc});
  hl::look([&] {
    views.push_back(seen());
    EXPECT_EQ(orvalithtest::capture(), beforehelp);
  });
  hl::typekeys({'x', enter});
  EXPECT_EQ(w.fieldinput(1), enter);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0], editing("ab", 0, 1));
  EXPECT_EQ(views[1], views[0]);
  EXPECT_NE(inhelp.text().find("The field's help."), std::string::npos) << inhelp.text();
  EXPECT_EQ(answer(w, 1), "axb");
}

TEST_F(FieldInputTest, StatusLineShowsTheFieldsText) {
  struct statuscase {
    bool statusline;
    const char* sltext;
    std::string during, after;
  };
  const statuscase cases[] = {
      {true, "field help", "field help", ""},
      {true, nullptr, "", ""},
      {false, "field help", "before", "before"},
  };
  for (const statuscase& c : cases) {
    if (!c.statusline) w.winsetslptr(nullptr);
    w.fieldcreate(2, 2, "a", c.sltext);
    std::string during;
    hl::look([&] { during = statusright(); });
    hl::typekeys({enter});
    EXPECT_EQ(w.fieldinput(1), enter);
    EXPECT_EQ(during, c.during);
    EXPECT_EQ(statusright(), c.after);
    w.winclose();
    SetUp();
  }
}

TEST_F(FieldInputTest, CallersCursorComesBack) {
  for (int shape : {_NOCURSOR, _NORMALCURSOR}) {
    makefield(10, 10, "ab");
    gotoxy(3, 20);
    textattr(0x1E);
    _setcursortype(shape);
    const std::uint16_t before = getcursorshape();
    hl::typekeys({'c', left, enter});
    EXPECT_EQ(w.fieldinput(1), enter);
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x1E) << shape;
    EXPECT_EQ(wherex(), 3) << shape;
    EXPECT_EQ(wherey(), 20) << shape;
    EXPECT_EQ(getcursorshape(), before) << shape;
    w.winclose();
    SetUp();
  }
}

// A hidden window is not on the screen: editing its field draws nothing
// there, not even the old content that the restore flag puts back, and the
// answer still takes the keys.
TEST_F(FieldInputTest, FieldOfAHiddenWindowDrawsNothing) {
  for (int restore : {0, 1}) {
    makefield(10, 10, "ab", 1, " ", 0, restore);
    w.winhide();
    // Everything above the status line.
    const screenshot before = orvalithtest::capture(1, 1, 80, 24);
    hl::typekeys({'c', bs, 'd', enter});
    EXPECT_EQ(w.fieldinput(1), enter) << restore;
    EXPECT_EQ(answer(w, 1), "abd") << restore;
    EXPECT_EQ(orvalithtest::capture(1, 1, 80, 24), before) << restore;
    w.winunhide();
    w.winclose();
    SetUp();
  }
}

}  // namespace
