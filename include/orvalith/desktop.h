/// \file
/// The desktop: the background of a full-screen application. Opening it saves
/// the user's screen, text mode and cursor and paints a title row, a texture
/// over the rows between and an empty last row; closing it brings the user's
/// screen back exactly. It knows the application's status line and menu bar so
/// that one refresh repaints everything.
#pragma once

#include <cstdint>

#include "orvalith/console.h"
#include "orvalith/support.h"

#include "orvalith/export.h"

namespace orvalith {

class tstatusline;
class tmenubar;

/// The desktop of a full-screen application: title row, texture, last row.
class ORVALITH_API tdesktop {
 public:
  std::int16_t deskbackcolor;       ///< texture rows and last row
  std::int16_t deskforecolor;       ///< texture characters
  unsigned char desktexture;        ///< 32..255
  const char* desktitle;            ///< the caller's text, not copied; may be null
  std::int16_t desktitlebackcolor;  ///< title row
  std::int16_t desktitleforecolor;  ///< title and the mark before it
  std::int16_t desktextmode;        ///< selected by open()
  text_info deskti;                 ///< the user's console state, saved by open()
  cur_info deskci;                  ///< the user's cursor, saved by open()
  char* desksavedscr;               ///< the user's screen while open; owned
  tstatusline* deskslptr;           ///< not owned
  tmenubar* deskmbptr;              ///< not owned
  std::int16_t deskstatus;          ///< 0 closed, 1 open
  std::int16_t screenheight;        ///< of the desktop's mode, read by open()
  std::int16_t screenwidth;         ///< of the desktop's mode, read by open()
  /// How refresh() repaints deskmbptr; set by insert(tmenubar*) from the menu
  /// bar's library, so that this layer needs nothing from above. Null until
  /// a menu bar is inserted.
  void (*deskmbrepaint)(tmenubar* mbptr);

  /// Defaults only; touches neither console nor screen.
  tdesktop();
  /// Closes an open desktop first.
  ~tdesktop();
  /// Not copyable: the desktop owns its screen save.
  tdesktop(const tdesktop&) = delete;
  /// Not copyable: the desktop owns its screen save.
  tdesktop& operator=(const tdesktop&) = delete;

  // Setters take effect at the next display(); none of them repaints.

  /// The text mode open() selects (C80, C4350).
  void settextmode(int mode);
  /// The texture's colours; while no title is set the title row takes them
  /// too.
  void setdeskcolors(int back, int fore);
  /// The character of the texture, 32..255.
  void settexture(unsigned char asciicode);
  /// The title, centred on row 1; back or fore -1: the desk colour of that
  /// moment.
  void settitle(const char* text, int back, int fore);

  /// Saves the user's screen, text mode and cursor, selects the desktop's
  /// mode and paints the desktop.
  void open();
  /// Brings the user's screen, text mode and cursor back exactly.
  void close();
  /// Makes slptr the status line that refresh() repaints.
  void insert(tstatusline* slptr);
  /// Makes mbptr the menu bar that refresh() repaints.
  // Defined beside the menu bar (its library), which also sets deskmbrepaint.
  void insert(tmenubar* mbptr);
  /// Repaints the desktop, then the status line and the menu bar, and has
  /// the terminal sent the whole screen again.
  // In parentheses, since a curses may make refresh a macro.
  void(refresh)();
  /// Paints the desktop's own rows; needs the screen size open() read.
  void display();
};

}  // namespace orvalith
