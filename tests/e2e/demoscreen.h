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

}  // namespace orvalith::e2e::demoscreen
