#include "orvalith/console.h"
#include "orvalith/keys.h"

namespace orvalith {

namespace {

// One key code from the console's two-step report of extended keys.
int readkeycode() {
  int code = getch();
  if (code == 0) code = 256 + getch();
  return code;
}

}  // namespace

int getkey(int filter, const char* helptext) {
  // The console delivers whole keys, so draining it never leaves half of an
  // escape sequence behind.
  while (kbhit()) readkeycode();
  for (;;) {
    int code = readkeycode();
    if (code == keyf1) {
      onlinehelp(helptext);
      continue;
    }
    if (filter != 0 && code != filter) continue;
    if (code != 0) return code;
  }
}

}  // namespace orvalith
