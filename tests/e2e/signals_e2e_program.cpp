// A small program for the signal and fatal-report tests. Without an argument
// it shows a desktop whose menu bar clock runs on its own thread (so a signal
// may reach either thread) and waits for keys; 'x' ends it with status 0.
//   check-first  a failed check before the console was ever used
//   read-first   prints where the cursor is: a first use of the console
//                that only reads
//   own-int      installs its own SIGINT handler first; 'x' then ends it
//                with status 7 once that handler has run (Ctrl-C, say)
#include <csignal>
#include <cstdio>
#include <cstring>

#include "orvalith.h"

namespace {

volatile std::sig_atomic_t intseen = 0;

void onint(int) {
  intseen = 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvalith;
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "check-first") == 0) (assert)(0, "signalsprogram", 16, nullptr);
  if (std::strcmp(mode, "read-first") == 0) {
    std::printf("%d\n", wherex());
    return 0;
  }
  if (std::strcmp(mode, "own-int") == 0) {
    struct sigaction sa {};
    sa.sa_handler = onint;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
  }
  mouseon(1);  // so that every way out must turn the mouse reports off
  tdesktop desk;
  desk.open();
  tmenubar bar;
  bar.addmenu("File", 'F', nullptr);
  tstatusline status;
  status.displayright("Waiting for keys");
  while (getch() != 'x') {
  }
  desk.close();
  return intseen ? 7 : 0;
}
