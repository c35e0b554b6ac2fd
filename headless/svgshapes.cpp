// The line, block and shade glyphs of code page 437 as shapes: fonts draw
// them at heights of their own, so frames would not join and the desktop's
// texture would show stripes. Drawn in the cell, as the VGA's font does,
// they fill it exactly.
#include <algorithm>
#include <string>

#include "svgpicture.h"

namespace orvalith::detail {

namespace {

// Where the lines run: the cell's centre (a line is 2 pixels thick, the
// two lines of a double line are 4 pixels apart).
constexpr int centre_x = 4;
constexpr int centre_y = 8;
constexpr int half = 1;  // half a line's thickness
constexpr int gap = 2;   // a double line's distance from the centre

// The arms of the box-drawing glyphs 179 to 218, left, right, up and down:
// 0 none, 1 a single line, 2 a double line.
constexpr const char* box_arms[40] = {
    "0011", "1011", "2011", "1022", "1002", "2001", "2022", "0022",  // │ ┤ ╡ ╢ ╖ ╕ ╣ ║
    "2002", "2020", "1020", "2010", "1001", "0110", "1110", "1101",  // ╗ ╝ ╜ ╛ ┐ └ ┴ ┬
    "0111", "1100", "1111", "0211", "0122", "0220", "0202", "2220",  // ├ ─ ┼ ╞ ╟ ╚ ╔ ╩
    "2202", "0222", "2200", "2222", "2210", "1120", "2201", "1102",  // ╦ ╠ ═ ╬ ╧ ╨ ╤ ╥
    "0120", "0210", "0201", "0102", "1122", "2211", "1010", "0101",  // ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌
};

void append_box(std::string& d, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  d += 'M' + std::to_string(x) + ' ' + std::to_string(y) + 'h' + std::to_string(width) + 'v' +
       std::to_string(height) + "h-" + std::to_string(width) + 'z';
}

// One arm's lines, from the centre towards dir (-1 or +1) along one axis,
// with the arm of the other direction (opposite) and the arms across
// (across_neg on the side of negative offsets, across_pos on the other).
// Each line runs from the cell's edge to `stop` short of the centre (a
// negative stop runs past it), so that where lines meet they overlap:
// - a single line meets its opposite arm in the centre; where only double
//   lines cross it on one side (a corner such as ╒) it reaches their far
//   line, and where they pass it on both sides (╤) it stops at the nearer;
// - each line of a double arm stops at the arm across on its own side
//   (inside the corner), or, without one, runs on to the far line of the
//   arm across the other side (the outside of the corner).
struct axis_lines {
  bool horizontal;
  int x, y;  // the cell's top-left corner
  std::string& d;

  void line(int dir, int offset, int stop) {
    const int centre = horizontal ? x + centre_x : y + centre_y;
    const int edge =
        dir < 0 ? (horizontal ? x : y) : (horizontal ? x + svg_cell_width : y + svg_cell_height);
    const int from = centre + dir * stop;
    const int lo = std::min(from, edge), hi = std::max(from, edge);
    if (horizontal)
      append_box(d, lo, y + centre_y + offset - half, hi - lo, 2 * half);
    else
      append_box(d, x + centre_x + offset - half, lo, 2 * half, hi - lo);
  }

  void arm(int weight, int dir, int opposite, int across_neg, int across_pos) {
    if (weight == 1) {
      int stop = -half;
      if (std::max(across_neg, across_pos) == 2 && opposite == 0)
        stop = across_neg && across_pos ? gap - half : -gap - half;
      line(dir, 0, stop);
    } else if (weight == 2) {
      for (int side : {-1, 1}) {
        const int near = side < 0 ? across_neg : across_pos;
        const int far = side < 0 ? across_pos : across_neg;
        const int stop = near ? (near == 2 ? gap - half : 0) : -((far == 2 ? gap : 0) + half);
        line(dir, side * gap, stop);
      }
    }
  }
};

}  // namespace

int svg_shade(std::uint8_t code) {
  return code >= 176 && code <= 178 ? code - 175 : 0;
}

bool append_glyph_shape(std::string& d, std::uint8_t code, int x, int y) {
  if (code >= 179 && code <= 218) {
    const char* a = box_arms[code - 179];
    const int left = a[0] - '0', right = a[1] - '0', up = a[2] - '0', down = a[3] - '0';
    axis_lines across{true, x, y, d};
    across.arm(left, -1, right, up, down);
    across.arm(right, 1, left, up, down);
    axis_lines along{false, x, y, d};
    along.arm(up, -1, down, left, right);
    along.arm(down, 1, up, left, right);
    return true;
  }
  // The half blocks as the VGA shows them: its ninth column repeats the
  // eighth, so the right half is a pixel wider than the left.
  switch (code) {
    case 219:  // █
      append_box(d, x, y, svg_cell_width, svg_cell_height);
      return true;
    case 220:  // ▄
      append_box(d, x, y + svg_cell_height / 2, svg_cell_width, svg_cell_height / 2);
      return true;
    case 221:  // ▌
      append_box(d, x, y, 4, svg_cell_height);
      return true;
    case 222:  // ▐
      append_box(d, x + 4, y, svg_cell_width - 4, svg_cell_height);
      return true;
    case 223:  // ▀
      append_box(d, x, y, svg_cell_width, svg_cell_height / 2);
      return true;
    default:
      return false;
  }
}

std::string svg_shade_tile(int shade) {
  // The VGA font's dots: ░ one in four, ▒ every other, ▓ all but one in four.
  switch (shade) {
    case 1:
      return "M2 0h1v1h-1zM0 1h1v1h-1z";
    case 2:
      return "M1 0h1v1h-1zM0 1h1v1h-1z";
    default:
      return "M0 0h2v1h-2zM3 0h1v1h-1zM1 1h3v1h-3z";
  }
}

}  // namespace orvalith::detail
