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
  int key;
  const char* sltext;
};
const std::array<buttondef, 6> buttons = {{
    {7, 2, "  Move", 'M', "Randomly move window"},
    {7, 29, "  Esc", 27, "Close window"},
    {10, 2, "   Up", 'U', "Move window up"},
    {10, 11, "  Down", 'D', "Move window down"},
    {10, 20, "  Left", 'L', "Move window Left"},
    {10, 29, " Right", 'R', "Move window Right"},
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

// The top level with the window's frame corner at top, left and the focus
// on place: a field being edited, with the cursor behind its answer, or a
// button.
screen_model windowscreen(const screen_model& toplevel, int top, int left, int place) {
  screen_model m = toplevel;
  putwindow(m, left, top, width, height, "Demo Window", 1);
  // Window-relative row r, column c is screen row top + r, column left + c.
  m.put(left + 2, top + 2, "Alpha", 15, 1);
  m.put(left + 20, top + 2, "Numeric", 15, 1);
  m.put(left + 2, top + 4, "AlphaNumeric", 15, 1);
  m.put(left + 20, top + 4, "No restrictions", 15, 1);
  for (int i = 0; i < 4; ++i)
    m.put(left + fields[i].col, top + fields[i].row, visible(fields[i].answer), i == place ? 15 : 8,
          2);
  // While a field is edited the first button wears the focus look.
  const int focused = place < 4 ? 0 : place - 4;
  for (int i = 0; i < 6; ++i)
    putbutton(m, left + buttons[i].col, top + buttons[i].row, buttons[i].name, buttons[i].key,
              i == focused, 1);
  putstatus(m, sltextof(place));
  if (place < 4) {
    const std::string answer = fields[place].answer;
    m.cursor_x = left + fields[place].col + static_cast<int>(answer.size()) - viewstart(answer);
    m.cursor_y = top + fields[place].row;
  }
  return m;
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

bool showsstatus(const ptyprogram& p, const char* sltext) {
  return p.text(12, 25, 80, 25).starts_with(sltext);
}

// The program with the window opened by Alt-O, field 1 edited.
struct windowopen : started {
  windowopen() {
    p.alt('o');
    expectscreen(p, windowscreen(top, firsttop, firstleft, 0));
  }
  // Closes the window with its Esc button (by default with the Esc key from
  // field 1), expects the top level exactly as it was, and ends the program.
  void closeandquit(const std::string& keys = esc) {
    p.send(keys);
    expectbackattop();
    quit();
  }
  // Moves the focus from field 1 with reach, and pushes a button there with
  // keys; returns once the form has started again in field 1, after the
  // push (its status text shows for 200 ms), so that the next key is not
  // typed ahead. Where reach leads away from field 1 that is plain to see;
  // else the push shows in its text, or in the window that it moved.
  void push(const std::string& reach, const std::string& keys) {
    int at = 0;
    for (char c : reach) at += c == '\t' ? 1 : 0;
    p.send(reach);
    ASSERT_TRUE(p.waituntil([&] { return showsstatus(p, sltextof(at)); })) << p.screen();
    const place before = findwindow(p);
    bool pushed = at != 0;
    p.send(keys);
    ASSERT_TRUE(p.waituntil([&] {
      pushed = pushed || !showsstatus(p, fields[0].sltext) || !(findwindow(p) == before);
      return pushed && showsstatus(p, fields[0].sltext) && p.cursorvisible();
    })) << p.screen();
  }
};

TEST(DemoWindow, OpensWithAltOAndThroughTheMenuAndEscGivesTheScreenBack) {
  windowopen s;
  // The answers longer than the field show their last 14 characters.
  EXPECT_EQ(s.p.text(22, 12, 36, 12), " and 12 digits ");
  EXPECT_EQ(s.p.text(40, 12, 54, 12), " by Quorvane ! ");
  s.p.send(esc);
  s.expectbackattop();

  // The Demo menu's item opens the same window.
  s.p.alt('d');
  ASSERT_TRUE(s.p.waitfortext("View a text file")) << s.p.screen();
  s.p.press(key::down);
  ASSERT_TRUE(s.p.waitfortext("Show an Orvalith window")) << s.p.screen();
  s.p.press(key::enter);
  expectscreen(s.p, windowscreen(s.top, firsttop, firstleft, 0));
  s.closeandquit();
}

// Clicks as the terminal reports them (SGR): on a field the editing moves
// there, the insertion point at the clicked character; on a button it is
// pushed; the window opens from the menu by clicks too.
TEST(DemoWindow, ClicksMoveTheEditingAndPushTheButtons) {
  started s;
  ptyprogram& p = s.p;
  p.click(9, 1);  // Demo
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.click(20, 4);  // Open window
  expectscreen(p, windowscreen(s.top, firsttop, firstleft, 0));
  p.click(54, 10);  // past the end of field 2's answer
  expectscreen(p, windowscreen(s.top, firsttop, firstleft, 1));
  p.click(22, 10);  // on the H of field 1
  ASSERT_TRUE(p.waituntil([&] { return showsstatus(p, fields[0].sltext); })) << p.screen();
  EXPECT_EQ(p.cursor_x(), 22);
  EXPECT_EQ(p.cursor_y(), 10);
  p.send("Q");
  ASSERT_TRUE(p.waitfortext("QHello there")) << p.screen();
  p.click(32, 17);  // Down: the window one cell lower, the form anew
  ASSERT_TRUE(p.waituntil([&] {
    return findwindow(p) == place{firsttop + 1, firstleft};
  })) << p.screen();
  ASSERT_TRUE(p.waituntil([&] { return showsstatus(p, fields[0].sltext); })) << p.screen();
  p.click(50, firsttop + 1 + 7);  // Esc
  s.expectbackattop();
  s.quit();
}

// Tab goes through the four fields and the six buttons and back into the
// first field; each place shows its status text, a field its cursor.
TEST(DemoWindow, TabWalksThroughTheFieldsAndTheButtons) {
  windowopen s;
  for (int i = 1; i <= places; ++i) {
    const int at = i % places;
    SCOPED_TRACE(sltextof(at));
    s.p.send(tab);
    expectscreen(s.p, windowscreen(s.top, firsttop, firstleft, at));
  }
  s.closeandquit();
}

// Each field as typed on the terminal: what its filter lets through ends
// up behind its default answer, the rest is dropped; an accented letter
// arrives as its glyph, typed or pasted.
TEST(DemoWindow, FieldsFilterWhatIsTyped) {
  windowopen s;
  ptyprogram& p = s.p;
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
    const int x = firstleft + fields[i].col, y = firsttop + fields[i].row;
    const int cursor_x = x + std::min(cases[i].length, 14);
    ASSERT_TRUE(p.waituntil([&] {
      return cells(i) == want && p.cursorvisible() && p.cursor_x() == cursor_x;
    })) << p.screen();
    for (int k = 0; k < 15; ++k) expectcolours(p, x + k, y, 15, 2);
  }
  // On the buttons every field shows its answer in dark grey.
  p.send(tab);
  ASSERT_TRUE(p.waituntil([&] { return !p.cursorvisible(); })) << p.screen();
  ASSERT_TRUE(p.waitfortext(buttons[0].sltext)) << p.screen();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cells(i), shown(cases[i].answer, cases[i].length));
    const int x = firstleft + fields[i].col, y = firsttop + fields[i].row;
    for (int k = 0; k < 15; ++k) expectcolours(p, x + k, y, 8, 2);
  }
  s.closeandquit();
}

// The four arrow buttons, pushed with their letter or with Enter on them,
// move the window one cell with all it holds; the texture comes back
// where the window was.
TEST(DemoWindow, ArrowButtonsMoveTheWindowOneCell) {
  windowopen s;
  const struct {
    const char* how;
    std::string reach, keys;
    int rows, cols;
  } moves[] = {
      {"Up with u", tabs(4), "u", -1, 0},   {"Down with Enter", tabs(7), enter, 1, 0},
      {"Left with L", tabs(4), "L", 0, -1}, {"Right with Enter", tabs(9), enter, 0, 1},
      {"Right with r", tabs(4), "r", 0, 1},
  };
  place at{firsttop, firstleft};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.how);
    s.push(m.reach, m.keys);
    at = {at.top + m.rows, at.left + m.cols};
    expectscreen(s.p, windowscreen(s.top, at.top, at.left, 0));
  }
  // Enter on the Esc button closes the window.
  s.closeandquit(tabs(5) + enter);
}

// Up at row 2 and Right with the right frame on the last column change
// nothing; there the window has no right shadow and a shorter bottom one.
TEST(DemoWindow, ArrowButtonsStopAtTheEdges) {
  windowopen s;
  const struct {
    const char* name;
    std::string keys;
    int moves;  // until the edge
    int rows, cols;
  } edges[] = {
      {"Up", "u", firsttop - 2, -1, 0},
      {"Right", "r", 80 - width + 1 - firstleft, 0, 1},
  };
  place at{firsttop, firstleft};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.name);
    for (int i = 0; i < e.moves; ++i) {
      s.push(tabs(4), e.keys);
      at = {at.top + e.rows, at.left + e.cols};
      ASSERT_TRUE(s.p.waituntil([&] { return findwindow(s.p) == at; })) << i << "\n"
                                                                        << s.p.screen();
    }
    expectscreen(s.p, windowscreen(s.top, at.top, at.left, 0));
    s.push(tabs(4), e.keys);
    expectscreen(s.p, windowscreen(s.top, at.top, at.left, 0));
  }
  EXPECT_TRUE(findwindow(s.p) == (place{2, 41}));
  s.closeandquit();
}

// Enter in any field pushes Move: the window goes to a random place where
// it fits between the menu bar and the status line, whole, and the editing
// starts again in field 1.
TEST(DemoWindow, EnterInAFieldMovesTheWindowToARandomPlace) {
  windowopen s;
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("move " + std::to_string(i + 1) + ", Enter in field " + std::to_string(i % 4 + 1));
    s.push(tabs(i % 4), enter);
    const place at = findwindow(s.p);
    ASSERT_NE(at.top, 0) << s.p.screen();
    EXPECT_GE(at.top, 2);
    EXPECT_LE(at.top, 12);
    EXPECT_GE(at.left, 1);
    EXPECT_LE(at.left, 41);
    expectscreen(s.p, windowscreen(s.top, at.top, at.left, 0));
  }
  s.closeandquit();
}

// F1 in every field and at every button shows the help over the window;
// Esc gives the window back exactly, with the focus where it was.
TEST(DemoWindow, F1AtEveryPlaceAndEscGivesTheFormBack) {
  windowopen s;
  for (int at = 0; at < places; ++at) {
    SCOPED_TRACE(sltextof(at));
    const screen_model form = windowscreen(s.top, firsttop, firstleft, at);
    if (at > 0) {
      s.p.send(tab);
      expectscreen(s.p, form);
    }
    s.p.send(f1);
    expecthelpwindow(s.p);
    s.p.send(esc);
    expectscreen(s.p, form);
  }
  // The form still answers keys: Tab from the last button into field 1.
  s.p.send(tab);
  expectscreen(s.p, windowscreen(s.top, firsttop, firstleft, 0));
  s.closeandquit();
}

// SIGTERM and SIGHUP while a dialog is open end the program by that signal
// and give the terminal back as it was.
TEST(DemoWindow, SignalsWhileADialogIsOpenGiveTheTerminalBack) {
  struct step {
    std::string keys;
    const char* shows;  // once the keys are handled
  };
  const struct {
    const char* where;
    std::vector<step> steps;
  } dialogs[] = {
      {"About",
       {{"\x1b"
         "a",
         "The easy to use and powerful"}}},
      {"View file",
       {{"\x1b"
         "v",
         "Enter path of file to view:"}}},
      {"the demonstration window",
       {{"\x1b"
         "o",
         fields[0].sltext}}},
      {"the file viewer's file not found",
       {{"\x1b"
         "v",
         "Enter path of file to view:"},
        {"nothere" + enter, "File not found !"}}},
      {"the help over the demonstration window",
       {{"\x1b"
         "o",
         fields[0].sltext},
        {f1, "Welcome to Orvalith, a small class library for"}}},
  };
  for (const auto& d : dialogs)
    for (int sig : {SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(d.where) + (sig == SIGTERM ? ", SIGTERM" : ", SIGHUP"));
      ptyprogram p(program);
      expecttopscreen(p);
      for (const step& st : d.steps) {
        p.send(st.keys);
        ASSERT_TRUE(p.waitfortext(st.shows)) << p.screen();
      }
      p.settle();
      p.signal(sig);
      ASSERT_TRUE(p.waitexit()) << p.screen();
      EXPECT_EQ(p.termsignal(), sig) << "exit code " << p.exitcode();
      EXPECT_EQ(p.modedifference(), "");
      EXPECT_FALSE(p.altscreen());
      EXPECT_TRUE(p.cursorvisible());
      EXPECT_TRUE(p.pendefault());
      EXPECT_FALSE(p.bracketedpaste());
      EXPECT_FALSE(p.mousereports());
    }
}

}  // namespace
