// The code page 437 glyph table.
#include <gtest/gtest.h>

#include "model/glyphs.h"

using namespace orvalith::detail;

namespace {

// Checks the code page 437 table in both directions, from code to UTF-8 text and from Unicode
// character back to code.
TEST(Glyphs, KnownGlyphs) {
  struct {
    int code;
    const char* utf8;
  } cases[] = {{0, " "},   {1, "☺"},   {7, "•"},   {8, "◘"},       {10, "◙"},  {13, "♪"},
               {27, "←"},  {32, " "},  {65, "A"},  {127, "⌂"},     {128, "Ç"}, {155, "¢"},
               {176, "░"}, {179, "│"}, {196, "─"}, {201, "╔"},     {219, "█"}, {224, "α"},
               {240, "≡"}, {250, "·"}, {254, "■"}, {255, "\u00A0"}};
  for (auto c : cases)
    EXPECT_STREQ(cp437_utf8(static_cast<std::uint8_t>(c.code)), c.utf8) << c.code;
}

TEST(Glyphs, NoCodeShowsAsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    char32_t cp = cp437_glyphs[code];
    EXPECT_TRUE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) << code;
  }
}

TEST(Glyphs, EveryGlyphMapsBack) {
  // Codes 0 and 32 both show as a space, and the way back gives 32, so the loop starts at 1. A
  // character without a code gives -1.
  EXPECT_EQ(unicode_to_cp437(U' '), 32);
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(unicode_to_cp437(cp437_glyphs[code]), code) << code;
  EXPECT_EQ(unicode_to_cp437(U'€'), -1);
}

}  // namespace
