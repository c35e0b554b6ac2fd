// Text pages on the headless console: a window for them, the page shown at
// the n-th wait, and the text area read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orvalith.h"

namespace texttest {

namespace hl = orvalith::headless;

// White (15) on blue (1): text in the window's colour is 0x1F, yellow
// highlight 0x1E.
constexpr int back = 1, fore = 15, high = 14;
constexpr std::uint8_t normalattr = 0x1F, highattr = 0x1E;

inline void opentextwindow(orvalith::twindow& w, int row, int col, int height, int width) {
  w.winsetpos(row, col);
  w.winsetsize(height, width);
  w.winsetcolors(back, fore);
  w.winopen();
  ASSERT_EQ(w.wingetheight(), height);
  ASSERT_EQ(w.wingetwidth(), width);
}

// The text lines of the page on the screen (window-relative rows 2 to h - 5,
// columns 2 to w - 3), blanks at their ends cut off, empty lines at the end
// of the page left out.
inline std::vector<std::string> textlines(orvalith::twindow& w) {
  std::vector<std::string> lines;
  const int left = w.wingetcol() + 2, right = w.wingetcol() + w.wingetwidth() - 3;
  for (int row = 2; row <= w.wingetheight() - 5; ++row) {
    const int y = w.wingetrow() + row;
    std::string line = hl::screentext(left, y, right, y);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Glyphs and attributes of the whole text area (rows 1 to h - 4, columns 1
// to w - 2), margins included.
struct area {
  std::string text;
  std::vector<std::uint8_t> attrs;
  bool operator==(const area&) const = default;
};

inline area textarea(orvalith::twindow& w) {
  const int left = w.wingetcol() + 1, right = w.wingetcol() + w.wingetwidth() - 2;
  const int top = w.wingetrow() + 1, bottom = w.wingetrow() + w.wingetheight() - 4;
  return {hl::screentext(left, top, right, bottom), hl::screenattrs(left, top, right, bottom)};
}

inline bool areablank(orvalith::twindow& w) {
  const area a = textarea(w);
  for (char c : a.text)
    if (c != ' ' && c != '\n') return false;
  for (std::uint8_t attr : a.attrs)
    if (attr != normalattr) return false;
  return true;
}

// Runs show (a wintext or wintextfile call) with `turns` PgDn keys scripted
// and nothing after them, so that it stops at the next wait: the screen then
// holds the page after `turns` page turns (or the last page, at the final
// wait). False when show returned without waiting again.
inline bool stopatpage(int turns, const std::function<void()>& show) {
  hl::clearinput();
  for (int i = 0; i < turns; ++i) hl::typekeys({orvalith::keypgdn});
  try {
    show();
  } catch (const hl::inputexhausted&) {
    return hl::pending() == 0;
  }
  return false;
}

}  // namespace texttest
