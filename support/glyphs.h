// Code page 437 glyphs as Unicode, for showing and for dumping screens.
#pragma once

#include <cstdint>
#include <string>

namespace orvalith::detail {

// The Unicode code point shown for each code page 437 byte. Never a control
// character: 0 shows as a blank, 1..31 and 127 as their PC glyphs.
extern const char32_t cp437glyphs[256];

// The UTF-8 bytes of the glyph of a code page 437 byte (1 to 3 bytes).
const char* cp437utf8(std::uint8_t code);

// Appends the UTF-8 encoding of a code point.
void appendutf8(std::string& out, char32_t cp);

// The code page 437 byte for a Unicode code point, or -1 when there is none.
int unicodetocp437(char32_t cp);

}  // namespace orvalith::detail
