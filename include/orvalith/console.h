/// \file
/// The text console: a PC text screen (cells of a code page 437 byte and an
/// attribute byte) kept in memory and shown on a terminal or kept headless.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvalith/export.h"

namespace orvalith {

/// Console state, as gettextinfo() reports it; rows and columns count from 1.
struct text_info {
  unsigned char winleft;       ///< console window's left column (screen coordinates)
  unsigned char wintop;        ///< console window's top row
  unsigned char winright;      ///< console window's right column
  unsigned char winbottom;     ///< console window's bottom row
  unsigned char attribute;     ///< current attribute: fore + back * 16, BLINK
  unsigned char normattr;      ///< the attribute textmode() restores
  unsigned char currmode;      ///< current text mode (C80, C4350)
  unsigned char screenheight;  ///< rows of the screen
  unsigned char screenwidth;   ///< columns of the screen
  unsigned char curx;          ///< cursor column, relative to the console window
  unsigned char cury;          ///< cursor row, relative to the console window
};

// Text modes understood by textmode().
constexpr int LASTMODE = -1;  ///< keep the current mode
constexpr int C80 = 3;        ///< 80 x 25 colour
constexpr int C4350 = 64;     ///< 80 x 50 colour
/// A colour screen the size of the terminal: taken when textmode(CTERM) is
/// called, at least 80 x 25 and at most 255 x 255. In this mode the screen
/// follows the terminal when it is resized, and getkey() reports each new
/// size once as keyresize.
constexpr int CTERM = 255;

// Colours: textcolor() takes all sixteen as foregrounds, textbackground()
// the first eight (BLACK to LIGHTGRAY). BLINK added to a foreground makes
// it blink. The attribute textattr() takes is fore + back * 16.
constexpr int BLACK = 0;          ///< black
constexpr int BLUE = 1;           ///< blue
constexpr int GREEN = 2;          ///< green
constexpr int CYAN = 3;           ///< cyan
constexpr int RED = 4;            ///< red
constexpr int MAGENTA = 5;        ///< magenta
constexpr int BROWN = 6;          ///< brown
constexpr int LIGHTGRAY = 7;      ///< light grey (backgrounds stop here)
constexpr int DARKGRAY = 8;       ///< dark grey
constexpr int LIGHTBLUE = 9;      ///< light blue
constexpr int LIGHTGREEN = 10;    ///< light green
constexpr int LIGHTCYAN = 11;     ///< light cyan
constexpr int LIGHTRED = 12;      ///< light red
constexpr int LIGHTMAGENTA = 13;  ///< light magenta
constexpr int YELLOW = 14;        ///< yellow
constexpr int WHITE = 15;         ///< white
constexpr int BLINK = 128;        ///< added to a foreground or an attribute: blinking

// Cursor types of _setcursortype().
constexpr int _NOCURSOR = 0;      ///< hidden
constexpr int _NORMALCURSOR = 2;  ///< the normal underline cursor

// Cursor shapes as the PC reports them: start scan line high, end low.
constexpr std::uint16_t cursorshapehidden = 0x2000;  ///< the hidden cursor's shape
constexpr std::uint16_t cursorshapenormal = 0x0607;  ///< the normal underline cursor's shape

/// Fills *ti with the console state.
ORVALITH_API void gettextinfo(text_info* ti);
/// Selects a text mode (C80, C4350; LASTMODE keeps the current one): the
/// console window becomes the whole screen and the attribute the normal one;
/// the screen is cleared only when the mode really changes.
ORVALITH_API void textmode(int mode);
/// Sets the console window (screen coordinates); the cursor goes to its
/// top-left cell.
ORVALITH_API void window(int left, int top, int right, int bottom);
/// Moves the cursor to column x, row y of the console window; ignored
/// outside it.
ORVALITH_API void gotoxy(int x, int y);
/// The cursor column, relative to the console window.
ORVALITH_API int wherex();
/// The cursor row, relative to the console window.
ORVALITH_API int wherey();
/// Sets the foreground (bits 0 to 3) and blink (bit 7) of the current
/// attribute.
ORVALITH_API void textcolor(int color);
/// Sets the background (bits 4 to 6) of the current attribute.
ORVALITH_API void textbackground(int color);
/// Sets the whole current attribute: fore + back * 16, BLINK.
ORVALITH_API void textattr(int attribute);
/// Fills the console window with blanks in the current attribute; the
/// cursor goes to its top-left cell.
ORVALITH_API void clrscr();
/// Blanks from the cursor to the console window's right edge; the cursor
/// stays.
ORVALITH_API void clreol();
/// Writes one character at the cursor in the current attribute and moves
/// on: past the right edge to the next row, past the bottom row the window
/// scrolls up; 13 goes to the left edge, 10 down a row, 8 back a column, 7
/// beeps. Returns c.
ORVALITH_API int putch(int c);
/// Writes a string as putch() writes each character; returns its last
/// character.
ORVALITH_API int cputs(const char* s);
/// Writes formatted text as cputs() does; returns the number of characters.
ORVALITH_API int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Copies a screen rectangle (screen coordinates) into a cell buffer: the
/// cells in row order, character byte then attribute byte. Returns 1, or 0
/// when the rectangle is off the screen.
ORVALITH_API int gettext(int left, int top, int right, int bottom, void* buffer);
/// Copies a cell buffer, as gettext() fills one, onto a screen rectangle.
/// Returns 1, or 0 when the rectangle is off the screen.
ORVALITH_API int puttext(int left, int top, int right, int bottom, const void* buffer);
/// Hides the cursor (_NOCURSOR) or shows the normal one (_NORMALCURSOR).
ORVALITH_API void _setcursortype(int type);
/// The cursor shape as the PC reports it: start scan line high, end low.
ORVALITH_API std::uint16_t getcursorshape();
/// Sets the cursor shape; a terminal shows it as hidden or visible.
ORVALITH_API void setcursorshape(std::uint16_t shape);
/// Waits for a key and returns it: 1 to 255, or 0 for an extended key,
/// whose scan code the next call returns.
///
/// In parentheses, because <curses.h> makes getch a macro; call it
/// (orvalith::getch)() where curses is included too.
ORVALITH_API int(getch)();
/// Non-zero while a key waits to be read.
ORVALITH_API int kbhit();
/// Waits that many milliseconds (virtual ones on the headless console).
ORVALITH_API void delay(unsigned milliseconds);

/// Kept for programs that set it; output always goes to the screen model.
extern ORVALITH_API int directvideo;

}  // namespace orvalith
