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
