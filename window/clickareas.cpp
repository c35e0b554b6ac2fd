// Buttons and fields under a screen cell.
#include "clickareas.h"

#include "fieldview.h"

namespace orvalith::click_areas {

tbutton* button_at(const twindow& w, int col, int row) {
  if (!field_view::shown(w)) return nullptr;
  for (tbutton* b = w.buttonfirst; b; b = b->buttonnext) {
    // With wincol 10 and buttoncol 3 the face covers columns 13 to 20; column 21, which buttondraw
    // blanks beside it, is no hit.
    const int x = w.wincol + b->buttoncol, y = w.winrow + b->buttonrow;
    if (row == y && col >= x && col < x + button_face_width) return b;
  }
  return nullptr;
}

int field_at(const twindow& w, int col, int row, int& cell) {
  if (!field_view::shown(w)) return 0;
  int number = 1;
  for (const tfield* f = w.fieldfirst; f; f = f->fieldnext, ++number) {
    const int x = field_view::screen_col(w, *f);
    if (row == field_view::screen_row(w, *f) && col >= x && col < x + f->fieldlength) {
      // An offset on the screen, not an index into the answer, whose view may start at a later
      // character. Without a hit, cell stays unwritten.
      cell = col - x;
      return number;
    }
  }
  return 0;
}

}  // namespace orvalith::click_areas
