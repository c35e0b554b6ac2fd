// Signals on a real (pseudo-)terminal: whichever signals arrive, in whatever
// order and at whatever moment, the terminal is given back once and
// completely, and the program ends with the status of the signal that ended
// it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ptyharness.h"

using orvalith::e2e::ptyprogram;

namespace {

const char* const program = ORVALITH_PROGRAM_signals_e2e_program;

bool up(ptyprogram& p) {
  return p.waitfortext("Waiting for keys");
}

// "" when the terminal is as it was before the program started: its mode,
// the normal screen, unmarked pastes, no mouse reports and a visible cursor.
std::string notgivenback(const ptyprogram& p) {
  std::string what = p.modedifference();
  if (p.altscreen()) what += "alternate screen still on; ";
  if (p.bracketedpaste()) what += "bracketed paste still on; ";
  if (p.mousereports()) what += "mouse reports still on; ";
  if (!p.cursorvisible()) what += "cursor hidden; ";
  return what;
}

std::string signalname(int sig) {
  const char* name = sigabbrev_np(sig);
  return name ? std::string("SIG") + name : "signal " + std::to_string(sig);
}

// "" when the program ended by one of the signals and gave the terminal back.
std::string endedby(ptyprogram& p, std::initializer_list<int> signals) {
  if (!p.waitexit()) return "did not end";
  bool expected = false;
  for (int sig : signals) expected = expected || p.termsignal() == sig;
  if (!expected)
    return "ended with exit code " + std::to_string(p.exitcode()) + ", signal " +
           signalname(p.termsignal());
  return notgivenback(p);
}

// A random pause of up to maxmicroseconds; short ones are spun, since a
// sleep would never end so soon.
void pausefor(std::mt19937& rng, int maxmicroseconds) {
  int us = std::uniform_int_distribution<int>(0, maxmicroseconds)(rng);
  if (us > 500) {
    ::usleep(static_cast<useconds_t>(us));
    return;
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Where the program is when the signals come: still starting (unless
// starting is false), waiting for a key, or writing a full frame (a resize
// makes it repaint everything).
std::string leadin(ptyprogram& p, std::mt19937& rng, bool starting = true) {
  switch (rng() % 3) {
    case 0:
      if (!starting) return up(p) ? "" : "never came up";
      pausefor(rng, 40000);
      return "";
    case 1:
      if (!up(p)) return "never came up";
      p.settle(10);
      return "";
    default:
      if (!up(p)) return "never came up";
      p.resize(81 + static_cast<int>(rng() % 20), 26);
      pausefor(rng, 1000);
      return "";
  }
}

// Ctrl-Z, and the program stopped with the terminal given back.
std::string suspend(ptyprogram& p) {
  p.send("\x1a");
  if (!p.waituntil([&] { return p.stopped(); })) return "Ctrl-Z did not stop it";
  return "";
}

std::string termthenhup(std::mt19937& rng) {
  ptyprogram p(program);
  std::string failure = leadin(p, rng);
  if (!failure.empty()) return failure;
  p.signal(SIGTERM);
  if (rng() % 2) pausefor(rng, 300);
  p.signal(SIGHUP);
  return endedby(p, {SIGTERM, SIGHUP});
}

std::string ctrlcandbackslash(std::mt19937& rng) {
  ptyprogram p(program);
  std::string failure = leadin(p, rng);
  if (!failure.empty()) return failure;
  p.send(rng() % 2 ? "\x03\x1c" : "\x1c\x03");
  return endedby(p, {SIGINT, SIGQUIT});
}

// Brings the program up, suspends it, and resumes it a short random while
// before what the round does next; "" when all of that went as it should.
std::string upsuspendedandresumed(ptyprogram& p, std::mt19937& rng) {
  if (!up(p)) return "never came up";
  std::string failure = suspend(p);
  if (!failure.empty()) return failure;
  p.signal(SIGCONT);
  pausefor(rng, rng() % 2 ? 150 : 4000);
  return "";
}

std::string ctrlzaftercontinue(std::mt19937& rng) {
  ptyprogram p(program);
  std::string failure = upsuspendedandresumed(p, rng);
  if (!failure.empty()) return failure;
  failure = suspend(p);
  if (!failure.empty()) return "second " + failure;
  p.settle(30);
  failure = notgivenback(p);
  if (!failure.empty()) return "stopped again: " + failure;
  // And it still comes back and ends cleanly.
  p.signal(SIGCONT);
  if (!p.waituntil([&] { return p.altscreen() && !p.stopped(); })) return "did not resume";
  p.signal(SIGTERM);
  failure = endedby(p, {SIGTERM});
  return failure.empty() ? "" : "after resuming: " + failure;
}

std::string endingaftercontinue(std::mt19937& rng) {
  ptyprogram p(program);
  std::string failure = upsuspendedandresumed(p, rng);
  if (!failure.empty()) return failure;
  switch (rng() % 4) {
    case 0:
      p.signal(SIGTERM);
      return endedby(p, {SIGTERM});
    case 1:
      p.signal(SIGHUP);
      return endedby(p, {SIGHUP});
    case 2:
      p.send("\x03");
      return endedby(p, {SIGINT});
    default:
      p.send("\x1c");
      return endedby(p, {SIGQUIT});
  }
}

// A crash signal (as a fault in the program would raise it) while the way
// out of an ending signal, a suspend or a resume is under way.
int crashsignal(std::mt19937& rng) {
  const int crashes[] = {SIGSEGV, SIGBUS, SIGFPE};
  return crashes[rng() % 3];
}

std::string crashduringwayout(std::mt19937& rng) {
  ptyprogram p(program);
  const int way = static_cast<int>(rng() % 3);
  // Ctrl-Z before the handlers are in stops the program by the default
  // action, and the crash signal then meets whatever handler was there
  // before the library's (a sanitizer's, say): not the library's way out.
  std::string failure = leadin(p, rng, way != 2);
  if (!failure.empty()) return failure;
  const int crash = crashsignal(rng);
  switch (way) {
    case 0:
      p.signal(SIGTERM);
      break;
    case 1:
      p.send("\x03");
      break;
    default:
      p.send("\x1a");
      break;
  }
  pausefor(rng, 200);
  p.signal(crash);
  if (!p.waituntil([&] { return p.stopped() || p.exited(); })) return "neither stopped nor ended";
  if (p.stopped()) {
    // Ctrl-Z stopped it before the crash signal came: that one waits for
    // the continue.
    p.settle(30);
    failure = notgivenback(p);
    if (!failure.empty()) return "stopped: " + failure;
    p.signal(SIGCONT);
  }
  return endedby(p, {SIGTERM, SIGINT, crash});
}

std::string crashaftercontinue(std::mt19937& rng) {
  ptyprogram p(program);
  if (!up(p)) return "never came up";
  std::string failure = suspend(p);
  if (!failure.empty()) return failure;
  const int crash = crashsignal(rng);
  p.signal(SIGCONT);
  pausefor(rng, 200);
  p.signal(crash);
  return endedby(p, {crash});
}

struct stresscase {
  const char* what;
  int rounds;
  std::string (*round)(std::mt19937&);
};

struct tally {
  std::atomic<int> failed{0};
  std::mutex mutex;
  std::vector<std::string> firstfailures;
};

// A few hundred rounds in all, run side by side so that the whole stress
// stays well under a minute.
TEST(SignalsE2E, PairsOfSignalsGiveTheTerminalBackOnce) {
  const std::vector<stresscase> cases = {
      {"SIGTERM then SIGHUP", 200, termthenhup},
      {"Ctrl-C and Ctrl-\\ in one write", 150, ctrlcandbackslash},
      {"Ctrl-Z right after SIGCONT", 200, ctrlzaftercontinue},
      {"an ending signal right after SIGCONT", 200, endingaftercontinue},
      {"a crash signal inside the way out", 120, crashduringwayout},
      {"a crash signal right after SIGCONT", 60, crashaftercontinue},
  };
  struct job {
    std::size_t which;
    unsigned seed;
  };
  std::vector<job> jobs;
  for (std::size_t c = 0; c < cases.size(); ++c)
    for (int r = 0; r < cases[c].rounds; ++r)
      jobs.push_back({c, static_cast<unsigned>(1000 * c + static_cast<unsigned>(r))});
  std::vector<tally> tallies(cases.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
      std::mt19937 rng(jobs[j].seed);
      std::string failure;
      try {
        failure = cases[jobs[j].which].round(rng);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      if (failure.empty()) continue;
      tally& t = tallies[jobs[j].which];
      ++t.failed;
      std::lock_guard<std::mutex> lock(t.mutex);
      if (t.firstfailures.size() < 3)
        t.firstfailures.push_back("seed " + std::to_string(jobs[j].seed) + ": " + failure);
    }
  };
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int i = 0; i < 6; ++i) workers.emplace_back(worker);
  for (auto& w : workers) w.join();
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::printf("%-40s %3d of %3d rounds failed\n", cases[c].what, tallies[c].failed.load(),
                cases[c].rounds);
    std::string examples;
    for (const auto& f : tallies[c].firstfailures) examples += "\n  " + f;
    EXPECT_EQ(tallies[c].failed.load(), 0) << cases[c].what << examples;
  }
  std::printf("%zu rounds in %.1f s\n", jobs.size(), seconds);
}

TEST(SignalsE2E, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
  std::vector<int> signals = {SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                              SIGPIPE,   SIGXCPU, SIGXFSZ, SIGIO,     SIGPWR,
                              SIGSTKFLT, SIGSYS,  SIGTRAP, SIGRTMIN,  SIGRTMAX};
  for (int sig : signals) {
    SCOPED_TRACE(signalname(sig));
    ptyprogram p(program);
    ASSERT_TRUE(up(p)) << p.screen();
    p.settle(10);
    ASSERT_TRUE(p.altscreen());
    p.signal(sig);
    EXPECT_EQ(endedby(p, {sig}), "");
  }
}

TEST(SignalsE2E, AHandlerTheProgramInstalledFirstIsKept) {
  orvalith::e2e::options opts;
  opts.args = {"own-int"};
  ptyprogram p(program, opts);
  ASSERT_TRUE(up(p)) << p.screen();
  p.send("\x03");
  p.settle(50);
  EXPECT_FALSE(p.exited()) << "ended by Ctrl-C";
  p.send("x");
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 7);
  EXPECT_EQ(notgivenback(p), "");
}

}  // namespace

// A stop sent from outside (kill -TSTP, -TTIN, -TTOU) is taken as Ctrl-Z is:
// the terminal is given back while the program is stopped, and taken again
// with a full repaint when it continues.
TEST(SignalsE2E, StopSignalsFromOutsideGiveTheTerminalBackUntilTheContinue) {
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(signalname(sig));
    ptyprogram p(program);
    ASSERT_TRUE(up(p)) << p.screen();
    p.settle(10);
    p.signal(sig);
    ASSERT_TRUE(p.waituntil([&] { return p.stopped(); })) << "not stopped";
    p.settle(30);
    EXPECT_EQ(notgivenback(p), "");
    p.clearoutput();
    p.signal(SIGCONT);
    ASSERT_TRUE(p.waituntil([&] { return p.altscreen() && !p.stopped(); })) << "did not resume";
    ASSERT_TRUE(p.waitfortext("Waiting for keys")) << p.screen();
    EXPECT_NE(p.output().find("Waiting for keys"), std::string::npos) << "no full repaint";
    EXPECT_NE(p.modedifference(), "") << "the program's own mode is back";
    EXPECT_TRUE(p.mousereports()) << "the mouse is back";
    p.send("x");
    ASSERT_TRUE(p.waitexit());
    EXPECT_EQ(p.exitcode(), 0);
    EXPECT_EQ(notgivenback(p), "");
  }
}

// Continued in the background (Ctrl-Z, then bg), the program leaves the
// terminal to the shell: it stops again as soon as it would take it, and
// takes it only once it is the foreground job again. Meanwhile it can still
// be ended, and then leaves the terminal as it found it.
TEST(SignalsE2E, ContinuedInTheBackgroundItWaitsForTheForeground) {
  for (bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "ended in the background" : "brought back with fg");
    ptyprogram p(program);
    ASSERT_TRUE(up(p)) << p.screen();
    ASSERT_EQ(suspend(p), "");
    p.settle(30);  // the way out's own bytes
    ASSERT_TRUE(p.background(true));
    p.clearoutput();
    p.signal(SIGCONT);
    p.settle(300, 3000);
    EXPECT_EQ(notgivenback(p), "") << "taken from the shell";
    EXPECT_EQ(p.output(), "");
    if (ended) {
      p.signal(SIGTERM);
      p.signal(SIGCONT);  // as a shell's kill does for a stopped job
      EXPECT_EQ(endedby(p, {SIGTERM}), "");
      continue;
    }
    ASSERT_TRUE(p.background(false));
    p.signal(SIGCONT);
    ASSERT_TRUE(p.waituntil([&] { return p.altscreen() && !p.stopped(); })) << "did not resume";
    ASSERT_TRUE(p.waitfortext("Waiting for keys")) << p.screen();
    p.send("x");
    ASSERT_TRUE(p.waitexit());
    EXPECT_EQ(p.exitcode(), 0);
    EXPECT_EQ(notgivenback(p), "");
  }
}

// A signal that comes while the program's own thread is stuck writing a
// frame (the terminal reads nothing for a while) ends it as soon as the
// terminal reads again: the way out waits for a frame of another thread,
// but it cannot wait for the frame it interrupted. The fastest of three
// rounds counts, so that a loaded machine does not fail it.
TEST(SignalsE2E, ASignalInsideTheProgramsOwnStuckFrameEndsItAtOnce) {
  double fastest_ms = 1e9;
  for (int round = 0; round < 3; ++round) {
    orvalith::e2e::options opts;
    opts.term = "linux";  // a full repaint of several KB
    ptyprogram p(program, opts);
    ASSERT_TRUE(up(p)) << p.screen();
    // Resizes, each a full repaint, while nothing reads the terminal: the
    // program's write fills the pseudo-terminal and waits.
    for (int i = 0; i < 40; ++i) {
      p.resize(81 + i % 2, 26);
      ::usleep(3000);
    }
    ::usleep(200000);
    auto start = std::chrono::steady_clock::now();
    p.signal(SIGTERM);
    ASSERT_EQ(endedby(p, {SIGTERM}), "");
    fastest_ms =
        std::min(fastest_ms,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  // Waiting for the interrupted frame would add 200 ms.
  EXPECT_LT(fastest_ms, 200) << "the way out waited for the frame it interrupted";
}
