// A field's cells read back from the headless screen, and what they should
// show: the visible part of an answer on the field's background.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/headlesstest.h"
#include "orvalith.h"

namespace fieldtest {

using orvalithtest::screenshot;

// Screen position of the field's first cell.
inline int fieldx(const orvalith::twindow& w, const orvalith::tfield& f) {
  return w.wincol + f.fieldcol;
}
inline int fieldy(const orvalith::twindow& w, const orvalith::tfield& f) {
  return w.winrow + f.fieldrow;
}

inline const orvalith::tfield& field(const orvalith::twindow& w, int number) {
  const orvalith::tfield* f = w.fieldfirst;
  while (f && f->fieldnumber != number) f = f->fieldnext;
  if (!f) throw std::logic_error("no such field");
  return *f;
}

// The field's cells as the screen shows them.
inline screenshot shownfield(const orvalith::twindow& w, int number) {
  const orvalith::tfield& f = field(w, number);
  const int x = fieldx(w, f), y = fieldy(w, f);
  return orvalithtest::capture(x, y, x + f.fieldlength - 1, y);
}

// The field's cells showing `visible` (plain ASCII, or code page 437 codes
// above 127 as single bytes) in the given text colour, blanks after it.
inline screenshot fieldshowing(const orvalith::twindow& w, int number, const std::string& visible,
                               int fore) {
  const orvalith::tfield& f = field(w, number);
  const int x = fieldx(w, f), y = fieldy(w, f);
  const auto attr = static_cast<std::uint8_t>(f.fieldbackcolor * 16 + fore);
  screenshot s = orvalithtest::filled(x, y, x + f.fieldlength - 1, y, ' ', attr);
  for (std::size_t i = 0; i < visible.size(); ++i)
    s.put(x + static_cast<int>(i), y, static_cast<unsigned char>(visible[i]), attr);
  return s;
}

// How a field looks after editing that ended with `answer` in view: the
// last redraw writes the visible part and one blank in the colour of a field
// not being edited; the blanks behind them keep the editing colour, which a
// blank does not show.
inline screenshot afterediting(const orvalith::twindow& w, int number, const std::string& visible) {
  screenshot s = fieldshowing(w, number, visible, fieldtest::field(w, number).fieldforecoloroff);
  const screenshot editing =
      fieldshowing(w, number, "", fieldtest::field(w, number).fieldforecoloron);
  for (int x = s.left + static_cast<int>(visible.size()) + 1; x <= s.right(); ++x)
    s.put(x, s.top, ' ', editing.attr(x, s.top));
  return s;
}

// The answer as fieldgetasw gives it.
inline std::string answer(orvalith::twindow& w, int number) {
  std::string buffer(static_cast<std::size_t>(field(w, number).fieldanswerlength) + 1, 'x');
  w.fieldgetasw(buffer.data(), number);
  return buffer.c_str();
}

}  // namespace fieldtest
