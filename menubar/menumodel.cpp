// Building and querying the menus and items of a menu bar.
#include <new>

#include "clockticks.h"
#include "hotkeys.h"
#include "orvalith/clock.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/menubar.h"
#include "orvalith/support.h"
#include "support/errorcodes.h"

namespace orvalith {

using menu_keys::as16;
using menu_keys::fold;
using menu_keys::fold_as16;
using menu_keys::is_letter;

namespace {

// The values with which a pull-down reports Esc, F10, Left, Right and a
// switch of menus; an item returning one of them could not be told apart.
bool reserved_return(std::int16_t value) {
  // trough() tells an item's choice from these outcomes by value alone. Zero is not caught here:
  // additem() refuses it for items with a hotkey, while separators may carry it.
  return value == keyesc || value == keyf10 || value == keyleft || value == keyright ||
         is_letter(value);
}

}  // namespace

tmenubar::tmenubar() {
  text_info ti;
  gettextinfo(&ti);
  screenheight = ti.screenheight;
  screenwidth = ti.screenwidth;
  clockrow = ti.wintop;
  clockcol = static_cast<std::int16_t>(ti.winright - 7);
  clockcolor = 0x4F;
  menubackcolor = 7;
  menuforecolor = 0;
  menuhighcolor = 4;
  menucursorcolor = 2;
  menucount = 0;
  menubarwidth = 2;
  menulasthot = 0;
  menuhelp = nullptr;
  menufirst = nullptr;
  menulast = nullptr;
  menuslptr = nullptr;
}

// The bar owns the heap blocks of its menus and items, but not the strings they point to, which
// are left alone. Each link is read before its block is freed, because it lives inside that block.
tmenubar::~tmenubar() {
  for (tmenu* menu = menufirst; menu != nullptr;) {
    for (tmenuitem* item = menu->itemfirst; item != nullptr;) {
      tmenuitem* next = item->nextitem;
      freeheap(item);
      item = next;
    }
    tmenu* next = menu->nextmenu;
    freeheap(menu);
    menu = next;
  }
  menufirst = nullptr;
  menulast = nullptr;
  menucount = 0;
  menubarwidth = 2;
  menulasthot = 0;
  if (clockinstalled != 0) clockstop();
}

void tmenubar::setcolors(int back, int fore, int high, int cursor, int clockback, int clockfore) {
  (assert)(menufirst == nullptr, "tmenubar::setcolors", errcode::colors_after_first_menu, nullptr);
  (assert)(as16(back) != 8 && as16(fore) != 8 && as16(high) != 8 && as16(cursor) != 8,
           "tmenubar::setcolors", errcode::dark_gray_reserved, nullptr);
  menubackcolor = as16(back);
  menuforecolor = as16(fore);
  menuhighcolor = as16(high);
  menucursorcolor = as16(cursor);
  // The background goes into the high four bits and the foreground into the low four: 4 and 15
  // give 79, the constructor's 0x4F.
  clockcolor = static_cast<std::uint8_t>(clockback * 16 + clockfore);
}

// Only the pointer is kept, so the text must stay valid for as long as the menus may ask for a
// key.
void tmenubar::sethelp(const char* helptext) {
  menuhelp = helptext;
}

void tmenubar::setslptr(tstatusline* slptr) {
  menuslptr = slptr;
}

// Appends a menu at the right end of the bar and draws it at once. Ten columns of the screen stay
// free: at 80 columns menubarwidth may reach 70, so the first name can take up to 66.
void tmenubar::addmenu(const char* name, int hotkey, const char* sltext) {
  const char* tag = "tmenubar::addmenu";
  (assert)(name != nullptr, tag, errcode::menu_name, nullptr);
  const long long length = static_cast<long long>(hstrlen(name));
  (assert)(menubarwidth + length + 2 <= screenwidth - 10, tag, errcode::menu_bar_full, nullptr);
  (assert)(length > 0, tag, errcode::menu_name, nullptr);
  // menuexist() folds the key it is asked for and compares it with the stored one, so the stored
  // hotkey has to be folded too.
  const std::int16_t key = fold_as16(hotkey);
  (assert)(is_letter(key), tag, errcode::menuhotkey, nullptr);
  (assert)(menuexist(key) == nullptr, tag, errcode::menu_hotkey_twice, nullptr);
  char* block = getheap(sizeof(tmenu));
  (assert)(block != nullptr, tag, errcode::struct_memory, nullptr);

  tmenu* menu = new (block) tmenu{};
  menu->name = name;
  menu->hotkey = key;
  // The extra cell is the blank before the name, which title_at() counts as part of the title. On
  // an empty bar a name of 4 gets column 3 and covers cells 2 to 7; menubarwidth becomes 8, so the
  // next name starts at column 9.
  menu->colpos = static_cast<std::int16_t>(menubarwidth + 1);
  menu->sltext = sltext;
  menu->previousmenu = menulast;
  if (menulast != nullptr)
    menulast->nextmenu = menu;
  else
    menufirst = menu;
  menulast = menu;
  ++menucount;
  menubarwidth = static_cast<std::int16_t>(menubarwidth + length + 2);

  // The first menu becomes the one F10 highlights until trough() moves menulasthot.
  if (menucount == 1) {
    menulasthot = key;
    menudraw(0, 0);
    if (clockinstalled == 0) detail::start_clock(tag);
  }
  menudraw(key, 0);
}

// Items go to the menu added last, so each addmenu() must be followed by its own items before the
// next one. Hotkey 0 makes a separator.
void tmenubar::additem(const char* text, int hotkey, int returnval, const char* sltext) {
  const char* tag = "tmenubar::additem";
  (assert)(menulast != nullptr, tag, errcode::no_menu_for_item, nullptr);
  (assert)(text != nullptr, tag, errcode::item_text_null, nullptr);
  const std::int16_t key = fold_as16(hotkey);
  // An item with a hotkey may not return 0, because trough() returns 0 when the user leaves the
  // menus without choosing.
  const std::int16_t value = fold_as16(returnval);
  // This one check has always reported under the name of addmenu.
  (assert)(key == 0 || is_letter(key), "tmenubar::addmenu", errcode::itemhotkey, nullptr);
  (assert)(!reserved_return(value) && !(value == 0 && key != 0), tag, errcode::reserved_return,
           nullptr);
  (assert)(menulast->itemcount < screenheight - 4, tag, errcode::menu_full, nullptr);
  if (key != 0) {
    bool duplicate = false;
    for (tmenuitem* item = menulast->itemfirst; item != nullptr; item = item->nextitem)
      if (item->hotkey == key) duplicate = true;
    (assert)(!duplicate, tag, errcode::item_hotkey_twice, nullptr);
    (assert)(key != menulast->hotkey, tag, errcode::item_hotkey_of_menu, nullptr);
  }
  (assert)(menulast->itemcount != 0 || key != 0, tag, errcode::first_item_separator, nullptr);
  char* block = getheap(sizeof(tmenuitem));
  (assert)(block != nullptr, tag, errcode::struct_memory, nullptr);

  tmenuitem* item = new (block) tmenuitem{};
  item->itemtext = text;
  item->hotkey = key;
  // Rows count from 1 inside the frame, and item_at() finds row r on screen row r + 2. On 25 rows
  // a menu holds at most 21 items: the last is on row 23 and the frame closes on row 24.
  item->itemrow = static_cast<std::int16_t>(menulast->itemcount + 1);
  item->returnvalue = value;
  item->availflag = 1;
  item->sltext = sltext;
  item->previousitem = menulast->itemlast;
  if (menulast->itemlast != nullptr)
    menulast->itemlast->nextitem = item;
  else
    menulast->itemfirst = item;
  menulast->itemlast = item;
  ++menulast->itemcount;
  const std::size_t width = hstrlen(text);
  if (width > static_cast<std::size_t>(menulast->itemmaxwidth))
    menulast->itemmaxwidth = static_cast<std::int16_t>(width);
  // The first item is never a separator, so chooseitem() starts on a line that can be highlighted
  // and can fall back to it.
  if (menulast->itemcount == 1) menulast->itemlasthot = key;
}

void tmenubar::itemsetavail(int menuhotkey, int itemhotkey, int state) {
  const char* tag = "tmenubar::itemavail";
  const std::int16_t menu_key = fold_as16(menuhotkey);
  const std::int16_t item_key = fold_as16(itemhotkey);
  (assert)(is_letter(menu_key), tag, errcode::menuhotkey, nullptr);
  (assert)(is_letter(item_key), tag, errcode::itemhotkey, nullptr);
  (assert)(menuexist(menu_key) != nullptr, tag, errcode::no_menu, nullptr);
  tmenuitem* item = itemexist(menu_key, item_key);
  (assert)(item != nullptr, tag, errcode::no_item, nullptr);
  item->availflag = as16(state);
}

// Hotkeys are unique along the list, so the first match is the only one. Callers also use the null
// result to learn that a key belongs to no menu.
tmenu* tmenubar::menuexist(int menuhotkey) {
  const int key = fold(menuhotkey);
  for (tmenu* menu = menufirst; menu != nullptr; menu = menu->nextmenu)
    if (menu->hotkey == key) return menu;
  return nullptr;
}

tmenuitem* tmenubar::itemexist(int menuhotkey, int itemhotkey) {
  tmenu* menu = menuexist(menuhotkey);
  if (menu == nullptr) return nullptr;
  const int key = fold(itemhotkey);
  for (tmenuitem* item = menu->itemfirst; item != nullptr; item = item->nextitem)
    if (item->hotkey == key) return item;
  return nullptr;
}

}  // namespace orvalith
