// Console output for the window operations, kept inside the screen's
// promises whatever the window's geometry or text: the screen never scrolls
// and the console window is the whole screen again afterwards.
#pragma once

namespace orvalith::window_out {

// The codes the console treats as movements, not glyphs: bell, backspace,
// line feed and return.
bool moves_only(unsigned char c);
// c as exactly one cell of text: a movement code shows as a blank.
unsigned char one_cell(unsigned char c);

// putch, except that a character that would scroll the console window (a
// line feed on its last row, a printable character in its bottom-right cell)
// is dropped. Other control characters act as the console defines them.
void put(unsigned char c);
void put(const char* text);
void repeat(unsigned char c, int count);

// Blanks a screen rectangle in the current colours and sets the console
// window back to the whole screen. A rectangle the screen cannot hold (a
// window constructed before the text mode changed) clears nothing.
void clear(int left, int top, int right, int bottom);

}  // namespace orvalith::window_out
