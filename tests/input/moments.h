// Looks at the screen at chosen moments of virtual time while the code under
// test waits (in getkey, or in delay): the headless console runs timer tasks
// inside its waits, at their exact due time.
#pragma once

#include <stdexcept>

#include <cstdint>
#include <functional>
#include <vector>

#include "orvalith.h"
#include "console/timer.h"

namespace inputtest {

struct momentstate {
  std::vector<std::int64_t> due;  // virtual times, ascending
  std::size_t next = 0;
  std::function<void(std::size_t)> look;
};

inline momentstate& moments() {
  static momentstate s;
  return s;
}

inline std::int64_t runmoment(std::int64_t) {
  momentstate& s = moments();
  s.look(s.next);
  ++s.next;
  return s.next < s.due.size() ? s.due[s.next] : -1;
}

// Calls look(i) when offsets[i] milliseconds of virtual time have passed
// from now; only while the program waits. The clock must not be running.
inline void lookat(std::vector<std::int64_t> offsets, std::function<void(std::size_t)> look) {
  momentstate& s = moments();
  const std::int64_t start = orvalith::headless::now();
  s.due.clear();
  for (std::int64_t o : offsets) s.due.push_back(start + o);
  s.next = 0;
  s.look = std::move(look);
  if (!s.due.empty() && !orvalith::detail::timer_start(s.due.front(), runmoment))
    throw std::runtime_error("the console's timer did not start");
}

// How many of the moments were seen.
inline std::size_t momentsseen() {
  return moments().next;
}

}  // namespace inputtest
