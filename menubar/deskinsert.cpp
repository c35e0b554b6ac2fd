// The desktop's insert of a menu bar lives beside the menu bar: it hands the
// desktop the menu bar's repaint together with the pointer, so that the
// desktop's refresh can draw the menu bar while its own library knows
// nothing of the layers above.
#include "orvalith/desktop.h"
#include "orvalith/menubar.h"

namespace orvalith {

void tdesktop::insert(tmenubar* mbptr) {
  deskmbptr = mbptr;
  deskmbrepaint = [](tmenubar* menubar) { menubar->refresh(); };
}

}  // namespace orvalith
