// The signal handlers that give the terminal back: every signal that ends a
// process, Ctrl-Z and its continue, and resizes; also the hooks of
// std::terminate and exit.
#include "signalhandlers.h"

#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "terminalrestore.h"

namespace orvalith::detail {

void end_by_signal(int sig) {
  int saved = errno;
  {
    blocked_signals blocked;
    terminal_turn turn;
    restore().closed.store(1);
    leave_now(true);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  // raise() sends it to this thread, where the handler's mask holds it until
  // the unblock below; then its default action ends the process with the
  // signal's own status. A fault (SIGSEGV ...) ends it the same way.
  ::raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  errno = saved;
}

namespace {

// Ctrl-Z (SIGTSTP), and the stops a background job gets or is sent from
// outside (SIGTTIN, SIGTTOU): the terminal is given back, the program stops
// with that signal's own default action, and takes the terminal again when
// it is continued.
void on_suspend_signal(int sig, siginfo_t*, void* context) {
  int saved = errno;
  restore_state& r = restore();
  bool was_active = false;
  {
    terminal_turn turn;
    was_active = r.active.load() != 0;
    leave_now(true);
  }
  struct sigaction dfl {};
  struct sigaction ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  ::raise(sig);
  // Stops here until the user continues the program. Only this stop signal
  // is let through: an ending signal waits until the terminal is ours
  // again, and then gives it back.
  ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(sig, &ours, nullptr);
  if (was_active) enter_terminal(&static_cast<ucontext_t*>(context)->uc_sigmask);
  errno = saved;
}

void on_continue_signal(int) {
  int saved = errno;
  restore_state& r = restore();
  {
    // Stopped from outside (SIGSTOP): our mode may have been changed
    // meanwhile. Continued in the background, the terminal is not ours.
    terminal_turn turn;
    if (r.active.load() && !r.closed.load() && in_foreground()) set_mode(r.program_mode);
  }
  r.resumed.store(1);
  wake();
  errno = saved;
}

void on_resize_signal(int) {
  int saved = errno;
  restore().resized.store(1);
  wake();
  errno = saved;
}

void install_handler(int sig, struct sigaction sa, bool only_if_default) {
  struct sigaction old {};
  if (::sigaction(sig, nullptr, &old) != 0) return;
  // A signal the program ignores (nohup, say) stays ignored, and one it
  // handles itself stays its own.
  if (only_if_default && ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)) return;
  asynchronous_signals(sa.sa_mask);
  sa.sa_flags |= SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

void install_handler(int sig, void (*handler)(int), bool only_if_default) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  install_handler(sig, sa, only_if_default);
}

void install_handler(int sig, void (*handler)(int, siginfo_t*, void*), bool only_if_default) {
  struct sigaction sa {};
  sa.sa_sigaction = handler;
  sa.sa_flags = SA_SIGINFO;
  install_handler(sig, sa, only_if_default);
}

std::terminate_handler previous_terminate = nullptr;

void on_terminate() {
  shutdown_terminal();
  if (previous_terminate) previous_terminate();
  std::abort();
}

void on_exit() {
  shutdown_terminal();
}

}  // namespace

void install_restore_handlers() {
  // Every signal whose default action ends the process.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                  SIGPIPE, SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT, SIGSYS, SIGTRAP})
    install_handler(sig, end_by_signal, true);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install_handler(sig, end_by_signal, true);
  // Faults too, as far as a handler can still run. These are taken even from
  // whoever else handles them (a sanitizer, say): otherwise the terminal
  // would stay raw.
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    install_handler(sig, end_by_signal, false);
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) install_handler(sig, on_suspend_signal, true);
  install_handler(SIGCONT, on_continue_signal, false);
  install_handler(SIGWINCH, on_resize_signal, false);
  previous_terminate = std::set_terminate(on_terminate);
  std::atexit(on_exit);
}

}  // namespace orvalith::detail
