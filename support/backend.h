// The small interface between the screen model and what a person sees and
// types: the terminal or the headless script.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen.h"

namespace orvalith::detail {

struct inputevent {
  std::string bytes;  // raw terminal bytes for the key decoder, or
  int key = 0;        // a key code already decoded (1..255 or 256 + scan)
  // When it arrived on the backend's clock, for a backend that knows; the
  // key pipeline estimates it otherwise.
  std::optional<std::int64_t> arrived;
};

class backend {
 public:
  virtual ~backend() = default;
  // Shows the model; called with modelmutex() held.
  virtual void present(const screenmodel& model) = 0;
  // Waits up to timeout_ms (-1: no limit, 0: only look) for input.
  // Returns false when the time ran out first.
  virtual bool waitinput(std::int64_t timeout_ms, inputevent& event) = 0;
  // Milliseconds on a monotonic clock (virtual for the headless console).
  virtual std::int64_t now() = 0;
  // Lets ms pass (delay).
  virtual void sleep(std::int64_t ms) = 0;
  virtual void beep() = 0;
  // True when time is virtual: timers then run inside sleep and waits.
  virtual bool virtualtime() const = 0;
  // Gives the terminal back as it was found; safe to call more than once.
  virtual void shutdown() = 0;
  // What the terminal shows can no longer be trusted (another program may
  // have written to it): the next present clears it and sends everything.
  virtual void forgetpicture() = 0;
  // Key strings of this terminal (from its terminfo entry) for the decoder.
  virtual std::vector<std::pair<std::string, int>> keysequences() { return {}; }
};

// The backend in use, created on first need.
backend& currentbackend();
bool backendcreated();
// True when currentbackend() can be had without ending the program: it
// exists, or the headless console was chosen, or the terminal can be used.
bool backendavailable();
// True when standard input and output are a terminal of a known type.
bool terminalusable();

// Made by the terminal backend's own source file.
std::unique_ptr<backend> maketerminalbackend();
std::unique_ptr<backend> makeheadlessbackend();

// Called by headless::enable(): the backend created on first need is the
// headless one. False when a terminal is already in use.
bool selectheadless();
// The headless console's virtual clock, moved on by the timers' runner as
// each task comes due.
void setvirtualclock(std::int64_t t);

}  // namespace orvalith::detail
