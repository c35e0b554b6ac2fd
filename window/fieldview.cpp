#include "fieldview.h"

#include "areas.h"
#include "consolewrite.h"
#include "orvalith/console.h"

namespace orvalith::fieldview {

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

int firstvisible(int length, int fieldlength, int answerlength) {
  int first = length - fieldlength + 1;
  if (first < 0) first = 0;
  if (first + fieldlength > answerlength) --first;
  return first;
}

int firstvisible(const tfield& f) {
  return firstvisible(length(f), f.fieldlength, f.fieldanswerlength);
}

int screencol(const twindow& w, const tfield& f, int cell) {
  return w.wincol + f.fieldcol + cell;
}

int screenrow(const twindow& w, const tfield& f) {
  return w.winrow + f.fieldrow;
}

bool shown(const twindow& w) {
  return w.winstatus == winopened && windowareas::onscreen(w);
}

void putcell(unsigned char c) {
  putch(windowout::onecell(c));
}

void draw(const twindow& w, const tfield& f, int first, int forecolor) {
  if (!shown(w)) return;
  textbackground(f.fieldbackcolor);
  textcolor(forecolor);
  const int x = screencol(w, f), y = screenrow(w, f);
  gotoxy(x, y);
  for (int i = 0; i < f.fieldlength; ++i) putch(' ');
  gotoxy(x, y);
  const int end = length(f);
  for (int i = first; i < end && i - first < f.fieldlength; ++i)
    putcell(static_cast<unsigned char>(f.fieldanswer[i]));
}

}  // namespace orvalith::fieldview
