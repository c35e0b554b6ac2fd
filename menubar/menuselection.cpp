// The keyboard dialogue of the menu bar: highlighting titles, pulling menus
// down, moving through items and choosing one.
#include <new>

#include "hotkeys.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/menubar.h"
#include "orvalith/statusline.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

using menu_keys::fold;
using menu_keys::is_letter;

namespace {

// Letters of the PC keyboard's letter keys, indexed by scan code - 0x10.
constexpr char alt_letters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr int first_alt_code = 256 + 0x10;
constexpr int last_alt_code = first_alt_code + static_cast<int>(sizeof alt_letters) - 2;

// The item above (or below) from, wrapping round the menu and stepping over
// separators. A menu's first item is never a separator, so this ends.
tmenuitem* step_item(const tmenu* menu, tmenuitem* from, bool down) {
  tmenuitem* item = from;
  do {
    if (down)
      item = item->nextitem != nullptr ? item->nextitem : menu->itemfirst;
    else
      item = item->previousitem != nullptr ? item->previousitem : menu->itemlast;
  } while (item->hotkey == 0 && item != from);
  return item;
}

// The menu whose title (with the blank either side, as it is highlighted)
// holds the cell col, row; null anywhere else.
tmenu* title_at(tmenu* first, int col, int row) {
  if (row != 1) return nullptr;
  for (tmenu* menu = first; menu != nullptr; menu = menu->nextmenu) {
    const int width = static_cast<int>(hstrlen(menu->name)) + 2;
    if (col >= menu->colpos - 1 && col < menu->colpos - 1 + width) return menu;
  }
  return nullptr;
}

// The item whose line in the open pull-down holds the cell col, row; null
// on the frame and anywhere outside.
tmenuitem* item_at(const tmenu* menu, twindow& window, int col, int row) {
  const int left = window.wingetcol() + 1, right = window.wingetcol() + window.wingetwidth() - 2;
  if (col < left || col > right) return nullptr;
  for (tmenuitem* item = menu->itemfirst; item != nullptr; item = item->nextitem)
    if (item->itemrow + 2 == row) return item;
  return nullptr;
}

// Where the last click was.
void clicked(int& col, int& row) {
  mousepos(&col, &row);
}

// The title the last click was on, if any.
tmenu* clicked_title(tmenu* first) {
  int col = 0, row = 0;
  clicked(col, row);
  return title_at(first, col, row);
}

}  // namespace

int tmenubar::exttoascii(int code) {
  if (code >= first_alt_code && code <= last_alt_code) {
    const char letter = alt_letters[code - first_alt_code];
    if (letter != '\0') return letter;
  }
  return code;
}

int tmenubar::chooseitem() {
  tmenu* menu = menuexist(menulasthot);
  if (menu == nullptr || menu->itemfirst == nullptr) return keyesc;

  twindow* window = new (std::nothrow) twindow;
  (assert)(window != nullptr, "tmenubar::chooseitem", errcode::class_memory, nullptr);
  window->winsetsize(menu->itemcount + 2, menu->itemmaxwidth + 4);
  window->winsetpos(2, menu->colpos - 2);
  window->winsethelp(menuhelp);
  window->winsetcolors(menubackcolor, menuforecolor);
  window->winopen();
  for (tmenuitem* item = menu->itemfirst; item != nullptr; item = item->nextitem)
    itemdraw(window, item, 0);

  int result = 0;
  bool chosen = false;
  while (!chosen) {
    tmenuitem* current = itemexist(menulasthot, menu->itemlasthot);
    if (current == nullptr || current->hotkey == 0) current = menu->itemfirst;
    itemdraw(window, current, 1);
    if (menuslptr != nullptr) menuslptr->displayright(current->sltext);

    int key = getkey(0, menuhelp);
    if (key >= 0 && key <= 255) key = fold(key);
    if (key == keyenter) {
      if (current->availflag != 0) {
        result = current->returnvalue;
        chosen = true;
      }
    } else if (is_letter(key)) {
      tmenuitem* item = itemexist(menulasthot, key);
      if (item != nullptr && item->availflag != 0) {
        result = item->returnvalue;
        chosen = true;
      }
    } else if (key == keyesc || key == keyf10 || key == keyleft || key == keyright) {
      result = key;
      chosen = true;
    } else if (key == keyup || key == keydown) {
      itemdraw(window, current, 0);
      menu->itemlasthot = step_item(menu, current, key == keydown)->hotkey;
    } else if (key == keyclick) {
      // An item chooses itself when available; an unavailable one and a
      // separator do nothing. Another title switches to its menu, this
      // one's title and anywhere else leave the menus.
      int col = 0, row = 0;
      clicked(col, row);
      const tmenu* title = title_at(menufirst, col, row);
      tmenuitem* item = title == nullptr ? item_at(menu, *window, col, row) : nullptr;
      if (item != nullptr) {
        if (item->hotkey != 0 && item->availflag != 0) {
          result = item->returnvalue;
          chosen = true;
        }
      } else {
        result = title != nullptr && title != menu ? title->hotkey : keyesc;
        chosen = true;
      }
    }
    if (!chosen) {
      // A letter that chose nothing here, or Alt with a letter, switches to
      // the menu of that hotkey (this one included).
      const int letter = exttoascii(key);
      if (menuexist(letter) != nullptr) {
        result = letter;
        chosen = true;
      }
    }
  }
  window->winclose();
  if (menuslptr != nullptr) menuslptr->displayright("");
  delete window;
  return result;
}

int tmenubar::trough(int key) {
  enum class state { bar, open, done };
  if (key <= 255 || menucount == 0) return key;

  const int entry = exttoascii(key);
  state next;
  int result = key;
  if (entry == keyf10) {
    next = state::bar;
  } else if (menuexist(entry) != nullptr) {
    menulasthot = menu_keys::as16(fold(entry));
    next = state::open;
  } else if (const tmenu* title = key == keyclick ? clicked_title(menufirst) : nullptr) {
    // A click on a title pulls its menu down; any other click is the
    // program's own.
    menulasthot = title->hotkey;
    next = state::open;
  } else {
    next = state::done;
  }

  auto neighbour = [this](bool right) {
    const tmenu* menu = menuexist(menulasthot);
    const tmenu* target = right ? menu->nextmenu : menu->previousmenu;
    if (target == nullptr) target = right ? menufirst : menulast;
    menulasthot = target->hotkey;
  };

  while (next != state::done) {
    menudraw(menulasthot, 1);
    if (next == state::bar) {
      int code = exttoascii(getkey(0, menuhelp));
      if (code >= 0 && code <= 255) code = fold(code);
      if (code == keyenter || code == keydown) {
        next = state::open;
      } else if (code == keyleft || code == keyright) {
        menudraw(menulasthot, 0);
        neighbour(code == keyright);
        next = state::open;
      } else if (code == keyesc) {
        menudraw(menulasthot, 0);
        result = 0;
        next = state::done;
      } else if (menuexist(code) != nullptr) {
        menudraw(menulasthot, 0);
        menulasthot = menu_keys::as16(fold(code));
        next = state::open;
      } else if (code == keyclick) {
        // A title pulls its menu down; anywhere else leaves, as Esc does.
        menudraw(menulasthot, 0);
        if (const tmenu* title = clicked_title(menufirst)) {
          menulasthot = title->hotkey;
          next = state::open;
        } else {
          result = 0;
          next = state::done;
        }
      }
      continue;
    }
    const int choice = chooseitem();
    menudraw(menulasthot, 0);
    if (choice == keyesc) {
      result = 0;
      next = state::done;
    } else if (choice == keyf10) {
      next = state::bar;
    } else if (choice == keyleft || choice == keyright) {
      neighbour(choice == keyright);
    } else if (is_letter(choice)) {
      menulasthot = static_cast<std::int16_t>(choice);
    } else {
      result = choice;
      next = state::done;
    }
  }
  if (menuslptr != nullptr) menuslptr->displayright("");
  return result;
}

}  // namespace orvalith
