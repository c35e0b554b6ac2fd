// The headless backend: scripted input and virtual time.
#include <algorithm>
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
#include "console/terminalsize.h"
#include "console/timer.h"

namespace orvalith::headless {

namespace {

using detail::input_event;

// One step of the script: a burst of input that arrives all at once, a
// pause, or a look.
struct scripted {
  std::vector<input_event> burst;
  std::int64_t pause_ms = -1;  // >= 0: a pause, not an input
  std::function<void()> look;  // set: a look, not an input
};

// A test may script input or read the clock from another thread than the
// one that waits, so the queues have a lock of their own; it is never held
// while timers run, as they take the screen model's lock.
struct script {
  std::mutex mutex;
  std::deque<scripted> queue;
  std::deque<input_event> arrived;  // input already there, each with its time
  std::atomic<std::int64_t> clock{0};
  std::atomic<int> beeps{0};
  std::atomic<int> repaints{0};
  std::atomic<int> presents{0};
  std::atomic<int> looks{0};
  std::atomic<bool> enabled{false};
  // The terminal's size that setsize() gives, what size() last told of it,
  // and whether a change is reported (text mode CTERM).
  std::atomic<int> cols{80}, rows{25};
  int told_cols = 80, told_rows = 25;
  bool reporting = false;
};

script& state() {
  static script s;
  return s;
}

class headless_backend final : public detail::backend {
 public:
  void present(const detail::screen_model&) override { ++state().presents; }

  bool wait_input(std::int64_t timeout, input_event& event) override {
    script& s = state();
    ++s.looks;
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
      // A resize is seen at the first look after it, before any key.
      if (s.reporting && (s.cols != s.told_cols || s.rows != s.told_rows)) {
        event = input_event{};
        event.resized = true;
        return true;
      }
      if (!s.arrived.empty()) {
        event = s.arrived.front();
        s.arrived.pop_front();
        return true;
      }
      if (timeout == 0) return false;
      if (s.queue.empty()) {
        if (timeout > 0) {
          lock.unlock();
          let_pass(timeout);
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
      if (head.pause_ms < 0) {
        // The program waits: the next burst comes, all of it at this moment.
        for (input_event& e : head.burst) {
          e.arrived = s.clock.load();
          s.arrived.push_back(std::move(e));
        }
        s.queue.pop_front();
        continue;
      }
      if (timeout > 0 && head.pause_ms > timeout) {
        head.pause_ms -= timeout;
        lock.unlock();
        let_pass(timeout);
        return false;
      }
      std::int64_t ms = head.pause_ms;
      s.queue.pop_front();
      lock.unlock();
      let_pass(ms);
      lock.lock();
      if (timeout > 0) timeout -= ms;
      if (timeout == 0) return false;
    }
  }

  std::int64_t now() override { return state().clock; }
  void sleep(std::int64_t ms) override { let_pass(ms); }
  void beep() override { ++state().beeps; }
  // No terminal to repair: only counted, for tests of a redraw.
  void forget_picture() override { ++state().repaints; }
  bool virtual_time() const override { return true; }
  void set_clock(std::int64_t t) override { state().clock = t; }
  void shutdown() override {}
  bool size(int& cols, int& rows) override {
    script& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    cols = s.told_cols = s.cols;
    rows = s.told_rows = s.rows;
    return true;
  }
  void report_resizes(bool on) override {
    script& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reporting = on;
    s.told_cols = s.cols, s.told_rows = s.rows;
  }

 private:
  static void let_pass(std::int64_t ms) { detail::run_timers_until(state().clock + ms); }
};

void push(scripted item) {
  script& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queue.push_back(std::move(item));
}

std::unique_ptr<detail::backend> make_backend() {
  return std::make_unique<headless_backend>();
}

std::vector<void (*)()>& reset_hooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

// Where the wheel turns: the cell of the last click scripted.
int mouse_col = 1, mouse_row = 1;

}  // namespace

void enable() {
  if (!detail::select_backend(make_backend))
    throw std::logic_error("headless::enable() called after the terminal console started");
  clearinput();
  script& s = state();
  s.beeps = 0;
  s.repaints = 0;
  s.presents = 0;
  s.looks = 0;
  s.enabled = true;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.cols = 80, s.rows = 25;
    s.told_cols = 80, s.told_rows = 25;
    s.reporting = false;
  }
  for (auto* reset : reset_hooks()) reset();
  detail::timer_stop();
  detail::key_input::instance().reset();
  // Each test asks for the mouse itself.
  detail::key_input::instance().set_mouse(false);
  mouse_col = mouse_row = 1;
  detail::model_lock lock(detail::model_mutex());
  // A desktop left open by the program before follows the screen no more.
  detail::set_resize_hook(nullptr);
  detail::screen_model& m = detail::model();
  m = detail::screen_model{};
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
    input_event e;
    e.key = code;
    item.burst.push_back(e);
  }
  push(std::move(item));
}

void typebytes(const std::string& bytes) {
  scripted item;
  input_event e;
  e.bytes = bytes;
  item.burst.push_back(e);
  push(std::move(item));
}

void paste(const std::string& utf8text) {
  typebytes(std::string(detail::paste_start) + utf8text + std::string(detail::paste_end));
}

void click(int col, int row) {
  mouse_col = col;
  mouse_row = row;
  // As xterm reports it with SGR coordinates: the press, then the release,
  // which the key decoder drops.
  // A terminal never reports a cell before the first; 0 stands for one.
  const std::string cell =
      std::to_string(std::max(col, 0)) + ";" + std::to_string(std::max(row, 0));
  typebytes("\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m");
}

void wheel(bool up) {
  typebytes(std::string("\x1b[<") + (up ? "64;" : "65;") + std::to_string(std::max(mouse_col, 0)) +
            ";" + std::to_string(std::max(mouse_row, 0)) + "M");
}

void pause(unsigned milliseconds) {
  scripted item;
  item.pause_ms = milliseconds;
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
    input_event e;
    e.key = code;
    e.arrived = s.clock - static_cast<std::int64_t>(waitedms);
    s.arrived.push_back(e);
  }
}

std::size_t pending() {
  script& s = state();
  std::size_t count = detail::key_input::instance().waiting();
  std::lock_guard<std::mutex> lock(s.mutex);
  count += s.arrived.size();
  for (const scripted& item : s.queue)
    count += item.look ? 1 : item.pause_ms < 0 ? item.burst.size() : 1;
  return count;
}

void clearinput() {
  script& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.clear();
    s.arrived.clear();
  }
  detail::key_input::instance().reset();
}

void setsize(int cols, int rows) {
  script& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.cols = cols, s.rows = rows;
}

std::int64_t now() {
  return state().clock;
}

void advance(unsigned milliseconds) {
  detail::run_timers_until(state().clock + milliseconds);
}

int beeps() {
  return state().beeps;
}

int fullrepaints() {
  return state().repaints;
}

std::string screentext(int left, int top, int right, int bottom) {
  detail::model_lock lock(detail::model_mutex());
  const detail::screen_model& m = detail::model();
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    if (y > top) out += '\n';
    for (int x = left; x <= right; ++x)
      if (x >= 1 && y >= 1 && x <= m.shown_cols && y <= m.shown_rows)
        out += detail::cp437_utf8(m.at(x, y).ch);
  }
  return out;
}

std::vector<std::uint8_t> screenattrs(int left, int top, int right, int bottom) {
  detail::model_lock lock(detail::model_mutex());
  const detail::screen_model& m = detail::model();
  std::vector<std::uint8_t> out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (x >= 1 && y >= 1 && x <= m.shown_cols && y <= m.shown_rows)
        out.push_back(m.at(x, y).attr);
  return out;
}

namespace {
detail::cell cell_at(int x, int y) {
  detail::model_lock lock(detail::model_mutex());
  const detail::screen_model& m = detail::model();
  if (x < 1 || y < 1 || x > m.shown_cols || y > m.shown_rows) return detail::cell{0, 0};
  return m.at(x, y);
}
}  // namespace

unsigned char charat(int x, int y) {
  return cell_at(x, y).ch;
}

unsigned char attrat(int x, int y) {
  return cell_at(x, y).attr;
}

}  // namespace orvalith::headless

namespace orvalith::detail {

int headless_presents() {
  return headless::state().presents;
}

int headless_looks() {
  return headless::state().looks;
}

void at_headless_reset(void (*reset)()) {
  auto& hooks = headless::reset_hooks();
  for (auto* h : hooks)
    if (h == reset) return;
  hooks.push_back(reset);
}

}  // namespace orvalith::detail
