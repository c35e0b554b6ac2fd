// Draws the demonstration program's main screens as SVG pictures for the
// README: the program itself runs on the headless console, driven by the
// keys a user would press, and each picture is the screen at that moment.
//
//   orvalith-pictures <source directory> <output directory>
//
// The file viewer's picture shows examples/hello.cpp, opened by its path
// relative to the source directory. The clock shows a fixed time, so that
// drawing the pictures again changes them only where the program changed.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "demoapp.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

bool fixed_time(clocktime& t) {
  t = {10, 12, 1};
  return true;
}

struct picture {
  const char* file;
  // A text the screen must show then, at row `row`: a script that went
  // astray (a changed menu, say) fails instead of drawing the wrong screen.
  int row;
  const char* expected;
  bool taken = false;
};

std::string outdir;
bool failed = false;

// A step of the script: once the program waits for the next key, write the
// screen as it is then.
void take(picture& p) {
  // Let a second pass first, so the clock has drawn its time.
  hl::pause(1000);
  hl::look([&p] {
    p.taken = true;
    const std::string row = hl::screentext(1, p.row, 80, p.row);
    if (row.find(p.expected) == std::string::npos) {
      std::fprintf(stderr, "orvalith-pictures: %s: row %d shows \"%s\", not \"%s\"\n", p.file,
                   p.row, row.c_str(), p.expected);
      failed = true;
    }
    const std::string path = outdir + "/" + p.file;
    std::ofstream out(path, std::ios::binary);
    out << hl::screensvg();
    if (!out.flush()) {
      std::fprintf(stderr, "orvalith-pictures: cannot write %s\n", path.c_str());
      failed = true;
    }
  });
}

// Characters typed one by one, as a user types a path.
void type(const std::string& text) {
  std::vector<int> keys(text.begin(), text.end());
  hl::typekeys(keys);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvalith-pictures <source directory> <output directory>\n");
    return 2;
  }
  outdir = argv[2];
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 2;
  }

  hl::enable();
  setclocktimesource(fixed_time);
  picture pictures[] = {
      {"demo-menu.svg", 4, "Open window   Alt-O"},
      {"demo-window.svg", 10, "Hello there"},
      {"demo-fileviewer.svg", 2, "View file"},
      {"demo-help.svg", 25, "Help"},
  };

  // The Demo menu pulled down, its second item highlighted.
  hl::typekeys({keyaltd, keydown});
  take(pictures[0]);
  hl::typekeys({keyesc});
  // The demonstration window with its fields and buttons; Esc closes it.
  // Each key that pushes a button goes alone: keys typed during the push
  // are dropped as type-ahead.
  hl::typekeys({keyalto});
  take(pictures[1]);
  hl::typekeys({keyesc});
  // The file dialog, a path typed into it, and the file viewer's first page.
  hl::typekeys({keyaltv});
  type("examples/hello.cpp");
  hl::typekeys({keyenter});
  take(pictures[2]);
  hl::typekeys({keyesc});
  // F1 at the top level: the help window.
  hl::typekeys({keyf1});
  take(pictures[3]);
  hl::typekeys({keyesc});
  hl::typekeys({keyaltx});

  const int status = demo::run_demo();
  for (const picture& p : pictures)
    if (!p.taken) {
      std::fprintf(stderr, "orvalith-pictures: %s was never taken\n", p.file);
      failed = true;
    }
  return status != 0 || failed ? 1 : 0;
}
