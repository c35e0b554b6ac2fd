// The demonstration's three dialogs. Each makes one window, runs it and
// deletes it again; F1 shows the program's help everywhere in them.
#include <cctype>
#include <memory>
#include <new>

#include "demoapp.h"
#include "orvalith.h"

namespace orvalith::demo {

namespace {

// Every dialog's window starts the same way: made, checked, given the help
// text and the status line. Owned, so that a key wait that throws (the
// headless console's, when its script runs out) still deletes the window,
// which closes it and gives the screen under it back.
std::unique_ptr<twindow> new_window(const char* fctname) {
  std::unique_ptr<twindow> win(new (std::nothrow) twindow);
  (assert)(win != nullptr, fctname, 1, nullptr);
  return win;
}

void place(twindow& win, int row, int col, int height, int width, int back, int fore,
           const char* title, tstatusline* slptr) {
  win.winsetpos(row, col);
  win.winsetsize(height, width);
  win.winsetcolors(back, fore);
  win.winsettitle(title);
  win.winsethelp(demohelp);
  win.winsetslptr(slptr);
}

// Paths on this system are written with '/', and file names often hold '-'
// and '_'; a blank stays refused.
const char* const path_characters = ":\\./-_";
constexpr int path_capacity = 40;

}  // namespace

void about(tstatusline* slptr) {
  const std::unique_ptr<twindow> win = new_window("about");
  place(*win, 5, 20, 15, 40, BLUE, WHITE, "About", slptr);
  win->winopen();
  const struct {
    int row;
    const char* text;
  } lines[] = {
      {2, "Orvalith 1.0"},
      {4, "The easy to use and powerful"},
      {5, "text mode interface !"},
      {7, "Copyright (c) 2026 by Quorvane"},
      {9, "Quorvane Text Mode Tools,"},
      {10, "the makers of Orvalith"},
  };
  for (const auto& line : lines) win->winwrite(line.text, line.row, 1, winwritecentred, -1, -1);
  win->buttoncreate(12, 16, " Enter", keyenter, "Press ~ENTER~ to continue");
  win->buttoninput(0, 1, 0);
  win->winclose();
}

void viewfile(tstatusline* slptr) {
  const std::unique_ptr<twindow> win = new_window("viewfile");
  place(*win, 8, 20, 9, 40, MAGENTA, WHITE, "View File", slptr);
  win->winopen();
  win->winswrite("Enter path of file to view:", 2, 1, winwritecentred, -1, -1);
  win->fieldsetlengths(path_capacity, 20);
  win->fieldsetcolors(BLUE, WHITE, DARKGRAY);
  win->fieldsetftr(3, path_characters);
  win->fieldcreate(4, 10, "", "Enter complete path of some text file");
  win->buttoncreate(6, 2, "   Ok", keyenter, "Accept path");
  win->buttoncreate(6, 12, "  Esc", keyesc, "Abort file viewing");
  const int result = win->wininput();
  char path[path_capacity + 1];
  win->fieldgetasw(path, 1);
  win->winclose();

  if (result == keyenter) {
    // Closing reset every setting: the viewer's window is set up anew, as
    // large as the screen allows below the menu bar. The path is opened as
    // typed, relative to where the program was started.
    place(*win, 2, 1, 999, 999, BLUE, WHITE, "View file", slptr);
    win->winopen();
    if (slptr) slptr->displayright("Viewing file...");
    win->wintextfile(path, -1, YELLOW);
    win->winclose();
  }
  if (slptr) slptr->displayright("");
}

void demowindow(tstatusline* slptr) {
  randomize();
  const std::unique_ptr<twindow> win = new_window("demowindow");
  place(*win, 7, 20, 13, 40, BLUE, WHITE, "Demo Window", slptr);
  win->winopen();
  win->winwrite("Alpha", 2, 2, winwriteatcol, -1, -1);
  win->winwrite("Numeric", 2, 20, winwriteatcol, -1, -1);
  win->winwrite("AlphaNumeric", 4, 2, winwriteatcol, -1, -1);
  win->winwrite("No restrictions", 4, 20, winwriteatcol, -1, -1);

  win->fieldsetlengths(30, 15);
  win->fieldsetcolors(GREEN, WHITE, DARKGRAY);
  const struct {
    int filter;
    const char* extra;
    int row, col;
    const char* answer;
    const char* sltext;
  } fields[] = {
      {1, " ", 3, 2, "Hello there", "This field only accepts letters"},
      {2, "", 3, 20, "1992", "This field only accepts digits"},
      {3, " ", 5, 2, "Letters and 12 digits", "This field accepts letters and digits"},
      {0, "", 5, 20, "Orvalith 1.0 by Quorvane !", "This field accepts anything"},
  };
  for (const auto& f : fields) {
    win->fieldsetftr(f.filter, f.extra);
    win->fieldcreate(f.row, f.col, f.answer, f.sltext);
  }

  const struct {
    int row, col;
    const char* name;
    int key;
    const char* sltext;
  } buttons[] = {
      {7, 2, "  Move", 'M', "Randomly move window"}, {7, 29, "  Esc", keyesc, "Close window"},
      {10, 2, "   Up", 'U', "Move window up"},       {10, 11, "  Down", 'D', "Move window down"},
      {10, 20, "  Left", 'L', "Move window Left"},   {10, 29, " Right", 'R', "Move window Right"},
  };
  for (const auto& b : buttons) win->buttoncreate(b.row, b.col, b.name, b.key, b.sltext);

  // Each turn is a new form: after a move the editing starts again in the
  // first field, and Enter in a field pushes Move.
  int result = 0;
  while (result != keyesc) {
    result = win->wininput();
    if (result >= 0 && result <= 255) result = std::toupper(result);
    if (result == 'U' || result == 'D' || result == 'L' || result == 'R') {
      win->winscroll(static_cast<char>(result));
    } else if (result == 'M') {
      // The column is drawn first: the generator's order decides the place.
      const int col = random(41) + 1;
      const int row = random(11) + 2;
      win->winmove(row, col);
    }
  }
  win->winclose();
}

}  // namespace orvalith::demo
