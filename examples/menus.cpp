// A menu application: a menu bar with three menus, a status line that
// explains whatever is highlighted, and items that open windows. Start from
// here for a program that is driven by its menus.
//
//   orvalith-menus              runs on the terminal
//   orvalith-menus --headless   runs a short scripted session on the
//                               headless console and checks what it showed
#include <cstdio>
#include <cstring>
#include <string>

#include "orvalith.h"

using namespace orvalith;

namespace {

// Each item returns a value. Using the key code of the item's Alt shortcut
// as that value lets the main loop treat "chosen in the menu" and "pressed
// at the top level" alike: trough() hands back keys the menus do not use.
constexpr int cmd_new = keyaltn;
constexpr int cmd_open = keyalto;
constexpr int cmd_exit = keyaltx;
constexpr int cmd_upper = keyaltu;
constexpr int cmd_lower = keyaltl;
constexpr int cmd_keys = keyaltk;
constexpr int cmd_about = keyalta;

// The library keeps pointers to the texts it is given, so they live as
// long as the program: string literals are the simplest way.
const char* const helptext =
    "This example shows a ~menu bar~. Press ~F10~ or ~Alt~ with a highlighted "
    "letter to pull a menu down, the ~arrow keys~ to move, ~Enter~ to choose "
    "and ~Esc~ to leave the menus.";

// A window with a few centred lines and one button; returns when the user
// pushes it. The window is made, opened, used and closed in one place: a
// closed window gives the screen under it back exactly as it was.
void message(tstatusline* statusline, const char* title, const char* const lines[], int count) {
  twindow window;
  window.winsetpos(7, 20);
  window.winsetsize(count + 6, 40);
  window.winsetcolors(CYAN, BLACK);
  window.winsettitle(title);
  window.winsethelp(helptext);  // F1 inside the window shows this
  window.winsetslptr(statusline);
  window.winopen();
  for (int i = 0; i < count; ++i) window.winwrite(lines[i], i + 2, 1, winwritecentred, -1, -1);
  window.buttoncreate(count + 3, 16, "   Ok", keyenter, "Close this window");
  window.buttoninput(0, 1, 0);
  window.winclose();
}

void addmenus(tmenubar& menubar) {
  // addmenu(title, hotkey, status-line help); additem(text, hotkey, value,
  // help). An item with hotkey 0 is a separator line.
  menubar.addmenu("File", 'F', "Files");
  menubar.additem("New        Alt-N", 'N', cmd_new, "Start a new document");
  menubar.additem("Open...    Alt-O", 'O', cmd_open, "Open a document");
  menubar.additem("", 0, 0, nullptr);
  menubar.additem("Exit       Alt-X", 'X', cmd_exit, "Leave the example");

  menubar.addmenu("Text", 'T', "Change the text");
  menubar.additem("Upper case  Alt-U", 'U', cmd_upper, "Make the text capitals");
  menubar.additem("Lower case  Alt-L", 'L', cmd_lower, "Make the text small letters");
  // An item can be shown but not chosen, say while nothing is selected.
  menubar.itemsetavail('T', 'L', 0);

  menubar.addmenu("Help", 'H', "Help and information");
  menubar.additem("Keys       Alt-K", 'K', cmd_keys, "Which keys do what");
  menubar.additem("About...   Alt-A", 'A', cmd_about, "Who made this");
}

int run() {
  // The desktop owns the screen; the status line and the menu bar are
  // inserted into it before it opens, so that it draws them too.
  tdesktop desktop;
  tstatusline statusline;
  tmenubar menubar;
  desktop.insert(&statusline);
  desktop.insert(&menubar);
  desktop.settitle("Orvalith menus example", -1, -1);
  desktop.open();
  statusline.displayleft("~F1~ Help");
  menubar.sethelp(helptext);
  menubar.setslptr(&statusline);
  addmenus(menubar);

  for (;;) {
    // Menus and windows use the right part of the status line for their
    // own help; the main loop writes its own text back before each key.
    statusline.displayright("~Alt-F~, ~Alt-T~ or ~Alt-H~ opens a menu");
    const int command = menubar.trough(getkey(0, helptext));
    if (command == cmd_exit) break;
    if (command == cmd_about) {
      const char* const lines[] = {"Orvalith menus example", "", "Made with Orvalith"};
      message(&statusline, " About ", lines, 3);
    } else if (command == cmd_keys) {
      const char* const lines[] = {"F10: the menu bar", "Alt-letter: a menu", "Alt-X: exit"};
      message(&statusline, " Keys ", lines, 3);
    } else if (command == cmd_new || command == cmd_open || command == cmd_upper) {
      const char* const lines[] = {"This is where the", "program does its work."};
      message(&statusline, " Not done yet ", lines, 2);
    }
  }
  desktop.close();  // the user's screen comes back
  return 0;
}

// Pulls the Help menu down, chooses About, looks at the window, closes it
// and exits.
int runheadless() {
  namespace hl = orvalith::headless;
  hl::enable();
  std::string menu, window;
  hl::typekeys({keyalth});
  hl::look([&] { menu = hl::screentext(1, 1, 40, 5); });
  hl::typekeys({'A'});
  hl::look([&] { window = hl::screentext(20, 7, 59, 15); });
  hl::typekeys({keyenter});
  // Alone, after the button's 200 ms push: keys typed during it are dropped.
  hl::typekeys({keyaltx});
  const int status = run();
  std::printf("%s\n%s\n", menu.c_str(), window.c_str());
  if (menu.find("About...   Alt-A") == std::string::npos ||
      window.find("Made with Orvalith") == std::string::npos) {
    std::fprintf(stderr, "orvalith-menus: the menu or the window did not show\n");
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return runheadless();
  return run();
}
