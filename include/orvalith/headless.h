/// \file
/// The headless console: the same screen model without a terminal, for tests
/// of the library and of applications built on it.
///
/// \code
/// orvalith::headless::enable();          // before the console is first used
/// orvalith::headless::typekeys({'a', orvalith::headless::key(0x44)});
/// // ... run the code under test ...
/// EXPECT_EQ(orvalith::headless::screentext(1, 1, 80, 1), "...");
/// \endcode
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvalith/export.h"

namespace orvalith::headless {

/// Thrown by a console wait when the program needs a key and none is scripted.
struct ORVALITH_API inputexhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Selects the headless console. Must come before the first console call;
/// afterwards it only resets the screen to mode 3 and clears the script.
ORVALITH_API void enable();
/// True once enable() has selected the headless console.
ORVALITH_API bool enabled();

/// A key code as getch() reports it in two steps: 1..255, or 256 + scan code.
constexpr int key(int scancode) {
  return 256 + scancode;
}

// Input arrives in bursts, as from a terminal: the keys of one burst come
// all at once, at one moment of virtual time, and stay waiting until they
// are read (kbhit sees the rest of a burst once its first key was read).
// getkey drops keys that have waited longer than 100 ms of virtual time
// when it is called, and keeps the others in order.

/// One burst of keys: it arrives when the program next waits for input
/// (after the bursts and pauses scripted before it), the keys the user types
/// in one go while the program waits. Several calls are several bursts, each
/// arriving at a later wait.
ORVALITH_API void typekeys(std::initializer_list<int> codes);
/// One burst of keys, as typekeys({...}) types it.
ORVALITH_API void typekeys(const std::vector<int>& codes);
/// Raw terminal bytes in one burst, as one write of a terminal; they go
/// through the key decoder exactly as bytes from a terminal do.
ORVALITH_API void typebytes(const std::string& bytes);
/// The user pastes utf8text with the terminal's bracketed paste: one burst of
/// the bytes the terminal sends, start and end marker included. Only a field
/// being edited takes the text, each character filtered as if typed (line
/// ends and Esc are text there and end nothing); every other reader of keys
/// ignores the paste whole, and type-ahead dropping never drops it.
ORVALITH_API void paste(const std::string& utf8text);
/// The user clicks the left mouse button on screen cell col, row (from 1):
/// one burst of the bytes a terminal sends for the press and the release.
/// It reaches the program only once it has called mouseon(1).
ORVALITH_API void click(int col, int row);
/// The user turns the mouse wheel one step up (up true) or down, over the
/// cell of the last click (1, 1 before the first): one burst.
ORVALITH_API void wheel(bool up);
/// Lets the given virtual time pass while the program waits, before the next
/// scripted burst arrives.
ORVALITH_API void pause(unsigned milliseconds);
/// A step of the script: when the program waits for input and every input
/// scripted before this step has been consumed, action runs (on the waiting
/// thread) and the wait goes on with what follows. It sees the screen as the
/// user would at that moment; it may check it, change it, or script more.
ORVALITH_API void look(std::function<void()> action);
/// typeahead()'s default age of its keys: an hour.
inline constexpr unsigned typedlongago = 3600000;
/// Keys already waiting when the program next looks for input (kbhit sees
/// them), typed waitedms of virtual time before this call. By default that is
/// so long ago that getkey drops them as type-ahead. With a short time they
/// are keys typed while the program was busy: typeahead({'x'}, 0) followed by
/// delay(200) is a key pressed as a 200 ms delay begins.
ORVALITH_API void typeahead(std::initializer_list<int> codes, unsigned waitedms = typedlongago);
/// How many scripted inputs have not been read yet: keys (of bursts and
/// type-ahead, also those the console has taken in but the program not yet
/// read), byte strings, pauses and looks. Call it, and clearinput(), from
/// the thread that reads the keys.
ORVALITH_API std::size_t pending();
/// Drops all scripted input, and whatever the console holds of it.
ORVALITH_API void clearinput();

/// The size of the terminal the headless console stands for, in columns and
/// rows (80 x 25 after enable()). textmode(CTERM) takes it; once in that
/// mode, a new size acts as the user's resize of the terminal: the screen
/// takes it at the program's next wait for a key (a look() may call this to
/// resize while the program waits) and getkey() returns keyresize.
ORVALITH_API void setsize(int cols, int rows);

/// The virtual clock in milliseconds; delay(), pause() and advance() move it
/// on. It keeps its value across enable(), so compare differences.
ORVALITH_API std::int64_t now();
/// Lets virtual time pass outside any wait, running due timers.
ORVALITH_API void advance(unsigned milliseconds);

/// Number of beeps (character 7) since enable().
ORVALITH_API int beeps();
/// Number of times the program asked for the whole screen to be sent to the
/// terminal again (tdesktop::refresh, Alt-R in the demonstration) since
/// enable().
ORVALITH_API int fullrepaints();

/// A screen rectangle (screen coordinates) as UTF-8 text, rows joined by '\n'.
/// Here and below, only cells on the screen count: after a terminal-sized
/// screen shrank, the cells it keeps but does not show read as nothing.
ORVALITH_API std::string screentext(int left, int top, int right, int bottom);
/// The attribute bytes of a rectangle, row by row.
ORVALITH_API std::vector<std::uint8_t> screenattrs(int left, int top, int right, int bottom);
/// One cell's character code (code page 437).
ORVALITH_API unsigned char charat(int x, int y);
/// One cell's attribute.
ORVALITH_API unsigned char attrat(int x, int y);

/// The whole screen as an SVG picture, for documentation and for looking at
/// a screen a test saw. Each cell is 9 x 16 pixels (an 80 x 25 screen is
/// 720 x 400): one rectangle for each run of a background colour in a row,
/// then each run of glyphs of one foreground colour as a text element in a
/// monospace font, each glyph at its own cell, as Unicode (the characters
/// & < > " escaped). The line and block glyphs (179 to 223) are drawn as
/// shapes and the shades (176 to 178) as dot patterns, as the VGA's font
/// draws them, since fonts give them heights of their own and frames would
/// not join. The colours are the PC's sixteen as the VGA shows them
/// (1 is \#0000AA, 6 brown \#AA5500, 7 \#AAAAAA, 8 \#555555, 15 \#FFFFFF). A
/// blinking cell (attribute bit 7) keeps the background of bits 4 to 6, as
/// the PC does, and its text blinks through an SVG animation; viewers without
/// animations show it steadily. The cursor is not drawn.
ORVALITH_API std::string screensvg();

}  // namespace orvalith::headless
