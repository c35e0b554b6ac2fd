// Code page 437 glyphs as UTF-8, or as the alternate character set and
// ASCII for a terminal that is not UTF-8.
#include "glyphencoder.h"

#include "model/glyphs.h"

namespace orvalith::detail {

namespace {

// The ASCII stand-ins, sixteen glyphs a line: accented letters as their
// base letter, Greek letters as the Latin ones they look or sound like,
// symbols as the sign nearest in shape. Double lines are '=' across and '|'
// down; every corner, tee and cross is '+'.
constexpr char standins_low[] =
    " @@*****#o#*****"   // 0..15   blank ☺☻♥♦♣♠•◘○◙♂♀♪♫☼
    "><|!PS-|^v><L-^v";  // 16..31  ►◄↕‼¶§▬↨↑↓→←∟↔▲▼
constexpr char standins_high[] =
    "CueaaaaceeeiiiAA"   // 128..143 ÇüéâäàåçêëèïîìÄÅ
    "EaAooouuyOUcLYPf"   // 144..159 ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--//!<>"   // 160..175 áíóúñÑªº¿⌐¬½¼¡«»
    ".:#|++++++|+++++"   // 176..191 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "++++-++++++++=++"   // 192..207 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "+++++++++++#_||-"   // 208..223 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
    "aBGpSsutFOOd8fen"   // 224..239 αßΓπΣσµτΦΘΩδ∞φε∩
    "=+><||/~o..vn2# ";  // 240..255 ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ and the no-break space
static_assert(sizeof standins_low == 33 && sizeof standins_high == 129);

// The line-drawing character of each box glyph from 179 (│) to 218 (┌),
// by the directions its lines go: q across, x down, l k m j the corners
// (top left, top right, bottom left, bottom right), t u v w the tees
// (pointing right, left, up, down), n the cross.
constexpr char box_lines[] =
    "xuuukkux"   // 179..186 │┤╡╢╖╕╣║
    "kjjjkmvw"   // 187..194 ╗╝╜╛┐└┴┬
    "tqnttmlv"   // 195..202 ├─┼╞╟╚╔╩
    "wtqnvvww"   // 203..210 ╦╠═╬╧╨╤╥
    "mmllnnjl";  // 211..218 ╙╘╒╓╫╪┘┌
static_assert(sizeof box_lines == 41);

bool blank(std::uint8_t code) {
  return code == 0 || code == ' ' || code == 255;
}

}  // namespace

char line_drawing_for(std::uint8_t code) {
  if (code >= 179 && code <= 218) return box_lines[code - 179];
  switch (code) {
    case 176:  // ░ ▒ ▓: the set's one shade, the checker board
    case 177:
    case 178:
      return 'a';
    case 219:  // █
      return '0';
    case 220:  // ▄ and ▀ as the lowest and the highest scan line
      return 's';
    case 223:
      return 'o';
    case 24:  // ↑ ▲
    case 30:
      return '-';
    case 25:  // ↓ ▼
    case 31:
      return '.';
    case 26:  // → ►
    case 16:
      return '+';
    case 27:  // ← ◄
    case 17:
      return ',';
    case 4:  // ♦
      return '`';
    case 7:  // • ∙ ·
    case 249:
    case 250:
      return '~';
    case 248:  // °
      return 'f';
    case 241:  // ±
      return 'g';
    case 243:  // ≤
      return 'y';
    case 242:  // ≥
      return 'z';
    case 227:  // π
      return '{';
    case 156:  // £
      return '}';
    default:
      return 0;
  }
}

char ascii_standin(std::uint8_t code) {
  if (code < 32) return standins_low[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';  // ⌂
  return standins_high[code - 128];
}

glyph_encoder::glyph_encoder(const terminal_caps& caps) {
  if (caps.utf8) {
    for (int i = 0; i < 256; ++i) {
      char32_t cp = cp437_glyphs[i];
      // A control character must never reach the terminal from the screen.
      if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) cp = '?';
      append_utf8(glyphs_[i].bytes, cp);
    }
    return;
  }
  // What the terminal sends for each line-drawing character; only printable
  // ASCII is taken, so that neither a control code nor a byte from 0x80 up
  // can come from the entry.
  char sent_for[128] = {};
  if (!caps.smacs.empty() && !caps.rmacs.empty()) {
    for (std::size_t i = 0; i + 1 < caps.acsc.size(); i += 2) {
      auto vt100 = static_cast<unsigned char>(caps.acsc[i]);
      auto sent = static_cast<unsigned char>(caps.acsc[i + 1]);
      if (vt100 < 128 && sent >= 0x20 && sent < 0x7F) sent_for[vt100] = static_cast<char>(sent);
    }
  }
  for (int i = 0; i < 256; ++i) {
    auto code = static_cast<std::uint8_t>(i);
    encoded_glyph& g = glyphs_[i];
    char line = line_drawing_for(code);
    if (blank(code)) {
      g = {" ", glyph_set::either};
    } else if (line && sent_for[static_cast<unsigned char>(line)]) {
      g = {std::string(1, sent_for[static_cast<unsigned char>(line)]), glyph_set::alternate};
      alternate_ = true;
    } else {
      g = {std::string(1, ascii_standin(code)), glyph_set::normal};
    }
  }
  // Without a single glyph from the alternate set there is nothing to switch.
  if (!alternate_)
    for (encoded_glyph& g : glyphs_) g.set = glyph_set::either;
}

}  // namespace orvalith::detail
