// Runs a real program in a pseudo-terminal and reads its screen back through
// a terminal emulator (libvterm), for end-to-end tests without a display.
//
//   orvalith::e2e::ptyprogram p(ORVALITH_PROGRAM_orvalith_demo);
//   ASSERT_TRUE(p.waitfortext("File")) << p.screen();
//   p.press(orvalith::e2e::key::f10);      // the bytes the terminal sends
//   p.alt('x');                             // ESC x
//   ASSERT_TRUE(p.waitexit());
//   EXPECT_EQ(p.exitcode(), 0);
//   EXPECT_EQ(p.modedifference(), "");     // the terminal's mode as found
//
// The program runs as the foreground job of a small stand-in for a shell in
// the pseudo-terminal, so that Ctrl-Z stops it as it would under a shell;
// its exit status is passed on unchanged. Core dumps are off.
//
// Coordinates count from 1, as on the PC screen. Every wait ends after its
// timeout (false then), so a test never hangs. Colours come back as PC
// colour numbers (0 black, 1 blue, 4 red, 6 brown, 7 light grey, 8..15 the
// bright ones), -1 for the terminal's default colour, -2 for a colour
// outside the 16.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvalith::e2e {

struct options {
  int cols = 80;
  int rows = 25;
  std::string term = "xterm-256color";
  std::vector<std::string> args;
  // Extra environment variables (name, value) for the program. Without
  // LANG, LC_ALL or LC_CTYPE among them the program runs with LANG=C.UTF-8
  // and no other locale variable.
  std::vector<std::pair<std::string, std::string>> env;
  // The directory the program starts in; empty: the test's own.
  std::string dir;
  // The program's address space limit (RLIMIT_AS) in KB; 0: none.
  std::size_t addressspacekb = 0;
  // The terminal's own colours black on white, as a light-themed terminal
  // has them, instead of light grey on black.
  bool lightbackground = false;
};

// One cell as the terminal shows it.
struct cellview {
  std::string glyph;  // UTF-8; a blank or erased cell is " "
  int fg = -1;        // PC colour; bold on colours 0..7 counts as bright
  int bg = -1;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

// Keys that the emulated terminal encodes itself (in the mode the program
// put it in, e.g. application cursor keys).
enum class key {
  enter,
  escape,
  tab,
  backtab,
  backspace,
  up,
  down,
  left,
  right,
  home,
  end,
  pageup,
  pagedown,
  insert,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
};

// How long a wait lasts by default: generous, so that a loaded machine or a
// sanitizer build does not fail a test; a passing test never waits so long.
constexpr int waitlimit_ms = 15000;

class ptyprogram {
 public:
  // Starts the program at path in a new pseudo-terminal of the given size.
  explicit ptyprogram(const std::string& path, const options& opts = {});
  ~ptyprogram();  // kills the program if it still runs
  ptyprogram(const ptyprogram&) = delete;
  ptyprogram& operator=(const ptyprogram&) = delete;

  // Input, as a terminal sends it.
  void send(const std::string& bytes);
  void press(key k);
  void alt(char c);  // Alt with a character: ESC and the character
  // The terminal's own paste of text: between the bracketed-paste markers
  // while the program has that mode on, as plain typing otherwise.
  void paste(const std::string& text);

  // The mouse, as the terminal reports it in the mode the program set (no
  // report at all while it set none): a left click (press and release) on
  // screen cell col, row, from 1, and one step of the wheel there.
  void click(int col, int row);
  void wheel(bool up, int col, int row);

  // Waits until the screen shows text anywhere (one row), or cond holds.
  bool waitfortext(const std::string& text, int timeout_ms = waitlimit_ms);
  bool waituntil(const std::function<bool()>& cond, int timeout_ms = waitlimit_ms);
  // Reads output until none has come for quiet_ms.
  void settle(int quiet_ms = 100, int timeout_ms = 5000);
  // Waits for the program to end, reading its last output.
  bool waitexit(int timeout_ms = waitlimit_ms);

  // The screen as shown now.
  std::string row(int y) const;                                      // the whole row, UTF-8
  std::string text(int left, int top, int right, int bottom) const;  // rows joined by '\n'
  std::string screen() const;  // every row, for failure messages
  cellview cell(int x, int y) const;
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  bool cursorvisible() const { return cursor_visible_; }
  bool altscreen() const { return altscreen_; }
  // True while the terminal marks pastes (bracketed paste mode).
  bool bracketedpaste() const;
  // True while the terminal reports mouse buttons, and then whether it
  // reports them with SGR coordinates (ESC [ <).
  bool mousereports() const { return mouse_mode_ != 0; }
  bool mousesgr() const;
  // True while the terminal draws with its default colours and no bold,
  // blink or reverse (what a program leaves behind after resetting them).
  bool pendefault() const;
  std::string title() const { return title_; }
  int bells() const { return bells_; }

  // Every byte the program wrote to the terminal, and how many.
  const std::string& output() const { return output_; }
  std::size_t bytesread() const { return output_.size(); }
  void clearoutput() { output_.clear(); }

  // Bytes that another program writes to the terminal behind this one's
  // back (they reach the emulator as the program's own output does).
  void writebehind(const std::string& bytes);

  // Resizes the terminal (the program gets SIGWINCH).
  void resize(int cols, int rows);

  // The process.
  pid_t pid() const { return pid_; }
  void signal(int sig);
  bool stopped() const;  // stopped by a signal (Ctrl-Z, say)
  // Makes the program a background job of the terminal (yes) or its
  // foreground job again, as a shell's bg and fg do (without continuing it);
  // false if that did not happen in time.
  bool background(bool yes);
  bool exited() const { return exited_; }
  int exitcode() const;    // -1 unless it ended with exit()
  int termsignal() const;  // 0 unless a signal ended it

  // The terminal's mode: as the pseudo-terminal started, and now.
  const termios& modebefore() const { return modebefore_; }
  termios modenow() const;
  // What differs between the two, "" when nothing does.
  std::string modedifference() const;

 private:
  friend struct vtbridge;  // the emulator's callbacks

  // Reads what the program wrote within timeout_ms; true when bytes came.
  bool pump(int timeout_ms);
  void reap();
  // Reads what the ended program wrote last.
  void drainafterexit();

  struct vtstate;
  vtstate* vt_ = nullptr;
  int master_ = -1;
  int slave_ = -1;    // kept open: the mode stays readable after the end
  pid_t pid_ = -1;    // the program
  pid_t shell_ = -1;  // its parent in the pseudo-terminal's session
  bool exited_ = false;
  int status_ = 0;
  termios modebefore_{};
  std::string output_;
  std::string pendingutf8_;  // the start of a glyph whose other bytes are still to come
  int rows_ = 25, cols_ = 80;
  int cursor_x_ = 1, cursor_y_ = 1;
  bool cursor_visible_ = true;
  bool altscreen_ = false;
  int mouse_mode_ = 0;  // VTERM_PROP_MOUSE: 0 none, else what is reported
  std::string title_;
  int bells_ = 0;
  mutable std::string* probe_ = nullptr;  // takes the emulator's answers instead of the program
};

}  // namespace orvalith::e2e
