// The terminal backend: the screen model shown on the user's terminal, keys
// read from it. The terminal's capabilities come from terminfo
// (terminfocaps), the frames' bytes from the renderer, and the way back to
// the user's terminal from terminalrestore; this file ties them together:
// set-up, waiting for input, resizes and resumes.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inputtranscoder.h"
#include "model/keydecoder.h"
#include "pastesignals.h"
#include "renderer.h"
#include "terminalbackend.h"
#include "signalhandlers.h"
#include "terminalrestore.h"
#include "terminfocaps.h"
#include "usercodeset.h"

namespace orvalith::detail {

namespace {

class terminal_backend final : public backend {
 public:
  explicit terminal_backend(void (*present_model)());
  ~terminal_backend() override { shutdown_terminal(); }

  void present(const screen_model& model) override;
  bool wait_input(std::int64_t timeout_ms, input_event& event) override;
  std::int64_t now() override;
  void sleep(std::int64_t ms) override;
  void beep() override;
  bool virtual_time() const override { return false; }
  void shutdown() override { shutdown_terminal(); }
  void forget_picture() override { renderer_->forget_picture(); }
  std::vector<std::pair<std::string, int>> key_sequences() override { return caps_.keys; }
  bool size(int& cols, int& rows) override;
  void report_resizes(bool on) override;
  void set_mouse(bool on) override { mouse_wanted_ = on && !caps_.mouse_on.empty(); }

 private:
  void query_size();
  // The terminal's size now, straight from the driver.
  static void read_size(int& cols, int& rows);
  // Reported resizes only: the size differs from what size() last told.
  bool size_unreported();
  void send(const std::string& bytes);
  // A resize or a resume that a signal reported (the start counts as a
  // resume) calls for a new frame: catch_up_due() tells whether one is owed,
  // catch_up() sends it.
  bool catch_up_due();
  void catch_up();
  // Whether input waits to be read, without waiting for it.
  bool input_waiting();
  // Sets the driver's signal keys on or off (off while a paste comes in).
  void driver_signals(bool on);
  // A signal key the driver passed on while its keys were off: raised as
  // the driver would have raised it.
  static void raise_signal_key(int sig);
  void drain_wake();

  void (*present_model_)();
  terminal_caps caps_;
  user_codeset codeset_ = find_user_codeset();
  input_transcoder typed_{codeset_};
  // Inside a paste, the driver's signal keys are off.
  paste_signal_keys paste_keys_;
  std::int64_t last_paste_read_ = 0;
  std::unique_ptr<renderer> renderer_;
  int term_rows_ = 0, term_cols_ = 0;
  // Read and written by the thread that waits for keys only.
  bool report_resizes_ = false;
  int told_cols_ = 0, told_rows_ = 0;
  // The program asked for the mouse and the terminal has it. The reports
  // are on only while our screen shows: not under the too-small notice,
  // where a click could only act unseen.
  std::atomic<bool> mouse_wanted_{false};
};

// Why the terminal cannot be used here ("" when it can), with what it offers.
std::string why_no_terminal(terminal_caps& caps) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    return "orvalith: standard input and output must be a terminal\n";
  const char* term = std::getenv("TERM");
  std::string type = std::string("\"") + (term ? term : "") + "\"";
  if (!read_terminfo(nullptr, caps))
    return "orvalith: the terminal type " + type + " is not known here\n";
  if (caps.cup.empty()) return "orvalith: the terminal type " + type + " cannot place its cursor\n";
  return "";
}

terminal_backend::terminal_backend(void (*present_model)()) : present_model_(present_model) {
  std::string problem = why_no_terminal(caps_);
  if (!problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    std::exit(2);
  }
  // Some terminals set a TERM whose rep they do not honour.
  if (rep_unreliable([](const char* name) -> const char* { return std::getenv(name); }))
    caps_.rep.clear();
  // A terminal outside a UTF-8 locale, or one that shows UTF-8 wrongly.
  caps_.utf8 = codeset_.utf8() &&
               !ascii_forced([](const char* name) -> const char* { return std::getenv(name); });
  restore_state& r = restore();
  if (::tcgetattr(STDIN_FILENO, &r.user_mode) != 0) {
    std::fputs("orvalith: cannot read the terminal's mode\n", stderr);
    std::exit(2);
  }

  renderer_ = std::make_unique<renderer>(caps_, 80, 25);
  // Bracketed paste lives as long as our screen: on each way out (and while
  // suspended) the terminal's pastes are plain typing again.
  const std::string enter = renderer_->enter_string() + caps_.paste_on;
  const std::string leave = caps_.paste_off + renderer_->leave_string();
  if (enter.size() > restore_capacity || leave.size() > restore_capacity) {
    std::fputs("orvalith: the terminal's set-up strings are too long\n", stderr);
    std::exit(2);
  }
  std::memcpy(r.enter, enter.data(), enter.size());
  r.enter_length = enter.size();
  std::memcpy(r.leave, leave.data(), leave.size());
  r.leave_length = leave.size();
  if (caps_.mouse_off.size() > sizeof r.mouse_off) caps_.mouse_on.clear(), caps_.mouse_off.clear();
  std::memcpy(r.mouse_off, caps_.mouse_off.data(), caps_.mouse_off.size());
  r.mouse_off_length = caps_.mouse_off.size();

  termios mode = r.user_mode;
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                         IXON | IXOFF);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays: Ctrl-C, Ctrl-Z and Ctrl-\ keep raising their signals.
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Without NOFLSH the kernel throws away output not yet shown at each of
  // those keys, so a second one typed right after the first could throw away
  // the bytes that give the terminal back. The handlers drop unread input
  // themselves instead.
  mode.c_lflag |= NOFLSH;
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  r.program_mode = mode;
  paste_keys_ = paste_signal_keys(mode);

  int pipefds[2];
  if (::pipe2(pipefds, O_NONBLOCK | O_CLOEXEC) != 0) {
    std::fputs("orvalith: cannot create a pipe\n", stderr);
    std::exit(2);
  }
  r.wake_read = pipefds[0];
  r.wake_write = pipefds[1];

  install_restore_handlers();
  query_size();
  enter_terminal();
}

std::int64_t terminal_backend::now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void terminal_backend::read_size(int& cols, int& rows) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  } else {
    rows = 25;
    cols = 80;
  }
}

void terminal_backend::query_size() {
  read_size(term_cols_, term_rows_);
  renderer_->resize(term_cols_, term_rows_);
}

bool terminal_backend::size(int& cols, int& rows) {
  read_size(cols, rows);
  told_cols_ = cols, told_rows_ = rows;
  return true;
}

void terminal_backend::report_resizes(bool on) {
  report_resizes_ = on;
  if (on) read_size(told_cols_, told_rows_);
}

bool terminal_backend::size_unreported() {
  if (!report_resizes_) return false;
  int cols = 0, rows = 0;
  read_size(cols, rows);
  return cols != told_cols_ || rows != told_rows_;
}

void terminal_backend::send(const std::string& bytes) {
  if (bytes.empty()) return;
  restore_state& r = restore();
  r.writer.store(pthread_self());
  r.writing.store(1);
  if (r.gate.load() == 0) write_all(STDOUT_FILENO, bytes.data(), bytes.size());
  r.writing.store(0);
}

void terminal_backend::present(const screen_model& m) {
  restore_state& r = restore();
  if (r.gate.load()) return;
  if (r.resized.exchange(0)) query_size();
  if (r.resumed.exchange(0)) {
    renderer_->forget_picture();
    r.mouse_sent.store(0);  // the way out turned them off
  }
  const std::string& frame = renderer_->frame(m);
  const bool mouse = mouse_wanted_ && !renderer_->showing_notice();
  if (mouse == (r.mouse_sent.load() != 0)) {
    send(frame);
    return;
  }
  // Marked before the bytes go, so that a way out in between turns them off
  // rather than not at all. The on string goes alone and first: a frame may
  // be large enough to wait long for the terminal.
  r.mouse_sent.store(mouse ? 1 : 0);
  if (mouse) {
    r.mouse_used.store(1);
    send(caps_.mouse_on);
    send(frame);
  } else {
    send(caps_.mouse_off + frame);
  }
}

bool terminal_backend::catch_up_due() {
  restore_state& r = restore();
  return r.resized.load() || r.resumed.load();
}

bool terminal_backend::input_waiting() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0;
}

void terminal_backend::catch_up() {
  if (catch_up_due()) present_model_();
}

void terminal_backend::drain_wake() {
  char buffer[64];
  while (::read(restore().wake_read, buffer, sizeof buffer) > 0) {
  }
}

void terminal_backend::driver_signals(bool on) {
  blocked_signals blocked;
  terminal_turn turn;
  restore_state& r = restore();
  // Given back (suspended, say): the terminal's mode is not ours to set,
  // and taking it again sets the program's mode with the keys on.
  if (!r.active.load() || r.closed.load()) return;
  termios mode = r.program_mode;
  if (!on) mode.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0 && errno == EINTR) {
  }
}

void terminal_backend::raise_signal_key(int sig) {
  // The driver signals the terminal's foreground job, not only this process.
  pid_t group = ::tcgetpgrp(STDIN_FILENO);
  if (group > 0)
    ::kill(-group, sig);
  else
    ::raise(sig);
}

bool terminal_backend::wait_input(std::int64_t timeout_ms, input_event& event) {
  std::int64_t deadline = now() + (timeout_ms > 0 ? timeout_ms : 0);
  // When this call sent a frame that was owed (since the start, a resize or
  // a resume): what is read after it may be the user's answer to it.
  std::optional<std::int64_t> shown_at;
  for (;;) {
    // A screen that follows the terminal's size is laid out anew before
    // anything is shown at the new size. Asked of the driver at each look,
    // not taken from the resize signal's flag, which a present on the
    // clock's thread may have taken already.
    if (size_unreported()) {
      event = input_event{};
      event.resized = true;
      return true;
    }
    // Input already waiting is read before such a frame goes out, so that
    // only what was typed after the frame is dated from it; keys typed
    // before it can still be dropped as type-ahead.
    if (catch_up_due() && !input_waiting()) {
      catch_up();
      shown_at = now();
    }
    int wait = -1;
    if (timeout_ms >= 0) {
      std::int64_t left = deadline - now();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    // A paste whose end never came: the key decoder stops waiting for it
    // after the same pause, and the signal keys come back.
    if (paste_keys_.inside_paste()) {
      std::int64_t left = last_paste_read_ + paste_pause_ms - now();
      if (left <= 0) {
        paste_keys_.give_up();
        driver_signals(true);
      } else if (wait < 0 || wait > left) {
        wait = static_cast<int>(left);
      }
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {restore().wake_read, POLLIN, 0}};
    int ready = ::poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents & POLLIN) drain_wake();
    // POLLNVAL too: a closed input would otherwise wake poll at once, forever.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      char buffer[4096];
      ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        const std::string_view chunk(buffer, static_cast<std::size_t>(n));
        const bool was_inside = paste_keys_.inside_paste();
        const paste_signal_keys::outcome seen = paste_keys_.scan(chunk);
        const bool inside = paste_keys_.inside_paste();
        if (inside) last_paste_read_ = now();
        if (inside != was_inside) driver_signals(!inside);
        event = input_event{};
        typed_.convert(chunk.substr(0, seen.keep), event.bytes);
        // What came after the key goes, as the handlers drop unread input.
        if (seen.signal) raise_signal_key(seen.signal);
        // The key pipeline dates what a quick look finds from the look
        // before, which may be before the frame; these bytes came after it.
        // What a wait brings came just now, as the pipeline assumes anyway,
        // however long ago the frame went out.
        if (shown_at && timeout_ms == 0) event.arrived = *shown_at;
        return true;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      // The terminal went away: end as a hang-up would.
      end_by_signal(SIGHUP);
      std::_Exit(128 + SIGHUP);
    }
    if (ready == 0 || (timeout_ms >= 0 && now() >= deadline)) {
      if (ready > 0) continue;  // woken just now: one more look at the input
      if (timeout_ms < 0 || now() < deadline) continue;  // the paste's pause only
      return false;
    }
  }
}

void terminal_backend::sleep(std::int64_t ms) {
  using namespace std::chrono;
  // Timed from the clock itself, not from whole milliseconds of it: counted
  // in whole milliseconds, a delay could end up to one short.
  const auto deadline = steady_clock::now() + milliseconds(ms);
  for (;;) {
    catch_up();
    std::int64_t left = ceil<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return;
    pollfd wake_fd{restore().wake_read, POLLIN, 0};
    int ready = ::poll(&wake_fd, 1, static_cast<int>(left));
    if (ready > 0) drain_wake();
  }
}

void terminal_backend::beep() {
  send(caps_.bel.empty() ? std::string("\a") : caps_.bel);
}

}  // namespace

bool terminal_usable() {
  terminal_caps caps;
  return why_no_terminal(caps).empty();
}

std::unique_ptr<backend> make_terminal_backend(void (*present_model)()) {
  try {
    return std::make_unique<terminal_backend>(present_model);
  } catch (const std::bad_alloc&) {
    // As the other ways a terminal cannot be set up end; exit() gives back
    // whatever of the terminal was already taken.
    std::fputs("orvalith: not enough memory to set the terminal up\n", stderr);
    std::exit(2);
  }
}

}  // namespace orvalith::detail
