/// \file
/// The menu bar on screen row 1: pull-down menus of items, each menu and item
/// with a one-letter hotkey and each item with the value that choosing it
/// returns. The application hands every key it reads to trough(); keys the
/// menus do not use come back unchanged.
#pragma once

#include <cstdint>

#include "orvalith/export.h"

namespace orvalith {

class tstatusline;
class twindow;

/// One item of a pull-down menu, or a separator line.
struct tmenuitem {
  const char* itemtext;      ///< the caller's string, not copied
  std::int16_t hotkey;       ///< 'A'..'Z', or 0 for a separator
  std::int16_t itemrow;      ///< 1 for the top item, separators counted
  std::int16_t returnvalue;  ///< what choosing the item returns
  std::int16_t availflag;    ///< 0: unavailable (dark grey, not choosable)
  const char* sltext;        ///< status-line help while highlighted; may be null
  tmenuitem* nextitem;       ///< the item below; null for the last
  tmenuitem* previousitem;   ///< the item above; null for the first
};

/// One menu: its title on row 1 and its items.
struct tmenu {
  const char* name;           ///< the title on row 1; the caller's string
  std::int16_t hotkey;        ///< 'A'..'Z'
  std::int16_t colpos;        ///< screen column of the title's first character
  const char* sltext;         ///< status-line help while the title is highlighted
  tmenuitem* itemfirst;       ///< the top item; null without items
  tmenuitem* itemlast;        ///< the bottom item
  std::int16_t itemcount;     ///< separators included
  std::int16_t itemmaxwidth;  ///< longest item text, separators' included
  std::int16_t itemlasthot;   ///< the item highlighted when the menu opens
  tmenu* nextmenu;            ///< the menu to the right; null for the last
  tmenu* previousmenu;        ///< the menu to the left; null for the first
};

/// The menu bar on row 1, its menus and items, and the clock at its end.
class ORVALITH_API tmenubar {
 public:
  std::int16_t menubackcolor;    ///< background of row 1 and the pull-downs
  std::int16_t menuforecolor;    ///< titles and items
  std::int16_t menuhighcolor;    ///< hotkey letters
  std::int16_t menucursorcolor;  ///< background of the highlighted title or item
  std::int16_t menucount;        ///< menus added
  std::int16_t menubarwidth;     ///< columns of row 1 used so far
  std::int16_t menulasthot;      ///< hotkey of the current menu; 0 without menus
  const char* menuhelp;          ///< F1 text while a menu is in use; not copied
  tmenu* menufirst;              ///< the leftmost menu; null without menus
  tmenu* menulast;               ///< the rightmost menu
  tstatusline* menuslptr;        ///< not owned
  std::int16_t screenheight;     ///< read from the console at construction
  std::int16_t screenwidth;      ///< read from the console at construction

  /// Places and colours the clock at the top right of the current console
  /// window; draws nothing.
  tmenubar();
  /// Frees the menus and items and stops the clock; the screen is left alone.
  ~tmenubar();
  /// Not copyable: the menu bar owns its menus and items.
  tmenubar(const tmenubar&) = delete;
  /// Not copyable: the menu bar owns its menus and items.
  tmenubar& operator=(const tmenubar&) = delete;

  // Hotkeys and return values from 0 to 255 are upper-cased wherever they
  // are passed. Misuse is fatal (see the checks in each operation).

  /// The colours of the menus (background, text, hotkey letters, highlight
  /// bar) and of the clock. Only before the first addmenu. The four menu
  /// colours may not be dark grey (8), which marks unavailable items; the
  /// clock's colours may.
  void setcolors(int back, int fore, int high, int cursor, int clockback, int clockfore);
  /// The F1 help text while a menu is in use; kept, not copied.
  void sethelp(const char* helptext);
  /// The status line that shows the titles' and items' help lines.
  void setslptr(tstatusline* slptr);
  /// Appends a menu at the right end of row 1 and draws its title. The first
  /// menu clears row 1 and starts the clock.
  void addmenu(const char* name, int hotkey, const char* sltext);
  /// Appends an item to the menu added last; hotkey 0 makes a separator.
  void additem(const char* text, int hotkey, int returnval, const char* sltext);
  /// Makes an item available (state nonzero) or unavailable (dark grey, not
  /// choosable).
  void itemsetavail(int menuhotkey, int itemhotkey, int state);
  /// The menu with that hotkey, or null.
  tmenu* menuexist(int menuhotkey);
  /// The item with that hotkey in the menu with that hotkey, or null.
  tmenuitem* itemexist(int menuhotkey, int itemhotkey);

  /// Clears row 1 and draws every title in its normal look.
  // In parentheses, since a curses may make refresh a macro.
  void(refresh)();
  /// Draws one title (highlighted when cursorflag is nonzero, which also shows
  /// its help line); hotkey 0 clears row 1.
  void menudraw(int hotkey, int cursorflag);
  /// Draws one item line inside the open pull-down winptr.
  void itemdraw(twindow* winptr, tmenuitem* itemptr, int cursorflag);

  /// Runs the menus for one key read by getkey: returns the key unchanged
  /// when the menus do not use it, the chosen item's value, or 0 when the
  /// menus were left without a choice. With the mouse on (mouseon), a
  /// keyclick on a title pulls that menu down; any other click comes back
  /// unchanged.
  int trough(int key);
  /// One pull-down of the current menu: an item's value, or keyesc (27: Esc
  /// or no items), keyf10 (324), keyleft (331), keyright (333), or the letter
  /// of a menu to switch to. A click on an available item chooses it, on
  /// another title switches to that menu, and on this menu's title or outside
  /// the items gives keyesc.
  int chooseitem();
  /// The letter of an Alt+letter key code; any other code unchanged.
  int exttoascii(int code);
};

}  // namespace orvalith
