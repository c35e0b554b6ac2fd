/*
 * Sends characters to the console one by one, reading cursor and window afresh before each, so
 * that the scroll check holds wherever earlier output left them.
 */
#include "consolewrite.h"

#include "orvalith/console.h"

namespace orvalith::window_out {

bool moves_only(unsigned char c) {
  return c == 7 || c == 8 || c == 10 || c == 13;
}

unsigned char one_cell(unsigned char c) {
  return moves_only(c) ? ' ' : c;
}

void put(unsigned char c) {
  text_info ti;
  gettextinfo(&ti);
  const int height = ti.winbottom - ti.wintop + 1;
  const int width = ti.winright - ti.winleft + 1;
  const bool last_row = ti.cury >= height;
  // In an 80 by 25 console window a printable character is dropped only at column 80 of row 25, a
  // line feed anywhere in row 25.
  if (last_row && (c == 10 || (!moves_only(c) && ti.curx >= width))) return;
  putch(c);
}

void put(const char* text) {
  for (; *text; ++text) put(static_cast<unsigned char>(*text));
}

void repeat(unsigned char c, int count) {
  for (int i = 0; i < count; ++i) put(c);
}

void clear(int left, int top, int right, int bottom) {
  window(left, top, right, bottom);
  text_info ti;
  gettextinfo(&ti);
  // window() ignores a rectangle off the screen; clearing then would blank
  // whatever window was current.
  if (ti.winleft == left && ti.wintop == top && ti.winright == right && ti.winbottom == bottom)
    clrscr();
  // Reached on both paths, so later gotoxy calls count from the screen's corner.
  window(1, 1, ti.screenwidth, ti.screenheight);
}

}  // namespace orvalith::window_out
