// Giving the terminal back and taking it again: the state prepared at
// start-up and the changes between the user's mode and ours, safe inside a
// signal handler.
#include "terminalrestore.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace orvalith::detail {

restore_state& restore() {
  static restore_state* state = new restore_state;
  return *state;
}

void asynchronous_signals(sigset_t& set) {
  sigfillset(&set);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&set, sig);
}

void write_all(int fd, const char* bytes, std::size_t n) {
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
  restore_state& r = restore();
  if (r.wake_write >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(r.wake_write, &byte, 1);
  }
}

namespace {

void pause_millisecond() {
  timespec pause{0, 1000000};
  ::nanosleep(&pause, nullptr);
}

}  // namespace

blocked_signals::blocked_signals() {
  sigset_t set;
  asynchronous_signals(set);
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

blocked_signals::~blocked_signals() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

terminal_turn::terminal_turn() {
  restore_state& r = restore();
  for (int waited = 0;; ++waited) {
    int free = 0;
    if (r.turn.compare_exchange_strong(free, 1)) {
      r.turn_owner.store(pthread_self());
      mine_ = true;
      return;
    }
    if (pthread_equal(r.turn_owner.load(), pthread_self()) || waited >= 2000) return;
    pause_millisecond();
  }
}

terminal_turn::~terminal_turn() {
  if (!mine_) return;
  restore_state& r = restore();
  r.turn_owner.store(pthread_t{});
  r.turn.store(0);
}

void set_mode(const termios& mode) {
  while (::tcsetattr(STDIN_FILENO, TCSADRAIN, &mode) != 0 && errno == EINTR) {
  }
}

namespace {

// Lets a frame that another thread is writing finish, so that its bytes do
// not land on the user's screen after ours (bounded: a thread stopped inside
// write() must not hang the way out).
void wait_for_writer() {
  restore_state& r = restore();
  // Interrupted in the middle of its own frame: nobody else to wait for.
  if (r.writing.load() && pthread_equal(r.writer.load(), pthread_self())) return;
  for (int i = 0; i < 200 && r.writing.load() != 0; ++i) pause_millisecond();
}

}  // namespace

void leave_now(bool drop_input) {
  restore_state& r = restore();
  r.gate.store(1);
  wait_for_writer();
  if (r.active.load() == 0) return;
  if (r.mouse_used.load()) write_all(STDOUT_FILENO, r.mouse_off, r.mouse_off_length);
  write_all(STDOUT_FILENO, r.leave, r.leave_length);
  // Before the user's mode is back: a signal key still waiting in the input
  // would be taken under that mode, where (without our NOFLSH) the kernel
  // throws away every byte the terminal has not read yet, the leave string
  // among them.
  if (drop_input) ::tcflush(STDIN_FILENO, TCIFLUSH);
  set_mode(r.user_mode);
  // Only now: a fault that interrupts the lines above runs its own handler
  // in this thread, which must still find the terminal ours to give back.
  r.mouse_sent.store(0);
  r.active.store(0);
}

namespace {

void enter_now() {
  restore_state& r = restore();
  if (r.closed.load() || r.active.load()) return;
  // Marked first, for the same reason as leave_now() clears the mark last:
  // a fault half-way through must give back what was already changed.
  r.active.store(1);
  set_mode(r.program_mode);
  write_all(STDOUT_FILENO, r.enter, r.enter_length);
  r.resumed.store(1);
  r.gate.store(0);
  wake();
}

}  // namespace

bool in_foreground() {
  pid_t group = ::tcgetpgrp(STDIN_FILENO);
  return group < 0 || group == ::getpgrp();
}

namespace {

// Waits until the program is in the foreground. The kernel stops a
// background job that sets its terminal's mode (SIGTTOU) until it is brought
// to the foreground, so this sets the mode the terminal already has: nothing
// changes. Meanwhile the signal mask is wait_mask (what the program itself
// lets through; inside a handler, the mask outside it), so that the job can
// still be ended while it waits.
void wait_for_foreground(const sigset_t* wait_mask) {
  sigset_t previous;
  if (wait_mask) ::pthread_sigmask(SIG_SETMASK, wait_mask, &previous);
  termios now;
  if (::tcgetattr(STDIN_FILENO, &now) == 0) {
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &now) != 0 && errno == EINTR) {
    }
  }
  if (wait_mask) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void leave_terminal() {
  blocked_signals blocked;
  terminal_turn turn;
  leave_now();
}

void enter_terminal(const sigset_t* wait_mask) {
  if (restore().closed.load()) return;
  if (!in_foreground()) wait_for_foreground(wait_mask);
  blocked_signals blocked;
  terminal_turn turn;
  enter_now();
}

void shutdown_terminal() {
  blocked_signals blocked;
  terminal_turn turn;
  restore().closed.store(1);
  leave_now();
}

}  // namespace orvalith::detail
