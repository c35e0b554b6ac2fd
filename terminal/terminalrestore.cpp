// Giving the terminal back and taking it again: the state prepared at
// start-up and the changes of hands, safe inside a signal handler.
#include "terminalrestore.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace orvalith::detail {

restorestate& restore() {
  static restorestate* state = new restorestate;
  return *state;
}

void asynchronoussignals(sigset_t& set) {
  sigfillset(&set);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&set, sig);
}

void writeall(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t written = ::write(fd, bytes, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone
    }
    bytes += written;
    n -= static_cast<std::size_t>(written);
  }
}

void wake() {
  restorestate& r = restore();
  if (r.wakewrite >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(r.wakewrite, &byte, 1);
  }
}

namespace {

void pausemillisecond() {
  timespec pause{0, 1000000};
  ::nanosleep(&pause, nullptr);
}

}  // namespace

blockedsignals::blockedsignals() {
  sigset_t set;
  asynchronoussignals(set);
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

blockedsignals::~blockedsignals() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

terminalturn::terminalturn() {
  restorestate& r = restore();
  for (int waited = 0;; ++waited) {
    int free = 0;
    if (r.turn.compare_exchange_strong(free, 1)) {
      r.turnowner.store(pthread_self());
      mine_ = true;
      return;
    }
    if (pthread_equal(r.turnowner.load(), pthread_self()) || waited >= 2000) return;
    pausemillisecond();
  }
}

terminalturn::~terminalturn() {
  if (!mine_) return;
  restorestate& r = restore();
  r.turnowner.store(pthread_t{});
  r.turn.store(0);
}

void setmode(const termios& mode) {
  while (::tcsetattr(STDIN_FILENO, TCSADRAIN, &mode) != 0 && errno == EINTR) {
  }
}

namespace {

// Lets a frame that another thread is writing finish, so that its bytes do
// not land on the user's screen after ours (bounded: a thread stopped inside
// write() must not hang the way out).
void waitforwriter() {
  restorestate& r = restore();
  // Interrupted in the middle of its own frame: nobody else to wait for.
  if (r.writing.load() && pthread_equal(r.writer.load(), pthread_self())) return;
  for (int i = 0; i < 200 && r.writing.load() != 0; ++i) pausemillisecond();
}

}  // namespace

void leavenow(bool dropinput) {
  restorestate& r = restore();
  r.gate.store(1);
  waitforwriter();
  if (r.active.exchange(0) == 0) return;
  writeall(STDOUT_FILENO, r.leave, r.leavelength);
  setmode(r.usermode);
  if (dropinput) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

namespace {

void enternow() {
  restorestate& r = restore();
  if (r.closed.load() || r.active.load()) return;
  setmode(r.programmode);
  writeall(STDOUT_FILENO, r.enter, r.enterlength);
  r.active.store(1);
  r.resumed.store(1);
  r.gate.store(0);
  wake();
}

}  // namespace

bool inforeground() {
  pid_t group = ::tcgetpgrp(STDIN_FILENO);
  return group < 0 || group == ::getpgrp();
}

namespace {

// A background job that sets its terminal's mode is stopped by the kernel
// (SIGTTOU) until it is in the foreground: asks for that with the terminal's
// own mode, so nothing changes, and with the signals deliverable that the
// program itself lets through (waitmask; inside a handler, the mask outside
// it), so that the job can still be ended while it waits.
void waitforforeground(const sigset_t* waitmask) {
  sigset_t previous;
  if (waitmask) ::pthread_sigmask(SIG_SETMASK, waitmask, &previous);
  termios now;
  if (::tcgetattr(STDIN_FILENO, &now) == 0) {
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &now) != 0 && errno == EINTR) {
    }
  }
  if (waitmask) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void leaveterminal() {
  blockedsignals blocked;
  terminalturn turn;
  leavenow();
}

void enterterminal(const sigset_t* waitmask) {
  if (restore().closed.load()) return;
  if (!inforeground()) waitforforeground(waitmask);
  blockedsignals blocked;
  terminalturn turn;
  enternow();
}

void shutdownterminal() {
  blockedsignals blocked;
  terminalturn turn;
  restore().closed.store(1);
  leavenow();
}

}  // namespace orvalith::detail
