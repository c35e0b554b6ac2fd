// Looking at the screen while a program waits for a key: the clock reads
// the time on its redraws inside those waits, so a time source that records
// the screen shows what the user would see at that moment. A pause of a
// second while the program waits is sure to contain a redraw.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvalith.h"

namespace menutest {

namespace hl = orvalith::headless;

struct shot {
  std::string text;  // rows 1 to 25, '\n' between them
  std::vector<std::uint8_t> attrs;

  std::string row(int y, int left = 1, int right = 80) const {
    std::size_t start = 0;
    for (int i = 1; i < y; ++i) start = text.find('\n', start) + 1;
    std::string line = text.substr(start, text.find('\n', start) - start);
    // Glyphs are UTF-8: walk by characters, not bytes.
    std::string out;
    int column = 1;
    for (std::size_t i = 0; i < line.size();) {
      std::size_t n = 1;
      const unsigned char lead = static_cast<unsigned char>(line[i]);
      if (lead >= 0xF0)
        n = 4;
      else if (lead >= 0xE0)
        n = 3;
      else if (lead >= 0xC0)
        n = 2;
      if (column >= left && column <= right) out += line.substr(i, n);
      i += n;
      ++column;
    }
    return out;
  }
  std::uint8_t attr(int x, int y) const { return attrs[(y - 1) * 80 + (x - 1)]; }
};

inline shot takeshot() {
  return {hl::screentext(1, 1, 80, 25), hl::screenattrs(1, 1, 80, 25)};
}

// The screens recorded during waits, keyed by the scripted inputs still
// pending at that moment (so later looks have smaller keys).
inline std::map<std::size_t, shot, std::greater<>>& recorded() {
  static std::map<std::size_t, shot, std::greater<>> shots;
  return shots;
}

// Something to do to the screen once, right after the next look, as if
// another program had written over it.
inline std::function<void()>& afternextlook() {
  static std::function<void()> action;
  return action;
}

inline bool recordingsource(orvalith::clocktime& t) {
  recorded()[hl::pending()] = takeshot();
  if (afternextlook()) {
    std::function<void()> action = std::move(afternextlook());
    afternextlook() = nullptr;
    action();
  }
  t = {12, 34, 56};
  return true;
}

// Scripts keys; a look (-1) lets a second pass while the program waits.
constexpr int look = -1;
inline void script(const std::vector<int>& keys) {
  for (int key : keys) {
    if (key == look)
      hl::pause(1000);
    else
      hl::typekeys({key});
  }
}

// The recorded screens in the order of the looks.
inline std::vector<shot> looks() {
  std::vector<shot> out;
  for (auto& entry : recorded()) out.push_back(entry.second);
  return out;
}

}  // namespace menutest
