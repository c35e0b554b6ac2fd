// The headless console: the same screen model without a terminal, for tests
// of the library and of applications built on it.
//
//   orvalith::headless::enable();          // before the console is first used
//   orvalith::headless::typekeys({'a', orvalith::headless::key(0x44)});
//   ... run the code under test ...
//   EXPECT_EQ(orvalith::headless::screentext(1, 1, 80, 1), "...");
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvalith::headless {

// Thrown by a console wait when the program needs a key and none is scripted.
struct inputexhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Selects the headless console. Must come before the first console call;
// afterwards it only resets the screen to mode 3 and clears the script.
void enable();
bool enabled();

// A key code as getch() reports it in two steps: 1..255, or 256 + scan code.
constexpr int key(int scancode) {
  return 256 + scancode;
}

// Input arrives in bursts, as from a terminal: the keys of one burst come
// all at once, at one moment of virtual time, and stay waiting until they
// are read (kbhit sees the rest of a burst once its first key was read).
// getkey drops keys that have waited longer than 100 ms of virtual time
// when it is called, and keeps the others in order.
//
// Each call is one burst that arrives when the program next waits for input
// (after the bursts and pauses scripted before it): the keys the user types
// in one go while the program waits. Several calls are several bursts, each
// arriving at a later wait.
void typekeys(std::initializer_list<int> codes);
void typekeys(const std::vector<int>& codes);
// Raw terminal bytes in one burst, as one write of a terminal; they go
// through the key decoder exactly as bytes from a terminal do.
void typebytes(const std::string& bytes);
// The user pastes utf8text with the terminal's bracketed paste: one burst of
// the bytes the terminal sends, start and end marker included. Only a field
// being edited takes the text, each character filtered as if typed (line
// ends and Esc are text there and end nothing); every other reader of keys
// ignores the paste whole, and type-ahead dropping never drops it.
void paste(const std::string& utf8text);
/// The user clicks the left mouse button on screen cell col, row (from 1):
/// one burst of the bytes a terminal sends for the press and the release.
/// It reaches the program only once it has called mouseon(1).
void click(int col, int row);
/// The user turns the mouse wheel one step up (up true) or down, over the
/// cell of the last click (1, 1 before the first): one burst.
void wheel(bool up);
// Lets the given virtual time pass while the program waits, before the next
// scripted burst arrives.
void pause(unsigned milliseconds);
// A step of the script: when the program waits for input and every input
// scripted before this step has been consumed, action runs (on the waiting
// thread) and the wait goes on with what follows. It sees the screen as the
// user would at that moment; it may check it, change it, or script more.
void look(std::function<void()> action);
// Keys already waiting when the program next looks for input (kbhit sees
// them), typed waitedms of virtual time before this call. By default that is
// so long ago that getkey drops them as type-ahead. With a short time they
// are keys typed while the program was busy: typeahead({'x'}, 0) followed by
// delay(200) is a key pressed as a 200 ms delay begins.
inline constexpr unsigned typedlongago = 3600000;  // an hour
void typeahead(std::initializer_list<int> codes, unsigned waitedms = typedlongago);
// How many scripted inputs have not been read yet: keys (of bursts and
// type-ahead, also those the console has taken in but the program not yet
// read), byte strings, pauses and looks. Call it, and clearinput(), from
// the thread that reads the keys.
std::size_t pending();
// Drops all scripted input, and whatever the console holds of it.
void clearinput();

// The virtual clock in milliseconds; delay(), pause() and advance() move it
// on. It keeps its value across enable(), so compare differences.
std::int64_t now();
// Lets virtual time pass outside any wait, running due timers.
void advance(unsigned milliseconds);

// Number of beeps (character 7) since enable().
int beeps();
// Number of times the program asked for the whole screen to be sent to the
// terminal again (tdesktop::refresh, Alt-R in the demonstration) since
// enable().
int fullrepaints();

// A screen rectangle (screen coordinates) as UTF-8 text, rows joined by '\n'.
std::string screentext(int left, int top, int right, int bottom);
// The attribute bytes of a rectangle, row by row.
std::vector<std::uint8_t> screenattrs(int left, int top, int right, int bottom);
// One cell's character code and attribute.
unsigned char charat(int x, int y);
unsigned char attrat(int x, int y);

}  // namespace orvalith::headless
