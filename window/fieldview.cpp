/*
 * Finds fields by number and turns a field's record into screen cells: first_visible picks the
 * part of the answer to show, and draw paints from the index its caller passes, once shown has
 * confirmed that the window is on the screen.
 */
#include "fieldview.h"

#include "areas.h"
#include "consolewrite.h"
#include "orvalith/console.h"

namespace orvalith::field_view {

tfield* find(const twindow& w, int fieldnb) {
  for (tfield* f = w.fieldfirst; f; f = f->fieldnext)
    if (f->fieldnumber == fieldnb) return f;
  return nullptr;
}

int length(const tfield& f) {
  int n = 0;
  while (n < f.fieldanswerlength && f.fieldanswer[n] != '\0') ++n;
  return n;
}

int first_visible(int length, int fieldlength, int answer_length) {
  // With 10 characters in 5 cells and capacity 20, first is 6, which leaves a blank cell for the
  // insertion point; a full answer of 20 gives 16, one cell past the capacity, so it steps back to
  // 15.
  int first = length - fieldlength + 1;
  if (first < 0) first = 0;
  if (first + fieldlength > answer_length) --first;
  return first;
}

int first_visible(const tfield& f) {
  return first_visible(length(f), f.fieldlength, f.fieldanswerlength);
}

int screen_col(const twindow& w, const tfield& f, int cell) {
  return w.wincol + f.fieldcol + cell;
}

int screen_row(const twindow& w, const tfield& f) {
  return w.winrow + f.fieldrow;
}

bool shown(const twindow& w) {
  return w.winstatus == winopened && window_areas::on_screen(w);
}

void put_cell(unsigned char c) {
  putch(window_out::one_cell(c));
}

void draw(const twindow& w, const tfield& f, int first, int fore_color) {
  if (!shown(w)) return;
  textbackground(f.fieldbackcolor);
  textcolor(fore_color);
  const int x = screen_col(w, f), y = screen_row(w, f);
  gotoxy(x, y);
  // Wipes what a longer answer left; this moves the cursor, hence the second gotoxy.
  for (int i = 0; i < f.fieldlength; ++i) putch(' ');
  gotoxy(x, y);
  const int end = length(f);
  for (int i = first; i < end && i - first < f.fieldlength; ++i)
    put_cell(static_cast<unsigned char>(f.fieldanswer[i]));
}

}  // namespace orvalith::field_view
