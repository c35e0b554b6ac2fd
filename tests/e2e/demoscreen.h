// What the demonstration program shows on an 80 x 25 terminal, for the
// end-to-end tests of its main loop and of its dialogs.
#pragma once

#include <string>
#include <vector>

#include "ptyharness.h"

namespace orvalith::e2e::demoscreen {

// The path of the demonstration program, for every test of it.
inline const char* const program = ORVALITH_PROGRAM_orvalith_demo;

std::string repeat(const std::string& glyph, int times);

// The clock shows a time (hh:mm:ss) in the last eight columns of row 1.
bool clockshown(const ptyprogram& p);

// Expects the colours of one cell; a blank's foreground cannot be seen, so
// the terminal need not be told it, and it is not compared.
void expectcolours(const ptyprogram& p, int x, int y, int fg, int bg);

// Waits for the top level (titles, clock, texture, status line) and
// expects every part of it.
void expecttopscreen(ptyprogram& p);

// Every cell but the clock's, for comparing a screen with a later one.
struct screencells {
  std::vector<std::string> glyphs;
  std::vector<int> colours;
  bool operator==(const screencells&) const = default;
};
screencells takecells(const ptyprogram& p);

// Waits for the help window with the demonstration's help text on its first
// page (rows 6 to 20, columns 11 to 70, cyan, with its shadow) and expects
// its cells.
void expecthelpwindow(ptyprogram& p);

// A whole screen as it must be: every cell's glyph and colours, and the
// cursor. Screens of dialogs are built over the top level as the program
// showed it, from what the dialog draws.
struct expectedcell {
  std::string glyph;
  int fg = 0, bg = 0;
};
struct screen_model {
  std::vector<expectedcell> cells = std::vector<expectedcell>(80 * 25);
  int cursor_x = 0, cursor_y = 0;  // where the cursor shows; 0: hidden
  expectedcell& at(int x, int y) { return cells[(y - 1) * 80 + x - 1]; }
  const expectedcell& at(int x, int y) const { return cells[(y - 1) * 80 + x - 1]; }
  // A UTF-8 text from column x on, one glyph a cell, in one pair of colours.
  void put(int x, int y, const std::string& text, int fg, int bg);
};
// The screen as shown now, with the cursor hidden.
screen_model fromscreen(const ptyprogram& p);

// A framed window as opening draws it over m: blank interior, frame and
// title in white on bg, and the shadow (what lies there, dark grey on
// black) right of and below it where the screen has room for one.
void putwindow(screen_model& m, int left, int top, int width, int height, const std::string& title,
               int bg);
// A button up with its face at column x, row y: eight cells on green, the
// label white with the focus and black otherwise, its first letter equal to
// key in yellow; the cell right of the face in the window's colour winbg,
// and a shadow of blanks on black below.
void putbutton(screen_model& m, int x, int y, const std::string& label, int key, bool focus,
               int winbg);
// The status line's right part, from column 12: black on light grey, the
// words between '~' in red.
void putstatus(screen_model& m, const std::string& marked);

// "" when the terminal shows the model, else its first differences. The
// clock's cells are left out, and so is a blank's foreground, which cannot
// be seen.
std::string difference(const ptyprogram& p, const screen_model& m);
// Waits until the terminal shows the model, and expects it.
void expectscreen(ptyprogram& p, const screen_model& m);

// The program started in a terminal, waiting at its top level, and that
// top level as found.
struct started {
  ptyprogram p;
  screen_model top;
  screencells topcells;
  explicit started(const options& opts = {});
  // Back at the top level exactly as it was at the start.
  void expectbackattop();
  // Alt-X at the top level ends the program and gives the terminal back.
  void quit();
};

}  // namespace orvalith::e2e::demoscreen
