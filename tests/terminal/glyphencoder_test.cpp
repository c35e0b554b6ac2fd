// The bytes of each code page 437 glyph on a UTF-8 terminal, through the
// alternate character set of real terminfo entries, and in plain ASCII
// where an entry has no such set.
#include "terminal/glyphencoder.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/terminfocaps.h"

using orvalith::detail::encoded_glyph;
using orvalith::detail::glyph_encoder;
using orvalith::detail::glyph_set;
using orvalith::detail::read_terminfo;
using orvalith::detail::terminal_caps;

namespace {

terminal_caps capsof(const char* term, bool utf8) {
  terminal_caps caps;
  EXPECT_TRUE(read_terminfo(term, caps)) << term;
  caps.utf8 = utf8;
  return caps;
}

terminal_caps withoutacsc(const char* term) {
  terminal_caps caps = capsof(term, false);
  caps.acsc.clear();
  return caps;
}

constexpr glyph_set either = glyph_set::either, normal = glyph_set::normal,
                    alternate = glyph_set::alternate;

TEST(GlyphEncoder, BytesOfEachGlyph) {
  const terminal_caps utf8 = capsof("xterm-256color", true);
  const terminal_caps xterm = capsof("xterm-256color", false);
  const terminal_caps linux = capsof("linux", false);
  const terminal_caps plain = withoutacsc("xterm-256color");
  const struct {
    const char* name;
    const terminal_caps& caps;
    int code;
    const char* bytes;
    glyph_set set;
  } cases[] = {
      {"UTF-8 ─", utf8, 196, "─", either},
      {"UTF-8 ░", utf8, 176, "░", either},
      {"UTF-8 ≡", utf8, 240, "≡", either},
      {"UTF-8 ☺", utf8, 1, "☺", either},
      {"UTF-8 é", utf8, 130, "é", either},
      {"UTF-8 A", utf8, 'A', "A", either},
      {"xterm ─", xterm, 196, "q", alternate},
      {"xterm │", xterm, 179, "x", alternate},
      {"xterm ┌", xterm, 218, "l", alternate},
      {"xterm ┘", xterm, 217, "j", alternate},
      {"xterm ┤", xterm, 180, "u", alternate},
      {"xterm ┼", xterm, 197, "n", alternate},
      // Double and mixed lines as single ones.
      {"xterm ═", xterm, 205, "q", alternate},
      {"xterm ║", xterm, 186, "x", alternate},
      {"xterm ╔", xterm, 201, "l", alternate},
      {"xterm ╝", xterm, 188, "j", alternate},
      {"xterm ╒", xterm, 213, "l", alternate},
      {"xterm ╟", xterm, 199, "t", alternate},
      {"xterm ╩", xterm, 202, "v", alternate},
      {"xterm ╬", xterm, 206, "n", alternate},
      // Three shades, one checker board.
      {"xterm ░", xterm, 176, "a", alternate},
      {"xterm ▓", xterm, 178, "a", alternate},
      {"xterm °", xterm, 248, "f", alternate},
      {"xterm ±", xterm, 241, "g", alternate},
      {"xterm π", xterm, 227, "{", alternate},
      {"xterm ≤", xterm, 243, "y", alternate},
      {"xterm ≥", xterm, 242, "z", alternate},
      {"xterm £", xterm, 156, "}", alternate},
      {"xterm ⌠", xterm, 244, "|", normal},
      // xterm's set lacks the block and the arrows: ASCII.
      {"xterm █", xterm, 219, "#", normal},
      {"xterm →", xterm, 26, ">", normal},
      {"xterm ≡", xterm, 240, "=", normal},
      {"xterm ☺", xterm, 1, "@", normal},
      {"xterm é", xterm, 130, "e", normal},
      {"xterm Ñ", xterm, 165, "N", normal},
      {"xterm A", xterm, 'A', "A", normal},
      {"xterm q", xterm, 'q', "q", normal},
      {"xterm blank", xterm, ' ', " ", either},
      {"xterm 0", xterm, 0, " ", either},
      {"xterm no-break space", xterm, 255, " ", either},
      // The Linux console's set has them.
      {"linux █", linux, 219, "0", alternate},
      {"linux →", linux, 26, "+", alternate},
      {"linux ↑", linux, 24, "-", alternate},
      {"linux ←", linux, 27, ",", alternate},
      {"linux ↓", linux, 25, ".", alternate},
      {"linux ─", linux, 196, "q", alternate},
      // Without acsc everything is ASCII, and nothing needs a switch.
      {"no acsc ─", plain, 196, "-", either},
      {"no acsc ═", plain, 205, "=", either},
      {"no acsc ║", plain, 186, "|", either},
      {"no acsc ┌", plain, 218, "+", either},
      {"no acsc ╬", plain, 206, "+", either},
      {"no acsc ░", plain, 176, ".", either},
      {"no acsc ▓", plain, 178, "#", either},
      {"no acsc ≡", plain, 240, "=", either},
      {"no acsc ü", plain, 129, "u", either},
      {"no acsc ⌂", plain, 127, "^", either},
  };
  for (const auto& c : cases) {
    glyph_encoder encoder(c.caps);
    const encoded_glyph& g = encoder.glyph(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(g.bytes, c.bytes) << c.name;
    EXPECT_EQ(static_cast<int>(g.set), static_cast<int>(c.set)) << c.name;
  }
}

// Whatever the entry, a terminal outside UTF-8 gets one printable ASCII
// byte a glyph: never a control code, never a byte from 0x80 up.
TEST(GlyphEncoder, OutsideUtf8EveryGlyphIsOnePrintableAsciiByte) {
  for (const char* term : {"xterm-256color", "linux", "vt100", "vt220", "screen", "rxvt-unicode"}) {
    glyph_encoder encoder(capsof(term, false));
    for (int code = 0; code < 256; ++code) {
      const std::string& bytes = encoder.glyph(static_cast<std::uint8_t>(code)).bytes;
      ASSERT_EQ(bytes.size(), 1u) << term << " " << code;
      EXPECT_TRUE(bytes[0] >= 0x20 && bytes[0] < 0x7F) << term << " " << code;
    }
  }
}

// An entry's acsc that maps a line to a control code or to a byte from 0x80
// up (an old Linux console entry sends code page 437 itself) is not taken.
TEST(GlyphEncoder, AcscOutsidePrintableAsciiIsNotTaken) {
  terminal_caps caps = capsof("linux", false);
  // A control code or a byte from 0x80 up on the entry's left names no
  // line at all: the glyphs that are no line keep their ASCII.
  caps.acsc = "q\xc4x\x10lltt\x01z\x80q";
  glyph_encoder encoder(caps);
  EXPECT_EQ(encoder.glyph('A').bytes, "A");
  EXPECT_EQ(encoder.glyph(1).bytes, "@");
  EXPECT_EQ(encoder.glyph(196).bytes, "-");
  EXPECT_EQ(encoder.glyph(179).bytes, "|");
  EXPECT_EQ(encoder.glyph(218).bytes, "l");
  EXPECT_EQ(encoder.glyph(195).bytes, "t");
  EXPECT_TRUE(encoder.alternate());
  // Without the switches the set cannot be reached.
  caps.smacs.clear();
  EXPECT_FALSE(glyph_encoder(caps).alternate());
  EXPECT_EQ(glyph_encoder(caps).glyph(218).bytes, "+");
}

}  // namespace
