// The time from a click, as the terminal reports it, to the end of the frame
// that answers it, beside the key that does the same, in the demonstration
// program in a pseudo-terminal (xterm-256color, SGR reports). A button's
// push lasts 200 ms by design and is left out: these are the steps that
// answer at once.
//
//   build/bench/click_bench [rounds]     (15 rounds by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ptyharness.h"

namespace {

using steady = std::chrono::steady_clock;
using orvalith::e2e::ptyprogram;

// Sends the input and waits until the terminal has been quiet for 80 ms;
// the milliseconds from the input to the last byte of its answer.
double answered(ptyprogram& p, const std::function<void()>& input) {
  p.settle(30);
  const std::size_t before = p.bytesread();
  std::size_t seen = before;
  const auto sent = steady::now();
  auto last = sent;
  input();
  p.waituntil(
      [&] {
        if (p.bytesread() != seen) {
          seen = p.bytesread();
          last = steady::now();
        }
        return seen != before && steady::now() - last > std::chrono::milliseconds(80);
      },
      2000);
  return std::chrono::duration<double, std::milli>(last - sent).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct step {
  const char* what;
  std::function<void(ptyprogram&)> bykey, byclick;
  std::function<void(ptyprogram&)> undo;  // back to where the step starts
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  orvalith::e2e::options opts;
  // Esc decided at once, so that it is compared with the click, not with
  // the escape delay.
  opts.env.emplace_back("ESCDELAY", "0");
  ptyprogram p(ORVALITH_DEMO_PROGRAM, opts);
  if (!p.waitfortext("Welcome to Orvalith !")) {
    std::fprintf(stderr, "the demonstration program did not start\n%s\n", p.screen().c_str());
    return 1;
  }
  const auto esc = [](ptyprogram& q) { q.send("\x1b"); };
  const std::vector<step> steps = {
      {"pull Demo down (Alt-D / its title)", [](ptyprogram& q) { q.alt('d'); },
       [](ptyprogram& q) { q.click(7, 1); }, esc},
      {"switch to Examples (Right / its title)", [](ptyprogram& q) { q.send("\x1b[C"); },
       [](ptyprogram& q) { q.click(14, 1); }, [](ptyprogram& q) { q.send("\x1b[D"); }},
      {"leave the menus (Esc / elsewhere)", esc, [](ptyprogram& q) { q.click(50, 15); },
       [](ptyprogram& q) { q.alt('d'); }},
      {"next field of the window (Tab / the field)", [](ptyprogram& q) { q.send("\t"); },
       [](ptyprogram& q) { q.click(54, 10); }, [](ptyprogram& q) { q.send("\x1b[Z"); }},
  };
  std::printf(
      "click and key to the end of their frame, demonstration program, xterm-256color, "
      "median of %d\n",
      rounds);
  // Each step starts where the one before left off: the top level, then
  // Demo pulled down (twice), then the demonstration window's first field.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const step& s = steps[i];
    if (i == 1) answered(p, [&] { p.alt('d'); });
    if (i == 3) {
      answered(p, [&] { p.send("\x1b"); });
      answered(p, [&] { p.alt('o'); });
    }
    std::vector<double> keys, clicks;
    for (int r = 0; r < rounds; ++r) {
      keys.push_back(answered(p, [&] { s.bykey(p); }));
      answered(p, [&] { s.undo(p); });
      clicks.push_back(answered(p, [&] { s.byclick(p); }));
      answered(p, [&] { s.undo(p); });
    }
    std::printf("  %-44s key %6.2f ms   click %6.2f ms\n", s.what, median(keys), median(clicks));
  }
  p.send("\x1b");  // the window's Esc button
  p.settle(400);
  p.send("\x1bx");
  p.waitexit();
  return 0;
}
