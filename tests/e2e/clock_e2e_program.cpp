// A desktop with a menu bar whose clock runs while the program waits for a
// key. With the argument "fatal" the key leads to a fatal report instead of
// a normal end. With "delays" it times a few delays instead and ends with
// status 3 if one of them ended before its time.
#include <chrono>
#include <cstring>

#include "orvalith.h"

int main(int argc, char** argv) {
  using namespace orvalith;
  bool fatal = argc > 1 && std::strcmp(argv[1], "fatal") == 0;
  if (argc > 1 && std::strcmp(argv[1], "delays") == 0) {
    clrscr();
    bool early = false;
    for (int ms : {1, 1, 1, 2, 3, 20}) {
      auto start = std::chrono::steady_clock::now();
      delay(static_cast<unsigned>(ms));
      early |= std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms);
    }
    return early ? 3 : 0;
  }
  tdesktop desk;
  desk.open();
  tmenubar bar;
  bar.setcolors(7, 0, 4, 2, 1, 14);  // the clock in yellow on blue
  bar.addmenu("File", 'F', nullptr);
  tstatusline status;
  status.displayleft("~F1~ Help");
  status.displayright("Waiting for a key");
  getch();
  if (fatal) {
    desk.close();
    desk.close();  // a closed desktop: the fatal report
  }
  return 0;
}
