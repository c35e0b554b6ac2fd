// Cells as an SVG picture: what headless::screensvg() draws, and what the
// tests draw of a screen they captured earlier.
#pragma once

#include <cstdint>
#include <string>

namespace orvalith::detail {

// The size of one cell in the picture, in pixels: the PC's 9 x 16 character
// box, so an 80 x 25 screen is 720 x 400 like the VGA text mode.
inline constexpr int svg_cell_width = 9;
inline constexpr int svg_cell_height = 16;

// The 16 PC colours as the VGA shows them, "#RRGGBB".
extern const char* const svg_palette[16];

// The shade of 176 (1, ░), 177 (2, ▒) and 178 (3, ▓), 0 for other codes.
int svg_shade(std::uint8_t code);
// The tile of a shade's pattern, 4 x 2 pixels (▒: 2 x 2), as path data.
std::string svg_shade_tile(int shade);
// The line and block glyphs, drawn as shapes rather than text.
inline bool svg_has_shape(std::uint8_t code) {
  return code >= 179 && code <= 223;
}
// For those: appends path data of the glyph's shape in the cell whose
// top-left corner is x, y and returns true; other codes append nothing.
bool append_glyph_shape(std::string& d, std::uint8_t code, int x, int y);

// An SVG picture of width x height cells. cells holds two bytes a cell,
// row by row, the code page 437 byte first and the attribute second (as
// gettext writes a rectangle).
std::string svg_picture(int width, int height, const std::uint8_t* cells);

}  // namespace orvalith::detail
