// The bytes that show each code page 437 glyph on one terminal. A UTF-8
// terminal gets the glyph's UTF-8. Any other gets no byte from 0x80 up (an
// 8-bit terminal takes 0x80 to 0x9F for control codes): lines, shades,
// blocks and arrows come from the terminal's alternate character set where
// its terminfo entry maps them, everything else is plain ASCII, a letter or
// sign standing in for a glyph ASCII lacks.
#pragma once

#include <cstdint>
#include <string>

#include "terminfocaps.h"

namespace orvalith::detail {

// The character set a glyph's bytes must be written in.
enum class glyph_set : std::uint8_t {
  either,     // the same in both (a blank), or there is no alternate set
  normal,     // the terminal's ordinary characters
  alternate,  // its alternate (line-drawing) set, between smacs and rmacs
};

struct encoded_glyph {
  std::string bytes;
  glyph_set set = glyph_set::either;
};

class glyph_encoder {
 public:
  explicit glyph_encoder(const terminal_caps& caps);

  const encoded_glyph& glyph(std::uint8_t code) const { return glyphs_[code]; }
  // Some glyphs come from the alternate set: the frames switch to it.
  bool alternate() const { return alternate_; }

 private:
  encoded_glyph glyphs_[256];
  bool alternate_ = false;
};

// The character of the VT100's line-drawing set (as terminfo's acsc names
// them) that stands for a code page 437 glyph; 0 when that set has none.
// Double lines become single ones: the set has no double lines.
char line_drawing_for(std::uint8_t code);

// The printable ASCII character shown for a code page 437 glyph where
// neither UTF-8 nor the alternate set can show it.
char ascii_standin(std::uint8_t code);

}  // namespace orvalith::detail
