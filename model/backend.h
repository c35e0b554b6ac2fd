// The small interface between the console and what a person sees and
// types: the terminal (terminal/) or the headless script (headless/). The
// console chooses one and talks to it only through this class.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screenmodel.h"

namespace orvalith::detail {

struct input_event {
  std::string bytes;  // raw terminal bytes for the key decoder, or
  int key = 0;        // a key code already decoded (1..255 or 256 + scan)
  // When it arrived on the backend's clock, for a backend that knows; the
  // key pipeline estimates it otherwise.
  std::optional<std::int64_t> arrived;
  // No input: the terminal's size changed (only while resizes are
  // reported, see report_resizes).
  bool resized = false;
};

class backend {
 public:
  virtual ~backend() = default;
  // Shows the model; called with model_mutex() held.
  virtual void present(const screen_model& model) = 0;
  // Waits up to timeout_ms (-1: no limit, 0: only look) for input.
  // Returns false when the time ran out first.
  virtual bool wait_input(std::int64_t timeout_ms, input_event& event) = 0;
  // Milliseconds on a monotonic clock (virtual for the headless console).
  virtual std::int64_t now() = 0;
  // Lets ms pass (delay).
  virtual void sleep(std::int64_t ms) = 0;
  virtual void beep() = 0;
  // True when time is virtual: timers then run inside sleep and waits.
  virtual bool virtual_time() const = 0;
  // Gives the terminal back as it was found; safe to call more than once.
  virtual void shutdown() = 0;
  // What the terminal shows can no longer be trusted (another program may
  // have written to it): the next present clears it and sends everything.
  virtual void forget_picture() = 0;
  // Key strings of this terminal (from its terminfo entry) for the decoder.
  virtual std::vector<std::pair<std::string, int>> key_sequences() { return {}; }
  // The size of the terminal in cells; false when there is none.
  virtual bool size(int& cols, int& rows) {
    (void)cols, (void)rows;
    return false;
  }
  // While on, a change of the terminal's size since size() last told it
  // ends wait_input() with an event whose resized is set, before anything
  // is shown at the new size: the console lays the screen out anew first.
  virtual void report_resizes(bool on) { (void)on; }
  // The program wants mouse reports (or no longer does); a backend that
  // cannot give them ignores it.
  virtual void set_mouse(bool) {}
  // Virtual time only: the console's timers moved the clock on to t.
  virtual void set_clock(std::int64_t) {}
};

}  // namespace orvalith::detail
