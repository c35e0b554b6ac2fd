// The screen model: the one truth of what is on the screen, a grid of cells
// of a code page 437 byte and an attribute byte, with the console's state
// beside it. Plain data; the console (console/screen.h) owns the one model
// and its lock.
#pragma once

#include <cstdint>
#include <vector>

namespace orvalith::detail {

struct cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const cell&) const = default;
};

struct screen_model {
  // The cells held: rows x cols.
  int rows = 25;
  int cols = 80;
  int mode = 3;
  std::vector<cell> cells = std::vector<cell>(25 * 80);
  // The screen: its top-left shown_cols x shown_rows of the cells. Fewer
  // than held only after a terminal-sized screen shrank: the cells beyond
  // keep what was drawn there (the parts of open windows) for when it grows.
  int shown_rows = 25;
  int shown_cols = 80;
  // A row that the status line of a terminal-sized screen covers at a size
  // other than its first (0: none), and the cells under it: what puttext()
  // writes there goes under, so that closing a window made at a larger size
  // puts its cells back under the status line, not over it.
  int covered_row = 0;
  std::vector<cell> covered;
  // Console window, screen coordinates, inclusive.
  int winleft = 1, wintop = 1, winright = 80, winbottom = 25;
  std::uint8_t attribute = 0x07;
  std::uint8_t normattr = 0x07;
  // Cursor in screen coordinates.
  int cursor_x = 1, cursor_y = 1;
  std::uint16_t cursor_shape = 0x0607;

  cell& at(int x, int y) { return cells[static_cast<std::size_t>((y - 1) * cols + (x - 1))]; }
  const cell& at(int x, int y) const {
    return cells[static_cast<std::size_t>((y - 1) * cols + (x - 1))];
  }
};

}  // namespace orvalith::detail
