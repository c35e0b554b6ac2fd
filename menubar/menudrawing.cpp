// Drawing the titles on row 1 and the item lines of a pull-down.
#include "hotkeys.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/menubar.h"
#include "orvalith/statusline.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

namespace {

constexpr int unavailable_color = 8;  // dark grey, kept for unavailable items
constexpr unsigned char line_glyph = 0xC4;

}  // namespace

// The row is cleared first, because clearing it later would wipe the titles. Every title comes
// back in the plain colours, one under the cursor included.
void tmenubar::refresh() {
  menudraw(0, 0);
  for (tmenu* menu = menufirst; menu != nullptr; menu = menu->nextmenu) menudraw(menu->hotkey, 0);
}

// Hotkey 0 stands for the row itself and only blanks it; any other hotkey must belong to an
// existing menu.
void tmenubar::menudraw(int hotkey, int cursorflag) {
  textbackground(cursorflag != 0 ? menucursorcolor : menubackcolor);
  _setcursortype(_NOCURSOR);
  if (hotkey == 0) {
    gotoxy(1, 1);
    clreol();
    return;
  }
  tmenu* menu = menuexist(hotkey);
  (assert)(menu != nullptr, "tmenubar::menudraw", errcode::menu_draw_missing, nullptr);
  // A terminal-sized screen may have shrunk under titles added when it was
  // wider: those are not drawn rather than wrapped onto row 2.
  if (menu->colpos + static_cast<int>(hstrlen(menu->name)) > screenwidth) return;

  // A blank goes on each side of the title: "File" at colpos 3 fills columns 2 to 7. The width
  // check above counts the right-hand blank too.
  gotoxy(menu->colpos - 1, 1);
  textcolor(menuforecolor);
  putch(' ');
  bool marked = false;
  for (const char* p = menu->name; *p != '\0'; ++p) {
    // Only the first matching character is highlighted, even if the letter occurs again.
    if (!marked && menu_keys::matches(*p, menu->hotkey)) {
      marked = true;
      textcolor(menuhighcolor);
      putch(static_cast<unsigned char>(*p));
      textcolor(menuforecolor);
    } else {
      putch(static_cast<unsigned char>(*p));
    }
  }
  putch(' ');
  if (cursorflag != 0 && menuslptr != nullptr) menuslptr->displayright(menu->sltext);
}

void tmenubar::itemdraw(twindow* winptr, tmenuitem* itemptr, int cursorflag) {
  textbackground(cursorflag != 0 ? menucursorcolor : menubackcolor);
  const int width = winptr->wingetwidth();
  const int inside = width - 2;
  // Two cells go to the frame and one filler to each side of the label: a width of 20 leaves 18
  // inside and at most 16 for the label.
  int label_length = static_cast<int>(hstrlen(itemptr->itemtext));
  if (label_length > width - 4) label_length = width - 4;
  gotoxy(winptr->wingetcol() + 1, itemptr->itemrow + 2);

  const bool available = itemptr->availflag != 0;
  // An item with hotkey 0 is a separator: its label is ignored and line_glyph fills the whole
  // line.
  const bool separator = itemptr->hotkey == 0;
  textcolor(available ? menuforecolor : unavailable_color);
  const int filler = separator ? line_glyph : ' ';
  putch(filler);
  int written = 1;
  if (label_length > 0 && !separator) {
    bool marked = !available;  // an unavailable item shows no hotkey letter
    for (int i = 0; i < label_length; ++i, ++written) {
      const char ch = itemptr->itemtext[i];
      if (!marked && menu_keys::matches(ch, itemptr->hotkey)) {
        marked = true;
        textcolor(menuhighcolor);
        putch(static_cast<unsigned char>(ch));
        textcolor(menuforecolor);
      } else {
        putch(static_cast<unsigned char>(ch));
      }
    }
  }
  // The count includes the leading filler, so padding stops just before the frame and the cursor
  // colour spans the full line.
  for (; written < inside; ++written) putch(filler);
}

}  // namespace orvalith
