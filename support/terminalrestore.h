// Giving the terminal back. Everything declared here may run inside a signal
// handler: the bytes and the terminal mode are prepared at start-up, and the
// way out only calls write(), tcsetattr() and the signal-mask functions.
//
// Entering, leaving and the handlers take turns: each change of hands runs
// with the asynchronous signals blocked in its own thread and holds the turn
// against every other thread, so a second signal can neither cut a restore
// short nor undo it.
#pragma once

#include <pthread.h>
#include <signal.h>
#include <termios.h>

#include <atomic>
#include <cstddef>

namespace orvalith::detail {

constexpr std::size_t restorecapacity = 512;

struct restorestate {
  termios usermode{};     // the mode the terminal was found in
  termios programmode{};  // ours: no echo, no line editing, signal keys kept
  char leave[restorecapacity] = {};
  std::size_t leavelength = 0;
  char enter[restorecapacity] = {};
  std::size_t enterlength = 0;
  int wakeread = -1, wakewrite = -1;
  std::atomic<int> active{0};  // the terminal is in our mode
  std::atomic<int> gate{0};    // non-zero: frames may not be written
  std::atomic<int> writing{0};
  std::atomic<pthread_t> writer{};  // the thread writing a frame
  std::atomic<int> closed{0};       // shut down for good
  std::atomic<int> resized{0};
  std::atomic<int> resumed{0};
  std::atomic<int> turn{0};            // a thread is entering or leaving
  std::atomic<pthread_t> turnowner{};  // which one
};

// Never destroyed, so that a signal arriving during exit still finds it.
restorestate& restore();

// Every signal except the faults a thread brings on itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS): blocking those would only turn
// a fault into an end without the terminal given back.
void asynchronoussignals(sigset_t& set);

// Writes all n bytes unless the terminal is gone; retries interrupted and
// would-block writes.
void writeall(int fd, const char* bytes, std::size_t n);

// Wakes a thread waiting in poll on the wake-up pipe.
void wake();

// Puts the user's mode and screen back; does nothing when they already are.
void leaveterminal();
// Puts our mode and screen in place (start-up, resume). A program in the
// background is first stopped, as any job that changes its terminal's mode,
// until it is brought to the foreground; waitmask (nullptr: the thread's own)
// is the signal mask while it waits.
void enterterminal(const sigset_t* waitmask = nullptr);
// Gives the terminal back for good.
void shutdownterminal();

// A signal that ends the program: gives the terminal back, then ends with
// that signal's own status.
void endingsignal(int sig);

// The handlers of the ending signals, Ctrl-Z, continue and resize, and the
// hooks of std::terminate and exit.
void installrestorehandlers();

}  // namespace orvalith::detail
