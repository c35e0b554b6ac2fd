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

// Keys the user types while the program waits (each arrives when the program
// next waits for input).
void typekeys(std::initializer_list<int> codes);
void typekeys(const std::vector<int>& codes);
// Raw terminal bytes typed while the program waits; they go through the key
// decoder exactly as bytes from a terminal do.
void typebytes(const std::string& bytes);
// Lets the given virtual time pass while the program waits, before the next
// scripted input arrives.
void pause(unsigned milliseconds);
// A step of the script: when the program waits for input and every input
// scripted before this step has been consumed, action runs (on the waiting
// thread) and the wait goes on with what follows. It sees the screen as the
// user would at that moment; it may check it, change it, or script more.
void look(std::function<void()> action);
// Keys already waiting when the program looks (kbhit sees them).
void typeahead(std::initializer_list<int> codes);
// How many scripted inputs have not been consumed yet.
std::size_t pending();
// Drops all scripted input.
void clearinput();

// The virtual clock in milliseconds; delay(), pause() and advance() move it
// on. It keeps its value across enable(), so compare differences.
std::int64_t now();
// Lets virtual time pass outside any wait, running due timers.
void advance(unsigned milliseconds);

// Number of beeps (character 7) since enable().
int beeps();

// A screen rectangle (screen coordinates) as UTF-8 text, rows joined by '\n'.
std::string screentext(int left, int top, int right, int bottom);
// The attribute bytes of a rectangle, row by row.
std::vector<std::uint8_t> screenattrs(int left, int top, int right, int bottom);
// One cell's character code and attribute.
unsigned char charat(int x, int y);
unsigned char attrat(int x, int y);

}  // namespace orvalith::headless
