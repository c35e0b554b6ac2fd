// A window over the screen that shows the text file named by argv[1] and
// ends when the user leaves it; the file viewer's benchmark runs it too.
#include "orvalith.h"

int main(int argc, char** argv) {
  using namespace orvalith;
  if (argc < 2) return 2;
  twindow w;
  w.winsetpos(2, 1);
  w.winsetsize(999, 999);
  w.winsettitle("File");
  w.winopen();
  w.wintextfile(argv[1], -1, 14);
  w.winclose();
  return 0;
}
