// The demonstration window in a pseudo-terminal of 80 x 25: its screen cell
// by cell, its four filtered fields as typed on the terminal, its buttons
// and the moves they make, F1 at every place of its form, and signals while
// a dialog is open.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "demoscreen.h"
#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;
using namespace orvalith::e2e::demoscreen;

namespace {

// Keys as the terminal sends them, for writing several in one burst.
const std::string tab = "\t", enter = "\r", esc = "\x1b", f1 = "\x1bOP";

std::string tabs(int n) {
  return repeat(tab, n);
}

// The window's size, and where it opens.
constexpr int height = 13, width = 40, firsttop = 7, firstleft = 20;

struct fielddef {
  int row, col;  // inside the window
  const char* answer;
  const char* sltext;
};
const std::array<fielddef, 4> fields = {{
    {3, 2, "Hello there", "This field only accepts letters"},
    {3, 20, "1992", "This field only accepts digits"},
    {5, 2, "Letters and 12 digits", "This field accepts letters and digits"},
    {5, 20, "Orvalith 1.0 by Quorvane !", "This field accepts anything"},
}};

struct buttondef {
  int row, col;  // inside the window
  const char* name;
  int hotkey;  // the label's index of the highlighted letter, -1 for none
  const char* sltext;
};
const std::array<buttondef, 6> buttons = {{
    {7, 2, "  Move", 2, "Randomly move window"},
    {7, 29, "  Esc", -1, "Close window"},
    {10, 2, "   Up", 3, "Move window up"},
    {10, 11, "  Down", 2, "Move window down"},
    {10, 20, "  Left", 2, "Move window Left"},
    {10, 29, " Right", 1, "Move window Right"},
}};

// The places of the form in Tab order: the four fields, then the buttons.
constexpr int places = 10;
const char* sltextof(int place) {
  return place < 4 ? fields[place].sltext : buttons[place - 4].sltext;
}

// Capacity 30 in 15 cells: the view starts so that the insertion point,
// behind the last character, is in the field (in its last cell when the
// answer is long), unless the answer fills the capacity.
int viewstart(const std::string& answer) {
  int pos = static_cast<int>(answer.size()) - 15 + 1;
  if (pos < 0) pos = 0;
  if (pos + 15 > 30) --pos;
  return pos;
}
std::string visible(const std::string& answer) {
  std::string shown = answer.substr(viewstart(answer), 15);
  return shown + std::string(15 - shown.size(), ' ');
}

// The expected rows 2 to 24: the texture, the window at top, left with its
// shadow, and the focus on place (a field being edited, or a button).
struct expected {
  std::string glyph[26][81];
  int fg[26][81] = {}, bg[26][81] = {};

  void put(int x, int y, const std::string& g, int f, int b) {
    glyph[y][x] = g;
    fg[y][x] = f;
    bg[y][x] = b;
  }
  void write(int x, int y, const std::string& ascii, int f, int b) {
    for (std::size_t i = 0; i < ascii.size(); ++i)
      put(x + static_cast<int>(i), y, std::string(1, ascii[i]), f, b);
  }

  expected(int top, int left, int place) {
    for (int y = 2; y <= 24; ++y)
      for (int x = 1; x <= 80; ++x) put(x, y, "░", 1, 7);
    const int right = left + width - 1, bottom = top + height - 1;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) put(x, y, " ", 15, 1);
    put(left, top, "┌", 15, 1);
    put(left + 1, top, "─", 15, 1);
    put(left + 2, top, "┤", 15, 1);
    write(left + 3, top, "Demo Window", 15, 1);
    put(left + 14, top, "├", 15, 1);
    for (int x = left + 15; x < right; ++x) put(x, top, "─", 15, 1);
    put(right, top, "┐", 15, 1);
    for (int y = top + 1; y < bottom; ++y) {
      put(left, y, "│", 15, 1);
      put(right, y, "│", 15, 1);
    }
    put(left, bottom, "└", 15, 1);
    for (int x = left + 1; x < right; ++x) put(x, bottom, "─", 15, 1);
    put(right, bottom, "┘", 15, 1);
    // Window-relative row r, column c is screen row top + r, column left + c.
    write(left + 2, top + 2, "Alpha", 15, 1);
    write(left + 20, top + 2, "Numeric", 15, 1);
    write(left + 2, top + 4, "AlphaNumeric", 15, 1);
    write(left + 20, top + 4, "No restrictions", 15, 1);
    for (int i = 0; i < 4; ++i)
      write(left + fields[i].col, top + fields[i].row, visible(fields[i].answer),
            i == place ? 15 : 8, 2);
    // While a field is edited the first button wears the focus look.
    const int focused = place < 4 ? 0 : place - 4;
    for (int i = 0; i < 6; ++i) {
      const buttondef& b = buttons[i];
      const int x = left + b.col, y = top + b.row;
      std::string face = b.name;
      face += std::string(8 - face.size(), ' ');
      write(x, y, face, i == focused ? 15 : 0, 2);
      if (b.hotkey >= 0) fg[y][x + b.hotkey] = 14;
      put(x + 8, y, " ", 15, 1);
      for (int k = 1; k <= 8; ++k) put(x + k, y + 1, " ", 15, 0);
    }
    // The shadow: what lies there, in dark grey on black.
    const bool rightshadow = right < 80;
    if (rightshadow)
      for (int y = top + 1; y <= bottom; ++y) put(right + 1, y, "░", 8, 0);
    if (bottom < 24)
      for (int x = left + 1; x <= (rightshadow ? right + 1 : right); ++x)
        put(x, bottom + 1, "░", 8, 0);
  }
};

// "" when rows 2 to 24 show exactly what is expected (a blank's foreground
// cannot be seen and is not compared), else the first differences.
std::string difference(const ptyprogram& p, const expected& e) {
  std::string out;
  int shown = 0;
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x) {
      const auto c = p.cell(x, y);
      const bool ink = e.glyph[y][x] != " ";
      if (c.glyph == e.glyph[y][x] && c.bg == e.bg[y][x] && (!ink || c.fg == e.fg[y][x])) continue;
      if (shown++ < 5)
        out += "cell " + std::to_string(x) + "," + std::to_string(y) + ": \"" + c.glyph + "\" " +
               std::to_string(c.fg) + "/" + std::to_string(c.bg) + ", expected \"" + e.glyph[y][x] +
               "\" " + std::to_string(e.fg[y][x]) + "/" + std::to_string(e.bg[y][x]) + "\n";
    }
  return out;
}

std::string statusline(const std::string& right) {
  return " F1 Help │ " + right + std::string(69 - right.size(), ' ');
}

// The screen with the window at top, left and the focus on place: every
// cell of rows 2 to 24, the status line, and the cursor behind the answer
// of a field being edited, hidden at a button.
void expectwindow(ptyprogram& p, int top, int left, int place) {
  EXPECT_EQ(difference(p, expected(top, left, place)), "") << p.screen();
  EXPECT_EQ(p.row(25), statusline(sltextof(place)));
  if (place < 4) {
    const fielddef& f = fields[place];
    const std::string answer = f.answer;
    const int cursorpos = static_cast<int>(answer.size()) - viewstart(answer);
    EXPECT_TRUE(p.cursorvisible()) << "field " << place + 1;
    EXPECT_EQ(p.cursorx(), left + f.col + cursorpos) << "field " << place + 1;
    EXPECT_EQ(p.cursory(), top + f.row);
  } else {
    EXPECT_FALSE(p.cursorvisible()) << buttons[place - 4].name;
  }
}

struct place {
  int top = 0, left = 0;
  bool operator==(const place&) const = default;
};

// Where the window's top-left corner is, anywhere on the screen; {0, 0}
// when it is nowhere.
place findwindow(const ptyprogram& p) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80 - 14; ++x)
      if (p.text(x, y, x + 14, y) == "┌─┤Demo Window├") return {y, x};
  return {};
}

// Opens the window with Alt-O and expects its first screen: field 1 edited.
void openwindow(ptyprogram& p) {
  expecttopscreen(p);
  p.alt('o');
  ASSERT_TRUE(p.waitfortext(fields[0].sltext)) << p.screen();
  p.settle();
  expectwindow(p, firsttop, firstleft, 0);
}

// Closes the window with its Esc button (by default with the Esc key from
// field 1), expects the top screen exactly as it was, and ends the program
// with Alt-X.
void closeandexit(ptyprogram& p, const screencells& top, const std::string& keys = esc) {
  p.send(keys);
  ASSERT_TRUE(p.waituntil([&] { return takecells(p) == top; })) << p.screen();
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_FALSE(p.altscreen());
}

// Sends keys that push a button and waits for the push (its status text
// shows for 200 ms) and for the form to start again in field 1.
void push(ptyprogram& p, const std::string& keys, const char* sltext) {
  p.send(keys);
  ASSERT_TRUE(p.waitfortext(sltext)) << p.screen();
  ASSERT_TRUE(p.waitfortext(fields[0].sltext)) << p.screen();
  p.settle();
}

TEST(DemoWindow, OpensWithAltOAndThroughTheMenuAndEscGivesTheScreenBack) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  // The answers longer than the field show their last 14 characters.
  EXPECT_EQ(p.text(22, 12, 36, 12), " and 12 digits ");
  EXPECT_EQ(p.text(40, 12, 54, 12), " by Quorvane ! ");
  const screencells window = takecells(p);
  p.send(esc);
  ASSERT_TRUE(p.waituntil([&] { return takecells(p) == top; })) << p.screen();
  expecttopscreen(p);

  // The Demo menu's item opens the same window.
  p.alt('d');
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.press(key::down);
  ASSERT_TRUE(p.waitfortext("Show an Orvalith window")) << p.screen();
  p.press(key::enter);
  ASSERT_TRUE(p.waitfortext(fields[0].sltext)) << p.screen();
  p.settle();
  EXPECT_TRUE(takecells(p) == window) << p.screen();
  expectwindow(p, firsttop, firstleft, 0);
  closeandexit(p, top);
}

// Tab goes through the four fields and the six buttons and back into the
// first field; each place shows its status text, a field its cursor.
TEST(DemoWindow, TabWalksThroughTheFieldsAndTheButtons) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  for (int i = 1; i <= places; ++i) {
    const int at = i % places;
    SCOPED_TRACE(sltextof(at));
    p.send(tab);
    ASSERT_TRUE(p.waitfortext(sltextof(at))) << p.screen();
    p.settle();
    expectwindow(p, firsttop, firstleft, at);
  }
  closeandexit(p, top);
}

// Each field as typed on the terminal: what its filter lets through ends
// up behind its default answer, the rest is dropped; an accented letter
// arrives as its glyph, typed or pasted.
TEST(DemoWindow, FieldsFilterWhatIsTyped) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  const struct {
    const char* typed;
    const char* pasted;
    std::string answer;  // in the terminal's glyphs
    int length;          // in characters
  } cases[] = {
      {" a1b2\xc3\xa9-", "", "Hello there ab", 14},
      {"a5 b6-x", "", "199256", 6},
      {"x-1 ./\xc3\xa9_2", "", "Letters and 12 digitsx1 2", 25},
      {"\x01\xc3\xa9~", "\xc3\xbc", "Orvalith 1.0 by Quorvane !\xc3\xa9~\xc3\xbc", 29},
  };
  auto cells = [&](int i) {
    const int x = firstleft + fields[i].col, y = firsttop + fields[i].row;
    return p.text(x, y, x + 14, y);
  };
  // The visible part of each answer: from index 0 for up to 14
  // characters, else its last 14 and a blank.
  auto shown = [](const std::string& answer, int length) {
    if (length <= 14) return answer + std::string(15 - length, ' ');
    std::string tail = answer;
    for (int skip = length - 14; skip > 0; --skip) {
      std::size_t n = 1;
      while (n < tail.size() && (static_cast<unsigned char>(tail[n]) & 0xc0) == 0x80) ++n;
      tail.erase(0, n);
    }
    return tail + " ";
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(fields[i].sltext);
    if (i > 0) {
      p.send(tab);
      ASSERT_TRUE(p.waitfortext(fields[i].sltext)) << p.screen();
    }
    p.send(cases[i].typed);
    if (*cases[i].pasted) p.paste(cases[i].pasted);
    const std::string want = shown(cases[i].answer, cases[i].length);
    ASSERT_TRUE(p.waituntil([&] { return cells(i) == want; })) << p.screen();
    p.settle();
    EXPECT_EQ(cells(i), want);
    const int x = firstleft + fields[i].col, y = firsttop + fields[i].row;
    for (int k = 0; k < 15; ++k) expectcolours(p, x + k, y, 15, 2);
    EXPECT_TRUE(p.cursorvisible());
    EXPECT_EQ(p.cursorx(), x + std::min(cases[i].length, 14));
  }
  // On the buttons every field shows its answer in dark grey.
  p.send(tab);
  ASSERT_TRUE(p.waitfortext(buttons[0].sltext)) << p.screen();
  p.settle();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cells(i), shown(cases[i].answer, cases[i].length));
    const int x = firstleft + fields[i].col, y = firsttop + fields[i].row;
    for (int k = 0; k < 15; ++k) expectcolours(p, x + k, y, 8, 2);
  }
  closeandexit(p, top);
}

// The four arrow buttons, pushed with their letter or with Enter on them,
// move the window one cell with all it holds; the texture comes back
// where the window was.
TEST(DemoWindow, ArrowButtonsMoveTheWindowOneCell) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  const struct {
    const char* how;
    std::string keys;
    int button;  // of buttons[]
    int rows, cols;
  } moves[] = {
      {"Up with u", tabs(4) + "u", 2, -1, 0},   {"Down with Enter", tabs(7) + enter, 3, 1, 0},
      {"Left with L", tabs(4) + "L", 4, 0, -1}, {"Right with Enter", tabs(9) + enter, 5, 0, 1},
      {"Right with r", tabs(4) + "r", 5, 0, 1},
  };
  place at{firsttop, firstleft};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.how);
    push(p, m.keys, buttons[m.button].sltext);
    at = {at.top + m.rows, at.left + m.cols};
    EXPECT_TRUE(findwindow(p) == at) << p.screen();
    expectwindow(p, at.top, at.left, 0);
  }
  // Enter on the Esc button closes the window.
  closeandexit(p, top, tabs(5) + enter);
}

// Up at row 2 and Right with the right frame on the last column change
// nothing; there the window has no right shadow and a shorter bottom one.
TEST(DemoWindow, ArrowButtonsStopAtTheEdges) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  const struct {
    const char* name;
    std::string keys;
    int button;
    int moves;  // until the edge
    int rows, cols;
  } edges[] = {
      {"Up", tabs(4) + "u", 2, firsttop - 2, -1, 0},
      {"Right", tabs(4) + "r", 5, 80 - width + 1 - firstleft, 0, 1},
  };
  place at{firsttop, firstleft};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.name);
    for (int i = 0; i < e.moves; ++i) {
      push(p, e.keys, buttons[e.button].sltext);
      at = {at.top + e.rows, at.left + e.cols};
      ASSERT_TRUE(findwindow(p) == at) << i << "\n" << p.screen();
    }
    expectwindow(p, at.top, at.left, 0);
    const screencells before = takecells(p);
    push(p, e.keys, buttons[e.button].sltext);
    EXPECT_TRUE(takecells(p) == before) << p.screen();
  }
  EXPECT_TRUE(findwindow(p) == (place{2, 41}));
  closeandexit(p, top);
}

// Enter in any field pushes Move: the window goes to a random place where
// it fits between the menu bar and the status line, whole, and the editing
// starts again in field 1.
TEST(DemoWindow, EnterInAFieldMovesTheWindowToARandomPlace) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("move " + std::to_string(i + 1) + ", Enter in field " + std::to_string(i % 4 + 1));
    push(p, tabs(i % 4) + enter, buttons[0].sltext);
    const place at = findwindow(p);
    ASSERT_NE(at.top, 0) << p.screen();
    EXPECT_GE(at.top, 2);
    EXPECT_LE(at.top, 12);
    EXPECT_GE(at.left, 1);
    EXPECT_LE(at.left, 41);
    expectwindow(p, at.top, at.left, 0);
  }
  closeandexit(p, top);
}

// F1 in every field and at every button shows the help over the window;
// Esc gives the window back exactly, with the focus where it was.
TEST(DemoWindow, F1AtEveryPlaceAndEscGivesTheFormBack) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  openwindow(p);
  for (int at = 0; at < places; ++at) {
    SCOPED_TRACE(sltextof(at));
    if (at > 0) {
      p.send(tab);
      ASSERT_TRUE(p.waitfortext(sltextof(at))) << p.screen();
      p.settle();
    }
    const screencells before = takecells(p);
    p.send(f1);
    expecthelpwindow(p);
    p.send(esc);
    ASSERT_TRUE(p.waituntil([&] { return takecells(p) == before; })) << p.screen();
    p.settle();
    expectwindow(p, firsttop, firstleft, at);
  }
  // The form still answers keys: Tab from the last button into field 1.
  p.send(tab);
  ASSERT_TRUE(p.waitfortext(fields[0].sltext)) << p.screen();
  p.settle();
  expectwindow(p, firsttop, firstleft, 0);
  closeandexit(p, top);
}

// SIGTERM and SIGHUP while a dialog is open end the program by that signal
// and give the terminal back as it was.
TEST(DemoWindow, SignalsWhileADialogIsOpenGiveTheTerminalBack) {
  const struct {
    const char* where;
    std::vector<std::string> keys;  // sent one after the other
    const char* shows;              // once all keys are handled
  } dialogs[] = {
      {"About",
       {"\x1b"
        "a"},
       "The easy to use and powerful"},
      {"View file",
       {"\x1b"
        "v"},
       "Enter path of file to view:"},
      {"the demonstration window",
       {"\x1b"
        "o"},
       fields[0].sltext},
      {"the file viewer's file not found",
       {"\x1b"
        "v",
        "nothere" + enter},
       "File not found !"},
      {"the help over the demonstration window",
       {"\x1b"
        "o",
        f1},
       "Welcome to Orvalith, a small class library for"},
  };
  for (const auto& d : dialogs)
    for (int sig : {SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(d.where) + (sig == SIGTERM ? ", SIGTERM" : ", SIGHUP"));
      ptyprogram p(program);
      expecttopscreen(p);
      for (const std::string& keys : d.keys) {
        p.send(keys);
        p.settle(150);
      }
      ASSERT_TRUE(p.waitfortext(d.shows)) << p.screen();
      p.settle();
      p.signal(sig);
      ASSERT_TRUE(p.waitexit()) << p.screen();
      EXPECT_EQ(p.termsignal(), sig) << "exit code " << p.exitcode();
      EXPECT_EQ(p.modedifference(), "");
      EXPECT_FALSE(p.altscreen());
      EXPECT_TRUE(p.cursorvisible());
      EXPECT_TRUE(p.pendefault());
      EXPECT_FALSE(p.bracketedpaste());
    }
}

}  // namespace
