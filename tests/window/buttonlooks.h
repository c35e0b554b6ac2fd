// A button's footprint read back from the headless screen: nine cells of the
// face row from the button's column, and the eight shadow cells below them,
// one column to the right.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "orvalith.h"

namespace buttontest {

namespace hl = orvalith::headless;

struct footprint {
  std::string face, shadow;  // glyphs as UTF-8
  std::vector<std::uint8_t> faceattrs, shadowattrs;
  bool operator==(const footprint&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const footprint& f) {
  out << "face \"" << f.face << "\" shadow \"" << f.shadow << "\" attrs";
  for (auto a : f.faceattrs) out << ' ' << std::hex << int(a);
  out << " /";
  for (auto a : f.shadowattrs) out << ' ' << int(a);
  return out << std::dec;
}

inline footprint footprintat(int x, int y) {
  return {hl::screentext(x, y, x + 8, y), hl::screentext(x + 1, y + 1, x + 8, y + 1),
          hl::screenattrs(x, y, x + 8, y), hl::screenattrs(x + 1, y + 1, x + 8, y + 1)};
}

// The footprint of the window's button with this key as the screen shows it.
inline footprint shown(orvalith::twindow& w, int key) {
  const orvalith::tbutton* b = w.buttonexist(key);
  return footprintat(w.wingetcol() + b->buttoncol, w.wingetrow() + b->buttonrow);
}

// What a button with a plain ASCII label should show in the window's colours:
// the label's first 8 characters on the face, the first one that matches the
// key in the highlight colour, then blanks. The blank left of a pushed face
// keeps the foreground that was current before the draw (blankfore); the
// other blanks outside the face take the label colour as foreground.
inline footprint expected(const orvalith::twindow& w, const char* label, int key, bool alive,
                          bool pushed, int blankfore = -1) {
  const int label_color = alive ? w.buttonforecoloron : w.buttonforecoloroff;
  const auto attr = [](int back, int fore) { return static_cast<std::uint8_t>(back * 16 + fore); };
  const std::uint8_t window = attr(w.winbackcolor, label_color);
  footprint f;
  bool highlighted = false;
  const std::size_t length = std::strlen(label);
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = i < length ? label[i] : ' ';
    const int folded = c >= 'a' && c <= 'z' ? c - 32 : c;
    const bool high = !highlighted && i < length && folded == key;
    highlighted = highlighted || high;
    f.face += c;
    f.faceattrs.push_back(attr(w.buttonbackcolor, high ? w.buttonhighcolor : label_color));
  }
  if (pushed) {
    f.face.insert(f.face.begin(), ' ');
    f.faceattrs.insert(f.faceattrs.begin(),
                       attr(w.winbackcolor, blankfore < 0 ? label_color : blankfore));
  } else {
    f.face += ' ';
    f.faceattrs.push_back(window);
  }
  f.shadow = "        ";
  f.shadowattrs.assign(8, pushed ? window : attr(0, label_color));
  return f;
}

}  // namespace buttontest
