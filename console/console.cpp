// The console operations over the screen model.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "backendchoice.h"
#include "keyinput.h"
#include "orvalith/console.h"
#include "screen.h"
#include "terminalsize.h"

namespace orvalith {

// Text output, window, colour, cursor and block copy operations all work on one shared
// screen_model, taking its mutex first. The model holds the window and cursor in absolute screen
// cells counted from 1, while gotoxy(), wherex() and wherey() speak in positions relative to the
// window. putch(), cputs() and cprintf() feed their bytes one at a time to put_one(), which alone
// handles control bytes, wrapping and scrolling. delay() presents the screen before it sleeps, and
// getch() and kbhit() leave both presenting and input to key_input.
int directvideo = 1;

namespace {

using detail::cell;
using detail::model_lock;
using detail::screen_model;

// Rows and columns of a text mode, or false for a mode we do not know.
bool mode_size(int mode, int& rows, int& cols) {
  switch (mode) {
    case 0:
    case 1:
      rows = 25, cols = 40;
      return true;
    case 2:
    case 3:
    case 7:
      rows = 25, cols = 80;
      return true;
    case 64:
      rows = 50, cols = 80;
      return true;
    // The call passes columns first, the reverse of this function's own parameter order.
    case CTERM:
      detail::terminal_screen_size(cols, rows);
      return true;
    default:
      return false;
  }
}

// Takes the shown size, not the held one, so a full window never reaches cells the terminal does
// not show. The cursor is left where it is.
void full_window(screen_model& m) {
  m.winleft = 1, m.wintop = 1, m.winright = m.shown_cols, m.winbottom = m.shown_rows;
}

void scroll_window_up(screen_model& m) {
  // Rows go top to bottom so that each is copied before it is overwritten. In a window one row
  // high nothing is copied and the row is just blanked.
  for (int y = m.wintop; y < m.winbottom; ++y)
    for (int x = m.winleft; x <= m.winright; ++x) m.at(x, y) = m.at(x, y + 1);
  for (int x = m.winleft; x <= m.winright; ++x) m.at(x, m.winbottom) = cell{' ', m.attribute};
}

// The column is kept: byte 10 alone does not return to the left edge, byte 13 does that.
void line_feed(screen_model& m) {
  if (m.cursor_y < m.winbottom)
    ++m.cursor_y;
  else
    scroll_window_up(m);
}

// The cursor may lie outside a window that was set while it stood elsewhere;
// output starts from the nearest cell inside.
void clamp_cursor(screen_model& m) {
  if (m.cursor_x < m.winleft) m.cursor_x = m.winleft;
  if (m.cursor_x > m.winright) m.cursor_x = m.winright;
  if (m.cursor_y < m.wintop) m.cursor_y = m.wintop;
  if (m.cursor_y > m.winbottom) m.cursor_y = m.winbottom;
}

// The caller holds the model lock.
void put_one(screen_model& m, unsigned char c) {
  clamp_cursor(m);
  switch (c) {
    case 7:
      detail::current_backend().beep();
      return;
    case 8:
      // Backspace only moves the cursor; it erases nothing and stops at the window's left edge.
      if (m.cursor_x > m.winleft) --m.cursor_x;
      return;
    case 10:
      line_feed(m);
      return;
    case 13:
      m.cursor_x = m.winleft;
      return;
    default:
      m.at(m.cursor_x, m.cursor_y) = cell{c, m.attribute};
      // Wrapping happens at once, not at the next character: a character put in the window's
      // bottom right cell scrolls the window immediately and ends up one row higher.
      if (++m.cursor_x > m.winright) {
        m.cursor_x = m.winleft;
        line_feed(m);
      }
  }
}

// Against the cells held, not only those shown: the part of a window that a
// smaller terminal does not show can still be saved and put back.
bool inside_screen(const screen_model& m, int l, int t, int r, int b) {
  return l >= 1 && t >= 1 && r <= m.cols && b <= m.rows && l <= r && t <= b;
}

}  // namespace

void gettextinfo(text_info* ti) {
  model_lock lock(detail::model_mutex());
  const screen_model& m = detail::model();
  ti->winleft = static_cast<unsigned char>(m.winleft);
  ti->wintop = static_cast<unsigned char>(m.wintop);
  ti->winright = static_cast<unsigned char>(m.winright);
  ti->winbottom = static_cast<unsigned char>(m.winbottom);
  ti->attribute = m.attribute;
  ti->normattr = m.normattr;
  ti->currmode = static_cast<unsigned char>(m.mode);
  ti->screenheight = static_cast<unsigned char>(m.shown_rows);
  ti->screenwidth = static_cast<unsigned char>(m.shown_cols);
  // Relative to the window: cursor column 15 in a window starting at column 10 gives 6.
  ti->curx = static_cast<unsigned char>(m.cursor_x - m.winleft + 1);
  ti->cury = static_cast<unsigned char>(m.cursor_y - m.wintop + 1);
}

void textmode(int mode) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // LASTMODE stands for the current mode, so it skips the switch below and only resets window and
  // attribute; cells and cursor stay.
  if (mode == LASTMODE) mode = m.mode;
  if (mode != m.mode) {
    int rows = 0, cols = 0;
    // An unknown mode returns before anything has changed.
    if (!mode_size(mode, rows, cols)) return;
    // A real mode switch: a new, blank screen with the cursor at home.
    m.mode = mode;
    m.rows = rows, m.cols = cols;
    m.shown_rows = rows, m.shown_cols = cols;
    m.cells.assign(static_cast<std::size_t>(rows * cols), cell{' ', m.normattr});
    m.cursor_x = 1, m.cursor_y = 1;
    m.cursor_shape = cursorshapenormal;
    // Rows count from 1, so 0 means that no row is covered.
    m.covered_row = 0;
    m.covered.clear();
    // Only a terminal-sized screen wants to hear of the terminal's resizes.
    detail::current_backend().report_resizes(mode == CTERM);
  }
  full_window(m);
  m.attribute = m.normattr;
}

// Coordinates are absolute and inclusive. A rectangle that does not fit leaves both window and
// cursor as they were.
void window(int left, int top, int right, int bottom) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  if (!inside_screen(m, left, top, right, bottom)) return;
  m.winleft = left, m.wintop = top, m.winright = right, m.winbottom = bottom;
  m.cursor_x = left, m.cursor_y = top;
}

void gotoxy(int x, int y) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // A position outside the window is ignored, not clamped. In a window over columns 10 to 20, x
  // may be 1 to 11, and 11 lands on column 20.
  if (x < 1 || y < 1 || x > m.winright - m.winleft + 1 || y > m.winbottom - m.wintop + 1) return;
  m.cursor_x = m.winleft + x - 1;
  m.cursor_y = m.wintop + y - 1;
}

int wherex() {
  model_lock lock(detail::model_mutex());
  return detail::model().cursor_x - detail::model().winleft + 1;
}

int wherey() {
  model_lock lock(detail::model_mutex());
  return detail::model().cursor_y - detail::model().wintop + 1;
}

void textcolor(int color) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // Bits 4 to 6, the background, are kept; bit 7 comes from color along with the low four.
  // Attribute 0x17 with color 0x0E becomes 0x1E.
  m.attribute = static_cast<std::uint8_t>((m.attribute & 0x70) | (color & 0x8F));
}

void textbackground(int color) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // Only three bits of color count, and bit 7 is kept: attribute 0x1E with color 4 becomes 0x4E.
  m.attribute = static_cast<std::uint8_t>((m.attribute & 0x8F) | ((color & 0x07) << 4));
}

void textattr(int attribute) {
  model_lock lock(detail::model_mutex());
  detail::model().attribute = static_cast<std::uint8_t>(attribute);
}

void clrscr() {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  for (int y = m.wintop; y <= m.winbottom; ++y)
    for (int x = m.winleft; x <= m.winright; ++x) m.at(x, y) = cell{' ', m.attribute};
  m.cursor_x = m.winleft, m.cursor_y = m.wintop;
}

void clreol() {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // Without this a cursor left of or above the window would blank cells outside it.
  clamp_cursor(m);
  for (int x = m.cursor_x; x <= m.winright; ++x) m.at(x, m.cursor_y) = cell{' ', m.attribute};
}

int putch(int c) {
  model_lock lock(detail::model_mutex());
  put_one(detail::model(), static_cast<unsigned char>(c));
  return static_cast<unsigned char>(c);
}

// Returns the last byte written, or 0 for a null or empty string. One lock covers the whole
// string.
int cputs(const char* s) {
  if (!s) return 0;
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  unsigned char last = 0;
  for (; *s; ++s) put_one(m, last = static_cast<unsigned char>(*s));
  return last;
}

int cprintf(const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf() only measures and uses up its argument list, so it gets a copy and args
  // stays fresh for the second.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    va_end(args);
    return n;
  }
  std::vector<char> text(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // Counts to n instead of stopping at a zero byte, so a zero from %c is written too.
  for (int i = 0; i < n; ++i)
    put_one(m, static_cast<unsigned char>(text[static_cast<std::size_t>(i)]));
  return n;
}

// Stores character then attribute for each cell, row by row, so the buffer needs two bytes a cell:
// 4000 for 80 by 25.
int gettext(int left, int top, int right, int bottom, void* buffer) {
  model_lock lock(detail::model_mutex());
  const screen_model& m = detail::model();
  if (!buffer || !inside_screen(m, left, top, right, bottom)) return 0;
  auto* out = static_cast<unsigned char*>(buffer);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      *out++ = m.at(x, y).ch;
      *out++ = m.at(x, y).attr;
    }
  return 1;
}

int puttext(int left, int top, int right, int bottom, const void* buffer) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  if (!buffer || !inside_screen(m, left, top, right, bottom)) return 0;
  const auto* in = static_cast<const unsigned char*>(buffer);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // Cells of the covered row go into the saved copy, indexed from column minus one, so what
      // lies over that row stays in place.
      const bool under = y == m.covered_row && static_cast<std::size_t>(x) <= m.covered.size();
      (under ? m.covered[static_cast<std::size_t>(x - 1)] : m.at(x, y)) = cell{in[0], in[1]};
      in += 2;
    }
  return 1;
}

void _setcursortype(int type) {
  model_lock lock(detail::model_mutex());
  screen_model& m = detail::model();
  // Any other type leaves the shape unchanged.
  switch (type) {
    case _NOCURSOR:
      m.cursor_shape = cursorshapehidden;
      break;
    case 1:  // solid block
      m.cursor_shape = 0x0007;
      break;
    case _NORMALCURSOR:
      m.cursor_shape = cursorshapenormal;
      break;
  }
}

std::uint16_t getcursorshape() {
  model_lock lock(detail::model_mutex());
  return detail::model().cursor_shape;
}

void setcursorshape(std::uint16_t shape) {
  model_lock lock(detail::model_mutex());
  detail::model().cursor_shape = shape;
}

// A key code of 256 or more takes two calls: 328 gives 0, then 72. No model lock is held here, as
// key_input takes it itself while queuing mouse events.
int getch() {
  return detail::key_input::instance().getch();
}

// Pasted text does not count as a key: what is queued ahead of the next key is discarded by the
// check.
int kbhit() {
  return detail::key_input::instance().kbhit() ? 1 : 0;
}

void delay(unsigned milliseconds) {
  // Presented first, so that what was written so far is visible during the pause.
  detail::present();
  detail::current_backend().sleep(milliseconds);
}

}  // namespace orvalith
