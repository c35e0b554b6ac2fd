// The text console: a PC text screen (cells of a code page 437 byte and an
// attribute byte) kept in memory and shown on a terminal or kept headless.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvalith/export.h"

namespace orvalith {

// Console state; rows and columns count from 1.
struct text_info {
  unsigned char winleft;
  unsigned char wintop;
  unsigned char winright;
  unsigned char winbottom;
  unsigned char attribute;
  unsigned char normattr;
  unsigned char currmode;
  unsigned char screenheight;
  unsigned char screenwidth;
  unsigned char curx;  // relative to the console window
  unsigned char cury;
};

// Text modes understood by textmode().
constexpr int LASTMODE = -1;  // keep the current mode
constexpr int C80 = 3;        // 80 x 25 colour
constexpr int C4350 = 64;     // 80 x 50 colour

// Colours: textcolor() takes all sixteen as foregrounds, textbackground()
// the first eight (BLACK to LIGHTGRAY). BLINK added to a foreground makes
// it blink. The attribute textattr() takes is fore + back * 16.
constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int GREEN = 2;
constexpr int CYAN = 3;
constexpr int RED = 4;
constexpr int MAGENTA = 5;
constexpr int BROWN = 6;
constexpr int LIGHTGRAY = 7;
constexpr int DARKGRAY = 8;
constexpr int LIGHTBLUE = 9;
constexpr int LIGHTGREEN = 10;
constexpr int LIGHTCYAN = 11;
constexpr int LIGHTRED = 12;
constexpr int LIGHTMAGENTA = 13;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;
constexpr int BLINK = 128;

// Cursor types of _setcursortype().
constexpr int _NOCURSOR = 0;
constexpr int _NORMALCURSOR = 2;

// Cursor shapes as the PC reports them: start scan line high, end low.
constexpr std::uint16_t cursorshapehidden = 0x2000;
constexpr std::uint16_t cursorshapenormal = 0x0607;

ORVALITH_API void gettextinfo(text_info* ti);
ORVALITH_API void textmode(int mode);
ORVALITH_API void window(int left, int top, int right, int bottom);
ORVALITH_API void gotoxy(int x, int y);
ORVALITH_API int wherex();
ORVALITH_API int wherey();
ORVALITH_API void textcolor(int color);
ORVALITH_API void textbackground(int color);
ORVALITH_API void textattr(int attribute);
ORVALITH_API void clrscr();
ORVALITH_API void clreol();
ORVALITH_API int putch(int c);
ORVALITH_API int cputs(const char* s);
ORVALITH_API int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
ORVALITH_API int gettext(int left, int top, int right, int bottom, void* buffer);
ORVALITH_API int puttext(int left, int top, int right, int bottom, const void* buffer);
ORVALITH_API void _setcursortype(int type);
ORVALITH_API std::uint16_t getcursorshape();
ORVALITH_API void setcursorshape(std::uint16_t shape);
// In parentheses, because <curses.h> makes getch a macro; call it
// (orvalith::getch)() where curses is included too.
ORVALITH_API int(getch)();
ORVALITH_API int kbhit();
ORVALITH_API void delay(unsigned milliseconds);

// Kept for programs that set it; output always goes to the screen model.
extern ORVALITH_API int directvideo;

}  // namespace orvalith
