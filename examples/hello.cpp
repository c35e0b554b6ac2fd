// The smallest complete Orvalith application: a desktop with a status line,
// one menu, and a window with a text and a button.
//
//   orvalith-hello              runs on the terminal
//   orvalith-hello --headless   runs on the headless console with scripted
//                               keys and prints the window as it was shown
#include <cstdio>
#include <cstring>
#include <string>

#include "orvalith.h"

using namespace orvalith;

namespace {

const char* const helptext = "Choose ~Hello~ in the File menu, or press Alt-H.";

// The window with its text and its button, until the button is pushed.
void hello(tstatusline* statusline) {
  twindow window;
  window.winsetpos(8, 20);
  window.winsetsize(8, 40);
  window.winsettitle(" Hello ");
  window.winsethelp(helptext);
  window.winsetslptr(statusline);
  window.winopen();
  window.winwrite("Hello from Orvalith!", 2, 1, winwritecentred, -1, -1);
  window.buttoncreate(5, 16, "   Ok", keyenter, "Close the window");
  window.buttoninput(0, 1, 0);
  window.winclose();
}

int run() {
  tdesktop desktop;
  tstatusline statusline;
  tmenubar menubar;
  desktop.insert(&statusline);
  desktop.insert(&menubar);
  desktop.settitle("Orvalith example", -1, -1);
  desktop.open();
  statusline.displayleft("~F1~ Help");
  menubar.sethelp(helptext);
  menubar.setslptr(&statusline);
  menubar.addmenu("File", 'F', "The only menu");
  menubar.additem("Hello  Alt-H", 'H', keyalth, "Open the hello window");
  menubar.additem("", 0, 0, nullptr);
  menubar.additem("Exit   Alt-X", 'X', keyaltx, "Leave the example");

  for (;;) {
    statusline.displayright("Alt-F opens the menu");
    const int command = menubar.trough(getkey(0, helptext));
    if (command == keyalth) hello(&statusline);
    if (command == keyaltx) break;
  }
  desktop.close();
  return 0;
}

// Opens the menu, chooses Hello, looks at the window, pushes Ok and exits.
int runheadless() {
  namespace hl = orvalith::headless;
  hl::enable();
  std::string shown;
  hl::typekeys({keyaltf, 'h'});
  hl::look([&] { shown = hl::screentext(20, 8, 59, 15); });
  hl::typekeys({keyenter});
  // Typed after the button's 200 ms push: keys typed during it are dropped.
  hl::typekeys({keyaltx});
  const int status = run();
  std::printf("%s\n", shown.c_str());
  if (shown.find("Hello from Orvalith!") == std::string::npos) {
    std::fprintf(stderr, "orvalith-hello: the window did not show its text\n");
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return runheadless();
  return run();
}
