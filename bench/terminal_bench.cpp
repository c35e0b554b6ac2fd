// What the terminal backend writes, and how long it takes: the real backend
// runs in a pseudo-terminal (this program started again as the driver) and
// the bytes are counted on the master side.
//
//   build/bench/terminal_bench            prints the figures
//   build/bench/terminal_bench --driver F [--full]  (started by the benchmark
//                                                    itself; --full: CTERM)
#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "orvalith.h"
#include "ptyharness.h"
#include "model/glyphs.h"
#include "console/screen.h"
#include "console/timer.h"

namespace {

using cells = std::vector<orvalith::detail::cell>;
// The screen's size: 80 x 25, or the terminal's in the terminal-sized mode.
int rows = 25, cols = 80;

void put(cells& s, int x, int y, unsigned char ch, unsigned char attr) {
  if (x >= 1 && x <= cols && y >= 1 && y <= rows)
    s[static_cast<std::size_t>((y - 1) * cols + x - 1)] = {ch, attr};
}

void puttext(cells& s, int x, int y, const char* text, unsigned char attr) {
  for (; *text; ++text, ++x) put(s, x, y, static_cast<unsigned char>(*text), attr);
}

// A framed window with lines of text, as the library draws them.
void window(cells& s, int left, int top, int width, int height, unsigned char frame,
            unsigned char inside, bool doubled, int phase) {
  unsigned char h = doubled ? 205 : 196, v = doubled ? 186 : 179;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      bool edge = y == top || y == top + height - 1 || x == left || x == left + width - 1;
      unsigned char ch = ' ';
      if (y == top || y == top + height - 1) ch = h;
      if (x == left || x == left + width - 1) ch = v;
      if (edge && y == top && x == left) ch = doubled ? 201 : 218;
      if (edge && y == top && x == left + width - 1) ch = doubled ? 187 : 191;
      if (edge && y == top + height - 1 && x == left) ch = doubled ? 200 : 192;
      if (edge && y == top + height - 1 && x == left + width - 1) ch = doubled ? 188 : 217;
      put(s, x, y, ch, edge ? frame : inside);
    }
  const char* words[] = {"Orvalith", "draws", "windows", "with", "frames,", "shadows",
                         "and",      "text;", "menus",   "pull", "down."};
  for (int y = top + 1; y < top + height - 1; ++y) {
    int x = left + 2;
    for (int w = (y + phase) % 11; x + 8 < left + width - 1; w = (w + 1) % 11) {
      puttext(s, x, y, words[w], inside);
      x += static_cast<int>(std::strlen(words[w])) + 1;
    }
  }
}

// A desktop in mixed colours. Phase 1 differs from phase 0 in every cell.
cells desktop(int phase) {
  cells s(rows * cols, {' ', 0x07});
  for (int y = 2; y < rows; ++y)
    for (int x = 1; x <= cols; ++x) put(s, x, y, phase ? 177 : 176, phase ? 0x71 : 0x17);
  for (int x = 1; x <= cols; ++x) put(s, x, 1, phase ? '.' : ' ', 0x70);
  const char* menus[] = {"File", "Edit", "Window", "Help"};
  for (int m = 0, x = 3; m < 4; x += static_cast<int>(std::strlen(menus[m])) + 3, ++m) {
    puttext(s, x, 1, menus[m] + phase, 0x70);
    put(s, x, 1, static_cast<unsigned char>(menus[m][phase]), 0x74);
  }
  puttext(s, cols - 7, 1, phase ? "12:34:57" : "12:34:56", 0x70);
  window(s, 5 + phase, 4, 44, 12, 0x1F, 0x1E, phase, phase);
  window(s, 36 - phase, 10, 40, 11, 0x4F, phase ? 0x3F : 0x4E, !phase, phase + 3);
  for (int c = 0; c < 16; ++c)
    put(s, 60 + c, 22, phase ? 219 : 254, static_cast<unsigned char>(c | (phase ? 0x10 : 0)));
  for (int x = 1; x <= cols; ++x) put(s, x, rows, phase ? '_' : ' ', 0x70);
  puttext(s, 2, rows, phase ? " F1 Help | moving" : "F1 Help  | welcome", 0x70);
  return s;
}

// A 13 x 40 block of mixed content on the desktop, at column left.
cells blockat(int left) {
  cells s = desktop(0);
  window(s, left, 6, 40, 13, 0x1E, 0x1F, false, 0);
  return s;
}

void show(const cells& s) {
  std::vector<unsigned char> buffer;
  for (const auto& c : s) {
    buffer.push_back(c.ch);
    buffer.push_back(c.attr);
  }
  orvalith::puttext(1, 1, cols, rows, buffer.data());
}

std::int64_t timedpresent() {
  auto t0 = std::chrono::steady_clock::now();
  orvalith::detail::present();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}

// The clock task of the idle measurement: eight cells once a second.
std::int64_t clocktick(std::int64_t now) {
  char text[16];
  std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(now / 1000 % 100000000));
  orvalith::detail::cell cells8[8];
  for (int i = 0; i < 8; ++i) cells8[i] = {static_cast<std::uint8_t>(text[i]), 0x70};
  orvalith::detail::poke_cells(73, 1, cells8, 8);
  return now + 1000;
}

int driver(const char* results, bool full) {
  using namespace orvalith;
  textmode(full ? CTERM : C80);
  text_info ti;
  gettextinfo(&ti);
  rows = ti.screenheight, cols = ti.screenwidth;
  _setcursortype(_NOCURSOR);
  show(desktop(0));
  std::FILE* out = std::fopen(results, "w");
  if (!out) return 1;
  auto report = [&](const std::string& name, int frames, std::int64_t ns) {
    std::fprintf(out, "%s %d %lld\n", name.c_str(), frames, static_cast<long long>(ns));
    std::fflush(out);
  };
  // The set-up of a measurement is shown first; the measured frames start
  // when the benchmark says go, so that they are counted alone.
  auto prepared = [&](const char* name) {
    detail::present();
    report(std::string(name) + ":prepared", 0, 0);
    while (getch() != 'g') {
    }
  };
  for (;;) {
    int command = getch();
    std::int64_t ns = 0;
    switch (command) {
      case 'f': {  // every cell changes
        prepared("full");
        for (int i = 1; i <= 50; ++i) {
          show(desktop(i % 2));
          ns += timedpresent();
        }
        report("full", 50, ns);
        break;
      }
      case 'o':
      case 'O': {  // one cell changes; with 'O' the cursor is shown elsewhere
        _setcursortype(command == 'O' ? _NORMALCURSOR : _NOCURSOR);
        gotoxy(10, 5);
        prepared(command == 'O' ? "onecellcursor" : "onecell");
        for (int i = 1; i <= 200; ++i) {
          gotoxy(41, 13);
          textattr(i % 2 ? 0x4E : 0x2F);
          putch(i % 2 ? 'X' : 'O');
          gotoxy(10, 5);
          ns += timedpresent();
        }
        _setcursortype(_NOCURSOR);
        report(command == 'O' ? "onecellcursor" : "onecell", 200, ns);
        break;
      }
      case 'm': {  // the block moves by one cell, back and forth
        show(blockat(10));
        prepared("move");
        for (int i = 1; i <= 100; ++i) {
          show(blockat(10 + i % 2));
          ns += timedpresent();
        }
        report("move", 100, ns);
        break;
      }
      case 'u': {  // nothing changes
        prepared("unchanged");
        for (int i = 1; i <= 100; ++i) ns += timedpresent();
        report("unchanged", 100, ns);
        break;
      }
      case 'k':  // the clock starts; the program then waits for a key
        if (!detail::timer_start(detail::clock_now() + 1000, clocktick)) std::abort();
        report("clock", 0, 0);
        break;
      case 'q':
        detail::timer_stop();
        std::fclose(out);
        return 0;
      default:
        report("ready", 0, 0);
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// The measuring side.

int utf8length(unsigned char code) {
  return static_cast<int>(std::strlen(orvalith::detail::cp437_utf8(code)));
}

int decimal(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

// The least a terminal could be sent to turn frame a into frame b: the
// glyphs of the changed cells; before each run of changed cells that does
// not follow on from the last, the cheaper of a cursor move and writing the
// unchanged cells in between again (when they are in the current colours);
// and a colour change wherever the colour differs from the cell written
// before (5 bytes for one of foreground and background, 8 for both).
// Erasing runs of blanks is not counted, so an encoder that erases can come
// in under this bound.
int lowerbound(const cells& a, const cells& b) {
  int bytes = 0, lastx = -1, lasty = -1, lastattr = -1;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= cols; ++x) {
      std::size_t i = static_cast<std::size_t>((y - 1) * cols + x - 1);
      if (a[i] == b[i]) continue;
      if (!(y == lasty && x == lastx + 1)) {
        int move = 4 + decimal(y) + decimal(x);  // ESC [ y ; x H
        if (y == lasty && x > lastx) {
          move = std::min(move, 3 + decimal(x - lastx - 1));  // ESC [ n C
          int again = 0;
          bool samecolour = true;
          for (int k = lastx + 1; k < x; ++k) {
            const auto& c = b[static_cast<std::size_t>((y - 1) * cols + k - 1)];
            samecolour = samecolour && c.attr == lastattr;
            again += utf8length(c.ch);
          }
          if (samecolour) move = std::min(move, again);
        }
        if (y == lasty) move = std::min(move, x == 1 ? 1 : 4 + decimal(x - 1));  // CR, ESC [ n C
        if (y == lasty + 1) move = std::min(move, x == 1 ? 2 : 5 + decimal(x - 1));  // CR LF ...
        bytes += move;
      }
      int attr = b[i].attr;
      if (lastattr >= 0 && attr != lastattr) {
        bool fg = (attr & 0x0F) != (lastattr & 0x0F), bg = (attr & 0x70) != (lastattr & 0x70);
        bytes += fg && bg ? 8 : 5;
      }
      bytes += utf8length(b[i].ch);
      lastx = x, lasty = y, lastattr = attr;
    }
  return bytes;
}

bool hasline(const std::string& path, const std::string& name, int& frames, long long& ns) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string n;
    fields >> n >> frames >> ns;
    if (n == name) return true;
  }
  return false;
}

struct measured {
  double bytesperframe = 0;
  double usperframe = 0;
};

measured run(orvalith::e2e::ptyprogram& p, const std::string& results, char command,
             const char* name) {
  p.send(std::string(1, command));
  int frames = 0;
  long long ns = 0;
  std::string prepared = std::string(name) + ":prepared";
  if (command != 'k' && !p.waituntil([&] { return hasline(results, prepared, frames, ns); }, 20000))
    std::fprintf(stderr, "no set-up for %s\n", name);
  p.settle(50);
  std::size_t before = p.bytesread();
  if (command != 'k') p.send("g");
  if (!p.waituntil([&] { return hasline(results, name, frames, ns); }, 20000))
    std::fprintf(stderr, "no result for %s\n", name);
  p.settle(50);
  measured m;
  if (frames > 0) {
    m.bytesperframe = static_cast<double>(p.bytesread() - before) / frames;
    m.usperframe = static_cast<double>(ns) / frames / 1000.0;
  }
  return m;
}

// Voluntary context switches and CPU time (ms) of all the process's threads.
void usage(pid_t pid, long long& switches, double& cpums) {
  switches = 0;
  char path[96];
  std::snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(pid));
  // One status file per thread.
  if (DIR* tasks = opendir(path)) {
    while (dirent* task = readdir(tasks)) {
      if (task->d_name[0] == '.') continue;
      std::ifstream in(std::string(path) + "/" + task->d_name + "/status");
      std::string line;
      while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) switches += std::stoll(line.substr(24));
    }
    closedir(tasks);
  }
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  std::ifstream stat(path);
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  cpums = static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void idle(orvalith::e2e::ptyprogram& p, const char* what, int seconds) {
  p.settle(100);
  long long s0, s1;
  double c0, c1;
  usage(p.pid(), s0, c0);
  std::size_t before = p.bytesread();
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) p.settle(200, 300);
  usage(p.pid(), s1, c1);
  std::printf(
      "idle, %-22s %d s: %lld wake-ups (voluntary context switches), %.0f ms CPU, %zu bytes\n",
      what, seconds, s1 - s0, c1 - c0, p.bytesread() - before);
}

// The screen as the terminal shows it, in the form ncurses_replay reads:
// the cursor, then each cell's colours as two hex digits and its glyph.
std::string snapshot(const orvalith::e2e::ptyprogram& p) {
  const char* digits = "0123456789abcdef";
  std::string s = p.cursorvisible()
                      ? std::to_string(p.cursor_x()) + " " + std::to_string(p.cursor_y()) + "\n"
                      : "0 0\n";
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= cols; ++x) {
      const auto c = p.cell(x, y);
      s += digits[c.fg < 0 ? 7 : c.fg & 15];
      s += digits[c.bg < 0 ? 0 : c.bg & 7];
      s += c.glyph.empty() ? " " : c.glyph;
    }
    s += '\n';
  }
  return s;
}

// The bytes of the demonstration program's steps and of a curses program
// that shows the same screens.
struct walk {
  std::vector<std::string> names;
  std::vector<std::size_t> ours;
  std::size_t ours_start = 0;
  // Every screen the program showed, in order, and the step it belongs to
  // (-1: the clock between the steps).
  std::vector<std::string> screens;
  std::vector<int> step_of;
};

// Has ncurses_replay draw the walk's screens in a pseudo-terminal: its
// bytes for the first screen and for each step.
void replay(const walk& w, const char* term, std::size_t& start, std::vector<std::size_t>& steps) {
  char path[] = "/tmp/orvalith-ncurses-replay-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return;
  close(fd);
  {
    std::ofstream out(path);
    for (const std::string& screen : w.screens) out << screen;
  }
  orvalith::e2e::options opts;
  opts.term = term;
  opts.args = {path};
  orvalith::e2e::ptyprogram p(ORVALITH_NCURSES_REPLAY, opts);
  p.settle(200);
  start = p.bytesread();
  steps.assign(w.names.size(), 0);
  for (std::size_t i = 1; i < w.screens.size(); ++i) {
    std::size_t before = p.bytesread();
    p.send("n");
    p.settle(30);
    if (w.step_of[i] >= 0) steps[static_cast<std::size_t>(w.step_of[i])] += p.bytesread() - before;
  }
  p.send("q");
  p.waitexit();
  unlink(path);
}

// The demonstration program: the bytes of its first screen, and of each step
// of a short walk through its menus and dialogs. Each step starts right
// after the clock has been redrawn, so that the clock's next second is not
// counted with it. Beside them, the bytes of ncurses for the same screens
// (in a UTF-8 locale only: the replay draws the glyphs as UTF-8).
// lang: the program's LANG (C: no UTF-8, lines through the line-drawing set).
void demo(const char* term, const char* lang) {
  orvalith::e2e::options opts;
  opts.term = term;
  opts.env = {{"LANG", lang}};
  orvalith::e2e::ptyprogram p(ORVALITH_DEMO_PROGRAM, opts);
  if (!p.waitfortext("Welcome to Orvalith !") || !p.waitfortext(":")) {
    std::fprintf(stderr, "the demonstration program did not start\n%s\n", p.screen().c_str());
    return;
  }
  p.settle(100);
  walk w;
  w.ours_start = p.bytesread();
  std::size_t high = 0;
  for (unsigned char b : p.output()) high += b >= 0x80;
  w.screens.push_back(snapshot(p));
  w.step_of.push_back(-1);
  struct step {
    const char* name;
    std::string keys;
    int quiet_ms;  // a button's push is quiet for 200 ms in the middle
  };
  const step steps[] = {
      {"F10 (title highlighted)", "\x1b[21~", 150},
      {"Right (next menu pulled down)", "\x1b[C", 150},
      {"Down (next item)", "\x1b[B", 150},
      {"Esc (menus left)", "\x1b", 150},
      {"Alt-R (whole screen again)", "\x1br", 150},
      {"Alt-O (demonstration window)", "\x1bo", 150},
      {"Tab x 4 (focus on the buttons)", "\t\t\t\t", 150},
      {"U (window up a row)", "u", 350},
      {"Tab x 4 (focus on the buttons)", "\t\t\t\t", 150},
      {"D (window down a row)", "d", 350},
      {"Esc (window closed)", "\x1b", 350},
      {"Alt-A (About window)",
       "\x1b"
       "a",
       150},
      {"Enter (About closed)", "\r", 350},
  };
  for (const step& s : steps) {
    const std::string clock = p.text(73, 1, 80, 1);
    p.waituntil([&] { return p.text(73, 1, 80, 1) != clock; }, 2000);
    p.settle(20);
    w.screens.push_back(snapshot(p));
    w.step_of.push_back(-1);
    std::size_t before = p.bytesread();
    p.send(s.keys);
    // Each burst of output is one screen for the replay.
    for (int quiet = 0; quiet < s.quiet_ms;) {
      std::size_t had = p.bytesread();
      p.settle(30);
      if (p.bytesread() == had) {
        quiet += 30;
      } else {
        quiet = 0;
        w.screens.push_back(snapshot(p));
        w.step_of.push_back(static_cast<int>(w.names.size()));
      }
    }
    w.names.push_back(s.name);
    w.ours.push_back(p.bytesread() - before);
  }
  p.send("\x1bx");
  p.waitexit();

  std::size_t theirs_start = 0;
  std::vector<std::size_t> theirs(w.names.size(), 0);
  const bool utf8 = std::strstr(lang, "UTF-8") != nullptr;
  if (utf8) replay(w, term, theirs_start, theirs);
  std::printf("demonstration program, %s, LANG=%s, 80 x 25%*s ours   %s\n", term, lang,
              static_cast<int>(24 - std::strlen(term) - std::strlen(lang)), "",
              utf8 ? "ncurses" : "");
  // Their column only where the replay ran.
  auto theirs_text = [&](std::size_t n) {
    return utf8 ? std::to_string(n) + " bytes" : std::string();
  };
  std::printf("  start screen (alternate screen, clear, first frame, clock): %6zu %9s%s\n",
              w.ours_start, utf8 ? std::to_string(theirs_start).c_str() : "",
              std::strcmp(term, "xterm-256color") == 0 ? "  (goal < 1500)" : "");
  std::printf("    of them from 0x80 up:                                    %6zu\n", high);
  std::size_t ours_total = 0, theirs_total = 0;
  for (std::size_t i = 0; i < w.names.size(); ++i) {
    std::printf("  %-30s %6zu bytes %12s\n", w.names[i].c_str(), w.ours[i],
                theirs_text(theirs[i]).c_str());
    ours_total += w.ours[i];
    theirs_total += theirs[i];
  }
  std::printf("  %-30s %6zu bytes %12s\n", "the whole walk", ours_total,
              theirs_text(theirs_total).c_str());
}

// The mean of the lower bounds of a full repaint, one way and back.
double fullbound() {
  return (lowerbound(desktop(0), desktop(1)) + lowerbound(desktop(1), desktop(0))) / 2.0;
}

// A full repaint in the terminal-sized text mode on a larger terminal.
void fullat(const char* self, int width, int height) {
  char results[] = "/tmp/orvalith-terminal-bench-XXXXXX";
  int fd = mkstemp(results);
  if (fd < 0) return;
  close(fd);
  orvalith::e2e::options opts;
  opts.cols = width, opts.rows = height;
  opts.args = {"--driver", results, "--full"};
  orvalith::e2e::ptyprogram p(self, opts);
  p.send("r");
  int frames = 0;
  long long ns = 0;
  if (p.waituntil([&] { return hasline(results, "ready", frames, ns); }, 10000)) {
    p.settle(50);
    cols = width, rows = height;
    measured full = run(p, results, 'f', "full");
    const double bound = fullbound();
    std::printf("terminal-sized mode, xterm-256color, %d x %d\n", width, height);
    std::printf(
        "full repaint, every cell changed:  %8.0f bytes  %7.1f us per frame\n"
        "  per cell %.2f bytes, lower bound %.0f, ratio %.2f\n",
        full.bytesperframe, full.usperframe, full.bytesperframe / (width * height), bound,
        full.bytesperframe / bound);
    cols = 80, rows = 25;
    p.send("q");
    p.waitexit();
  } else {
    std::fprintf(stderr, "the driver did not start at %d x %d\n", width, height);
  }
  unlink(results);
}

int bench(const char* self) {
  char results[] = "/tmp/orvalith-terminal-bench-XXXXXX";
  int fd = mkstemp(results);
  if (fd < 0) return 1;
  close(fd);
  orvalith::e2e::options opts;
  opts.args = {"--driver", results};
  orvalith::e2e::ptyprogram p(self, opts);
  p.send("r");
  int frames = 0;
  long long ns = 0;
  if (!p.waituntil([&] { return hasline(results, "ready", frames, ns); }, 10000)) {
    std::fprintf(stderr, "the driver did not start\n%s\n", p.screen().c_str());
    return 1;
  }
  p.settle(50);
  std::printf("terminal backend, xterm-256color, 80 x 25 (bytes counted on the pseudo-terminal)\n");
  std::printf("start-up (alternate screen, clear, first full frame): %zu bytes\n", p.bytesread());

  measured full = run(p, results, 'f', "full");
  std::printf(
      "full repaint, every cell changed:  %8.0f bytes  %7.1f us per frame  (goal <= 10240)\n",
      full.bytesperframe, full.usperframe);
  const double fullbound80 = fullbound();
  std::printf("  per cell %.2f bytes, lower bound %.0f, ratio %.2f\n",
              full.bytesperframe / (rows * cols), fullbound80, full.bytesperframe / fullbound80);
  measured one = run(p, results, 'o', "onecell");
  std::printf("one changed cell, cursor hidden:   %8.1f bytes  %7.1f us per frame  (goal <= 22)\n",
              one.bytesperframe, one.usperframe);
  measured onecursor = run(p, results, 'O', "onecellcursor");
  std::printf("one changed cell, cursor shown:    %8.1f bytes  %7.1f us per frame\n",
              onecursor.bytesperframe, onecursor.usperframe);
  measured move = run(p, results, 'm', "move");
  double bound =
      (lowerbound(blockat(10), blockat(11)) + lowerbound(blockat(11), blockat(10))) / 2.0;
  std::printf(
      "13 x 40 block moved by one cell:   %8.1f bytes  %7.1f us per frame  lower bound %.0f, "
      "ratio %.2f  (goal <= 1.5)\n",
      move.bytesperframe, move.usperframe, bound, move.bytesperframe / bound);
  measured same = run(p, results, 'u', "unchanged");
  std::printf("unchanged frame:                   %8.1f bytes  %7.1f us per frame  (goal 0)\n",
              same.bytesperframe, same.usperframe);

  idle(p, "waiting for a key:", 3);
  run(p, results, 'k', "clock");
  idle(p, "with a 1 s clock:", 3);
  p.send("q");
  p.waitexit();
  unlink(results);
  fullat(self, 200, 60);
  for (const char* lang : {"C.UTF-8", "C"})
    for (const char* term : {"xterm-256color", "linux"}) demo(term, lang);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || (argc == 4 && std::strcmp(argv[3], "--full") == 0)) &&
      std::strcmp(argv[1], "--driver") == 0)
    return driver(argv[2], argc == 4);
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = '\0';
  return bench(self);
}
