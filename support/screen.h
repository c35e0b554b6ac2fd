// The screen model: the one truth of what is on the screen. Internal to the
// library; applications use the console operations.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace orvalith::detail {

struct cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const cell&) const = default;
};

struct screenmodel {
  int rows = 25;
  int cols = 80;
  int mode = 3;
  std::vector<cell> cells = std::vector<cell>(25 * 80);
  // Console window, screen coordinates, inclusive.
  int winleft = 1, wintop = 1, winright = 80, winbottom = 25;
  std::uint8_t attribute = 0x07;
  std::uint8_t normattr = 0x07;
  // Cursor in screen coordinates.
  int cursorx = 1, cursory = 1;
  std::uint16_t cursorshape = 0x0607;

  cell& at(int x, int y) { return cells[static_cast<std::size_t>((y - 1) * cols + (x - 1))]; }
  const cell& at(int x, int y) const {
    return cells[static_cast<std::size_t>((y - 1) * cols + (x - 1))];
  }
};

// Every console operation, every present and the clock take this lock.
// It is recursive so that one console operation may call another.
std::recursive_mutex& modelmutex();
using modellock = std::lock_guard<std::recursive_mutex>;

// The model; the caller holds modelmutex(). Also sets the console up on
// first use (the backend is chosen then).
screenmodel& model();

// Writes cells straight into the model (outside the console window, colours
// and cursor): the clock's path. Cells off the screen are skipped.
void pokecells(int x, int y, const cell* cells, int count);

// Shows the model through the backend (sends what changed).
void present();

// The terminal's picture is unknown (another program may have written over
// it): the next present clears the terminal and sends the whole model.
void forgetterminalpicture();

}  // namespace orvalith::detail
