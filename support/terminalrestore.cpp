#include "terminalrestore.h"

#include <poll.h>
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

// Lets a frame that another thread is writing finish, so that its bytes do
// not land on the user's screen after ours (bounded: a thread stopped inside
// write() must not hang the way out).
void waitforwriter() {
  restorestate& r = restore();
  // Interrupted in the middle of its own frame: nobody else to wait for.
  if (r.writing.load() && pthread_equal(r.writer.load(), pthread_self())) return;
  timespec pause{0, 1000000};
  for (int i = 0; i < 200 && r.writing.load() != 0; ++i) ::nanosleep(&pause, nullptr);
}

}  // namespace

void leaveterminal() {
  restorestate& r = restore();
  r.gate.store(1);
  waitforwriter();
  if (r.active.exchange(0) == 0) return;
  writeall(STDOUT_FILENO, r.leave, r.leavelength);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &r.usermode);
}

void enterterminal() {
  restorestate& r = restore();
  if (r.closed.load()) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &r.programmode);
  writeall(STDOUT_FILENO, r.enter, r.enterlength);
  r.active.store(1);
  r.resumed.store(1);
  r.gate.store(0);
  wake();
}

void shutdownterminal() {
  restore().closed.store(1);
  leaveterminal();
}

void endingsignal(int sig) {
  int saved = errno;
  shutdownterminal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  // Delivered with the default action once this handler returns; a fault
  // (SIGSEGV ...) simply happens again.
  ::raise(sig);
  errno = saved;
}

namespace {

void suspendsignal(int) {
  int saved = errno;
  restorestate& r = restore();
  bool wasactive = r.active.load() != 0;
  leaveterminal();
  struct sigaction dfl {};
  struct sigaction ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGTSTP, &dfl, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // stops here until the user continues the program
  ::sigaction(SIGTSTP, &ours, nullptr);
  if (wasactive) enterterminal();
  errno = saved;
}

void continuesignal(int) {
  int saved = errno;
  restorestate& r = restore();
  // Stopped from outside (SIGSTOP): our mode may have been changed meanwhile.
  if (r.active.load()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &r.programmode);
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

void installhandler(int sig, void (*handler)(int), bool onlyifdefault) {
  struct sigaction old {};
  ::sigaction(sig, nullptr, &old);
  // A signal the caller chose to ignore (nohup, say) stays ignored.
  if (onlyifdefault && old.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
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
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) installhandler(sig, endingsignal, true);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    installhandler(sig, endingsignal, false);
  installhandler(SIGTSTP, suspendsignal, true);
  installhandler(SIGCONT, continuesignal, false);
  installhandler(SIGWINCH, resizesignal, false);
  previousterminate = std::set_terminate(terminatehandler);
  std::atexit(exithandler);
}

}  // namespace orvalith::detail
