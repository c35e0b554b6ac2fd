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

namespace orvalith {

int directvideo = 1;

namespace {

using detail::cell;
using detail::modellock;
using detail::screenmodel;

// Rows and columns of a text mode, or false for a mode we do not know.
bool modesize(int mode, int& rows, int& cols) {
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
    default:
      return false;
  }
}

void fullwindow(screenmodel& m) {
  m.winleft = 1, m.wintop = 1, m.winright = m.cols, m.winbottom = m.rows;
}

void scrollwindowup(screenmodel& m) {
  for (int y = m.wintop; y < m.winbottom; ++y)
    for (int x = m.winleft; x <= m.winright; ++x) m.at(x, y) = m.at(x, y + 1);
  for (int x = m.winleft; x <= m.winright; ++x) m.at(x, m.winbottom) = cell{' ', m.attribute};
}

void linefeed(screenmodel& m) {
  if (m.cursory < m.winbottom)
    ++m.cursory;
  else
    scrollwindowup(m);
}

// The cursor may lie outside a window that was set while it stood elsewhere;
// output starts from the nearest cell inside.
void clampcursor(screenmodel& m) {
  if (m.cursorx < m.winleft) m.cursorx = m.winleft;
  if (m.cursorx > m.winright) m.cursorx = m.winright;
  if (m.cursory < m.wintop) m.cursory = m.wintop;
  if (m.cursory > m.winbottom) m.cursory = m.winbottom;
}

void putone(screenmodel& m, unsigned char c) {
  clampcursor(m);
  switch (c) {
    case 7:
      detail::currentbackend().beep();
      return;
    case 8:
      if (m.cursorx > m.winleft) --m.cursorx;
      return;
    case 10:
      linefeed(m);
      return;
    case 13:
      m.cursorx = m.winleft;
      return;
    default:
      m.at(m.cursorx, m.cursory) = cell{c, m.attribute};
      if (++m.cursorx > m.winright) {
        m.cursorx = m.winleft;
        linefeed(m);
      }
  }
}

bool insidescreen(const screenmodel& m, int l, int t, int r, int b) {
  return l >= 1 && t >= 1 && r <= m.cols && b <= m.rows && l <= r && t <= b;
}

}  // namespace

void gettextinfo(text_info* ti) {
  modellock lock(detail::modelmutex());
  const screenmodel& m = detail::model();
  ti->winleft = static_cast<unsigned char>(m.winleft);
  ti->wintop = static_cast<unsigned char>(m.wintop);
  ti->winright = static_cast<unsigned char>(m.winright);
  ti->winbottom = static_cast<unsigned char>(m.winbottom);
  ti->attribute = m.attribute;
  ti->normattr = m.normattr;
  ti->currmode = static_cast<unsigned char>(m.mode);
  ti->screenheight = static_cast<unsigned char>(m.rows);
  ti->screenwidth = static_cast<unsigned char>(m.cols);
  ti->curx = static_cast<unsigned char>(m.cursorx - m.winleft + 1);
  ti->cury = static_cast<unsigned char>(m.cursory - m.wintop + 1);
}

void textmode(int mode) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  if (mode == LASTMODE) mode = m.mode;
  int rows = 0, cols = 0;
  if (!modesize(mode, rows, cols)) return;
  if (mode != m.mode) {
    // A real mode switch: a new, blank screen with the cursor at home.
    m.mode = mode;
    m.rows = rows, m.cols = cols;
    m.cells.assign(static_cast<std::size_t>(rows * cols), cell{' ', m.normattr});
    m.cursorx = 1, m.cursory = 1;
    m.cursorshape = cursorshapenormal;
  }
  fullwindow(m);
  m.attribute = m.normattr;
}

void window(int left, int top, int right, int bottom) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  if (!insidescreen(m, left, top, right, bottom)) return;
  m.winleft = left, m.wintop = top, m.winright = right, m.winbottom = bottom;
  m.cursorx = left, m.cursory = top;
}

void gotoxy(int x, int y) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  if (x < 1 || y < 1 || x > m.winright - m.winleft + 1 || y > m.winbottom - m.wintop + 1) return;
  m.cursorx = m.winleft + x - 1;
  m.cursory = m.wintop + y - 1;
}

int wherex() {
  modellock lock(detail::modelmutex());
  return detail::model().cursorx - detail::model().winleft + 1;
}

int wherey() {
  modellock lock(detail::modelmutex());
  return detail::model().cursory - detail::model().wintop + 1;
}

void textcolor(int color) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  m.attribute = static_cast<std::uint8_t>((m.attribute & 0x70) | (color & 0x8F));
}

void textbackground(int color) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  m.attribute = static_cast<std::uint8_t>((m.attribute & 0x8F) | ((color & 0x07) << 4));
}

void textattr(int attribute) {
  modellock lock(detail::modelmutex());
  detail::model().attribute = static_cast<std::uint8_t>(attribute);
}

void clrscr() {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  for (int y = m.wintop; y <= m.winbottom; ++y)
    for (int x = m.winleft; x <= m.winright; ++x) m.at(x, y) = cell{' ', m.attribute};
  m.cursorx = m.winleft, m.cursory = m.wintop;
}

void clreol() {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  clampcursor(m);
  for (int x = m.cursorx; x <= m.winright; ++x) m.at(x, m.cursory) = cell{' ', m.attribute};
}

int putch(int c) {
  modellock lock(detail::modelmutex());
  putone(detail::model(), static_cast<unsigned char>(c));
  return static_cast<unsigned char>(c);
}

int cputs(const char* s) {
  if (!s) return 0;
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  unsigned char last = 0;
  for (; *s; ++s) putone(m, last = static_cast<unsigned char>(*s));
  return last;
}

int cprintf(const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  va_list copy;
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
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  for (int i = 0; i < n; ++i)
    putone(m, static_cast<unsigned char>(text[static_cast<std::size_t>(i)]));
  return n;
}

int gettext(int left, int top, int right, int bottom, void* buffer) {
  modellock lock(detail::modelmutex());
  const screenmodel& m = detail::model();
  if (!buffer || !insidescreen(m, left, top, right, bottom)) return 0;
  auto* out = static_cast<unsigned char*>(buffer);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      *out++ = m.at(x, y).ch;
      *out++ = m.at(x, y).attr;
    }
  return 1;
}

int puttext(int left, int top, int right, int bottom, const void* buffer) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  if (!buffer || !insidescreen(m, left, top, right, bottom)) return 0;
  const auto* in = static_cast<const unsigned char*>(buffer);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      m.at(x, y) = cell{in[0], in[1]};
      in += 2;
    }
  return 1;
}

void _setcursortype(int type) {
  modellock lock(detail::modelmutex());
  screenmodel& m = detail::model();
  switch (type) {
    case _NOCURSOR:
      m.cursorshape = cursorshapehidden;
      break;
    case 1:  // solid block
      m.cursorshape = 0x0007;
      break;
    case _NORMALCURSOR:
      m.cursorshape = cursorshapenormal;
      break;
  }
}

std::uint16_t getcursorshape() {
  modellock lock(detail::modelmutex());
  return detail::model().cursorshape;
}

void setcursorshape(std::uint16_t shape) {
  modellock lock(detail::modelmutex());
  detail::model().cursorshape = shape;
}

int getch() {
  return detail::keyinput::instance().getch();
}

int kbhit() {
  return detail::keyinput::instance().kbhit() ? 1 : 0;
}

void delay(unsigned milliseconds) {
  detail::present();
  detail::currentbackend().sleep(milliseconds);
}

}  // namespace orvalith
