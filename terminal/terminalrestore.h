// Giving the terminal back. Everything declared here may run inside a signal
// handler: the bytes and the terminal mode are prepared at start-up, and the
// way out only calls write(), tcsetattr() and the signal-mask functions.
//
// Entering, leaving and the handlers never change the terminal at the same
// time: each change runs with the asynchronous signals blocked in its thread
// and holds the turn (terminal_turn) against the other threads, so a second
// signal can neither cut a restore short nor undo it.
#pragma once

#include <pthread.h>
#include <signal.h>
#include <termios.h>

#include <atomic>
#include <cstddef>

namespace orvalith::detail {

constexpr std::size_t restore_capacity = 512;

struct restore_state {
  termios user_mode{};     // the mode the terminal was found in
  termios program_mode{};  // ours: no echo, no line editing, signal keys kept
  char leave[restore_capacity] = {};
  std::size_t leave_length = 0;
  char enter[restore_capacity] = {};
  std::size_t enter_length = 0;
  int wake_read = -1, wake_write = -1;
  std::atomic<int> active{0};  // the terminal is in our mode
  std::atomic<int> gate{0};    // non-zero: frames may not be written
  std::atomic<int> writing{0};
  std::atomic<pthread_t> writer{};  // the thread writing a frame
  std::atomic<int> closed{0};       // shut down for good
  std::atomic<int> resized{0};
  std::atomic<int> resumed{0};
  // xterm's mouse reports, which the frames turn on and off (see the
  // backend): mouse_sent is what the last frame asked for. Once they were
  // ever turned on, every way out turns them off, whatever mouse_sent says:
  // a write that had to wait for the terminal may have landed late.
  char mouse_off[32] = {};
  std::size_t mouse_off_length = 0;
  std::atomic<int> mouse_sent{0};
  std::atomic<int> mouse_used{0};
  std::atomic<int> turn{0};             // a thread is entering or leaving
  std::atomic<pthread_t> turn_owner{};  // which one
};

// Never destroyed, so that a signal arriving during exit still finds it.
restore_state& restore();

// Every signal except the faults a thread brings on itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS): blocking those would only turn
// a fault into an end without the terminal given back.
void asynchronous_signals(sigset_t& set);

// Writes all n bytes unless the terminal is gone; retries interrupted and
// would-block writes.
void write_all(int fd, const char* bytes, std::size_t n);

// Wakes a thread waiting in poll on the wake-up pipe.
void wake();

// Puts the user's mode and screen back; does nothing when they already are.
void leave_terminal();
// Puts our mode and screen in place (start-up, resume). A program in the
// background is first stopped, as any job that changes its terminal's mode,
// until it is brought to the foreground; wait_mask (nullptr: the thread's own)
// is the signal mask while it waits.
void enter_terminal(const sigset_t* wait_mask = nullptr);
// Gives the terminal back for good.
void shutdown_terminal();

// The pieces the signal handlers (signalhandlers.cpp) are built from.

// Blocks the asynchronous signals in this thread while it is in scope.
class blocked_signals {
 public:
  blocked_signals();
  ~blocked_signals();
  blocked_signals(const blocked_signals&) = delete;
  blocked_signals& operator=(const blocked_signals&) = delete;

 private:
  sigset_t previous_;
};

// The right to change the terminal's mode and screen, held against other
// threads. Take it only with the asynchronous signals blocked, so that no
// handler of this thread asks for it again; a fault during a change finds
// the turn already its thread's own and goes on. A thread stuck inside
// write() (a terminal that takes nothing) must not hang the way out: after
// two seconds a waiting thread goes ahead.
class terminal_turn {
 public:
  terminal_turn();
  ~terminal_turn();
  terminal_turn(const terminal_turn&) = delete;
  terminal_turn& operator=(const terminal_turn&) = delete;

 private:
  bool mine_ = false;
};

// Sets the terminal's mode, retrying when a signal interrupts.
void set_mode(const termios& mode);
// Gives the terminal back now; called with the signals blocked and the turn
// held. drop_input: also drops the keys the program never read, as the
// kernel would have done at a signal key without our NOFLSH, so that they
// do not reach the shell.
void leave_now(bool drop_input = false);
// The program's process group owns the terminal (or it has none).
bool in_foreground();

}  // namespace orvalith::detail
