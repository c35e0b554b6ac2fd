// The console check: shows every glyph and colour the console can show and
// the code of every key pressed, so that a terminal can be checked by eye.
//
//   Alt-X  leaves
//   Alt-H  hides or shows the cursor
//   Alt-B  beeps
//   Alt-F  ends through the library's fatal report (code 9)
//   Alt-E  ends through exit(3) from inside the key loop
//   Alt-T  ends through an exception that nobody catches
//
// Row 21 holds a text full of terminal control bytes (ESC, CSI, OSC, C1),
// written with cputs: it must show as glyphs and leave the terminal alone.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "orvalith.h"

using namespace orvalith;

namespace {

constexpr int alt_x = 256 + 0x2D;
constexpr int alt_h = 256 + 0x23;
constexpr int alt_b = 256 + 0x30;
constexpr int alt_f = 256 + 0x21;
constexpr int alt_e = 256 + 0x12;
constexpr int alt_t = 256 + 0x14;

constexpr int key_row = 23;
constexpr int cursor_row = 24;

// Every byte of this text would drive a terminal if it reached one as is:
// clear the screen, home the cursor, set the title (OSC ... ST), an 8-bit
// CSI, a DCS with its 8-bit ST, leave the alternate screen, full reset.
const char hostile_text[] =
    "\x1b[2J\x1b[H\x1b]0;owned\x1b\\\x9b"
    "31m\x90q\x9c\x1b[?1049l\x1b"
    "c";

// Writes cells straight to the screen, so that the codes putch() treats as
// controls (7, 8, 10, 13) show as glyphs too.
void put_cells(int x, int y, const std::vector<unsigned char>& chars, int attr) {
  std::vector<unsigned char> buffer;
  for (unsigned char c : chars) {
    buffer.push_back(c);
    buffer.push_back(static_cast<unsigned char>(attr));
  }
  puttext(x, y, x + static_cast<int>(chars.size()) - 1, y, buffer.data());
}

void put_string(int x, int y, const char* text, int attr) {
  std::vector<unsigned char> chars;
  for (const char* p = text; *p; ++p) chars.push_back(static_cast<unsigned char>(*p));
  put_cells(x, y, chars, attr);
}

const char hex_digits[] = "0123456789ABCDEF";

void draw_glyphs() {
  put_string(2, 3, "Glyphs", 0x0F);
  for (int c = 0; c < 16; ++c)
    put_cells(6 + 2 * c, 4, {static_cast<unsigned char>(hex_digits[c])}, 0x0E);
  for (int r = 0; r < 16; ++r) {
    put_cells(2, 5 + r, {static_cast<unsigned char>(hex_digits[r]), '_'}, 0x0E);
    for (int c = 0; c < 16; ++c)
      put_cells(6 + 2 * c, 5 + r, {static_cast<unsigned char>(r * 16 + c)}, 0x07);
  }
}

void draw_colours() {
  put_string(42, 3, "Colours: foreground 0-F on background 0-7", 0x0F);
  for (int bg = 0; bg < 8; ++bg) {
    put_cells(42, 5 + bg, {static_cast<unsigned char>(hex_digits[bg]), ':'}, 0x0E);
    for (int fg = 0; fg < 16; ++fg)
      put_cells(
          45 + 2 * fg, 5 + bg,
          {static_cast<unsigned char>(hex_digits[fg]), static_cast<unsigned char>(hex_digits[bg])},
          bg << 4 | fg);
  }
  put_string(42, 14, "Blink:", 0x0F);
  put_string(49, 14, "blinking", 0x8F);
  put_string(58, 14, "on red", 0xCE);
}

void draw_cursor_state(bool visible) {
  gotoxy(2, cursor_row);
  textattr(0x07);
  cprintf("Cursor: %s", visible ? "shown" : "hidden");
  clreol();
}

void draw_key(int code, int count) {
  gotoxy(2, key_row);
  textattr(0x0F);
  cprintf("Key: %d", code);
  clreol();
  int x = wherex();
  gotoxy(40, key_row);
  textattr(0x07);
  cprintf("keys read: %d", count);
  gotoxy(x, key_row);
}

void draw_screen() {
  textattr(0x07);
  clrscr();
  std::vector<unsigned char> bar(80, ' ');
  put_cells(1, 1, bar, 0x1F);
  put_string(2, 1, "Orvalith console check", 0x1F);
  draw_glyphs();
  draw_colours();
  gotoxy(2, 21);
  textattr(0x07);
  cputs("Raw: ");
  textattr(0x0B);
  cputs(hostile_text);
  std::vector<unsigned char> help(80, ' ');
  put_cells(1, 25, help, 0x70);
  put_string(2, 25, "Alt-X leaves  Alt-H cursor  Alt-B beep  Alt-F fatal  Alt-E exit  Alt-T throw",
             0x70);
  draw_cursor_state(true);
  gotoxy(2, key_row);
  textattr(0x0F);
  cputs("Press keys: their codes show here.");
  gotoxy(2, key_row);
}

int read_key() {
  int c = getch();
  return c == 0 ? 256 + getch() : c;
}

}  // namespace

int main() {
  textmode(C80);
  _setcursortype(_NORMALCURSOR);
  draw_screen();
  bool visible = true;
  for (int count = 1;; ++count) {
    int key = read_key();
    draw_key(key, count);
    switch (key) {
      case alt_x:
        return 0;
      case alt_h: {
        visible = !visible;
        int x = wherex(), y = wherey();
        draw_cursor_state(visible);
        gotoxy(x, y);
        _setcursortype(visible ? _NORMALCURSOR : _NOCURSOR);
        break;
      }
      case alt_b:
        putch(7);
        break;
      case alt_f:
        (assert)(0, "consolecheck", 9, nullptr);
        break;
      case alt_e:
        std::exit(3);
      case alt_t:
        throw std::runtime_error("consolecheck: Alt-T");
      default:
        break;
    }
  }
}
