// The demonstration program: its main loop, its help text and its dialogs,
// kept apart from main() so that tests can run the whole program headless.
#pragma once

namespace orvalith {
class tstatusline;
}

namespace orvalith::demo {

// The help text that F1 shows everywhere in the program.
extern const char* demohelp;

// Builds the desktop, status line and menus, runs the menus until the user
// exits, and gives the user's screen back. Returns the exit status. The
// desktop takes the given text mode (CTERM: the terminal's size).
int run_demo(int mode = 3);

// The three commands that open windows; each takes the status line.
void about(tstatusline* slptr);
void viewfile(tstatusline* slptr);
void demowindow(tstatusline* slptr);

// Pseudo-random numbers for the dialogs: randomize() starts the generator
// from the time of day; random(n) gives a value from 0 to n - 1 for n > 0.
void randomize();
int random(int n);

}  // namespace orvalith::demo
