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

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "renderer.h"
#include "terminalbackend.h"
#include "signalhandlers.h"
#include "terminalrestore.h"
#include "terminfocaps.h"

namespace orvalith::detail {

namespace {

class terminalbackend final : public backend {
 public:
  explicit terminalbackend(void (*presentmodel)());
  ~terminalbackend() override { shutdownterminal(); }

  void present(const screenmodel& model) override;
  bool waitinput(std::int64_t timeout_ms, inputevent& event) override;
  std::int64_t now() override;
  void sleep(std::int64_t ms) override;
  void beep() override;
  bool virtualtime() const override { return false; }
  void shutdown() override { shutdownterminal(); }
  void forgetpicture() override { renderer_->forgetpicture(); }
  std::vector<std::pair<std::string, int>> keysequences() override { return caps_.keys; }

 private:
  void querysize();
  void send(const std::string& bytes);
  // Handles a resize or a resume that a signal reported (the start counts
  // as a resume): the frame they call for.
  bool catchupdue();
  void catchup();
  // Whether input waits to be read, without waiting for it.
  bool inputwaiting();
  void drainwake();

  void (*presentmodel_)();
  terminalcaps caps_;
  std::unique_ptr<renderer> renderer_;
  int termrows_ = 0, termcols_ = 0;
};

// Why the terminal cannot be used here ("" when it can), with what it offers.
std::string whynoterminal(terminalcaps& caps) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    return "orvalith: standard input and output must be a terminal\n";
  const char* term = std::getenv("TERM");
  std::string type = std::string("\"") + (term ? term : "") + "\"";
  if (!readterminfo(nullptr, caps))
    return "orvalith: the terminal type " + type + " is not known here\n";
  if (caps.cup.empty()) return "orvalith: the terminal type " + type + " cannot place its cursor\n";
  return "";
}

terminalbackend::terminalbackend(void (*presentmodel)()) : presentmodel_(presentmodel) {
  std::string problem = whynoterminal(caps_);
  if (!problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    std::exit(2);
  }
  // Some terminals take a terminfo entry whose repeat they do not honour.
  if (repunreliable([](const char* name) -> const char* { return std::getenv(name); }))
    caps_.rep.clear();
  restorestate& r = restore();
  if (::tcgetattr(STDIN_FILENO, &r.usermode) != 0) {
    std::fputs("orvalith: cannot read the terminal's mode\n", stderr);
    std::exit(2);
  }

  renderer_ = std::make_unique<renderer>(caps_, 80, 25);
  // Bracketed paste lives as long as our screen: on each way out (and while
  // suspended) the terminal's pastes are plain typing again.
  const std::string enter = renderer_->enterstring() + caps_.pasteon;
  const std::string leave = caps_.pasteoff + renderer_->leavestring();
  if (enter.size() > restorecapacity || leave.size() > restorecapacity) {
    std::fputs("orvalith: the terminal's set-up strings are too long\n", stderr);
    std::exit(2);
  }
  std::memcpy(r.enter, enter.data(), enter.size());
  r.enterlength = enter.size();
  std::memcpy(r.leave, leave.data(), leave.size());
  r.leavelength = leave.size();

  termios mode = r.usermode;
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                         IXON | IXOFF);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays: Ctrl-C, Ctrl-Z and Ctrl-\ keep raising their signals.
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Without NOFLSH the kernel throws away what was written but not yet shown
  // at each of those keys: a second one typed right after the first would
  // take the bytes that give the terminal back with it. The keys' handlers
  // drop unread input themselves instead.
  mode.c_lflag |= NOFLSH;
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  r.programmode = mode;

  int pipefds[2];
  if (::pipe2(pipefds, O_NONBLOCK | O_CLOEXEC) != 0) {
    std::fputs("orvalith: cannot create a pipe\n", stderr);
    std::exit(2);
  }
  r.wakeread = pipefds[0];
  r.wakewrite = pipefds[1];

  installrestorehandlers();
  querysize();
  enterterminal();
}

std::int64_t terminalbackend::now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void terminalbackend::querysize() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    termrows_ = ws.ws_row;
    termcols_ = ws.ws_col;
  } else {
    termrows_ = 25;
    termcols_ = 80;
  }
  renderer_->resize(termcols_, termrows_);
}

void terminalbackend::send(const std::string& bytes) {
  if (bytes.empty()) return;
  restorestate& r = restore();
  r.writer.store(pthread_self());
  r.writing.store(1);
  if (r.gate.load() == 0) writeall(STDOUT_FILENO, bytes.data(), bytes.size());
  r.writing.store(0);
}

void terminalbackend::present(const screenmodel& m) {
  restorestate& r = restore();
  if (r.gate.load()) return;
  if (r.resized.exchange(0)) querysize();
  if (r.resumed.exchange(0)) renderer_->forgetpicture();
  send(renderer_->frame(m));
}

bool terminalbackend::catchupdue() {
  restorestate& r = restore();
  return r.resized.load() || r.resumed.load();
}

bool terminalbackend::inputwaiting() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0;
}

void terminalbackend::catchup() {
  if (catchupdue()) presentmodel_();
}

void terminalbackend::drainwake() {
  char buffer[64];
  while (::read(restore().wakeread, buffer, sizeof buffer) > 0) {
  }
}

bool terminalbackend::waitinput(std::int64_t timeout_ms, inputevent& event) {
  std::int64_t deadline = now() + (timeout_ms > 0 ? timeout_ms : 0);
  // When a frame owed since the start, a resize or a resume went out here:
  // what is read after it may be the user's answer to it.
  std::optional<std::int64_t> shownat;
  for (;;) {
    // Input that was waiting before that frame is taken first, so that it
    // is never counted as typed after it (and kept as if it had been).
    if (catchupdue() && !inputwaiting()) {
      catchup();
      shownat = now();
    }
    int wait = -1;
    if (timeout_ms >= 0) {
      std::int64_t left = deadline - now();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {restore().wakeread, POLLIN, 0}};
    int ready = ::poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[1].revents & POLLIN) drainwake();
    // POLLNVAL too: a closed input would otherwise wake poll at once, forever.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      char buffer[4096];
      ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        event = inputevent{};
        event.bytes.assign(buffer, static_cast<std::size_t>(n));
        // A quick look would count the bytes from the look before, which
        // may be before the frame: they came after it. What a wait brings
        // came just now, as the key pipeline assumes, however long ago the
        // frame went out.
        if (shownat && timeout_ms == 0) event.arrived = *shownat;
        return true;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      // The terminal went away: end as a hang-up would.
      endingsignal(SIGHUP);
      std::_Exit(128 + SIGHUP);
    }
    if (ready == 0 || (timeout_ms >= 0 && now() >= deadline)) {
      if (ready > 0) continue;  // woken just now: one more look at the input
      return false;
    }
  }
}

void terminalbackend::sleep(std::int64_t ms) {
  std::int64_t deadline = now() + ms;
  for (;;) {
    catchup();
    std::int64_t left = deadline - now();
    if (left <= 0) return;
    pollfd wakefd{restore().wakeread, POLLIN, 0};
    int ready = ::poll(&wakefd, 1, static_cast<int>(left));
    if (ready > 0) drainwake();
  }
}

void terminalbackend::beep() {
  send(caps_.bel.empty() ? std::string("\a") : caps_.bel);
}

}  // namespace

bool terminalusable() {
  terminalcaps caps;
  return whynoterminal(caps).empty();
}

std::unique_ptr<backend> maketerminalbackend(void (*presentmodel)()) {
  return std::make_unique<terminalbackend>(presentmodel);
}

}  // namespace orvalith::detail
