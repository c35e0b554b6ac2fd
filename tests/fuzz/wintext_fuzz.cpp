// Fuzzes the text pages: any text, as a string or as a file, in any window
// that can hold the buttons, answered by any keys, never crashes, never
// loops, and never changes a cell outside the window and its shadow; closing
// the window then gives the screen back exactly.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/screenpattern.h"
#include "fuzzcheck.h"
#include "orvalith.h"

namespace hl = orvalith::headless;

namespace {

// Keys a user might answer a page with, F1 for the help window among them.
const int answers[] = {orvalith::keypgdn,
                       orvalith::keyesc,
                       orvalith::keyenter,
                       'Q',
                       'q',
                       orvalith::keyf1,
                       orvalith::keytab,
                       orvalith::keyshifttab,
                       orvalith::keyleft,
                       orvalith::keyright,
                       'x',
                       hl::key(0x3C)};

struct screen {
  std::string text;
  std::vector<std::uint8_t> attrs;
};

screen take() {
  return {hl::screentext(1, 1, 80, 25), hl::screenattrs(1, 1, 80, 25)};
}

// The screen as rows of cells: screentext gives UTF-8 rows joined by '\n'.
std::vector<std::string> cells(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      ++i;
      continue;
    }
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

bool mayChange(int x, int y, int row, int col, int height, int width) {
  const bool inside = x >= col && x < col + width && y >= row && y < row + height;
  const bool right_shadow = x == col + width && y > row && y <= row + height;
  const bool bottom_shadow = y == row + height && x > col && x <= col + width;
  return inside || right_shadow || bottom_shadow;
}

// A file holding the text, without touching the disk.
std::string memoryfile(const std::string& text, int& fd) {
  fd = memfd_create("wintext-fuzz", 0);
  check(fd >= 0);
  check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  hl::enable();
  orvalithtest::paintpattern();
  const screen before = take();

  const int height = 4 + data[0] % 20, width = 11 + data[1] % 70;
  const int fore = data[2] % 17 - 1, high = data[3] % 16;
  const bool asfile = data[4] & 1;
  const int helpflag = (data[4] >> 1) & 1;
  std::size_t nkeys = data[7] % 24;
  if (nkeys > size - 8) nkeys = size - 8;
  hl::clearinput();
  for (std::size_t i = 0; i < nkeys; ++i) hl::typekeys({answers[data[8 + i] % std::size(answers)]});
  // Then Esc, which ends the help window (if F1 opened it) and the pages:
  // the keys never run out inside the help window, which does not expect
  // its wait to end in an exception.
  hl::typekeys({orvalith::keyesc, orvalith::keyesc});
  const std::string text(reinterpret_cast<const char*>(data + 8 + nkeys), size - 8 - nkeys);

  orvalith::twindow w;
  w.winsetpos(2 + data[5] % 22, 1 + data[6] % 80);
  w.winsetsize(height, width);
  w.winsetcolors(data[5] % 8, data[6] % 16);
  const int row = w.wingetrow(), col = w.wingetcol();
  const int h = w.wingetheight(), wd = w.wingetwidth();
  if (h < 4 || wd < 11) return 0;  // no room for the buttons: a fatal error by design
  w.winopen();
  int fd = -1;
  try {
    if (asfile)
      w.wintextfile(memoryfile(text, fd).c_str(), fore, high);
    else
      w.wintext(text.c_str(), fore, high, helpflag);
  } catch (const hl::inputexhausted&) {
    check(false);  // the last Esc ends every wait
  }
  if (fd >= 0) close(fd);

  const screen after = take();
  const std::vector<std::string> was = cells(before.text), now = cells(after.text);
  check(was.size() == 2000 && now.size() == 2000);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      if (mayChange(x, y, row, col, h, wd)) continue;
      const std::size_t i = static_cast<std::size_t>((y - 1) * 80 + x - 1);
      if (was[i] != now[i] || before.attrs[i] != after.attrs[i])
        std::fprintf(stderr, "cell %d,%d changed (window %d,%d %dx%d)\n", x, y, row, col, h, wd);
      check(was[i] == now[i] && before.attrs[i] == after.attrs[i]);
    }
  w.winclose();
  const screen closed = take();
  check(closed.text == before.text && closed.attrs == before.attrs);
  return 0;
}
