// What a program leaves in the terminal on its way out, and what it finds
// there when it comes back from a stop: the cursor shown again, keys typed
// but never read thrown away, and its own raw mode taken back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ptyharness.h"

using orvalith::e2e::ptyprogram;

namespace {

// The terminal the program runs on, opened through the program's own
// standard input: the test reads from it and sets its mode as another
// program in the same terminal would. Closed when it goes.
class terminalside {
 public:
  explicit terminalside(const ptyprogram& p)
      : fd_(::open(("/proc/" + std::to_string(p.pid()) + "/fd/0").c_str(),
                   O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
  ~terminalside() {
    if (fd_ >= 0) ::close(fd_);
  }
  terminalside(const terminalside&) = delete;
  terminalside& operator=(const terminalside&) = delete;

  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // How many typed bytes wait to be read.
  int waiting() const {
    int n = 0;
    return ::ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
  }
  // What can be read now, without waiting.
  std::string readable() const {
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      got.append(buffer, static_cast<std::size_t>(n));
    return got;
  }

 private:
  int fd_;
};

struct wayout {
  const char* what;
  std::function<void(ptyprogram&)> end;
  int exitcode;  // -1: ended by a signal
  int signal;
};

// The Linux console's entry has no alternate screen: the emulator cannot
// bring a visible cursor back along with the saved screen, only the
// program's own leave string can.
TEST(WayOutE2E, CursorHiddenByTheProgramIsShownAgainAfterEveryWayOut) {
  const std::vector<wayout> ways = {
      {"Alt-X", [](ptyprogram& p) { p.alt('x'); }, 0, 0},
      {"exit(3)", [](ptyprogram& p) { p.alt('e'); }, 3, 0},
      {"fatal report", [](ptyprogram& p) { p.alt('f'); }, 1, 0},
      {"uncaught exception", [](ptyprogram& p) { p.alt('t'); }, -1, SIGABRT},
      {"SIGTERM", [](ptyprogram& p) { p.signal(SIGTERM); }, -1, SIGTERM},
      {"Ctrl-C", [](ptyprogram& p) { p.send("\x03"); }, -1, SIGINT},
      {"SIGSEGV", [](ptyprogram& p) { p.signal(SIGSEGV); }, -1, SIGSEGV},
  };
  orvalith::e2e::options opts;
  opts.term = "linux";
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    ptyprogram p(ORVALITH_PROGRAM_orvalith_consolecheck, opts);
    ASSERT_TRUE(p.waitfortext("Press keys")) << p.screen();
    p.alt('h');
    ASSERT_TRUE(p.waitfortext("Cursor: hidden")) << p.screen();
    p.settle();
    ASSERT_FALSE(p.cursorvisible());
    way.end(p);
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), way.exitcode);
    EXPECT_EQ(p.termsignal(), way.signal);
    EXPECT_TRUE(p.cursorvisible());
  }
}

// Keys typed while the program was stopped, so that it never read them,
// must not reach the shell once an ending signal has ended it.
TEST(WayOutE2E, KeysNeverReadAreDroppedWhenASignalEndsTheProgram) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    ptyprogram p(ORVALITH_PROGRAM_signals_e2e_program);
    ASSERT_TRUE(p.waitfortext("Waiting for keys")) << p.screen();
    p.settle(10);
    terminalside terminal(p);
    ASSERT_TRUE(terminal.open());
    p.signal(SIGSTOP);
    ASSERT_TRUE(p.waituntil([&] { return p.stopped(); }));
    p.send("ls\r");
    ASSERT_TRUE(p.waituntil([&] { return terminal.waiting() == 3; })) << terminal.waiting();
    p.signal(sig);
    p.signal(SIGCONT);
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.termsignal(), sig);
    EXPECT_EQ(terminal.readable(), "");
  }
}

// Stopped from outside, the program cannot give the terminal back; whoever
// uses the terminal meanwhile may set its mode ("stty sane"). Continued, the
// program takes its own mode back: keys come one by one, without echo.
TEST(WayOutE2E, ModeChangedWhileStoppedIsTakenBackOnContinue) {
  ptyprogram p(ORVALITH_PROGRAM_orvalith_consolecheck);
  ASSERT_TRUE(p.waitfortext("Press keys")) << p.screen();
  p.settle();
  terminalside terminal(p);
  ASSERT_TRUE(terminal.open());
  p.signal(SIGSTOP);
  ASSERT_TRUE(p.waituntil([&] { return p.stopped(); }));
  ASSERT_EQ(::tcsetattr(terminal.fd(), TCSANOW, &p.modebefore()), 0);
  ASSERT_EQ(p.modedifference(), "");
  p.signal(SIGCONT);
  EXPECT_TRUE(p.waituntil([&] { return (p.modenow().c_lflag & (ICANON | ECHO)) == 0; }))
      << "still line by line, with echo";
  p.send("a");
  EXPECT_TRUE(p.waitfortext("Key: 97")) << p.screen();
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_EQ(p.modedifference(), "");
}

}  // namespace
