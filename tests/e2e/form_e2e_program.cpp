// A small form on a real terminal: a free-text field of 40 characters shown
// in 20 cells, a letters field in capitals, and the Ok and Esc buttons.
// When the form ends, its result and both answers are written into the
// window between brackets, and the next key ends the program.
#include <cstdio>

#include "orvalith.h"

int main() {
  using namespace orvalith;
  twindow w;
  w.winsetpos(5, 10);
  w.winsetsize(10, 50);
  w.winsettitle("Form");
  w.winsethelp("Type or paste into the fields.");
  w.winopen();
  w.winwrite("Text:", 2, 2, winwriteatcol, -1, -1);
  w.winwrite("Name:", 4, 2, winwriteatcol, -1, -1);
  w.fieldsetlengths(40, 20);
  w.fieldsetcolors(1, 15, 7);
  w.fieldsetftr(0, nullptr);
  w.fieldcreate(2, 9, nullptr, nullptr);
  w.fieldsetlengths(10, 10);
  w.fieldsetftr(1, " ");
  w.fieldsetattrib(1, 0, 1);
  w.fieldcreate(4, 9, nullptr, nullptr);
  w.buttoncreate(6, 9, "   Ok", 13, nullptr);
  w.buttoncreate(6, 22, "  Esc", 27, nullptr);
  const int result = w.wininput();

  char text[41];
  char name[11];
  w.fieldgetasw(text, 1);
  w.fieldgetasw(name, 2);
  char line[80];
  std::snprintf(line, sizeof line, "[%s]", text);
  w.winwrite(line, 7, 2, winwriteatcol, -1, -1);
  std::snprintf(line, sizeof line, "result %d [%s]", result, name);
  w.winwrite(line, 8, 2, winwriteatcol, -1, -1);
  getkey(0, nullptr);
  w.winclose();
  return 0;
}
