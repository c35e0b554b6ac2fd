/// \file
/// The status line: the last screen row, split into a narrow left part (a
/// fixed hint such as the help key) and a wide right part (one-line help for
/// whatever has the focus, and messages).
///
/// In both parts a '~' switches between the part's normal and highlight
/// colour and takes no column: "~F1~ Help" shows F1 highlighted.
#pragma once

#include <cstdint>

#include "orvalith/export.h"

namespace orvalith {

/// The status line on the last screen row.
class ORVALITH_API tstatusline {
 public:
  std::int16_t leftlength;       ///< columns of the left part, its separator included
  std::int16_t leftbackground;   ///< left part
  std::int16_t leftforeground;   ///< also the separator's colour
  std::int16_t lefthighlight;    ///< left part, between the '~' marks
  const char* leftmessage;       ///< the caller's text, not copied; may be null
  std::int16_t rightlength;      ///< 0: the screen is too narrow for a right part
  std::int16_t rightbackground;  ///< right part
  std::int16_t rightforeground;  ///< right part
  std::int16_t righthighlight;   ///< right part, between the '~' marks
  const char* rightmessage;      ///< the caller's text, not copied; may be null
  std::int16_t screenheight;     ///< read at construction: the row drawn on
  std::int16_t screenwidth;      ///< read at construction

  /// Reads the screen size; draws nothing.
  tstatusline();
  /// The row stays on the screen.
  ~tstatusline() = default;

  /// The left part's background, text and highlight colours; not redrawn.
  void setleftcolors(int back, int fore, int high);
  /// The right part's background, text and highlight colours; not redrawn.
  void setrightcolors(int back, int fore, int high);

  /// Remembers the text (null allowed, drawn as empty) and draws the left
  /// part. The caller's cursor position, shape and attribute are left as they
  /// were.
  void displayleft(const char* text);
  /// Remembers the text and draws the right part, as displayleft() does.
  void displayright(const char* text);
  /// Draws both parts again from the remembered texts.
  // In parentheses, since a curses may make refresh a macro.
  void(refresh)();
};

}  // namespace orvalith
