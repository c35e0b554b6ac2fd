// What tests on the headless console share: the fixture that selects it, one
// capture of a screen rectangle (glyphs and attributes), the pattern painted
// under the code under test, and looks at the screen while a program waits
// for a key. A failed comparison of a captured screen writes its picture
// beside the test program (common/screenpicture.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "common/screenpattern.h"
#include "common/screenpicture.h"
#include "orvalith.h"
#include "model/glyphs.h"

namespace orvalithtest {

namespace hl = orvalith::headless;

// A rectangle of the screen, cell by cell: each cell's glyph as UTF-8 and
// its attribute, row by row. Positions are screen coordinates. Two captures
// are equal when they hold the same cells, wherever they were taken.
struct screenshot {
  int left = 1;
  int top = 1;
  int width = 0;
  std::vector<std::string> glyphs;
  std::vector<std::uint8_t> attrs;
  // Taken from the screen by capture() and not changed since: what a test
  // saw, which a failed comparison shows as a picture. Not compared.
  bool seen = false;

  bool operator==(const screenshot& o) const {
    return width == o.width && glyphs == o.glyphs && attrs == o.attrs;
  }
  int height() const { return width > 0 ? static_cast<int>(glyphs.size()) / width : 0; }
  int right() const { return left + width - 1; }
  int bottom() const { return top + height() - 1; }

  // Row y from column `from` to column `to` as UTF-8 text.
  std::string row(int y, int from, int to) const {
    std::string out;
    for (int x = from; x <= to; ++x) out += glyphs[index(x, y)];
    return out;
  }
  std::string row(int y) const { return row(y, left, right()); }
  // Every row, joined by '\n' as headless::screentext gives them.
  std::string text() const {
    std::string out;
    for (int y = top; y <= bottom(); ++y) {
      if (y > top) out += '\n';
      out += row(y);
    }
    return out;
  }
  std::uint8_t attr(int x, int y) const { return attrs[index(x, y)]; }

  // For building an expected screen: one cell, by its code page 437 code.
  void put(int x, int y, unsigned char code, std::uint8_t attribute) {
    seen = false;
    glyphs[index(x, y)] = orvalith::detail::cp437_utf8(code);
    attrs[index(x, y)] = attribute;
  }
  // Plain ASCII text from column x on, in one attribute.
  void put(int x, int y, const std::string& ascii, std::uint8_t attribute) {
    for (std::size_t i = 0; i < ascii.size(); ++i)
      put(x + static_cast<int>(i), y, static_cast<unsigned char>(ascii[i]), attribute);
  }
  // Row y of another capture of the same width, copied over this one's.
  void putrow(int y, const screenshot& from) {
    seen = false;
    for (int x = left; x <= right(); ++x) {
      glyphs[index(x, y)] = from.glyphs[from.index(x, from.top)];
      attrs[index(x, y)] = from.attrs[from.index(x, from.top)];
    }
  }

  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>((y - top) * width + (x - left));
  }
};

// Failures show the rows as text, then the attributes in hex, and a
// captured screen's picture (GoogleTest prints values only for a failure,
// so a passing test writes nothing).
inline void PrintTo(const screenshot& s, std::ostream* os) {
  *os << s.width << "x" << s.height() << " at " << s.left << "," << s.top << "\n"
      << s.text() << "\n";
  for (int y = s.top; y <= s.bottom(); ++y) {
    for (int x = s.left; x <= s.right(); ++x)
      *os << std::hex << std::setw(2) << std::setfill('0') << int(s.attr(x, y)) << std::dec;
    *os << "\n";
  }
  if (s.seen) *os << writepicture(s.width, s.glyphs, s.attrs) << "\n";
}

// What the screen shows in a rectangle now.
inline screenshot capture(int left = 1, int top = 1, int right = 80, int bottom = 25) {
  screenshot s{left, top, right - left + 1, {}, {}};
  s.seen = true;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      s.glyphs.push_back(orvalith::detail::cp437_utf8(hl::charat(x, y)));
      s.attrs.push_back(hl::attrat(x, y));
    }
  return s;
}

// A rectangle of one code page 437 code in one attribute.
inline screenshot filled(int left, int top, int right, int bottom, unsigned char code,
                         std::uint8_t attribute) {
  const std::size_t cells = static_cast<std::size_t>((right - left + 1) * (bottom - top + 1));
  return {left, top, right - left + 1,
          std::vector<std::string>(cells, orvalith::detail::cp437_utf8(code)),
          std::vector<std::uint8_t>(cells, attribute)};
}

// The right part of the status line (row 25 from column 12) as shown,
// without trailing blanks.
inline std::string statusright() {
  std::string text = orvalith::headless::screentext(12, 25, 80, 25);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A fresh headless console, 80 x 25 and blank, for each test.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { hl::enable(); }
};

// In a script(): the screen is captured while the program waits there.
constexpr int look = -1;

// Scripts keys as the user types them while the program waits; at each
// `look` the whole screen is captured into shots, in order.
inline void script(const std::vector<int>& keys, std::vector<screenshot>& shots) {
  for (int key : keys) {
    if (key == look)
      hl::look([&shots] { shots.push_back(capture()); });
    else
      hl::typekeys({key});
  }
}

}  // namespace orvalithtest
