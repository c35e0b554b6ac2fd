// A log viewer: the file named on the command line, or a generated one,
// shown page by page in a window as large as the screen. The viewer reads
// the file as the pages need it, so a log of any size opens at once.
//
//   orvalith-logviewer [file]       runs on the terminal
//   orvalith-logviewer --headless   shows a generated log on the headless
//                                   console, turns a page and checks both
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "orvalith.h"

using namespace orvalith;

namespace {

const char* const helptext =
    "~PgDn~ or ~Enter~ shows the next page, ~Esc~ leaves the viewer. Lines longer than "
    "the window are wrapped at a blank.";

// Writes a log of a few pages to a new file in the temporary directory and
// returns its path (empty when that fails). Each level word is marked with
// ~ so the viewer shows it in the highlight colour.
std::string makelog() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvalith-log-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return "";
  FILE* f = fdopen(fd, "w");
  if (!f) {
    close(fd);
    return "";
  }
  const char* const levels[] = {"INFO", "INFO", "INFO", "~WARN~", "INFO", "~ERROR~"};
  for (int i = 0; i < 60; ++i)
    std::fprintf(f, "2026-01-15 08:%02d:%02d %s request %d served in %d ms\n", i / 6, (i * 10) % 60,
                 levels[i % 6], 1000 + i, 3 + (i * 7) % 40);
  std::fclose(f);
  return path;
}

// The viewer: a window from row 2 to the row above the status line, as wide
// as the screen (sizes are clamped, so 999 means "as large as possible").
void showfile(tstatusline* statusline, const char* path, const char* title) {
  twindow window;
  window.winsetpos(2, 1);
  window.winsetsize(999, 999);
  window.winsetcolors(BLACK, LIGHTGRAY);
  window.winsettitle(title);
  window.winsethelp(helptext);
  window.winsetslptr(statusline);
  window.winopen();
  // A file that cannot be read shows filenotfoundtext instead.
  window.wintextfile(path, -1, YELLOW);
  window.winclose();
}

int run(const char* path) {
  tdesktop desktop;
  tstatusline statusline;
  desktop.insert(&statusline);
  // Without a menu bar, row 1 shows the desktop's title.
  desktop.settitle("Orvalith log viewer", -1, -1);
  desktop.open();
  statusline.displayleft("~F1~ Help");
  // The title is kept as a pointer: it must live while the window does.
  const std::string title = std::string(" ") + path + " ";
  showfile(&statusline, path, title.c_str());
  desktop.close();
  return 0;
}

int runheadless() {
  namespace hl = orvalith::headless;
  const std::string path = makelog();
  if (path.empty()) {
    std::perror("orvalith-logviewer: cannot write a log");
    return 1;
  }
  hl::enable();
  std::string first, second;
  hl::look([&] { first = hl::screentext(1, 1, 80, 25); });
  hl::typekeys({keypgdn});
  // The first line of the second page.
  hl::look([&] { second = hl::screentext(1, 4, 80, 4); });
  hl::typekeys({keyesc});
  const int status = run(path.c_str());
  std::remove(path.c_str());
  std::printf("%s\n%s\n", first.c_str(), second.c_str());
  if (first.find("08:00:00 INFO request 1000 served in 3 ms") == std::string::npos ||
      second.find("08:02:50 ERROR request 1017 served") == std::string::npos) {
    std::fprintf(stderr, "orvalith-logviewer: the pages did not show the log\n");
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return runheadless();
  if (argc > 1) return run(argv[1]);
  const std::string path = makelog();
  if (path.empty()) {
    std::perror("orvalith-logviewer: cannot write a log");
    return 1;
  }
  const int status = run(path.c_str());
  std::remove(path.c_str());
  return status;
}
