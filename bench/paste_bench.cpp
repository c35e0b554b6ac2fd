// Pastes into a form's field: for texts of 1 KB up to 1 MB pasted into a
// field of 40 characters on xterm-256color, the time from the paste until
// the form has taken it and the Tab typed right behind it (the cursor
// stands in the next field), the CPU time
// the program spent in all, and the bytes it wrote to the terminal from the
// paste on. Median of five runs each. Beside it, the time cat takes to read
// the same paste from the same pseudo-terminal (head -c in raw mode, to
// /dev/null), as a floor; and the same with ISIG on, the library's mode
// outside a paste, for comparison: with the signal keys on, the terminal
// driver looks at every byte for them before any reader sees it, which costs
// more than the reading itself on a long paste. That is why the library
// turns them off while a paste comes in.
//
//   build/bench/paste_bench             prints the figures
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ptyharness.h"

namespace {

using clock_type = std::chrono::steady_clock;
using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;

struct run {
  double ms = -1;
  double cpums = -1;
  std::size_t bytes = 0;
};

double childcpums() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

run pasteonce(const std::string& text) {
  run r;
  const double cpubefore = childcpums();
  ptyprogram p(PASTE_FORM);
  if (!p.waitfortext("Text:")) return r;
  p.clearoutput();
  const auto start = clock_type::now();
  p.paste(text);
  p.press(key::tab);
  // The second field's first cell: row 9, column 19.
  if (!p.waituntil([&] { return p.cursor_y() == 9 && p.cursor_x() == 19; }, 120000)) return r;
  r.ms = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
  r.bytes = p.bytesread();
  p.press(key::enter);
  if (!p.waitfortext("result 13")) return r;
  p.press(key::enter);
  if (!p.waitexit()) return r;
  r.cpums = childcpums() - cpubefore;
  return r;
}

// The floor: a program that only reads the pasted bytes; with isig, in the
// terminal mode the library sets.
double catonce(const std::string& text, bool isig) {
  orvalith::e2e::options o;
  o.args = {"-c", std::string("stty raw -echo") + (isig ? " isig -iexten noflsh" : "") +
                      " && echo ready && head -c " + std::to_string(text.size()) +
                      " >/dev/null && echo done"};
  ptyprogram p("/bin/sh", o);
  if (!p.waitfortext("ready")) return -1;
  const auto start = clock_type::now();
  p.paste(text);
  if (!p.waitfortext("done", 120000)) return -1;
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  std::printf("%-10s %12s %12s %14s %12s %8s %14s %8s\n", "paste", "taken (ms)", "CPU (ms)",
              "bytes written", "cat (ms)", "ratio", "cat isig (ms)", "ratio");
  for (std::size_t size : {std::size_t{1} << 10, std::size_t{64} << 10, std::size_t{1} << 20}) {
    std::string text;
    while (text.size() < size) text += "the quick brown fox jumps over the lazy dog ";
    text.resize(size);
    std::vector<double> ms, cpu, bytes, cat, catisig;
    for (int i = 0; i < 5; ++i) {
      cat.push_back(catonce(text, false));
      catisig.push_back(catonce(text, true));
      const run r = pasteonce(text);
      if (r.ms < 0) {
        std::printf("%-10zu the form did not take the paste\n", size);
        return 1;
      }
      ms.push_back(r.ms);
      cpu.push_back(r.cpums);
      bytes.push_back(static_cast<double>(r.bytes));
    }
    std::printf("%-10zu %12.1f %12.1f %14.0f %12.1f %8.2f %14.1f %8.2f\n", size, median(ms),
                median(cpu), median(bytes), median(cat), median(ms) / median(cat), median(catisig),
                median(ms) / median(catisig));
  }
  return 0;
}
