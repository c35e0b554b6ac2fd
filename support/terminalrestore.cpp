#include "terminalrestore.h"

#include <poll.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>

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

// Blocks the asynchronous signals in this thread while it is in scope.
class blockedsignals {
 public:
  blockedsignals() {
    sigset_t set;
    asynchronoussignals(set);
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~blockedsignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  blockedsignals(const blockedsignals&) = delete;
  blockedsignals& operator=(const blockedsignals&) = delete;

 private:
  sigset_t previous_;
};

// The turn to change the terminal's hands, against other threads. Taken
// only with the asynchronous signals blocked, so no handler of this thread
// can ask for it again; a fault inside a change finds it its own and goes
// on. A thread stuck inside write() (a terminal that takes nothing) must not
// hang the way out: after two seconds the waiting thread goes ahead.
class terminalturn {
 public:
  terminalturn() {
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
  ~terminalturn() {
    if (!mine_) return;
    restorestate& r = restore();
    r.turnowner.store(pthread_t{});
    r.turn.store(0);
  }
  terminalturn(const terminalturn&) = delete;
  terminalturn& operator=(const terminalturn&) = delete;

 private:
  bool mine_ = false;
};

void setmode(const termios& mode) {
  while (::tcsetattr(STDIN_FILENO, TCSADRAIN, &mode) != 0 && errno == EINTR) {
  }
}

// Lets a frame that another thread is writing finish, so that its bytes do
// not land on the user's screen after ours (bounded: a thread stopped inside
// write() must not hang the way out).
void waitforwriter() {
  restorestate& r = restore();
  // Interrupted in the middle of its own frame: nobody else to wait for.
  if (r.writing.load() && pthread_equal(r.writer.load(), pthread_self())) return;
  for (int i = 0; i < 200 && r.writing.load() != 0; ++i) pausemillisecond();
}

// The changes themselves, each called with the signals blocked and the turn
// held. Leaving for a signal drops the keys the program never read, as the
// kernel would have done at a signal key without our NOFLSH, so that they do
// not reach the shell.
void leavenow(bool dropinput = false) {
  restorestate& r = restore();
  r.gate.store(1);
  waitforwriter();
  if (r.active.exchange(0) == 0) return;
  writeall(STDOUT_FILENO, r.leave, r.leavelength);
  setmode(r.usermode);
  if (dropinput) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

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

bool inforeground() {
  pid_t group = ::tcgetpgrp(STDIN_FILENO);
  return group < 0 || group == ::getpgrp();
}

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

void endingsignal(int sig) {
  int saved = errno;
  {
    blockedsignals blocked;
    terminalturn turn;
    restore().closed.store(1);
    leavenow(true);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  // Sent to this thread, where the handler's mask holds it until it is let
  // through below: it then ends the process with its own status. A fault
  // (SIGSEGV ...) ends it the same way.
  ::raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  errno = saved;
}

namespace {

void suspendsignal(int, siginfo_t*, void* context) {
  int saved = errno;
  restorestate& r = restore();
  bool wasactive = false;
  {
    terminalturn turn;
    wasactive = r.active.load() != 0;
    leavenow(true);
  }
  struct sigaction dfl {};
  struct sigaction ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGTSTP, &dfl, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::raise(SIGTSTP);
  // Stops here until the user continues the program. Only SIGTSTP is let
  // through: an ending signal waits until the terminal is ours again, and
  // then gives it back.
  ::pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
  ::pthread_sigmask(SIG_BLOCK, &tstp, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  if (wasactive) enterterminal(&static_cast<ucontext_t*>(context)->uc_sigmask);
  errno = saved;
}

void continuesignal(int) {
  int saved = errno;
  restorestate& r = restore();
  {
    // Stopped from outside (SIGSTOP): our mode may have been changed
    // meanwhile. Continued in the background, the terminal is not ours.
    terminalturn turn;
    if (r.active.load() && !r.closed.load() && inforeground()) setmode(r.programmode);
  }
  r.resumed.store(1);
  wake();
  errno = saved;
}

void resizesignal(int) {
  int saved = errno;
  restore().resized.store(1);
  wake();
  errno = saved;
}

void installhandler(int sig, struct sigaction sa, bool onlyifdefault) {
  struct sigaction old {};
  if (::sigaction(sig, nullptr, &old) != 0) return;
  // A signal the program ignores (nohup, say) stays ignored, and one it
  // handles itself stays its own.
  if (onlyifdefault && ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)) return;
  asynchronoussignals(sa.sa_mask);
  sa.sa_flags |= SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

void installhandler(int sig, void (*handler)(int), bool onlyifdefault) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  installhandler(sig, sa, onlyifdefault);
}

void installhandler(int sig, void (*handler)(int, siginfo_t*, void*), bool onlyifdefault) {
  struct sigaction sa {};
  sa.sa_sigaction = handler;
  sa.sa_flags = SA_SIGINFO;
  installhandler(sig, sa, onlyifdefault);
}

std::terminate_handler previousterminate = nullptr;

void terminatehandler() {
  shutdownterminal();
  if (previousterminate) previousterminate();
  std::abort();
}

void exithandler() {
  shutdownterminal();
}

}  // namespace

void installrestorehandlers() {
  // Every signal whose default action ends the process.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                  SIGPIPE, SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT, SIGSYS, SIGTRAP})
    installhandler(sig, endingsignal, true);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) installhandler(sig, endingsignal, true);
  // Faults, as far as a handler can still run: whoever else watches them
  // (a sanitizer, say) is passed over, or the terminal would stay raw.
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    installhandler(sig, endingsignal, false);
  installhandler(SIGTSTP, suspendsignal, true);
  installhandler(SIGCONT, continuesignal, false);
  installhandler(SIGWINCH, resizesignal, false);
  previousterminate = std::set_terminate(terminatehandler);
  std::atexit(exithandler);
}

}  // namespace orvalith::detail
