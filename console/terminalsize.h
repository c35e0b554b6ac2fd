// The terminal-sized text mode (CTERM): the screen takes the terminal's size
// when the mode is set and follows it when the terminal is resized.
#pragma once

namespace orvalith::detail {

// The smallest and largest terminal-sized screen: the PC screen, and what
// the 8-bit fields of text_info can report.
inline constexpr int least_cols = 80, least_rows = 25;
inline constexpr int most_cols = 255, most_rows = 255;

// The terminal's size within those limits (80 x 25 where it has none).
void terminal_screen_size(int& cols, int& rows);

// What the screen was before it took a new size: the size shown and the
// cells held (see screen_model).
struct screen_resize {
  int old_cols, old_rows;
  int held_cols, held_rows;
};

// Runs after the screen took a new size, with the model's lock held and the
// console window at the whole new screen: the desktop draws itself, its
// status line and its menu bar at that size there. One at a time; null
// removes it.
using resize_hook = void (*)(const screen_resize& change);
void set_resize_hook(resize_hook hook);

// The status line's row at a new size: row's cells are kept aside, and what
// puttext() writes on row until uncover_row() goes there (see
// screen_model::covered_row). uncover_row() puts them back on the row; false
// when no row was covered.
void cover_row(int row);
bool uncover_row();

// In CTERM: gives the screen the terminal's size if it changed, keeping
// every cell, and runs the hook. True when the size changed.
bool follow_terminal_size();

}  // namespace orvalith::detail
