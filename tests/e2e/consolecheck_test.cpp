// The console check program on a real (pseudo-)terminal: what the terminal
// shows, which keys arrive, and that the terminal is given back as found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;

namespace {

const char* const program = ORVALITH_PROGRAM_orvalith_consolecheck;
constexpr int key_row = 23;

// The program is up once its key line is drawn.
void started(ptyprogram& p) {
  ASSERT_TRUE(p.waitfortext("Press keys")) << p.screen();
}

// The glyph grid starts at column 6, row 5, one code every second column.
int glyphx(int code) {
  return 6 + 2 * (code % 16);
}
int glyphy(int code) {
  return 5 + code / 16;
}

TEST(ConsoleCheck, ShowsGlyphsOfEveryKindOfCode) {
  ptyprogram p(program);
  started(p);
  EXPECT_TRUE(p.altscreen());
  struct glyph {
    int code;
    const char* utf8;
  };
  // Control codes, which putch() would act on, show as the PC's glyphs.
  for (auto g :
       {glyph{0, " "}, glyph{1, "☺"}, glyph{7, "•"}, glyph{8, "◘"}, glyph{10, "◙"}, glyph{13, "♪"},
        glyph{27, "←"}, glyph{65, "A"}, glyph{127, "⌂"}, glyph{128, "Ç"}, glyph{155, "¢"},
        glyph{176, "░"}, glyph{196, "─"}, glyph{219, "█"}, glyph{240, "≡"}, glyph{254, "■"}})
    EXPECT_EQ(p.cell(glyphx(g.code), glyphy(g.code)).glyph, g.utf8) << "code " << g.code;
  EXPECT_EQ(p.text(6, glyphy(0xB0), 36, glyphy(0xB0)), "░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐");
}

TEST(ConsoleCheck, ShowsEveryColourPair) {
  ptyprogram p(program);
  started(p);
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      auto c = p.cell(45 + 2 * fg, 5 + bg);
      EXPECT_EQ(c.fg, fg) << "pair " << fg << " on " << bg;
      EXPECT_EQ(c.bg, bg) << "pair " << fg << " on " << bg;
      EXPECT_FALSE(c.blink || c.reverse) << "pair " << fg << " on " << bg;
    }
  auto blinking = p.cell(49, 14), onred = p.cell(58, 14);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.fg, 15);
  EXPECT_TRUE(onred.blink);
  EXPECT_EQ(onred.fg, 14);
  EXPECT_EQ(onred.bg, 4);
}

TEST(ConsoleCheck, EightColourTerminalShowsBrightThroughBold) {
  orvalith::e2e::options opts;
  opts.term = "xterm";
  ptyprogram p(program, opts);
  started(p);
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      auto c = p.cell(45 + 2 * fg, 5 + bg);
      EXPECT_EQ(c.fg, fg) << "pair " << fg << " on " << bg;
      EXPECT_EQ(c.bold, fg >= 8) << "pair " << fg << " on " << bg;
      EXPECT_EQ(c.bg, bg) << "pair " << fg << " on " << bg;
    }
}

TEST(ConsoleCheck, KeyStringsOfTheTerminfoEntryAreKnown) {
  // This console sends ESC [ M for F1 and ESC [ N for F2, which only its
  // terminfo entry tells.
  orvalith::e2e::options opts;
  opts.term = "cons25";
  ptyprogram p(program, opts);
  started(p);
  p.send("\x1b[M");
  EXPECT_TRUE(p.waitfortext("Key: 315")) << p.screen();
  p.send("\x1b[N");
  EXPECT_TRUE(p.waitfortext("Key: 316")) << p.screen();
  p.send("\x1b[A");
  EXPECT_TRUE(p.waitfortext("Key: 328")) << p.screen();
}

// The screen of a VT52 (which the emulator does not know) rebuilt from the
// bytes sent to it: the cursor moves it has (ESC Y row col, ESC H, ESC A..D,
// CR, LF), its erases (ESC J, ESC K) and the characters written, wrapping
// at the right margin.
std::vector<std::string> vt52rows(const std::string& bytes, int cols, int rows) {
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows),
                                              std::vector<std::string>(cols, " "));
  int x = 0, y = 0;
  auto clampy = [&] { y = std::clamp(y, 0, rows - 1); };
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b && i + 1 < bytes.size()) {
      char c = bytes[i + 1];
      i += 2;
      if (c == 'Y' && i + 1 < bytes.size()) {
        y = bytes[i] - ' ', x = bytes[i + 1] - ' ';
        i += 2;
      } else if (c == 'H') {
        x = y = 0;
      } else if (c == 'A' || c == 'B') {
        y += c == 'A' ? -1 : 1;
      } else if (c == 'C' || c == 'D') {
        x = std::clamp(x + (c == 'C' ? 1 : -1), 0, cols - 1);
      } else if (c == 'J' || c == 'K') {
        for (int r = y; r < (c == 'J' ? rows : y + 1); ++r)
          for (int k = r == y ? x : 0; k < cols; ++k)
            cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)].assign(1, ' ');
      }
      clampy();
      continue;
    }
    std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (b == '\r') {
      x = 0;
    } else if (b == '\n') {
      ++y;
      clampy();
    } else if (b >= 0x20) {
      if (x >= cols) x = 0, ++y, clampy();
      cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x++)] = bytes.substr(i, n);
    }
    i += n;
  }
  std::vector<std::string> out;
  for (const auto& r : cells) {
    std::string line;
    for (const auto& c : r) line += c;
    out.push_back(line);
  }
  return out;
}

TEST(ConsoleCheck, TerminalWithoutParameterisedMovesShowsTheSameScreen) {
  // A VT52 places the cursor with ESC Y only: no moves by a count, no
  // column addressing. After the same keys its screen must read as the
  // screen of an ANSI terminal.
  orvalith::e2e::options opts;
  opts.term = "vt52";
  ptyprogram vt52(program, opts);
  ptyprogram ansi(program);
  started(ansi);
  auto rows = [&] { return vt52rows(vt52.output(), 80, 25); };
  ASSERT_TRUE(vt52.waituntil([&] {
    return rows()[key_row - 1].find("Press keys") != std::string::npos;
  })) << vt52.output();
  for (const char* keys : {"a", "b", "xyz", "\t", "Q"}) {
    vt52.send(keys);
    ansi.send(keys);
  }
  ASSERT_TRUE(ansi.waitfortext("keys read: 7")) << ansi.screen();
  ansi.settle();
  EXPECT_TRUE(vt52.waituntil([&] { return rows()[key_row - 1] == ansi.row(key_row); }))
      << "VT52 : " << rows()[key_row - 1] << "\nANSI : " << ansi.row(key_row);
  vt52.settle();
  const auto shown = rows();
  for (int y = 1; y <= 25; ++y)
    EXPECT_EQ(shown[static_cast<std::size_t>(y - 1)], ansi.row(y)) << "row " << y;
}

TEST(ConsoleCheck, CursorFollowsItsShape) {
  ptyprogram p(program);
  started(p);
  p.settle();
  EXPECT_TRUE(p.cursorvisible());
  EXPECT_EQ(p.cursor_x(), 2);
  EXPECT_EQ(p.cursor_y(), key_row);
  p.alt('h');
  ASSERT_TRUE(p.waitfortext("Cursor: hidden")) << p.screen();
  p.settle();
  EXPECT_FALSE(p.cursorvisible());
  p.alt('h');
  ASSERT_TRUE(p.waitfortext("Cursor: shown")) << p.screen();
  p.settle();
  EXPECT_TRUE(p.cursorvisible());
  // After "Key: 291" (Alt-H) on the key line.
  EXPECT_EQ(p.cursor_x(), 10);
  EXPECT_EQ(p.cursor_y(), key_row);
}

// True when bytes are valid UTF-8 whose only control characters are ESC,
// CR, LF and BEL, and which holds no C1 control (U+0080..U+009F).
std::string firstforbidden(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x20 || b == 0x7F) {
      if (b != 0x1B && b != '\r' && b != '\n' && b != 0x07)
        return "control byte " + std::to_string(b) + " at " + std::to_string(i);
      ++i;
      continue;
    }
    if (b < 0x80) {
      ++i;
      continue;
    }
    int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || i + static_cast<std::size_t>(n) > bytes.size())
      return "bad UTF-8 at " + std::to_string(i);
    char32_t cp = b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
      unsigned char c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return "bad UTF-8 at " + std::to_string(i);
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp >= 0x80 && cp <= 0x9F) return "C1 control at " + std::to_string(i);
    i += static_cast<std::size_t>(n);
  }
  return "";
}

TEST(ConsoleCheck, ControlBytesInTextShowAsGlyphs) {
  ptyprogram p(program);
  started(p);
  p.settle();
  // ESC, an OSC that would set the title, 8-bit CSI, DCS and ST, a switch
  // back from the alternate screen and a full reset: all shown, none done.
  EXPECT_EQ(p.text(2, 21, 42, 21), "Raw: ←[2J←[H←]0;owned←\\¢31mÉq£←[?1049l←c ");
  EXPECT_EQ(p.title(), "");
  EXPECT_TRUE(p.altscreen());
  EXPECT_EQ(p.text(2, 1, 23, 1), "Orvalith console check");
  EXPECT_EQ(p.cell(2, 21).fg, 7);
  EXPECT_EQ(p.cell(7, 21).fg, 11);
  EXPECT_EQ(firstforbidden(p.output()), "");
  EXPECT_EQ(p.output().find("\x1b]"), std::string::npos) << "an OSC reached the terminal";
  EXPECT_EQ(p.output().find("\x1b"
                            "c"),
            std::string::npos)
      << "a reset reached the terminal";
}

TEST(ConsoleCheck, OnlyChangedCellsAreSent) {
  ptyprogram p(program);
  started(p);
  p.send("a");
  ASSERT_TRUE(p.waitfortext("Key: 97")) << p.screen();
  p.settle();
  p.clearoutput();
  // "Key: 97" becomes "Key: 98" and the count goes up by one: a few cells.
  p.send("b");
  ASSERT_TRUE(p.waitfortext("Key: 98")) << p.screen();
  p.settle();
  EXPECT_LT(p.bytesread(), 40u) << p.output();
  p.clearoutput();
  p.settle(300);
  EXPECT_EQ(p.bytesread(), 0u) << "an idle program wrote " << p.output();
}

struct keycase {
  const char* what;
  std::function<void(ptyprogram&)> type;
  int code;
};

TEST(ConsoleCheck, KeysArriveWithTheirCodes) {
  const std::vector<keycase> cases = {
      {"F1", [](ptyprogram& p) { p.press(key::f1); }, 315},
      {"F2", [](ptyprogram& p) { p.press(key::f2); }, 316},
      {"F10", [](ptyprogram& p) { p.press(key::f10); }, 324},
      {"F11", [](ptyprogram& p) { p.press(key::f11); }, 389},
      {"F12", [](ptyprogram& p) { p.press(key::f12); }, 390},
      {"Up", [](ptyprogram& p) { p.press(key::up); }, 328},
      {"Down", [](ptyprogram& p) { p.press(key::down); }, 336},
      {"Left", [](ptyprogram& p) { p.press(key::left); }, 331},
      {"Right", [](ptyprogram& p) { p.press(key::right); }, 333},
      {"Home", [](ptyprogram& p) { p.press(key::home); }, 327},
      {"End", [](ptyprogram& p) { p.press(key::end); }, 335},
      {"PgUp", [](ptyprogram& p) { p.press(key::pageup); }, 329},
      {"PgDn", [](ptyprogram& p) { p.press(key::pagedown); }, 337},
      {"Ins", [](ptyprogram& p) { p.press(key::insert); }, 338},
      {"Del", [](ptyprogram& p) { p.press(key::del); }, 339},
      {"Shift-Tab", [](ptyprogram& p) { p.press(key::backtab); }, 271},
      {"Tab", [](ptyprogram& p) { p.press(key::tab); }, 9},
      {"Enter", [](ptyprogram& p) { p.press(key::enter); }, 13},
      {"Backspace", [](ptyprogram& p) { p.press(key::backspace); }, 8},
      {"Esc", [](ptyprogram& p) { p.press(key::escape); }, 27},
      {"Alt-Q", [](ptyprogram& p) { p.alt('q'); }, 272},
      {"Alt-M", [](ptyprogram& p) { p.alt('m'); }, 306},
      {"Alt-V, shifted", [](ptyprogram& p) { p.alt('V'); }, 303},
      {"Esc 1",
       [](ptyprogram& p) {
         p.send(
             "\x1b"
             "1");
       },
       315},
      {"Esc 0",
       [](ptyprogram& p) {
         p.send(
             "\x1b"
             "0");
       },
       324},
      {"F1, Linux console", [](ptyprogram& p) { p.send("\x1b[[A"); }, 315},
      {"Home, rxvt", [](ptyprogram& p) { p.send("\x1b[7~"); }, 327},
      {"Ctrl-Up", [](ptyprogram& p) { p.send("\x1b[1;5A"); }, 397},
      {"letter", [](ptyprogram& p) { p.send("z"); }, 'z'},
      {"UTF-8 e acute", [](ptyprogram& p) { p.send("\xc3\xa9"); }, 130},
      {"Ctrl-S, no flow control", [](ptyprogram& p) { p.send("\x13"); }, 19},
  };
  ptyprogram p(program);
  started(p);
  int count = 0;
  for (const auto& c : cases) {
    c.type(p);
    ++count;
    std::string shown = "Key: " + std::to_string(c.code) + " ";
    std::string counted = "keys read: " + std::to_string(count);
    bool arrived = p.waituntil([&] {
      std::string line = p.row(key_row);
      return line.find(counted) != std::string::npos;
    });
    ASSERT_TRUE(arrived) << c.what << " never arrived\n" << p.screen();
    EXPECT_NE(p.row(key_row).find(shown), std::string::npos) << c.what << ": " << p.row(key_row);
    // The cursor waits after the code, in the colours the program chose.
    p.settle(20);
    EXPECT_EQ(p.cursor_x(), 2 + static_cast<int>(shown.size()) - 1) << c.what;
    EXPECT_EQ(p.cursor_y(), key_row) << c.what;
    EXPECT_EQ(p.cell(2, key_row).fg, 15) << c.what;
    EXPECT_EQ(p.cell(40, key_row).fg, 7) << c.what;
  }
}

// Pasted text, however it looks, is no key for getch; the key typed after
// it is the first one read.
TEST(ConsoleCheck, APasteIsNotTakenForKeys) {
  ptyprogram p(program);
  started(p);
  p.settle();
  ASSERT_TRUE(p.bracketedpaste());
  p.paste("x\r\x1b[A\x1bx\xc3\xa9");
  p.press(key::f2);
  ASSERT_TRUE(p.waituntil([&] { return p.row(key_row).find("keys read: 1") != std::string::npos; }))
      << p.screen();
  EXPECT_NE(p.row(key_row).find("Key: 316 "), std::string::npos) << p.row(key_row);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

// After the program has ended: the terminal's mode, screen, cursor and
// colours are as they were before it started.
void expectterminalgivenback(const ptyprogram& p) {
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_FALSE(p.altscreen());
  EXPECT_FALSE(p.bracketedpaste());
  EXPECT_TRUE(p.cursorvisible());
  EXPECT_TRUE(p.pendefault());
}

struct endcase {
  const char* what;
  std::function<void(ptyprogram&)> end;
  int exitcode;  // -1: ended by a signal
  int signal;
};

TEST(ConsoleCheck, EveryWayOutGivesTheTerminalBack) {
  const std::vector<endcase> cases = {
      {"Alt-X", [](ptyprogram& p) { p.alt('x'); }, 0, 0},
      {"fatal report", [](ptyprogram& p) { p.alt('f'); }, 1, 0},
      {"exit(3)", [](ptyprogram& p) { p.alt('e'); }, 3, 0},
      {"uncaught exception", [](ptyprogram& p) { p.alt('t'); }, -1, SIGABRT},
      {"SIGTERM", [](ptyprogram& p) { p.signal(SIGTERM); }, -1, SIGTERM},
      {"SIGHUP", [](ptyprogram& p) { p.signal(SIGHUP); }, -1, SIGHUP},
      {"Ctrl-C", [](ptyprogram& p) { p.send("\x03"); }, -1, SIGINT},
      {"Ctrl-\\", [](ptyprogram& p) { p.send("\x1c"); }, -1, SIGQUIT},
      {"SIGSEGV", [](ptyprogram& p) { p.signal(SIGSEGV); }, -1, SIGSEGV},
      {"SIGABRT", [](ptyprogram& p) { p.signal(SIGABRT); }, -1, SIGABRT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ptyprogram p(program);
    started(p);
    p.settle();
    ASSERT_TRUE(p.altscreen());
    ASSERT_TRUE(p.bracketedpaste());
    c.end(p);
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), c.exitcode);
    EXPECT_EQ(p.termsignal(), c.signal);
    expectterminalgivenback(p);
  }
}

TEST(ConsoleCheck, FatalReportStaysReadableAfterTheEnd) {
  ptyprogram p(program);
  started(p);
  p.alt('f');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 1);
  EXPECT_FALSE(p.altscreen());
  EXPECT_EQ(p.row(1).substr(0, 26), "A fatal error as occured !");
  EXPECT_EQ(p.row(2), std::string(80, ' '));
  EXPECT_EQ(p.row(3).substr(0, 40), "Error reported in function: consolecheck");
  EXPECT_EQ(p.row(4).substr(0, 54), "Error reported by function: Unrecoverable fatal error.");
}

TEST(ConsoleCheck, CtrlZSuspendsAndResumesWithAFullRepaint) {
  ptyprogram p(program);
  started(p);
  p.settle();
  p.send("\x1a");
  ASSERT_TRUE(p.waituntil([&] { return p.stopped(); })) << "not stopped";
  p.settle();
  EXPECT_FALSE(p.altscreen());
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_TRUE(p.cursorvisible());
  EXPECT_FALSE(p.bracketedpaste()) << "pastes into the shell would come marked";
  p.clearoutput();
  p.signal(SIGCONT);
  ASSERT_TRUE(p.waituntil([&] { return p.altscreen() && !p.stopped(); }));
  ASSERT_TRUE(p.waitfortext("Press keys")) << p.screen();
  EXPECT_TRUE(p.bracketedpaste());
  EXPECT_NE(p.output().find("Orvalith console check"), std::string::npos) << "no full repaint";
  EXPECT_NE(p.modedifference(), "") << "the program's own mode is back";
  p.press(key::f2);
  EXPECT_TRUE(p.waitfortext("Key: 316")) << p.screen();
  p.alt('x');
  ASSERT_TRUE(p.waitexit());
  EXPECT_EQ(p.exitcode(), 0);
  expectterminalgivenback(p);
}

TEST(ConsoleCheck, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
  ptyprogram p(program);
  started(p);
  p.resize(60, 20);
  ASSERT_TRUE(p.waitfortext("The terminal is too small")) << p.screen();
  EXPECT_NE(p.screen().find("80 x 25"), std::string::npos) << p.screen();
  p.resize(100, 30);
  ASSERT_TRUE(p.waitfortext("Press keys")) << p.screen();
  EXPECT_EQ(p.text(2, 1, 23, 1), "Orvalith console check");
  EXPECT_EQ(p.cell(6 + 2 * 1, 5).glyph, "☺");
  p.resize(80, 25);
  p.press(key::f3);
  EXPECT_TRUE(p.waitfortext("Key: 317")) << p.screen();
}

// Runs a program (the console check, unless told) with the given standard
// input and its output and stderr read through pipes; returns its exit
// status and what it wrote.
struct plainrun {
  int status = -1;
  std::string err, out;
};

plainrun runwith(int in, const char* path = program, const char* arg = nullptr) {
  int outpipe[2], errpipe[2];
  EXPECT_EQ(pipe(outpipe), 0);
  EXPECT_EQ(pipe(errpipe), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(outpipe[1], 1);
    dup2(errpipe[1], 2);
    execl(path, path, arg, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(outpipe[1]);
  close(errpipe[1]);
  plainrun r;
  // Both pipes at once, so that neither can fill up and stop the program;
  // one that does not end in time is killed.
  pollfd fds[2] = {{errpipe[0], POLLIN, 0}, {outpipe[0], POLLIN, 0}};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while ((fds[0].fd >= 0 || fds[1].fd >= 0) && std::chrono::steady_clock::now() < deadline) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (auto& f : fds) {
      if (f.fd < 0 || f.revents == 0) continue;
      char buffer[4096];
      ssize_t n = read(f.fd, buffer, sizeof buffer);
      if (n > 0) {
        (f.fd == errpipe[0] ? r.err : r.out).append(buffer, static_cast<std::size_t>(n));
      } else {
        close(f.fd);
        f.fd = -1;
      }
    }
  }
  for (const auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    usleep(10000);
  if (ended != pid) {
    ADD_FAILURE() << "the program did not end";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Whatever the first use of the console is, drawing or only reading where
// the cursor is, it finds out that there is no terminal before the program
// goes on.
TEST(ConsoleCheck, WithoutATerminalEndsWithOneLineAndStatusTwo) {
  int devnull = open("/dev/null", O_RDONLY);
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  for (int in : {devnull, slave}) {
    SCOPED_TRACE(in == devnull ? "input from /dev/null" : "input from a terminal");
    for (bool readsfirst : {false, true}) {
      SCOPED_TRACE(readsfirst ? "a read first" : "the check program");
      plainrun r = readsfirst ? runwith(in, ORVALITH_PROGRAM_signals_e2e_program, "read-first")
                              : runwith(in);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      ASSERT_FALSE(r.err.empty());
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
  }
  close(devnull);
  close(master);
  close(slave);
}

// A check that fails before the program ever had a screen: the report goes
// to stderr all the same, and the status is the report's.
TEST(ConsoleCheck, WithoutATerminalTheFatalReportStillReachesStderr) {
  int devnull = open("/dev/null", O_RDONLY);
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  for (int in : {devnull, slave}) {
    SCOPED_TRACE(in == devnull ? "input from /dev/null" : "input from a terminal");
    plainrun r = runwith(in, ORVALITH_PROGRAM_signals_e2e_program, "check-first");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "A fatal error as occured !\n\n"
              "Error reported in function: signalsprogram\n"
              "Error reported by function: Desktop was already closed.\n");
  }
  close(devnull);
  close(master);
  close(slave);
}

}  // namespace
