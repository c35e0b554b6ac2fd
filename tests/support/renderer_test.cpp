// The bytes the renderer sends for small screens, on the capabilities of
// real terminfo entries: golden strings, no terminal needed.
#include "support/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/screen.h"
#include "support/terminfocaps.h"
#include "common/tablecases.h"

using orvalith::detail::cell;
using orvalith::detail::readterminfo;
using orvalith::detail::renderer;
using orvalith::detail::screenmodel;
using orvalith::detail::terminalcaps;

namespace {

// Control bytes written out, so that a failing case can be read.
std::string visible(const std::string& bytes) {
  std::string out;
  // Read as unsigned, so that bytes from 0x80 up do not turn negative where char is signed and get
  // taken for control bytes.
  for (unsigned char b : bytes) {
    if (b == 0x1b) {
      out += "\\e";
    } else if (b < 0x20 || b == 0x7f) {
      // The escape takes four characters and a terminator, as in \x0d for a carriage return.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", b);
      out += code;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

terminalcaps capsof(const char* term) {
  terminalcaps caps;
  // A fatal assertion cannot be used in a function that returns a value, so a failed read is
  // recorded with the entry's name and the test goes on.
  EXPECT_TRUE(readterminfo(term, caps)) << term;
  return caps;
}

// A small screen of blanks in light grey on black, the cursor hidden.
screenmodel blankscreen(int cols, int rows, std::uint8_t attr = 0x07) {
  screenmodel m;
  m.cols = cols, m.rows = rows;
  m.winright = cols, m.winbottom = rows;
  m.cells.assign(static_cast<std::size_t>(cols * rows), cell{' ', attr});
  m.cursorshape = 0x2000;
  return m;
}

// Columns and rows count from 1. The text does not wrap, so it has to fit between x and the right
// edge.
void puttext(screenmodel& m, int x, int y, const char* text, std::uint8_t attr) {
  for (; *text; ++text, ++x) m.at(x, y) = {static_cast<std::uint8_t>(*text), attr};
}

// The screens are functions, which lets an empty one stand for a missing first frame.
struct framecase {
  const char* name;
  const char* term;
  int cols, rows;
  // The screen the terminal shows already (after its first frame), or no
  // first frame at all when empty.
  std::function<screenmodel()> before;
  std::function<screenmodel()> after;
  std::string bytes;  // of the frame that turns before into after
};

class RendererFrames : public ::testing::TestWithParam<framecase> {};

TEST_P(RendererFrames, SendsTheExpectedBytes) {
  const framecase& c = GetParam();
  renderer r(capsof(c.term), c.cols, c.rows);
  // The renderer sends differences from the frame before, so this call sets the starting point and
  // its bytes are dropped.
  if (c.before) r.frame(c.before());
  std::string got = r.frame(c.after());
  EXPECT_EQ(visible(got), visible(c.bytes)) << c.name;
}

const std::vector<framecase> framecases = {
    {"unchanged frame", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] { return blankscreen(10, 3); }, ""},
    {"first frame clears and writes every cell", "xterm-256color", 4, 2, nullptr,
     [] { return blankscreen(4, 2); },
     "\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[1;1H\x1b[37;40m    \r\n    \x1b[?25l"},
    {"one changed cell", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screenmodel m = blankscreen(10, 3);
       // The low four bits of 0x4E are the foreground, 14, bright yellow, sent as 93; the high
       // bits are the background, 4, red, sent as 41.
       puttext(m, 5, 2, "X", 0x4E);
       return m;
     },
     "\x1b[2;5H\x1b[93;41mX"},
    {"a colour change of a blank", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screenmodel m = blankscreen(10, 3);
       // From 0x07 to 0x17 the foreground stays the same, so just the background, 44, is sent
       // before the blank.
       m.at(3, 1).attr = 0x17;
       return m;
     },
     "\x1b[1;3H\x1b[44m "},
    {"cells in a row, then the next row", "xterm-256color", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screenmodel m = blankscreen(10, 3);
       // After "ab" the cursor stands in column 4, so reaching "c" in column 7 takes a move of 3.
       // The line break leads straight to "d", and from column 2 a move of 2 reaches "e". The
       // shared attribute is sent once.
       puttext(m, 2, 1, "ab", 0x1F);
       puttext(m, 7, 1, "c", 0x1F);
       puttext(m, 1, 2, "d", 0x1F);
       puttext(m, 4, 2, "e", 0x1F);
       return m;
     },
     "\x1b[1;2H\x1b[97;44mab\x1b[3Cc\r\nd\x1b[2Ce"},
    {"the cursor shown", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screenmodel m = blankscreen(10, 3);
       m.cursorshape = 0x0607;
       m.cursorx = 2, m.cursory = 3;
       return m;
     },
     " \x1b[?12l\x1b[?25h"},
    {"the cursor hidden again", "xterm-256color", 10, 3,
     [] {
       screenmodel m = blankscreen(10, 3);
       // The cells are equal in both frames, so hiding the cursor is the whole output.
       m.cursorshape = 0x0607;
       return m;
     },
     [] { return blankscreen(10, 3); }, "\x1b[?25l"},
    {"VT52: no counted moves", "vt52", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screenmodel m = blankscreen(10, 3);
       // This terminal addresses a cell by row and column, each sent as one character with 31
       // added: row 1, column 2 gives a blank and "!", and row 2, column 5 gives "!" and "$".
       puttext(m, 2, 1, "a", 0x07);
       puttext(m, 9, 1, "b", 0x07);
       puttext(m, 5, 2, "c", 0x07);
       return m;
     },
     "\x1bY !a\x1bY (b\x1bY!$c"},
    {"eight colours: bright through bold", "xterm", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screenmodel m = blankscreen(10, 3);
       // Colour 14 is colour 6 made bright, here sent as bold plus 33. The next cell, in plain
       // colour 6, needs a reset to drop the bold, and the reset also drops the colours, so both
       // are sent again.
       puttext(m, 1, 1, "A", 0x1E);
       puttext(m, 2, 1, "B", 0x16);
       return m;
     },
     "\x1b[1;1H\x1b[1;33;44mA\x1b[0;33;44mB"},
};

INSTANTIATE_TEST_SUITE_P(Golden, RendererFrames, ::testing::ValuesIn(framecases),
                         orvalithtest::casename{});

}  // namespace
