// The on-screen clock as a periodic task on the console clock. The task
// wakes only when a redraw is due, once every 18 ticks, so an idle program
// with the clock running wakes about once a second.
#include "orvalith/clock.h"
#include "orvalith/fatal.h"

#include <ctime>

#include "clockticks.h"
#include "headless/headlessreset.h"
#include "support/fatalhooks.h"
#include "console/screen.h"
#include "console/timer.h"
#include "support/errorcodes.h"

namespace orvalith {

std::atomic<std::int16_t> clockrow{0};
std::atomic<std::int16_t> clockcol{0};
std::atomic<std::uint8_t> clockcolor{0};
std::atomic<std::int16_t> clockinstalled{0};

namespace {

bool local_time_source(clocktime& t) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return false;
  t.hour = local.tm_hour;
  t.min = local.tm_min;
  t.sec = local.tm_sec;
  return true;
}

std::atomic<clocktimesource> time_source{local_time_source};

// Owned by the task while the clock runs and by start/stop otherwise; the
// timer's own lock orders the hand-overs. Atomic all the same, as they are
// read from both sides.
std::atomic<std::uint16_t> ticks_left{1};  // while stopped
std::atomic<std::int64_t> next_tick{0};    // while running: tick of the next redraw
clocktime last_read{0, 0, 0};              // the task's alone

char digit(int value) {
  return static_cast<char>('0' + value % 10);
}

void redraw() {
  clocktime t{};
  if (time_source.load()(t)) last_read = t;
  const char text[8] = {digit(last_read.hour / 10), digit(last_read.hour), ':',
                        digit(last_read.min / 10),  digit(last_read.min),  ':',
                        digit(last_read.sec / 10),  digit(last_read.sec)};
  std::uint8_t attr = clockcolor.load();
  detail::cell cells[8];
  for (int i = 0; i < 8; ++i) cells[i] = detail::cell{static_cast<std::uint8_t>(text[i]), attr};
  detail::poke_cells(clockcol.load(), clockrow.load(), cells, 8);
}

std::int64_t onscreenclock(std::int64_t now) {
  redraw();
  std::int64_t next = next_tick.load() + detail::clock_ticks_per_redraw;
  // A task that ran very late (a suspended process) takes up the beat from
  // now instead of catching up with a burst of redraws.
  std::int64_t current = detail::tick_at(now);
  if (next <= current) next = current + detail::clock_ticks_per_redraw;
  next_tick = next;
  return detail::tick_start(next);
}

// A fresh headless console starts a program anew: no clock running, and
// the first redraw of the next start on the first tick.
void reset_for_headless() {
  clockstop();
  ticks_left = 1;
}

}  // namespace

void clockstart() {
  detail::start_clock("clockstart");
}

namespace detail {

void start_clock(const char* tag) {
  if (clockinstalled.load()) return;
  at_fatal(clockstop);
  at_headless_reset(reset_for_headless);
  next_tick = tick_at(clock_now()) + ticks_left.load();
  const bool started = timer_start(tick_start(next_tick.load()), onscreenclock);
  (assert)(started, tag, errcode::struct_memory, nullptr);
  clockinstalled = 1;
}

}  // namespace detail

void clockstop() {
  if (!clockinstalled.load()) return;
  // Once timer_stop() returns the task is neither running nor due.
  detail::timer_stop();
  std::int64_t left = next_tick.load() - detail::tick_at(detail::clock_now());
  if (left < 1) left = 1;
  if (left > detail::clock_ticks_per_redraw) left = detail::clock_ticks_per_redraw;
  ticks_left = static_cast<std::uint16_t>(left);
  clockinstalled = 0;
}

void setclocktimesource(clocktimesource source) {
  time_source = source ? source : local_time_source;
}

namespace detail {

std::uint16_t clock_ticks_left() {
  return ticks_left.load();
}

void set_clock_ticks_left(std::uint16_t ticks) {
  ticks_left = ticks;
}

}  // namespace detail

}  // namespace orvalith
