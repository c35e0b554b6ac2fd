// What the running clock costs a program that waits for a key: two copies of
// a small program run side by side in pseudo-terminals, one with the clock
// and one without, both waiting in getch; after the idle time each gets a key
// and ends, and its resource usage (CPU time, voluntary context switches,
// that is wake-ups) is read back.
//
//   clock_idle_bench [seconds]     (default 60)
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "orvalith.h"

namespace {

// The program under measurement; runs in the forked child on the pty.
[[noreturn]] void idleprogram(bool withclock) {
  if (!std::getenv("TERM")) setenv("TERM", "xterm-256color", 1);
  using namespace orvalith;
  textmode(C80);
  clrscr();
  cputs("waiting for a key");
  if (withclock) {
    clockrow = 1;
    clockcol = 73;
    clockcolor = 0x4F;
    clockstart();
  }
  getch();
  clockstop();
  std::exit(0);
}

struct child {
  const char* name;
  bool withclock;
  pid_t pid = -1;
  int master = -1;
  long outputbytes = 0;
  long outputreads = 0;
  bool hungup = false;  // the program has closed its terminal
  int status = 0;
  rusage usage{};
};

void startchild(child& c) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  c.pid = forkpty(&c.master, nullptr, nullptr, &size);
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (c.pid == 0) idleprogram(c.withclock);
}

// Drains the terminals until the deadline, so that no program ever blocks
// on a full terminal; returns early once every program has closed its own.
void drainuntil(child* children, int count, std::chrono::steady_clock::time_point deadline) {
  char buffer[4096];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) return;
    pollfd fds[2];
    int open = 0;
    for (int i = 0; i < count; ++i) {
      fds[i] = {children[i].hungup ? -1 : children[i].master, POLLIN, 0};
      open += !children[i].hungup;
    }
    if (open == 0) return;
    if (poll(fds, count, static_cast<int>(left)) <= 0) continue;
    for (int i = 0; i < count; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(children[i].master, buffer, sizeof buffer);
      if (n > 0) {
        children[i].outputbytes += n;
        ++children[i].outputreads;
      } else {
        children[i].hungup = true;
      }
    }
  }
}

double cpums(const rusage& u) {
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  if (seconds <= 0) seconds = 60.0;
  child children[2] = {{"with clock", true}, {"without clock", false}};
  for (child& c : children) startchild(c);

  // Let both programs start and draw, then measure the idle time.
  auto start = std::chrono::steady_clock::now();
  drainuntil(children, 2, start + std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
  for (child& c : children)
    if (!c.hungup && write(c.master, "x", 1) != 1) std::perror("write");
  drainuntil(children, 2, std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
  for (child& c : children) {
    wait4(c.pid, &c.status, 0, &c.usage);
    close(c.master);
  }

  std::printf("clock idle benchmark: %.1f s waiting in getch on an 80x25 pseudo-terminal\n",
              seconds);
  bool ran = true;
  for (const child& c : children) {
    bool ok = WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0;
    ran = ran && ok;
    std::printf(
        "  %-14s CPU %8.2f ms (user %.2f, sys %.2f), wake-ups %ld voluntary + %ld involuntary "
        "switches, output %ld bytes in %ld reads%s\n",
        c.name, cpums(c.usage),
        c.usage.ru_utime.tv_sec * 1000.0 + c.usage.ru_utime.tv_usec / 1000.0,
        c.usage.ru_stime.tv_sec * 1000.0 + c.usage.ru_stime.tv_usec / 1000.0, c.usage.ru_nvcsw,
        c.usage.ru_nivcsw, c.outputbytes, c.outputreads,
        ok ? "" : "  (the program did not end normally)");
  }
  if (!ran) {
    std::printf("  no figures: the program did not run on the terminal (no terminal backend?)\n");
    return 0;
  }
  double perminute = 60.0 / seconds;
  std::printf("  the clock's share per idle minute: CPU %.2f ms, %.1f wake-ups\n",
              (cpums(children[0].usage) - cpums(children[1].usage)) * perminute,
              (children[0].usage.ru_nvcsw - children[1].usage.ru_nvcsw) * perminute);
  std::printf("  with the clock, per idle minute: CPU %.2f ms, %.1f wake-ups\n",
              cpums(children[0].usage) * perminute, children[0].usage.ru_nvcsw * perminute);
  return 0;
}
