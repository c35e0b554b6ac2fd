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

// The pieces the signal handlers (signalhandlers.cpp) are built from.

// Blocks the asynchronous signals in this thread while it is in scope.
class blockedsignals {
 public:
  blockedsignals();
  ~blockedsignals();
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
  terminalturn();
  ~terminalturn();
  terminalturn(const terminalturn&) = delete;
  terminalturn& operator=(const terminalturn&) = delete;

 private:
  bool mine_ = false;
};

// Sets the terminal's mode, retrying when a signal interrupts.
void setmode(const termios& mode);
// Gives the terminal back now; called with the signals blocked and the turn
// held. dropinput: also drops the keys the program never read, as the
// kernel would have done at a signal key without our NOFLSH, so that they
// do not reach the shell.
void leavenow(bool dropinput = false);
// The program's process group owns the terminal (or it has none).
bool inforeground();

}  // namespace orvalith::detail
