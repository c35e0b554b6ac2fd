// The terminal backend: the screen model shown on the user's terminal, keys
// read from it. ncurses is used for its terminfo database only: the escape
// sequences are written here from the terminal's own capability strings, so
// that only changed cells are sent and every byte is accounted for. This is
// the only file that includes <curses.h>; its macros clash with the console's
// own names (getch, clear, erase ...).
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
// <term.h> also defines these capability names as macros.
#undef bell
#undef buttons
#undef columns
#undef hangup
#undef lines
#undef newline
#undef pulse
#undef tab
#undef tone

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
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "backend.h"
#include "glyphs.h"
#include "screen.h"

namespace orvalith::detail {

namespace {

// ---------------------------------------------------------------------------
// Giving the terminal back. Everything here may run inside a signal handler:
// the bytes and the terminal mode are prepared at start-up, and the way out
// only calls write() and tcsetattr().

constexpr std::size_t restorecapacity = 512;

struct restorestate {
  termios usermode{};     // the mode the terminal was found in
  termios programmode{};  // ours: no echo, no line editing, signal keys kept
  char leave[restorecapacity] = {};
  std::size_t leavelength = 0;
  char enter[restorecapacity] = {};
  std::size_t enterlength = 0;
  int wakeread = -1, wakewrite = -1;
  std::atomic<int> active{0};  // the terminal is in our mode
  std::atomic<int> gate{0};    // non-zero: frames may not be written
  std::atomic<int> writing{0};
  std::atomic<pthread_t> writer{};  // the thread writing a frame
  std::atomic<int> closed{0};       // shut down for good
  std::atomic<int> resized{0};
  std::atomic<int> resumed{0};
};

// Never destroyed, so that a signal arriving during exit still finds it.
restorestate& restore() {
  static restorestate* state = new restorestate;
  return *state;
}

void writeall(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t written = ::write(fd, bytes, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone
    }
    bytes += written;
    n -= static_cast<std::size_t>(written);
  }
}

void wake() {
  restorestate& r = restore();
  if (r.wakewrite >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(r.wakewrite, &byte, 1);
  }
}

// Lets a frame that another thread is writing finish, so that its bytes do
// not land on the user's screen after ours (bounded: a thread stopped inside
// write() must not hang the way out).
void waitforwriter() {
  restorestate& r = restore();
  // Interrupted in the middle of its own frame: nobody else to wait for.
  if (r.writing.load() && pthread_equal(r.writer.load(), pthread_self())) return;
  timespec pause{0, 1000000};
  for (int i = 0; i < 200 && r.writing.load() != 0; ++i) ::nanosleep(&pause, nullptr);
}

// Puts the user's mode and screen back; does nothing when they already are.
void leaveterminal() {
  restorestate& r = restore();
  r.gate.store(1);
  waitforwriter();
  if (r.active.exchange(0) == 0) return;
  writeall(STDOUT_FILENO, r.leave, r.leavelength);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &r.usermode);
}

void enterterminal() {
  restorestate& r = restore();
  if (r.closed.load()) return;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &r.programmode);
  writeall(STDOUT_FILENO, r.enter, r.enterlength);
  r.active.store(1);
  r.resumed.store(1);
  r.gate.store(0);
  wake();
}

void shutdownterminal() {
  restore().closed.store(1);
  leaveterminal();
}

// A signal that ends the program: give the terminal back, then end with that
// signal's own status.
void endingsignal(int sig) {
  int saved = errno;
  shutdownterminal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  // Delivered with the default action once this handler returns; a fault
  // (SIGSEGV ...) simply happens again.
  ::raise(sig);
  errno = saved;
}

void suspendsignal(int) {
  int saved = errno;
  restorestate& r = restore();
  bool wasactive = r.active.load() != 0;
  leaveterminal();
  struct sigaction dfl {};
  struct sigaction ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGTSTP, &dfl, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // stops here until the user continues the program
  ::sigaction(SIGTSTP, &ours, nullptr);
  if (wasactive) enterterminal();
  errno = saved;
}

void continuesignal(int) {
  int saved = errno;
  restorestate& r = restore();
  // Stopped from outside (SIGSTOP): our mode may have been changed meanwhile.
  if (r.active.load()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &r.programmode);
  r.resumed.store(1);
  wake();
  errno = saved;
}

void resizesignal(int) {
  int saved = errno;
  restore().resized.store(1);
  wake();
  errno = saved;
}

void installhandler(int sig, void (*handler)(int), bool onlyifdefault) {
  struct sigaction old {};
  ::sigaction(sig, nullptr, &old);
  // A signal the caller chose to ignore (nohup, say) stays ignored.
  if (onlyifdefault && old.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, nullptr);
}

std::terminate_handler previousterminate = nullptr;

void terminatehandler() {
  shutdownterminal();
  if (previousterminate) previousterminate();
  std::abort();
}

void exithandler() {
  shutdownterminal();
}

// ---------------------------------------------------------------------------
// The terminal's capabilities, read from terminfo once.

// Drops terminfo padding ("$<5>", "$<2*/>"): it is meant for hardware
// terminals and would otherwise be sent literally.
std::string withoutpadding(const char* s) {
  std::string out;
  if (!s) return out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while ((*q >= '0' && *q <= '9') || *q == '.' || *q == '*' || *q == '/') ++q;
      if (*q == '>') {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

const char* rawcap(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

std::string cap(const char* name) {
  return withoutpadding(rawcap(name));
}

bool flag(const char* name) {
  return ::tigetflag(const_cast<char*>(name)) > 0;
}

struct capabilities {
  std::string smcup, rmcup, civis, cnorm, sgr0, bold, blink, rev, el, clear, bel, rmam, smam, sc,
      rc;
  std::string cup, hpa, cuf, ech, setaf, setab, setf, setb;  // parameterised
  int colors = 0;
  bool am = false, xenl = false, bce = false;
  std::vector<std::pair<std::string, int>> keys;
};

std::string param(const std::string& s, int a) {
  if (s.empty()) return {};
  return withoutpadding(::tiparm(s.c_str(), a));
}

std::string param(const std::string& s, int a, int b) {
  if (s.empty()) return {};
  return withoutpadding(::tiparm(s.c_str(), a, b));
}

capabilities loadcapabilities() {
  capabilities c;
  c.smcup = cap("smcup");
  c.rmcup = cap("rmcup");
  c.civis = cap("civis");
  c.cnorm = cap("cnorm");
  c.sgr0 = cap("sgr0");
  c.bold = cap("bold");
  c.blink = cap("blink");
  c.rev = cap("rev");
  c.el = cap("el");
  c.clear = cap("clear");
  c.bel = cap("bel");
  c.rmam = cap("rmam");
  c.smam = cap("smam");
  c.sc = cap("sc");
  c.rc = cap("rc");
  // Parameterised strings keep their padding until they are expanded.
  auto raw = [](const char* name) {
    const char* s = rawcap(name);
    return std::string(s ? s : "");
  };
  c.cup = raw("cup");
  c.hpa = raw("hpa");
  c.cuf = raw("cuf");
  c.ech = raw("ech");
  c.setaf = raw("setaf");
  c.setab = raw("setab");
  c.setf = raw("setf");
  c.setb = raw("setb");
  c.colors = ::tigetnum(const_cast<char*>("colors"));
  c.am = flag("am");
  c.xenl = flag("xenl");
  c.bce = flag("bce");
  static const struct {
    const char* name;
    int key;
  } keynames[] = {
      {"kf1", 256 + 0x3B},   {"kf2", 256 + 0x3C},   {"kf3", 256 + 0x3D},   {"kf4", 256 + 0x3E},
      {"kf5", 256 + 0x3F},   {"kf6", 256 + 0x40},   {"kf7", 256 + 0x41},   {"kf8", 256 + 0x42},
      {"kf9", 256 + 0x43},   {"kf10", 256 + 0x44},  {"kf11", 256 + 0x85},  {"kf12", 256 + 0x86},
      {"khome", 256 + 0x47}, {"kend", 256 + 0x4F},  {"kpp", 256 + 0x49},   {"knp", 256 + 0x51},
      {"kich1", 256 + 0x52}, {"kdch1", 256 + 0x53}, {"kcbt", 256 + 0x0F},  {"kcuu1", 256 + 0x48},
      {"kcud1", 256 + 0x50}, {"kcub1", 256 + 0x4B}, {"kcuf1", 256 + 0x4D}, {"kent", 13},
  };
  for (const auto& k : keynames) {
    std::string s = cap(k.name);
    // Only escape sequences: a plain byte here would hide an ordinary key.
    if (s.size() >= 2 && s[0] == '\x1b') c.keys.emplace_back(s, k.key);
  }
  return c;
}

// A string of the form ESC [ params m, whose parameters can be merged with
// others into one sequence.
bool plainsgr(const std::string& s, std::string& params) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
  for (std::size_t i = 2; i + 1 < s.size(); ++i)
    if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
  params = s.substr(2, s.size() - 3);
  if (params.empty()) params = "0";
  return true;
}

// PC colours count blue as bit 0 and red as bit 2; ANSI colours the other
// way round.
int ansicolour(int pc) {
  return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

// ---------------------------------------------------------------------------

class terminalbackend final : public backend {
 public:
  terminalbackend();
  ~terminalbackend() override { shutdownterminal(); }

  void present(const screenmodel& model) override;
  bool waitinput(std::int64_t timeout_ms, inputevent& event) override;
  std::int64_t now() override;
  void sleep(std::int64_t ms) override;
  void beep() override;
  bool virtualtime() const override { return false; }
  void shutdown() override { shutdownterminal(); }
  std::vector<std::pair<std::string, int>> keysequences() override { return caps_.keys; }

 private:
  // What one attribute byte needs on this terminal.
  struct pen {
    bool bold = false, blink = false, reverse = false;
    std::string fg, bg;  // colour strings
  };

  pen penfor(std::uint8_t attr) const;
  void setattribute(std::uint8_t attr);
  // The shortest way to move the cursor to x, y from where it is.
  std::string movestring(int x, int y, const screenmodel& m) const;
  void moveto(int x, int y, const screenmodel& m);
  void putcell(int x, const cell& c);
  void drawrow(int y, const screenmodel& m);
  bool eraserun(int x, int y, const screenmodel& m, int& length);
  void drawnotice();
  // Where a frame's cells begin in the output, and the cursor and pen then:
  // the cells can be wrapped in a cursor save and restore.
  struct framestart {
    std::size_t at = 0;
    bool known = false;  // the cursor's place is known and no wrap waits
    int x = 0, y = 0;
    pen drawing;
    bool penknown = false;
    int penattr = -1;
  };
  void placecursor(const screenmodel& m, const framestart& frame);
  void querysize();
  void send();
  // Handles a resize or a resume that a signal reported.
  void catchup();
  void drainwake();

  capabilities caps_;
  std::string sgrreset_;     // resets the attributes inside a frame
  std::string glyphs_[256];  // UTF-8 of every code page 437 byte
  std::string out_;

  int termrows_ = 0, termcols_ = 0;
  // What the terminal shows: the front buffer and its state.
  std::vector<cell> front_;
  int frontrows_ = 0, frontcols_ = 0;
  bool fullrepaint_ = true;
  bool noticeshown_ = false;
  int noticerows_ = 0, noticecols_ = 0;
  bool cursorknown_ = false, wrappending_ = false;
  int cursorx_ = 1, cursory_ = 1;
  int cursorvisible_ = -1;  // -1: not known
  bool penknown_ = false;
  int penattr_ = -1;  // the attribute byte the terminal draws with, or -1
  pen pen_;
  bool skipcorner_ = false;  // writing the last cell would scroll
};

terminalbackend::terminalbackend() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("orvalith: standard input and output must be a terminal\n", stderr);
    std::exit(2);
  }
  const char* term = std::getenv("TERM");
  int error = 0;
  if (::setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    std::fprintf(stderr, "orvalith: the terminal type \"%s\" is not known here\n",
                 term ? term : "");
    std::exit(2);
  }
  caps_ = loadcapabilities();
  ::del_curterm(cur_term);
  if (caps_.cup.empty()) {
    std::fprintf(stderr, "orvalith: the terminal type \"%s\" cannot place its cursor\n",
                 term ? term : "");
    std::exit(2);
  }
  restorestate& r = restore();
  if (::tcgetattr(STDIN_FILENO, &r.usermode) != 0) {
    std::fputs("orvalith: cannot read the terminal's mode\n", stderr);
    std::exit(2);
  }

  for (int i = 0; i < 256; ++i) {
    char32_t cp = cp437glyphs[i];
    // A control character must never reach the terminal from the screen.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) cp = '?';
    appendutf8(glyphs_[i], cp);
  }
  sgrreset_ = caps_.sgr0;
  if (caps_.sgr0.size() >= 3 && (caps_.sgr0.ends_with("\x1b[m") || caps_.sgr0.ends_with("\x1b[0m")))
    sgrreset_ = "\x1b[0m";  // without the character set part of sgr0

  // Auto margins would scroll the screen when the last cell is written.
  std::string enter = caps_.smcup, leave;
  if (caps_.am && !caps_.xenl) {
    if (!caps_.rmam.empty() && !caps_.smam.empty())
      enter += caps_.rmam;
    else
      skipcorner_ = true;
  }
  leave = caps_.sgr0 + caps_.cnorm;
  if (caps_.rmcup.empty())
    leave += caps_.clear;
  else
    leave += caps_.rmcup + caps_.sgr0;
  if (caps_.am && !caps_.xenl && !skipcorner_) leave += caps_.smam;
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

  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) installhandler(sig, endingsignal, true);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    installhandler(sig, endingsignal, false);
  installhandler(SIGTSTP, suspendsignal, true);
  installhandler(SIGCONT, continuesignal, false);
  installhandler(SIGWINCH, resizesignal, false);
  previousterminate = std::set_terminate(terminatehandler);
  std::atexit(exithandler);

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
}

void terminalbackend::send() {
  if (out_.empty()) return;
  restorestate& r = restore();
  r.writer.store(pthread_self());
  r.writing.store(1);
  if (r.gate.load() == 0) writeall(STDOUT_FILENO, out_.data(), out_.size());
  r.writing.store(0);
  out_.clear();
}

terminalbackend::pen terminalbackend::penfor(std::uint8_t attr) const {
  pen p;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  p.blink = (attr & 0x80) && !caps_.blink.empty();
  if (!caps_.setaf.empty() && caps_.colors >= 8) {
    if (caps_.colors >= 16) {
      p.fg = param(caps_.setaf, ansicolour(fg & 7) + (fg & 8));
    } else {
      p.fg = param(caps_.setaf, ansicolour(fg & 7));
      p.bold = fg & 8;  // bright through bold on eight colours
    }
    p.bg = param(caps_.setab, ansicolour(bg));
  } else if (!caps_.setf.empty() && caps_.colors >= 8) {
    // setf and setb count the colours in the PC's order.
    p.fg = param(caps_.setf, caps_.colors >= 16 ? fg : fg & 7);
    p.bold = caps_.colors < 16 && (fg & 8);
    p.bg = param(caps_.setb, bg);
  } else {
    p.bold = fg & 8;
    p.reverse = bg != 0 && !caps_.rev.empty();
  }
  if (caps_.bold.empty()) p.bold = false;
  return p;
}

void terminalbackend::setattribute(std::uint8_t attr) {
  if (penknown_ && penattr_ == attr) return;
  pen want = penfor(attr);
  std::vector<const std::string*> parts;
  bool reset = !penknown_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
               (pen_.reverse && !want.reverse);
  if (reset) {
    parts.push_back(&sgrreset_);
    pen_ = pen{};
  }
  if (want.bold && !pen_.bold) parts.push_back(&caps_.bold);
  if (want.blink && !pen_.blink) parts.push_back(&caps_.blink);
  if (want.reverse && !pen_.reverse) parts.push_back(&caps_.rev);
  if (want.fg != pen_.fg) parts.push_back(&want.fg);
  if (want.bg != pen_.bg) parts.push_back(&want.bg);
  // ECMA-48 attributes merge into one sequence.
  std::string merged = "\x1b[", params;
  bool mergeable = parts.size() > 1;
  for (const std::string* part : parts) {
    if (!mergeable) break;
    if (!plainsgr(*part, params)) {
      mergeable = false;
      break;
    }
    if (merged.size() > 2) merged += ';';
    merged += params;
  }
  if (mergeable) {
    out_ += merged + 'm';
  } else {
    for (const std::string* part : parts) out_ += *part;
  }
  pen_ = want;
  penknown_ = true;
  penattr_ = attr;
}

std::string terminalbackend::movestring(int x, int y, const screenmodel& m) const {
  if (cursorknown_ && !wrappending_ && cursorx_ == x && cursory_ == y) return {};
  std::string best = param(caps_.cup, y - 1, x - 1);
  auto consider = [&](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (cursorknown_) {
    if (cursory_ == y && !wrappending_ && x > cursorx_) {
      int n = x - cursorx_;
      if (!caps_.cuf.empty()) consider(param(caps_.cuf, n));
      // Writing the cells in between again, when they are in the pen's
      // colours already, can be shorter than any move.
      if (!fullrepaint_ && penknown_ && n <= 8) {
        std::string again;
        bool same = true;
        for (int i = cursorx_; i < x && same; ++i) {
          const cell& c = m.at(i, y);
          same =
              c.attr == penattr_ && front_[static_cast<std::size_t>((y - 1) * m.cols + i - 1)] == c;
          again += glyphs_[c.ch];
        }
        if (same) consider(again);
      }
    }
    if (cursory_ == y && !caps_.hpa.empty()) consider(param(caps_.hpa, x - 1));
    // Back to the left margin, then forward (when the terminal can move
    // forward by a count at all).
    bool forward = x == 1 || !caps_.cuf.empty();
    std::string right = x == 1 ? std::string() : param(caps_.cuf, x - 1);
    if (cursory_ == y && forward) consider("\r" + right);
    if (y == cursory_ + 1 && y <= termrows_ && forward) consider("\r\n" + right);
  }
  return best;
}

void terminalbackend::moveto(int x, int y, const screenmodel& m) {
  out_ += movestring(x, y, m);
  cursorx_ = x, cursory_ = y;
  cursorknown_ = true;
  wrappending_ = false;
}

void terminalbackend::putcell(int x, const cell& c) {
  setattribute(c.attr);
  out_ += glyphs_[c.ch];
  if (x < termcols_) {
    cursorx_ = x + 1;
  } else if (caps_.xenl || !caps_.am || !caps_.rmam.empty()) {
    wrappending_ = true;  // the cursor waits in the last column
  } else {
    cursorknown_ = false;
  }
}

// A run of blanks in one attribute from x: erasing it (in the background
// colour, where the terminal erases so) is shorter than writing it.
bool terminalbackend::eraserun(int x, int y, const screenmodel& m, int& length) {
  if (!caps_.bce) return false;
  const cell& first = m.at(x, y);
  if ((first.ch != ' ' && first.ch != 0) || (first.attr & 0x80)) return false;
  int end = x, changed = 0;
  while (end <= m.cols) {
    const cell& c = m.at(end, y);
    if (c.attr != first.attr || (c.ch != ' ' && c.ch != 0)) break;
    if (fullrepaint_ || !(front_[static_cast<std::size_t>((y - 1) * m.cols + end - 1)] == c))
      ++changed;
    ++end;
  }
  length = end - x;
  if (changed < 8) return false;
  bool torowend = end > m.cols && termcols_ == m.cols && !caps_.el.empty();
  if (!torowend && caps_.ech.empty()) return false;
  moveto(x, y, m);
  setattribute(first.attr);
  out_ += torowend ? caps_.el : param(caps_.ech, length);
  return true;
}

void terminalbackend::drawrow(int y, const screenmodel& m) {
  for (int x = 1; x <= m.cols; ++x) {
    std::size_t i = static_cast<std::size_t>((y - 1) * m.cols + x - 1);
    const cell& c = m.cells[i];
    if (!fullrepaint_ && front_[i] == c) continue;
    int length = 0;
    if (eraserun(x, y, m, length)) {
      for (int k = 0; k < length; ++k)
        front_[i + static_cast<std::size_t>(k)] = m.cells[i + static_cast<std::size_t>(k)];
      x += length - 1;
      continue;
    }
    if (skipcorner_ && x == termcols_ && y == termrows_) continue;
    moveto(x, y, m);
    putcell(x, c);
    front_[i] = c;
  }
}

void terminalbackend::placecursor(const screenmodel& m, const framestart& frame) {
  std::uint16_t shape = m.cursorshape;
  int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
  // Bit 5 of the start line, or a start below the end, hides the PC cursor.
  bool visible = !(shape & 0x2000) && start <= end;
  if (visible) {
    int x = m.cursorx < 1 ? 1 : (m.cursorx > m.cols ? m.cols : m.cursorx);
    int y = m.cursory < 1 ? 1 : (m.cursory > m.rows ? m.rows : m.cursory);
    // A few cells written while the cursor waits where it was: saving and
    // restoring it (with the attributes) can be shorter than moving back.
    std::string back = movestring(x, y, m);
    bool stayed = frame.known && frame.x == x && frame.y == y;
    if (stayed && !caps_.sc.empty() && !caps_.rc.empty() && out_.size() > frame.at &&
        back.size() > caps_.sc.size() + caps_.rc.size()) {
      out_.insert(frame.at, caps_.sc);
      out_ += caps_.rc;
      cursorx_ = x, cursory_ = y;
      pen_ = frame.drawing;
      penknown_ = frame.penknown;
      penattr_ = frame.penattr;
    } else {
      moveto(x, y, m);
    }
  }
  // Not known yet (start, resume): say it either way.
  if (cursorvisible_ < 0 || visible != (cursorvisible_ == 1)) {
    out_ += visible ? caps_.cnorm : caps_.civis;
    cursorvisible_ = visible ? 1 : 0;
  }
}

void terminalbackend::drawnotice() {
  out_ += caps_.sgr0 + caps_.clear + caps_.civis;
  char text[200];
  std::snprintf(text, sizeof text,
                "The terminal is too small. This program needs %d x %d characters; the terminal "
                "has %d x %d. Please make it larger.",
                frontcols_, frontrows_, termcols_, termrows_);
  // Word-wrapped to the terminal's width.
  std::string line, word;
  int row = 1;
  auto flush = [&] {
    if (row > termrows_) return;
    out_ += param(caps_.cup, row - 1, 0) + line.substr(0, static_cast<std::size_t>(termcols_));
    ++row;
    line.clear();
  };
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(termcols_))
        flush();
      if (!line.empty()) line += ' ';
      line += word;
      word.clear();
      if (*p == '\0') break;
    } else {
      word += *p;
    }
  }
  if (!line.empty()) flush();
  cursorknown_ = false;
  cursorvisible_ = 0;
  penknown_ = false;
}

void terminalbackend::present(const screenmodel& m) {
  restorestate& r = restore();
  if (r.gate.load()) return;
  if (r.resized.exchange(0)) {
    querysize();
    fullrepaint_ = true;
  }
  if (r.resumed.exchange(0)) {
    fullrepaint_ = true;
    cursorvisible_ = -1;
  }
  if (m.rows != frontrows_ || m.cols != frontcols_) {
    frontrows_ = m.rows, frontcols_ = m.cols;
    front_.assign(static_cast<std::size_t>(m.rows * m.cols), cell{});
    fullrepaint_ = true;
  }
  if (termrows_ < m.rows || termcols_ < m.cols) {
    if (!noticeshown_ || noticerows_ != termrows_ || noticecols_ != termcols_ || fullrepaint_) {
      drawnotice();
      noticeshown_ = true;
      noticerows_ = termrows_, noticecols_ = termcols_;
      fullrepaint_ = false;
      send();
    }
    return;
  }
  if (noticeshown_) {
    noticeshown_ = false;
    fullrepaint_ = true;
  }
  if (fullrepaint_) {
    out_ += caps_.sgr0 + caps_.clear;
    cursorknown_ = false;
    penknown_ = true;  // sgr0: no attributes, the terminal's own colours
    penattr_ = -1;
    pen_ = pen{};
  }
  framestart start;
  start.at = out_.size();
  start.known = cursorknown_ && !wrappending_ && cursorvisible_ == 1;
  start.x = cursorx_, start.y = cursory_;
  start.drawing = pen_;
  start.penknown = penknown_;
  start.penattr = penattr_;
  for (int y = 1; y <= m.rows; ++y) drawrow(y, m);
  fullrepaint_ = false;
  placecursor(m, start);
  send();
}

void terminalbackend::catchup() {
  restorestate& r = restore();
  if (r.resized.load() || r.resumed.load()) {
    modellock lock(modelmutex());
    present(model());
  }
}

void terminalbackend::drainwake() {
  char buffer[64];
  while (::read(restore().wakeread, buffer, sizeof buffer) > 0) {
  }
}

bool terminalbackend::waitinput(std::int64_t timeout_ms, inputevent& event) {
  std::int64_t deadline = now() + (timeout_ms > 0 ? timeout_ms : 0);
  for (;;) {
    catchup();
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
  out_ += caps_.bel.empty() ? std::string("\a") : caps_.bel;
  send();
}

}  // namespace

std::unique_ptr<backend> maketerminalbackend() {
  return std::make_unique<terminalbackend>();
}

}  // namespace orvalith::detail
