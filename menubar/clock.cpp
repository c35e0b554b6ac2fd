// The on-screen clock as a periodic task on the console clock. The task
// wakes only when a redraw is due, once every 18 ticks, so an idle program
// with the clock running wakes about once a second.
#include "orvalith/clock.h"

#include <ctime>

#include "clockticks.h"
#include "headless/headlessreset.h"
#include "support/fatalhooks.h"
#include "console/screen.h"
#include "console/timer.h"

namespace orvalith {

std::atomic<std::int16_t> clockrow{0};
std::atomic<std::int16_t> clockcol{0};
std::atomic<std::uint8_t> clockcolor{0};
std::atomic<std::int16_t> clockinstalled{0};

namespace {

bool localtimesource(clocktime& t) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return false;
  t.hour = local.tm_hour;
  t.min = local.tm_min;
  t.sec = local.tm_sec;
  return true;
}

std::atomic<clocktimesource> timesource{localtimesource};

// Owned by the task while the clock runs and by start/stop otherwise; the
// timer's own lock orders the hand-overs. Atomic all the same, as they are
// read from both sides.
std::atomic<std::uint16_t> ticksleft{1};  // while stopped
std::atomic<std::int64_t> nexttick{0};    // while running: tick of the next redraw
clocktime lastread{0, 0, 0};              // the task's alone

char digit(int value) {
  return static_cast<char>('0' + value % 10);
}

void redraw() {
  clocktime t{};
  if (timesource.load()(t)) lastread = t;
  const char text[8] = {digit(lastread.hour / 10), digit(lastread.hour), ':',
                        digit(lastread.min / 10),  digit(lastread.min),  ':',
                        digit(lastread.sec / 10),  digit(lastread.sec)};
  std::uint8_t attr = clockcolor.load();
  detail::cell cells[8];
  for (int i = 0; i < 8; ++i) cells[i] = detail::cell{static_cast<std::uint8_t>(text[i]), attr};
  detail::pokecells(clockcol.load(), clockrow.load(), cells, 8);
}

std::int64_t onscreenclock(std::int64_t now) {
  redraw();
  std::int64_t next = nexttick.load() + detail::clockticksperredraw;
  // A task that ran very late (a suspended process) takes up the beat from
  // now instead of catching up with a burst of redraws.
  std::int64_t current = detail::tickat(now);
  if (next <= current) next = current + detail::clockticksperredraw;
  nexttick = next;
  return detail::tickstart(next);
}

// A fresh headless console starts a program anew: no clock running, and
// the first redraw of the next start on the first tick.
void resetforheadless() {
  clockstop();
  ticksleft = 1;
}

}  // namespace

void clockstart() {
  if (clockinstalled.load()) return;
  detail::atfatal(clockstop);
  detail::atheadlessreset(resetforheadless);
  nexttick = detail::tickat(detail::clocknow()) + ticksleft.load();
  detail::timerstart(detail::tickstart(nexttick.load()), onscreenclock);
  clockinstalled = 1;
}

void clockstop() {
  if (!clockinstalled.load()) return;
  // Once timerstop() returns the task is neither running nor due.
  detail::timerstop();
  std::int64_t left = nexttick.load() - detail::tickat(detail::clocknow());
  if (left < 1) left = 1;
  if (left > detail::clockticksperredraw) left = detail::clockticksperredraw;
  ticksleft = static_cast<std::uint16_t>(left);
  clockinstalled = 0;
}

void setclocktimesource(clocktimesource source) {
  timesource = source ? source : localtimesource;
}

namespace detail {

std::uint16_t clockticksleft() {
  return ticksleft.load();
}

void setclockticksleft(std::uint16_t ticks) {
  ticksleft = ticks;
}

}  // namespace detail

}  // namespace orvalith
