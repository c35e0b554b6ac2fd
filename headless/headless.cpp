// The headless backend: scripted input and virtual time.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "console/backendchoice.h"
#include "headlessreset.h"
#include "model/glyphs.h"
#include "headlessprobe.h"
#include "console/keyinput.h"
#include "orvalith/console.h"
#include "orvalith/headless.h"
#include "console/screen.h"
#include "console/timer.h"

namespace orvalith::headless {

namespace {

using detail::inputevent;

// One step of the script: a burst of input that arrives all at once, or a
// pause.
struct scripted {
  std::vector<inputevent> burst;
  std::int64_t pausems = -1;   // >= 0: a pause, not an input
  std::function<void()> look;  // set: a look, not an input
};

// A test may script input or read the clock from another thread than the
// one that waits, so the queues have a lock of their own; it is never held
// while timers run, as they take the screen model's lock.
struct script {
  std::mutex mutex;
  std::deque<scripted> queue;
  std::deque<inputevent> arrived;  // input already there, each with its time
  std::atomic<std::int64_t> clock{0};
  std::atomic<int> beeps{0};
  std::atomic<int> repaints{0};
  std::atomic<int> presents{0};
  std::atomic<int> looks{0};
  std::atomic<bool> enabled{false};
};

script& state() {
  static script s;
  return s;
}

class headlessbackend final : public detail::backend {
 public:
  void present(const detail::screenmodel&) override { ++state().presents; }

  bool waitinput(std::int64_t timeout, inputevent& event) override {
    script& s = state();
    ++s.looks;
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
      if (!s.arrived.empty()) {
        event = s.arrived.front();
        s.arrived.pop_front();
        return true;
      }
      if (timeout == 0) return false;
      if (s.queue.empty()) {
        if (timeout > 0) {
          lock.unlock();
          letpass(timeout);
          return false;
        }
        throw inputexhausted(
            "headless console: the program waits for a key but the scripted input has run out");
      }
      scripted& head = s.queue.front();
      if (head.look) {
        // Run without the script's lock: the action may script more input.
        std::function<void()> action = std::move(head.look);
        s.queue.pop_front();
        lock.unlock();
        action();
        lock.lock();
        continue;
      }
      if (head.pausems < 0) {
        // The program waits: the next burst comes, all of it at this moment.
        for (inputevent& e : head.burst) {
          e.arrived = s.clock.load();
          s.arrived.push_back(std::move(e));
        }
        s.queue.pop_front();
        continue;
      }
      if (timeout > 0 && head.pausems > timeout) {
        head.pausems -= timeout;
        lock.unlock();
        letpass(timeout);
        return false;
      }
      std::int64_t ms = head.pausems;
      s.queue.pop_front();
      lock.unlock();
      letpass(ms);
      lock.lock();
      if (timeout > 0) timeout -= ms;
      if (timeout == 0) return false;
    }
  }

  std::int64_t now() override { return state().clock; }
  void sleep(std::int64_t ms) override { letpass(ms); }
  void beep() override { ++state().beeps; }
  // No terminal to repair: only counted, for tests of a redraw.
  void forgetpicture() override { ++state().repaints; }
  bool virtualtime() const override { return true; }
  void setclock(std::int64_t t) override { state().clock = t; }
  void shutdown() override {}

 private:
  static void letpass(std::int64_t ms) { detail::runtimersuntil(state().clock + ms); }
};

void push(scripted item) {
  script& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queue.push_back(std::move(item));
}

std::unique_ptr<detail::backend> makebackend() {
  return std::make_unique<headlessbackend>();
}

std::vector<void (*)()>& resethooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

}  // namespace

void enable() {
  if (!detail::selectbackend(makebackend))
    throw std::logic_error("headless::enable() called after the terminal console started");
  clearinput();
  script& s = state();
  s.beeps = 0;
  s.repaints = 0;
  s.presents = 0;
  s.looks = 0;
  s.enabled = true;
  for (auto* reset : resethooks()) reset();
  detail::timerstop();
  detail::keyinput::instance().reset();
  detail::modellock lock(detail::modelmutex());
  detail::screenmodel& m = detail::model();
  m = detail::screenmodel{};
}

bool enabled() {
  return state().enabled;
}

void typekeys(std::initializer_list<int> codes) {
  typekeys(std::vector<int>(codes));
}

void typekeys(const std::vector<int>& codes) {
  if (codes.empty()) return;
  scripted item;
  for (int code : codes) {
    inputevent e;
    e.key = code;
    item.burst.push_back(e);
  }
  push(std::move(item));
}

void typebytes(const std::string& bytes) {
  scripted item;
  inputevent e;
  e.bytes = bytes;
  item.burst.push_back(e);
  push(std::move(item));
}

void paste(const std::string& utf8text) {
  typebytes(std::string(detail::pastestart) + utf8text + std::string(detail::pasteend));
}

void pause(unsigned milliseconds) {
  scripted item;
  item.pausems = milliseconds;
  push(std::move(item));
}

void look(std::function<void()> action) {
  scripted item;
  item.look = action ? std::move(action) : [] {};
  push(std::move(item));
}

void typeahead(std::initializer_list<int> codes, unsigned waitedms) {
  script& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (int code : codes) {
    inputevent e;
    e.key = code;
    e.arrived = s.clock - static_cast<std::int64_t>(waitedms);
    s.arrived.push_back(e);
  }
}

std::size_t pending() {
  script& s = state();
  std::size_t count = detail::keyinput::instance().waiting();
  std::lock_guard<std::mutex> lock(s.mutex);
  count += s.arrived.size();
  for (const scripted& item : s.queue)
    count += item.look ? 1 : item.pausems < 0 ? item.burst.size() : 1;
  return count;
}

void clearinput() {
  script& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.clear();
    s.arrived.clear();
  }
  detail::keyinput::instance().reset();
}

std::int64_t now() {
  return state().clock;
}

void advance(unsigned milliseconds) {
  detail::runtimersuntil(state().clock + milliseconds);
}

int beeps() {
  return state().beeps;
}

int fullrepaints() {
  return state().repaints;
}

std::string screentext(int left, int top, int right, int bottom) {
  detail::modellock lock(detail::modelmutex());
  const detail::screenmodel& m = detail::model();
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    if (y > top) out += '\n';
    for (int x = left; x <= right; ++x)
      if (x >= 1 && y >= 1 && x <= m.cols && y <= m.rows) out += detail::cp437utf8(m.at(x, y).ch);
  }
  return out;
}

std::vector<std::uint8_t> screenattrs(int left, int top, int right, int bottom) {
  detail::modellock lock(detail::modelmutex());
  const detail::screenmodel& m = detail::model();
  std::vector<std::uint8_t> out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (x >= 1 && y >= 1 && x <= m.cols && y <= m.rows) out.push_back(m.at(x, y).attr);
  return out;
}

namespace {
detail::cell cellat(int x, int y) {
  detail::modellock lock(detail::modelmutex());
  const detail::screenmodel& m = detail::model();
  if (x < 1 || y < 1 || x > m.cols || y > m.rows) return detail::cell{0, 0};
  return m.at(x, y);
}
}  // namespace

unsigned char charat(int x, int y) {
  return cellat(x, y).ch;
}

unsigned char attrat(int x, int y) {
  return cellat(x, y).attr;
}

}  // namespace orvalith::headless

namespace orvalith::detail {

int headlesspresents() {
  return headless::state().presents;
}

int headlesslooks() {
  return headless::state().looks;
}

void atheadlessreset(void (*reset)()) {
  auto& hooks = headless::resethooks();
  for (auto* h : hooks)
    if (h == reset) return;
  hooks.push_back(reset);
}

}  // namespace orvalith::detail
