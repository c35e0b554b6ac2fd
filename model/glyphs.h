// Code page 437 glyphs as Unicode, for showing and for dumping screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvalith::detail {

// The Unicode code point shown for each code page 437 byte. Never a control
// character: 0 shows as a blank, 1..31 and 127 as their PC glyphs.
extern const char32_t cp437_glyphs[256];

// The UTF-8 bytes of the glyph of a code page 437 byte (1 to 3 bytes).
const char* cp437_utf8(std::uint8_t code);

// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t cp);

// One UTF-8 sequence at p, of which avail bytes are there: its length, with
// the code point in cp; 0 when the bytes end inside a sequence that is valid
// so far; -1 when the first byte does not start a valid sequence (overlong
// forms, surrogates and code points above U+10FFFF included), so that the
// bytes after it are read anew.
int utf8_sequence(const unsigned char* p, std::size_t avail, char32_t& cp);

// The code page 437 byte for a Unicode code point, or -1 when there is none.
int unicode_to_cp437(char32_t cp);

}  // namespace orvalith::detail
