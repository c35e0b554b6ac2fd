// The one background task on the console clock: on a thread of its own with
// a terminal, inside the waits of virtual time with the headless console.
#include "timer.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "backendchoice.h"
#include "screen.h"
#include "terminal/terminalrestore.h"

namespace orvalith::detail {

namespace {

struct timer_state {
  std::mutex mutex;
  std::condition_variable changed;
  timer_task task = nullptr;
  std::int64_t due = 0;
  bool running = false;  // a task is executing right now
  bool quit = false;
  std::thread thread;
  std::thread::id runner;
};

// Never destroyed: the thread is joined from an exit handler, and a way out
// through a signal must still find the state intact.
timer_state& state() {
  static timer_state* s = new timer_state;
  return *s;
}

void join_at_exit() {
  timer_state& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quit = true;
    s.task = nullptr;
  }
  s.changed.notify_all();
  if (s.thread.joinable() && s.thread.get_id() != std::this_thread::get_id()) s.thread.join();
}

void thread_loop() {
  timer_state& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  while (!s.quit) {
    if (!s.task) {
      s.changed.wait(lock);
      continue;
    }
    std::int64_t now = clock_now();
    if (now < s.due) {
      s.changed.wait_for(lock, std::chrono::milliseconds(s.due - now));
      continue;
    }
    timer_task task = s.task;
    s.running = true;
    lock.unlock();
    std::int64_t next = task(now);
    present();
    lock.lock();
    s.running = false;
    if (s.task == task) {
      if (next < 0)
        s.task = nullptr;
      else
        s.due = next;
    }
    s.changed.notify_all();
  }
}

}  // namespace

std::int64_t clock_now() {
  return current_backend().now();
}

bool timer_start(std::int64_t due, timer_task task) {
  timer_state& s = state();
  bool virtual_clock = current_backend().virtual_time();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!virtual_clock && !s.thread.joinable()) {
      s.quit = false;
      // The clock's thread takes no signals (it inherits this mask): the
      // program's handlers and ours run on the program's own threads, as
      // they would without a clock.
      sigset_t all, previous;
      asynchronous_signals(all);
      ::pthread_sigmask(SIG_BLOCK, &all, &previous);
      bool started = true;
      try {
        s.thread = std::thread(thread_loop);
      } catch (const std::exception&) {
        // std::system_error when the system has no room for another
        // thread's stack, std::bad_alloc for its state.
        started = false;
      }
      ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
      if (!started) return false;
      s.runner = s.thread.get_id();
      std::atexit(join_at_exit);
    }
    s.task = task;
    s.due = due;
  }
  s.changed.notify_all();
  return true;
}

void timer_stop() {
  timer_state& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.task = nullptr;
  // Wait for a run in progress so that nothing is written after we return;
  // the timer thread itself (a task that stops the timer) must not wait.
  if (std::this_thread::get_id() != s.runner) s.changed.wait(lock, [&] { return !s.running; });
  s.changed.notify_all();
}

void run_timers_until(std::int64_t t) {
  timer_state& s = state();
  for (;;) {
    timer_task task;
    std::int64_t due;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (!s.task || s.due > t) break;
      task = s.task;
      due = s.due;
    }
    // A task started with a due time already past runs late, at the
    // present time: the virtual clock never goes back.
    std::int64_t run_at = std::max(due, clock_now());
    current_backend().set_clock(run_at);
    std::int64_t next = task(run_at);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.task == task) {
      if (next < 0)
        s.task = nullptr;
      else
        s.due = next > run_at ? next : run_at + 1;
    }
  }
  current_backend().set_clock(std::max(t, clock_now()));
}

}  // namespace orvalith::detail
