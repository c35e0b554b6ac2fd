#include "ptyharness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "model/glyphs.h"

extern char** environ;

namespace orvalith::e2e {

namespace {

using steady = std::chrono::steady_clock;

// Cut to whole milliseconds and never negative: a last fraction of a millisecond already counts as
// 0, which the callers take as time up.
std::int64_t msleft(steady::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now());
  return left.count() > 0 ? left.count() : 0;
}

// ANSI colours count red as bit 0 and blue as bit 2; PC colours the other
// way round. The swap is its own inverse.
int pccolour(int ansi) {
  // 0x0A keeps green and the bright bit, which lie in the same place in both orders. ANSI 3 (red
  // and green) gives 2 | 4 = 6; ANSI 4 (blue) gives 1.
  return (ansi & 0x0A) | ((ansi & 1) << 2) | ((ansi & 4) >> 2);
}

// Returns 0 to 15 in PC order, -1 for the terminal's default colour and -2 for a colour outside
// the first sixteen. The default is tested first because such a colour also carries a value of its
// own. Index 12 gives 8 + pccolour(4) = 9.
int colourof(const VTermColor& c, bool isdefault) {
  if (isdefault) return -1;
  if (!VTERM_COLOR_IS_INDEXED(&c)) return -2;
  int idx = c.indexed.idx;
  if (idx < 8) return pccolour(idx);
  if (idx < 16) return 8 + pccolour(idx - 8);
  return -2;
}

// The master side does not block, so a full input queue shows as EAGAIN and is waited for in steps
// of 50 ms. After five seconds, or on another error, the remaining bytes are dropped without a
// report. Nothing is read from the program meanwhile.
void write_all(int fd, const char* bytes, std::size_t n) {
  auto deadline = steady::now() + std::chrono::seconds(5);
  while (n > 0 && steady::now() < deadline) {
    ssize_t written = ::write(fd, bytes, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) return;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 50);
      continue;
    }
    bytes += written;
    n -= static_cast<std::size_t>(written);
  }
}

// The job's process group, for the stand-in shell's handlers below.
pid_t jobgroup = 0;

// SIGUSR1 sends the job to the background, as a shell's prompt takes the
// terminal back after Ctrl-Z and bg; SIGUSR2 brings it back, as fg does.
void onbackground(int sig) {
  // The handler can interrupt the shell's waitpid, whose loop tests errno afterwards.
  int saved = errno;
  // The shell has closed its slave descriptor by then, so it reaches its controlling terminal by
  // name.
  int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY);
  if (tty >= 0) {
    ::tcsetpgrp(tty, sig == SIGUSR1 ? ::getpgrp() : jobgroup);
    ::close(tty);
  }
  errno = saved;
}

// The child side: a session on the pseudo-terminal whose leader, like a
// shell, runs the program as its foreground job and ends as the program
// ended. Only async-signal-safe calls: the test process may have threads.
[[noreturn]] void runjob(int master, int slave, int report[2], int go[2], const char* program,
                         char* const* argv, char* const* envp, const char* dir,
                         std::size_t addressspacekb) {
  ::close(master);
  ::close(report[0]);
  // Tests end programs by signals, and the shell repeats the signal on itself; neither is to leave
  // a core file.
  rlimit nocore{0, 0};
  ::setrlimit(RLIMIT_CORE, &nocore);
  // The signal mask and ignored signals outlast both fork and exec, so what the test process had
  // set would otherwise reach the program. For signals that cannot be changed, the call below
  // merely fails.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  pid_t job = ::fork();
  if (job < 0) ::_exit(127);
  if (job == 0) {
    ::close(report[1]);
    ::close(go[1]);
    // Without this wait the program could start in the background and be stopped at its first read
    // or mode change of the terminal.
    char byte;
    // Waits until it is the terminal's foreground process group.
    while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(go[0]);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    // If the slave itself has a number from 0 to 2, closing it would take away a standard stream
    // just set up.
    if (slave > 2) ::close(slave);
    if (*dir && ::chdir(dir) != 0) ::_exit(127);
    // The limit is set last, so it weighs on the program and not on the shell; 0 means none.
    if (addressspacekb) {
      rlimit as{addressspacekb * 1024, addressspacekb * 1024};
      ::setrlimit(RLIMIT_AS, &as);
    }
    ::execve(program, argv, envp);
    ::_exit(127);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);
  // Set before the handlers are installed, since onbackground() reads it.
  jobgroup = job;
  // A shell may change the foreground job while it is not one itself.
  ::signal(SIGTTOU, SIG_IGN);
  ::signal(SIGUSR1, onbackground);
  ::signal(SIGUSR2, onbackground);
  ::write(report[1], &job, sizeof job);
  ::close(report[1]);
  ::write(go[1], "g", 1);
  ::close(go[1]);
  ::close(go[0]);
  ::close(slave);
  // Without WUNTRACED a job stopped by Ctrl-Z does not end this wait; it goes on until the job
  // exits or is killed.
  int status = 0;
  while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  // The shell dies of the same signal, after putting back its default action, so that the test
  // process finds it in status_: a program ended by SIGINT makes termsignal() return SIGINT.
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    ::kill(::getpid(), WTERMSIG(status));
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

// libvterm keeps a pointer to the callbacks table, so the table lives here, as long as the
// emulator does.
struct ptyprogram::vtstate {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  ptyprogram* owner = nullptr;
  VTermScreenCallbacks callbacks{};
};

namespace {

int onsettermprop(VTermProp prop, VTermValue* val, void* user);
int onbell(void* user);
int onmovecursor(VTermPos pos, VTermPos, int, void* user);
void onoutput(const char* bytes, size_t n, void* user);

}  // namespace

// The callbacks reach the private state through this friend-free bridge.
struct vtbridge {
  // Keeps the last value of each mode the tests ask about. The title is copied, as libvterm's
  // string is not ours to keep.
  static void settermprop(ptyprogram& p, VTermProp prop, VTermValue* val) {
    switch (prop) {
      case VTERM_PROP_ALTSCREEN:
        p.altscreen_ = val->boolean != 0;
        break;
      case VTERM_PROP_CURSORVISIBLE:
        p.cursor_visible_ = val->boolean != 0;
        break;
      case VTERM_PROP_MOUSE:
        p.mouse_mode_ = val->number;
        break;
      case VTERM_PROP_TITLE:
        p.title_ = val->string ? val->string : "";
        break;
      default:
        break;
    }
  }
  static void bell(ptyprogram& p) { ++p.bells_; }
  static void cursor(ptyprogram& p, VTermPos pos) {
    p.cursor_x_ = pos.col + 1;
    p.cursor_y_ = pos.row + 1;
  }
  // While probe_ is set, what the emulator encodes is collected there and the program gets none of
  // it; bracketedpaste() and mousesgr() use this to find out modes without disturbing the program.
  static void output(ptyprogram& p, const char* bytes, size_t n) {
    if (p.probe_)
      p.probe_->append(bytes, n);
    else
      write_all(p.master_, bytes, n);
  }
};

namespace {

int onsettermprop(VTermProp prop, VTermValue* val, void* user) {
  vtbridge::settermprop(*static_cast<ptyprogram*>(user), prop, val);
  return 1;
}

int onbell(void* user) {
  vtbridge::bell(*static_cast<ptyprogram*>(user));
  return 1;
}

int onmovecursor(VTermPos pos, VTermPos, int, void* user) {
  vtbridge::cursor(*static_cast<ptyprogram*>(user), pos);
  return 1;
}

// What the emulated terminal answers or encodes goes to the program.
void onoutput(const char* bytes, size_t n, void* user) {
  vtbridge::output(*static_cast<ptyprogram*>(user), bytes, n);
}

}  // namespace

// The order matters: the terminal's modes are saved before the fork, while the program cannot have
// changed them, and the emulator is set up last, as output simply waits in the pseudo-terminal.
// The slave side stays open here, so modes can still be read after the program has ended.
ptyprogram::ptyprogram(const std::string& path, const options& opts)
    : rows_(opts.rows), cols_(opts.cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(opts.rows);
  ws.ws_col = static_cast<unsigned short>(opts.cols);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0)
    throw std::runtime_error("openpty failed");
  ::tcgetattr(slave_, &modebefore_);

  // The environment is built before the fork: the child only execs.
  std::vector<std::string> env;
  // The emulator takes UTF-8, and so does the program unless the test gives
  // it a locale of its own: the locale of the shell the tests run in (none
  // at all, in some CI) must not decide what the program sends.
  auto locale_variable = [](const std::string& name) {
    return name == "LANG" || name == "LC_ALL" || name == "LC_CTYPE";
  };
  // One locale variable from the test is enough to leave out the default: with LANG=C given,
  // LANG=C.UTF-8 is not added beside it.
  bool own_locale = false;
  for (const auto& [n, v] : opts.env) own_locale = own_locale || locale_variable(n);
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    // The emulator is the terminal now: nothing of the one the tests run in
    // (its size, type, or a multiplexer around it) may reach the program.
    if (name == "TERM" || name == "LINES" || name == "COLUMNS" || name == "TMUX" || name == "STY" ||
        name == "TERM_PROGRAM" || name == "TERMINAL_EMULATOR" || name == "XTERM_VERSION" ||
        name == "ORVALITH_NOREP" || name == "ORVALITH_ASCII" || locale_variable(name))
      continue;
    // A variable the test sets is left out here and added below, so that its name does not occur
    // twice with two values.
    bool replaced = false;
    for (const auto& [n, v] : opts.env) replaced = replaced || n == name;
    if (!replaced) env.push_back(entry);
  }
  env.push_back("TERM=" + opts.term);
  if (!own_locale) env.push_back("LANG=C.UTF-8");
  for (const auto& [n, v] : opts.env) env.push_back(n + "=" + v);
  // These arrays point into the strings of env, program and args, which must not change or move
  // before the fork.
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = path;
  std::vector<std::string> args = opts.args;
  argv.push_back(program.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // report brings the program's process id back from the shell; go holds the program until it is
  // in the foreground.
  int report[2], go[2];
  if (::pipe(report) != 0 || ::pipe(go) != 0) throw std::runtime_error("pipe failed");
  shell_ = ::fork();
  if (shell_ < 0) throw std::runtime_error("fork failed");
  const std::string dir = opts.dir;
  if (shell_ == 0)
    runjob(master_, slave_, report, go, program.c_str(), argv.data(), envp.data(), dir.c_str(),
           opts.addressspacekb);
  ::close(report[1]);
  ::close(go[0]);
  ::close(go[1]);
  pid_t program_pid = -1;
  // This blocks until the shell has put the job in the foreground and installed its handlers, so
  // background() may be called at once. If the shell ends first, the read comes up short and the
  // id stays -1, which signal() ignores.
  if (::read(report[0], &program_pid, sizeof program_pid) != sizeof program_pid) program_pid = -1;
  ::close(report[0]);
  pid_ = program_pid;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  vt_ = new vtstate;
  vt_->owner = this;
  vt_->vt = vterm_new(opts.rows, opts.cols);
  vterm_set_utf8(vt_->vt, 1);
  vterm_output_set_callback(vt_->vt, onoutput, this);
  vt_->screen = vterm_obtain_screen(vt_->vt);
  vt_->callbacks.settermprop = onsettermprop;
  vt_->callbacks.bell = onbell;
  vt_->callbacks.movecursor = onmovecursor;
  vterm_screen_set_callbacks(vt_->screen, &vt_->callbacks, this);
  // Without a second buffer libvterm refuses the switch to the alternate screen, and altscreen()
  // would stay false.
  vterm_screen_enable_altscreen(vt_->screen, 1);
  // Cells in the default colours still read as -1, since colourof() tests for the default before
  // the value.
  if (opts.lightbackground) {
    VTermColor black, white;
    vterm_color_rgb(&black, 0, 0, 0);
    vterm_color_rgb(&white, 255, 255, 255);
    vterm_state_set_default_colors(vterm_obtain_state(vt_->vt), &black, &white);
  }
  // Comes after the callbacks are set, so that the initial modes, such as a visible cursor, reach
  // this object too.
  vterm_screen_reset(vt_->screen, 1);
}

ptyprogram::~ptyprogram() {
  // Once reaped, the ids may belong to other processes, so nothing is killed then. The program has
  // a process group of its own and is killed separately; SIGKILL also ends a stopped one.
  if (shell_ > 0 && !exited_) {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    ::kill(shell_, SIGKILL);
    ::waitpid(shell_, &status_, 0);
  }
  if (vt_) {
    vterm_free(vt_->vt);
    delete vt_;
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

namespace {

// How many bytes at the end of s begin a UTF-8 sequence that is not complete
// yet (0 to 3).
std::size_t unfinishedutf8(const std::string& s) {
  // Steps back over continuation bytes to the lead byte and compares the length it announces with
  // the bytes present. A text ending in E2 94 stops at back = 2 with length 3, so 2 bytes are
  // unfinished; one ending in C3 A9 is complete and gives 0.
  for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    auto c = static_cast<unsigned char>(s[s.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

// Waits up to timeout_ms for the first bytes, then takes what is there without waiting. Returns
// whether anything was read. Feeding the emulator can also send its answers to the program.
bool ptyprogram::pump(int timeout_ms) {
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return false;
  bool got = false;
  char buffer[65536];
  // Ends because the master does not block: with nothing left, read fails instead of waiting.
  for (;;) {
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    got = true;
    output_.append(buffer, static_cast<std::size_t>(n));
    // libvterm 0.1.4 breaks a glyph whose UTF-8 bytes come in two writes
    // after other text: the bytes of an unfinished glyph wait for the rest.
    std::string whole = pendingutf8_ + std::string(buffer, static_cast<std::size_t>(n));
    // From "ab" and E2 94, two bytes are fed now and two stay in pendingutf8_ until the next read.
    std::size_t ready = whole.size() - unfinishedutf8(whole);
    pendingutf8_ = whole.substr(ready);
    vterm_input_write(vt_->vt, whole.data(), ready);
  }
  if (got) vterm_screen_flush_damage(vt_->screen);
  return got;
}

void ptyprogram::drainafterexit() {
  // The pseudo-terminal hands the last bytes on from a kernel worker, which
  // a loaded machine may run a little after the program has been reaped.
  auto deadline = steady::now() + std::chrono::seconds(1);
  // Stops at the first 30 ms without output, or after about a second in all.
  while (pump(30) && msleft(deadline) > 0) {
  }
}

// Does not wait, so the loops can call it on each turn. exited_ stays set, and status_ means
// something only once it is.
void ptyprogram::reap() {
  if (exited_ || shell_ <= 0) return;
  if (::waitpid(shell_, &status_, WNOHANG) == shell_) exited_ = true;
}

void ptyprogram::send(const std::string& bytes) {
  write_all(master_, bytes.data(), bytes.size());
}

// Relies on the order of the key names: enter, escape, tab, backtab and backspace, then up to del
// as in moves, then the function keys from f1. The second tab in plain only fills backtab's place,
// as backtab is handled before the tables.
void ptyprogram::press(key k) {
  static const VTermKey plain[] = {VTERM_KEY_ENTER, VTERM_KEY_ESCAPE, VTERM_KEY_TAB, VTERM_KEY_TAB,
                                   VTERM_KEY_BACKSPACE};
  static const VTermKey moves[] = {
      VTERM_KEY_UP,  VTERM_KEY_DOWN,   VTERM_KEY_LEFT,     VTERM_KEY_RIGHT, VTERM_KEY_HOME,
      VTERM_KEY_END, VTERM_KEY_PAGEUP, VTERM_KEY_PAGEDOWN, VTERM_KEY_INS,   VTERM_KEY_DEL};
  int i = static_cast<int>(k);
  if (k == key::backtab) {
    vterm_keyboard_key(vt_->vt, VTERM_KEY_TAB, VTERM_MOD_SHIFT);
  } else if (i <= static_cast<int>(key::backspace)) {
    vterm_keyboard_key(vt_->vt, plain[i], VTERM_MOD_NONE);
  } else if (i <= static_cast<int>(key::del)) {
    vterm_keyboard_key(vt_->vt, moves[i - static_cast<int>(key::up)], VTERM_MOD_NONE);
  } else {
    int n = i - static_cast<int>(key::f1) + 1;
    vterm_keyboard_key(vt_->vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), VTERM_MOD_NONE);
  }
}

// libvterm sends the marks only if the program has turned bracketed paste on; otherwise the text
// arrives like typing.
void ptyprogram::paste(const std::string& text) {
  vterm_keyboard_start_paste(vt_->vt);
  send(text);
  vterm_keyboard_end_paste(vt_->vt);
}

// Nonempty marks mean the mode is on.
bool ptyprogram::bracketedpaste() const {
  std::string marks;
  probe_ = &marks;
  vterm_keyboard_start_paste(vt_->vt);
  vterm_keyboard_end_paste(vt_->vt);
  probe_ = nullptr;
  return !marks.empty();
}

// The move comes first because a button report carries the last position the emulator was told.
// libvterm takes the row before the column.
void ptyprogram::click(int col, int row) {
  vterm_mouse_move(vt_->vt, row - 1, col - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_->vt, 1, true, VTERM_MOD_NONE);
  vterm_mouse_button(vt_->vt, 1, false, VTERM_MOD_NONE);
}

// Buttons 4 and 5 are the wheel's two directions; a turn has no release.
void ptyprogram::wheel(bool up, int col, int row) {
  vterm_mouse_move(vt_->vt, row - 1, col - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_->vt, up ? 4 : 5, true, VTERM_MOD_NONE);
}

// The release follows the press so that the emulator's button is up again afterwards. With mouse
// reports off the text is empty, and the answer is false.
bool ptyprogram::mousesgr() const {
  std::string report;
  probe_ = &report;
  vterm_mouse_button(vt_->vt, 1, true, VTERM_MOD_NONE);
  vterm_mouse_button(vt_->vt, 1, false, VTERM_MOD_NONE);
  probe_ = nullptr;
  return report.rfind("\x1b[<", 0) == 0;
}

void ptyprogram::alt(char c) {
  vterm_keyboard_unichar(vt_->vt, static_cast<unsigned char>(c), VTERM_MOD_ALT);
}

// The condition is tested before the time, so even a timeout of 0 tests it once.
bool ptyprogram::waituntil(const std::function<bool()>& cond, int timeout_ms) {
  auto deadline = steady::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (cond()) return true;
    std::int64_t left = msleft(deadline);
    if (left == 0) return false;
    reap();
    if (exited_) {
      // The last output may be what makes the condition true, so it is read before the final test.
      drainafterexit();
      return cond();
    }
    // Short waits let the loop notice an exit, or a condition that no output announces, such as
    // stopped(). With 7 ms left it waits 7, otherwise 20.
    pump(static_cast<int>(left < 20 ? left : 20));
  }
}

bool ptyprogram::waitfortext(const std::string& text, int timeout_ms) {
  // Looks at one row at a time, so a text broken over two rows is not found.
  return waituntil(
      [&] {
        for (int y = 1; y <= rows_; ++y)
          if (row(y).find(text) != std::string::npos) return true;
        return false;
      },
      timeout_ms);
}

// Returns at the first pause of quiet_ms; timeout_ms bounds the wait for a program that keeps
// writing.
void ptyprogram::settle(int quiet_ms, int timeout_ms) {
  auto deadline = steady::now() + std::chrono::milliseconds(timeout_ms);
  while (msleft(deadline) > 0 && pump(quiet_ms)) {
  }
}

bool ptyprogram::waitexit(int timeout_ms) {
  bool ended = waituntil(
      [&] {
        reap();
        return exited_;
      },
      timeout_ms);
  // The condition reaps by itself, so waituntil() can return before it has drained the last
  // output.
  if (ended) drainafterexit();
  return ended;
}

cellview ptyprogram::cell(int x, int y) const {
  cellview view;
  VTermScreenCell c{};
  VTermPos pos{y - 1, x - 1};
  // A position outside the screen reads as a blank rather than failing.
  if (x < 1 || y < 1 || x > cols_ || y > rows_ || !vterm_screen_get_cell(vt_->screen, pos, &c)) {
    view.glyph = ' ';  // a char, not a literal: see below
    return view;
  }
  // A cell can hold a base character with combining marks; an empty cell holds none and becomes a
  // blank.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i)
    orvalith::detail::append_utf8(view.glyph, static_cast<char32_t>(c.chars[i]));
  // Assigned as a char: g++ 12 warns falsely (-Wrestrict) about a short
  // literal assigned to a string in an optimised build.
  if (view.glyph.empty()) view.glyph = ' ';
  view.bold = c.attrs.bold;
  view.blink = c.attrs.blink;
  view.reverse = c.attrs.reverse;
  view.underline = c.attrs.underline != 0;
  view.fg = colourof(c.fg, VTERM_COLOR_IS_DEFAULT_FG(&c.fg));
  view.bg = colourof(c.bg, VTERM_COLOR_IS_DEFAULT_BG(&c.bg));
  // Bold stands for the bright half of the palette: bold on colour 6 reads as 14. The default, -1,
  // is left alone.
  if (view.bold && view.fg >= 0 && view.fg < 8) view.fg += 8;
  return view;
}

// Rows are joined by line feeds and keep their trailing blanks. A glyph may take several bytes, so
// an offset into the result is not a column.
std::string ptyprogram::text(int left, int top, int right, int bottom) const {
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    if (y > top) out += '\n';
    for (int x = left; x <= right; ++x) out += cell(x, y).glyph;
  }
  return out;
}

std::string ptyprogram::row(int y) const {
  return text(1, y, cols_, y);
}

std::string ptyprogram::screen() const {
  return text(1, 1, cols_, rows_);
}

// Goes through the slave side, as another process writing to the same terminal would, so the
// emulator shows text the program knows nothing of.
void ptyprogram::writebehind(const std::string& bytes) {
  write_all(slave_, bytes.data(), bytes.size());
}

void ptyprogram::resize(int cols, int rows) {
  // cell() and row() take their limits from these, so they must change with the emulator. The
  // kernel then tells the foreground job of a new size by SIGWINCH.
  rows_ = rows, cols_ = cols;
  vterm_set_size(vt_->vt, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

void ptyprogram::signal(int sig) {
  if (pid_ > 0 && !exited_) ::kill(pid_, sig);
}

// The shell has to do the switch, since it belongs to the terminal's session and the test process
// does not. Returns false if it has not happened within five seconds.
bool ptyprogram::background(bool yes) {
  if (shell_ <= 0 || exited_) return false;
  ::kill(shell_, yes ? SIGUSR1 : SIGUSR2);
  auto deadline = steady::now() + std::chrono::seconds(5);
  while (steady::now() < deadline) {
    // The program leads its own process group, so pid_ is also the group's id.
    if ((::tcgetpgrp(master_) != pid_) == yes) return true;
    ::usleep(1000);
  }
  return false;
}

// The program is the shell's child, not ours, so its state is read from /proc instead of through
// waitpid.
bool ptyprogram::stopped() const {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid_));
  FILE* f = std::fopen(path, "r");
  if (!f) return false;
  char buffer[512] = {};
  std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  // The state follows the command name in parentheses.
  const char* close = std::strrchr(buffer, ')');
  // The last parenthesis is sought because the name may contain some itself. T is a job-control
  // stop, t a stop under a tracer.
  return n > 0 && close && close[1] == ' ' && (close[2] == 'T' || close[2] == 't');
}

// Asks for the attributes the next character would get, not for those of a cell on the screen.
bool ptyprogram::pendefault() const {
  VTermState* state = vterm_obtain_state(vt_->vt);
  VTermValue v;
  for (VTermAttr a : {VTERM_ATTR_BOLD, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
    vterm_state_get_penattr(state, a, &v);
    if (v.boolean) return false;
  }
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&v.color)) return false;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
  return VTERM_COLOR_IS_DEFAULT_BG(&v.color);
}

// -1 while the program runs or when a signal ended it. 127 can also come from runjob(), when the
// directory or the program could not be used.
int ptyprogram::exitcode() const {
  return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int ptyprogram::termsignal() const {
  return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

termios ptyprogram::modenow() const {
  termios mode{};
  ::tcgetattr(slave_, &mode);
  return mode;
}

std::string ptyprogram::modedifference() const {
  termios now = modenow();
  std::string out;
  char line[96];
  // Flags are shown in octal, as termios flags are usually written. Equal values add nothing, so
  // an empty result means the terminal's mode is as it was before the program started.
  auto field = [&](const char* name, unsigned long before, unsigned long after) {
    if (before == after) return;
    std::snprintf(line, sizeof line, "%s: %#lo -> %#lo; ", name, before, after);
    out += line;
  };
  field("c_iflag", modebefore_.c_iflag, now.c_iflag);
  field("c_oflag", modebefore_.c_oflag, now.c_oflag);
  field("c_cflag", modebefore_.c_cflag, now.c_cflag);
  field("c_lflag", modebefore_.c_lflag, now.c_lflag);
  for (int i = 0; i < NCCS; ++i)
    if (modebefore_.c_cc[i] != now.c_cc[i]) {
      std::snprintf(line, sizeof line, "c_cc[%d]: %d -> %d; ", i, modebefore_.c_cc[i], now.c_cc[i]);
      out += line;
    }
  field("ispeed", cfgetispeed(&modebefore_), cfgetispeed(&now));
  field("ospeed", cfgetospeed(&modebefore_), cfgetospeed(&now));
  return out;
}

}  // namespace orvalith::e2e
