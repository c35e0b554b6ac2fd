#include "timer.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "backendchoice.h"
#include "screen.h"
#include "terminal/terminalrestore.h"

namespace orvalith::detail {

namespace {

struct timerstate {
  std::mutex mutex;
  std::condition_variable changed;
  timertask task = nullptr;
  std::int64_t due = 0;
  bool running = false;  // a task is executing right now
  bool quit = false;
  std::thread thread;
  std::thread::id runner;
};

// Never destroyed: the thread is joined from an exit handler, and a way out
// through a signal must still find the state intact.
timerstate& state() {
  static timerstate* s = new timerstate;
  return *s;
}

void joinatexit() {
  timerstate& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quit = true;
    s.task = nullptr;
  }
  s.changed.notify_all();
  if (s.thread.joinable() && s.thread.get_id() != std::this_thread::get_id()) s.thread.join();
}

void threadloop() {
  timerstate& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  while (!s.quit) {
    if (!s.task) {
      s.changed.wait(lock);
      continue;
    }
    std::int64_t now = clocknow();
    if (now < s.due) {
      s.changed.wait_for(lock, std::chrono::milliseconds(s.due - now));
      continue;
    }
    timertask task = s.task;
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

std::int64_t clocknow() {
  return currentbackend().now();
}

void timerstart(std::int64_t due, timertask task) {
  timerstate& s = state();
  bool virtualclock = currentbackend().virtualtime();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.task = task;
    s.due = due;
    if (!virtualclock && !s.thread.joinable()) {
      s.quit = false;
      // The clock's thread takes no signals (it inherits this mask): the
      // program's handlers and ours run on the program's own threads, as
      // they would without a clock.
      sigset_t all, previous;
      asynchronoussignals(all);
      ::pthread_sigmask(SIG_BLOCK, &all, &previous);
      s.thread = std::thread(threadloop);
      ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
      s.runner = s.thread.get_id();
      std::atexit(joinatexit);
    }
  }
  s.changed.notify_all();
}

void timerstop() {
  timerstate& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.task = nullptr;
  // Wait for a run in progress so that nothing is written after we return;
  // the timer thread itself (a task that stops the timer) must not wait.
  if (std::this_thread::get_id() != s.runner) s.changed.wait(lock, [&] { return !s.running; });
  s.changed.notify_all();
}

void runtimersuntil(std::int64_t t) {
  timerstate& s = state();
  for (;;) {
    timertask task;
    std::int64_t due;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (!s.task || s.due > t) break;
      task = s.task;
      due = s.due;
    }
    // A task started with a due time already past runs late, at the
    // present time: the virtual clock never goes back.
    std::int64_t runat = std::max(due, clocknow());
    currentbackend().setclock(runat);
    std::int64_t next = task(runat);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.task == task) {
      if (next < 0)
        s.task = nullptr;
      else
        s.due = next > runat ? next : runat + 1;
    }
  }
  currentbackend().setclock(std::max(t, clocknow()));
}

}  // namespace orvalith::detail
