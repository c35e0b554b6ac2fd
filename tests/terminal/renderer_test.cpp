// The bytes the renderer sends for small screens, on the capabilities of
// real terminfo entries: golden strings, no terminal needed.
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/screenmodel.h"
#include "terminal/terminfocaps.h"
#include "common/tablecases.h"

using orvalith::detail::cell;
using orvalith::detail::read_terminfo;
using orvalith::detail::renderer;
using orvalith::detail::screen_model;
using orvalith::detail::terminal_caps;

namespace {

// Control bytes written out, so that a failing case can be read.
std::string visible(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b == 0x1b) {
      out += "\\e";
    } else if (b < 0x20 || b == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", b);
      out += code;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

terminal_caps capsof(const char* term) {
  terminal_caps caps;
  EXPECT_TRUE(read_terminfo(term, caps)) << term;
  return caps;
}

// A small screen of blanks in light grey on black, the cursor hidden.
screen_model blankscreen(int cols, int rows, std::uint8_t attr = 0x07) {
  screen_model m;
  m.cols = cols, m.rows = rows;
  m.winright = cols, m.winbottom = rows;
  m.cells.assign(static_cast<std::size_t>(cols * rows), cell{' ', attr});
  m.cursor_shape = 0x2000;
  return m;
}

// The same with an x in every cell.
screen_model xscreen(int cols, int rows) {
  screen_model m = blankscreen(cols, rows);
  for (cell& c : m.cells) c.ch = 'x';
  return m;
}

std::string repeat(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

void puttext(screen_model& m, int x, int y, const char* text, std::uint8_t attr) {
  for (; *text; ++text, ++x) m.at(x, y) = {static_cast<std::uint8_t>(*text), attr};
}

// Texture everywhere and a block of three distinct rows from row top.
screen_model bandscreen(int top) {
  screen_model m = blankscreen(10, 6, 0x17);
  for (cell& c : m.cells) c.ch = 176;
  for (int y = top; y < top + 3; ++y)
    for (int x = 3; x <= 8; ++x) m.at(x, y) = {static_cast<std::uint8_t>('a' + y - top + x), 0x1F};
  return m;
}

struct framecase {
  const char* name;
  const char* term;
  int cols, rows;
  // The screen the terminal shows already (after its first frame), or no
  // first frame at all when empty.
  std::function<screen_model()> before;
  std::function<screen_model()> after;
  std::string bytes;  // of the frame that turns before into after
};

// Named in failure messages instead of its bytes.
void PrintTo(const framecase& c, std::ostream* os) {
  *os << c.name;
}

class RendererFrames : public ::testing::TestWithParam<framecase> {};

TEST_P(RendererFrames, SendsTheExpectedBytes) {
  const framecase& c = GetParam();
  renderer r(capsof(c.term), c.cols, c.rows);
  if (c.before) r.frame(c.before());
  std::string got = r.frame(c.after());
  EXPECT_EQ(visible(got), visible(c.bytes)) << c.name;
}

const std::vector<framecase> framecases = {
    {"unchanged frame", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] { return blankscreen(10, 3); }, ""},
    {"first frame clears and writes every cell", "xterm-256color", 4, 2, nullptr,
     [] { return blankscreen(4, 2); },
     "\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[37;40m\x1b[K\n\x1b[K\x1b[?25l"},
    {"one changed cell", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 5, 2, "X", 0x4E);
       return m;
     },
     "\x1b[2;5H\x1b[93;41mX"},
    {"a colour change of a blank", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       m.at(3, 1).attr = 0x17;
       return m;
     },
     "\x1b[1;3H\x1b[44m "},
    {"black on black, attribute 0", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 3, 1, "X", 0x00);
       return m;
     },
     "\x1b[1;3H\x1b[30mX"},
    {"cells in a row, then the next row", "xterm-256color", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 2, 1, "ab", 0x1F);
       puttext(m, 7, 1, "c", 0x1F);
       puttext(m, 1, 2, "d", 0x1F);
       puttext(m, 4, 2, "e", 0x1F);
       return m;
     },
     "\x1b[2A \x1b[97;44mab\x1b[3Cc\r\nd\x1b[2Ce"},
    {"the cursor shown", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       m.cursor_shape = 0x0607;
       m.cursor_x = 2, m.cursor_y = 3;
       return m;
     },
     " \x1b[?12l\x1b[?25h"},
    {"the cursor hidden again", "xterm-256color", 10, 3,
     [] {
       screen_model m = blankscreen(10, 3);
       m.cursor_shape = 0x0607;
       return m;
     },
     [] { return blankscreen(10, 3); }, "\x1b[?25l"},
    {"VT52: no counted moves", "vt52", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 2, 1, "a", 0x07);
       puttext(m, 9, 1, "b", 0x07);
       puttext(m, 5, 2, "c", 0x07);
       return m;
     },
     " a\x1bY (b\x1bY!$c"},
    {"eight colours: bright through bold", "xterm", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 1, 1, "A", 0x1E);
       puttext(m, 2, 1, "B", 0x16);
       return m;
     },
     "\x1b[H\x1b[1;33;44mA\x1b[0;33;44mB"},
    {"a run of one glyph is repeated", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       for (int x = 1; x <= 10; ++x) m.at(x, 2) = {176, 0x17};
       return m;
     },
     "\x1b[A\x1b[44m░\x1b[9b"},
    {"a repeat stops short of leaving the cursor in the last column", "xterm-256color", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       for (int x = 1; x <= 9; ++x) m.at(x, 2) = {176, 0x17};
       return m;
     },
     "\x1b[A\x1b[44m░\x1b[7b░"},
    {"no repeat without rep", "linux", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       for (int x = 1; x <= 10; ++x) m.at(x, 2) = {176, 0x17};
       return m;
     },
     "\x1b[A\x1b[44m" + repeat("░", 10)},
    {"blanks to the row end are erased", "xterm-256color", 10, 3, [] { return xscreen(10, 3); },
     [] {
       screen_model m = xscreen(10, 3);
       for (int x = 1; x <= 10; ++x) m.at(x, 2) = {' ', 0x17};
       puttext(m, 1, 2, "ab", 0x17);
       return m;
     },
     "\r\x1b[A\x1b[44mab\x1b[K"},
    {"no erase without background colour erase", "screen", 10, 3, [] { return xscreen(10, 3); },
     [] {
       screen_model m = xscreen(10, 3);
       for (int x = 1; x <= 10; ++x) m.at(x, 2) = {' ', 0x17};
       puttext(m, 1, 2, "ab", 0x17);
       return m;
     },
     "\r\x1bM\x1b[44mab        "},
    {"blanks inside a row are erased by count", "linux", 10, 3, [] { return xscreen(10, 3); },
     [] {
       screen_model m = xscreen(10, 3);
       for (int x = 1; x <= 9; ++x) m.at(x, 2) = {' ', 0x17};
       return m;
     },
     "\r\x1b[A\x1b[44m\x1b[9X"},
    {"back by backspace", "xterm-256color", 10, 3,
     [] {
       screen_model m = blankscreen(10, 3);
       m.cursor_shape = 0x0607;
       m.cursor_x = 5, m.cursor_y = 1;
       return m;
     },
     [] {
       screen_model m = blankscreen(10, 3);
       m.cursor_shape = 0x0607;
       m.cursor_x = 5, m.cursor_y = 1;
       puttext(m, 6, 1, "X", 0x07);
       return m;
     },
     " X\b\b"},
    {"one cell forward without a count", "xterm-256color", 10, 3,
     [] {
       screen_model m = blankscreen(10, 3);
       m.at(3, 1).attr = 0x17;
       return m;
     },
     [] {
       screen_model m = blankscreen(10, 3);
       m.at(3, 1).attr = 0x17;
       puttext(m, 2, 1, "a", 0x07);
       puttext(m, 4, 1, "b", 0x07);
       return m;
     },
     "\x1b[2A a\x1b[Cb"},
    {"back to the margin by carriage return", "xterm-256color", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 7, 1, "ab", 0x07);
       m.cursor_shape = 0x0607;
       m.cursor_x = 1, m.cursor_y = 1;
       return m;
     },
     "\x1b[1;7Hab\r\x1b[?12l\x1b[?25h"},
    {"a blank keeps the pen of its neighbours", "xterm-256color", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 1, 1, "a", 0x1F);
       m.at(2, 1) = {' ', 0x17};
       puttext(m, 3, 1, "b", 0x1F);
       return m;
     },
     "\x1b[H\x1b[97;44ma b"},
    {"a blank in reverse video does not", "vt100", 10, 3,
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 1, 1, "azb", 0x70);
       return m;
     },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 1, 1, "a b", 0x70);
       m.at(2, 1).attr = 0x07;
       return m;
     },
     "\b\b\x1b[m\x0f "},
    {"without colours: menu bar, highlight, hotkeys, unavailable, focus", "vt100", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 1, 1, "a", 0x70);  // menu bar: reverse
       puttext(m, 2, 1, "b", 0x74);  // hotkey: reverse, underline
       puttext(m, 3, 1, "c", 0x20);  // highlighted: normal
       puttext(m, 4, 1, "d", 0x24);  // its hotkey: underline
       puttext(m, 5, 1, "e", 0x78);  // unavailable: reverse, underline
       puttext(m, 6, 1, "f", 0x2F);  // focused: bold
       m.at(7, 1) = {176, 0x71};     // texture: reverse, no underline
       m.at(8, 1) = {' ', 0x74};     // blank: reverse, no underline
       puttext(m, 9, 1, "g", 0x8F);  // bold, blinking
       return m;
     },
     "\x1b[7ma\x1b[4mb\x1b[m\x0f"
     "c\x1b[4md\x1b[7me\x1b[m\x0f\x1b[1mf\x1b[m\x0f\x1b[7m░ \x1b[m\x0f\x1b[1m\x1b[5mg"},
    // The band's rows come from one row lower: the line above it is deleted
    // and one inserted under it, which is then written whole.
    {"a band moved up a row is shifted by the terminal", "xterm-256color", 10, 6,
     [] { return bandscreen(3); }, [] { return bandscreen(2); },
     "\r\x1b[4A\x1b[M\n\n\n\x1b[L░\x1b[9b"},
    {"a band moved down a row", "xterm-256color", 10, 6, [] { return bandscreen(2); },
     [] { return bandscreen(3); }, "\r\x1b[A\x1b[M\x1b[3A\x1b[L░\x1b[9b"},
    {"a band moved up two rows, without repeat", "linux", 10, 6, [] { return bandscreen(4); },
     [] { return bandscreen(2); }, "\r\x1b[4A\x1b[2M\n\n\n\x1b[2L" + repeat("░", 20)},
    // Cells that look alike are written in one go, the unchanged ones
    // between two changes too, rather than stepped over: here as one
    // repeat.
    {"a run of like cells across unchanged ones", "xterm-256color", 10, 3,
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 3, 2, "xxxxx", 0x07);
       return m;
     },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 2, 2, "xxxxxxx", 0x07);
       return m;
     },
     "\x1b[A x\x1b[6b"},
    // A repeat that costs what the cells themselves cost is not worth it.
    {"five like cells written, not repeated", "xterm-256color", 10, 3,
     [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 2, 2, "xxxxx", 0x07);
       return m;
     },
     "\x1b[A xxxxx"},
    {"six like cells repeated", "xterm-256color", 10, 3, [] { return blankscreen(10, 3); },
     [] {
       screen_model m = blankscreen(10, 3);
       puttext(m, 2, 2, "xxxxxx", 0x07);
       return m;
     },
     "\x1b[A x\x1b[5b"},
};

INSTANTIATE_TEST_SUITE_P(Golden, RendererFrames, ::testing::ValuesIn(framecases),
                         orvalithtest::casename{});

TEST(Renderer, ForgottenPictureIsClearedAndSentWhole) {
  screen_model m = blankscreen(10, 3);
  puttext(m, 2, 2, "text", 0x1E);
  m.cursor_shape = 0x0607;
  renderer r(capsof("xterm-256color"), 10, 3);
  const std::string first = r.frame(m);
  EXPECT_EQ(r.frame(m), "");
  r.forget_picture();
  EXPECT_EQ(visible(r.frame(m)), visible(first));
}

// Environment lookups for the cases below.
const std::vector<std::pair<std::string, std::string>>* environment = nullptr;

const char* lookup(const char* name) {
  for (const auto& [n, v] : *environment)
    if (n == name) return v.c_str();
  return nullptr;
}

TEST(Renderer, RepeatIsDistrustedWhereTerminalsGetItWrong) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    bool unreliable;
  } cases[] = {
      {"plain xterm", {{"TERM", "xterm-256color"}}, false},
      {"inside tmux", {{"TMUX", "/tmp/tmux-1000/default,1,0"}}, true},
      {"inside screen", {{"STY", "1234.pts-0.host"}}, true},
      {"macOS Terminal", {{"TERM_PROGRAM", "Apple_Terminal"}}, true},
      {"iTerm2", {{"TERM_PROGRAM", "iTerm.app"}}, false},
      {"JetBrains terminal", {{"TERMINAL_EMULATOR", "JetBrains-JediTerm"}}, true},
      {"tmux variable empty", {{"TMUX", ""}}, false},
      {"turned off by the user", {{"ORVALITH_NOREP", "1"}}, true},
      // xterm repeated only Latin-1 characters before its patch 357.
      {"xterm 353", {{"XTERM_VERSION", "XTerm(353)"}}, true},
      {"xterm 356, with the X libraries named", {{"XTERM_VERSION", "X.Org 7.7.0(356)"}}, true},
      {"xterm 357", {{"XTERM_VERSION", "XTerm(357)"}}, false},
      {"xterm 379", {{"XTERM_VERSION", "XTerm(379)"}}, false},
      {"xterm version without a number", {{"XTERM_VERSION", "XTerm"}}, false},
  };
  for (const auto& c : cases) {
    environment = &c.env;
    EXPECT_EQ(orvalith::detail::rep_unreliable(lookup), c.unreliable) << c.name;
  }
  environment = nullptr;
}

TEST(Renderer, CursorShapeShowsOrHidesTheCursor) {
  const struct {
    std::uint16_t shape;
    bool visible;
  } cases[] = {
      {0x0607, true},   // the usual underline
      {0x0707, true},   // one scan line: start and end equal
      {0x0000, true},   // one scan line at the top
      {0x000D, true},   // a full block
      {0x0706, false},  // start below the end
      {0x2607, false},  // bit 5 of the start line
      {0x2000, false},
  };
  const terminal_caps caps = capsof("xterm-256color");
  for (const auto& c : cases) {
    char name[16];
    std::snprintf(name, sizeof name, "0x%04X", c.shape);
    SCOPED_TRACE(name);
    screen_model m = blankscreen(10, 3);
    m.cursor_shape = c.shape;
    m.cursor_x = 4, m.cursor_y = 2;
    renderer r(caps, 10, 3);
    const std::string bytes = r.frame(m);
    EXPECT_TRUE(bytes.ends_with(c.visible ? caps.cnorm : caps.civis)) << visible(bytes);
  }
}

TEST(Renderer, AutoMarginsWithoutLateWrapOrTheirSwitchLeaveTheLastCellUnwritten) {
  // This entry's terminal scrolls the screen as soon as its last cell is
  // written, and it cannot turn auto margins off.
  const terminal_caps caps = capsof("ansi");
  ASSERT_TRUE(caps.am && !caps.xenl && caps.rmam.empty());
  screen_model lastrow = blankscreen(10, 3);
  puttext(lastrow, 1, 3, "abcdefghij", 0x07);

  renderer first(caps, 10, 3);
  const std::string whole = first.frame(lastrow);
  EXPECT_NE(whole.find("abcdefghi"), std::string::npos) << visible(whole);
  EXPECT_EQ(whole.find('j'), std::string::npos) << visible(whole);

  renderer later(caps, 10, 3);
  later.frame(blankscreen(10, 3));
  const std::string changed = later.frame(lastrow);
  EXPECT_NE(changed.find("abcdefghi"), std::string::npos) << visible(changed);
  EXPECT_EQ(changed.find('j'), std::string::npos) << visible(changed);
  screen_model corner = lastrow;
  corner.at(10, 3) = {'J', 0x1E};
  EXPECT_EQ(visible(later.frame(corner)), "");
}

TEST(Renderer, TooSmallNoticeKeepsAWordThatFillsTheLineExactly) {
  // 26 columns: the first two lines of the notice are 26 characters long.
  renderer r(capsof("xterm-256color"), 26, 10);
  EXPECT_EQ(visible(r.frame(blankscreen(80, 25))), visible("\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[?25l"
                                                           "\x1b[1;1HThe terminal is too small."
                                                           "\x1b[2;1HThis program needs 80 x 25"
                                                           "\x1b[3;1Hcharacters; the terminal"
                                                           "\x1b[4;1Hhas 26 x 10. Please make"
                                                           "\x1b[5;1Hit larger."));
}

// Without counted or absolute moves down and up, single-row steps go four
// rows at most; further, the cursor is placed.
TEST(Renderer, SingleRowStepsGoFourRowsAtMost) {
  terminal_caps caps = capsof("xterm-256color");
  caps.cud.clear(), caps.cuu.clear(), caps.vpa.clear();
  const struct {
    int row;
    const char* bytes;
  } cases[] = {
      {5, "\x1b[1;9Ha\n\n\n\nb"},
      {6, "\x1b[1;9Ha\x1b[6;10Hb"},
  };
  for (const auto& c : cases) {
    renderer r(caps, 10, 8);
    r.frame(blankscreen(10, 8));
    screen_model m = blankscreen(10, 8);
    puttext(m, 9, 1, "a", 0x07);
    puttext(m, 10, c.row, "b", 0x07);
    EXPECT_EQ(visible(r.frame(m)), visible(c.bytes)) << c.row;
  }
}

// The notice is drawn once, and again only when the terminal's size changes,
// in either direction.
TEST(Renderer, TooSmallNoticeIsDrawnAgainOnlyForANewSize) {
  renderer r(capsof("xterm-256color"), 26, 10);
  EXPECT_NE(r.frame(blankscreen(80, 25)).find("has 26 x 10."), std::string::npos);
  EXPECT_EQ(visible(r.frame(blankscreen(80, 25))), "");
  r.resize(26, 12);
  EXPECT_NE(r.frame(blankscreen(80, 25)).find("has 26 x 12."), std::string::npos);
  r.resize(30, 12);
  EXPECT_NE(r.frame(blankscreen(80, 25)), "");
  EXPECT_EQ(visible(r.frame(blankscreen(80, 25))), "");
}

// The notice hides the cursor; once the terminal is large enough again, a
// cursor the screen shows is shown again.
TEST(Renderer, CursorShownAgainAfterTheTooSmallNotice) {
  const terminal_caps caps = capsof("xterm-256color");
  screen_model m = blankscreen(80, 25);
  m.cursor_shape = 0x0607;
  m.cursor_x = 4, m.cursor_y = 2;
  renderer r(caps, 80, 25);
  EXPECT_TRUE(r.frame(m).ends_with(caps.cnorm));
  r.resize(30, 12);
  EXPECT_NE(r.frame(m).find(caps.civis), std::string::npos);
  r.resize(80, 25);
  std::string again = r.frame(m);
  EXPECT_TRUE(again.ends_with(caps.cnorm))
      << visible(again.substr(again.size() > 80 ? again.size() - 80 : 0));
}

}  // namespace

// Outside UTF-8: lines and shades from the alternate character set, one
// switch for a run of them, and the normal set again at the end of every
// frame, where the next output of anyone else may be text.
TEST(Renderer, LineDrawingSetSwitchedOncePerRun) {
  auto lines = [](int x, int y, const std::vector<int>& codes, std::uint8_t attr) {
    return [=] {
      screen_model m = blankscreen(10, 3);
      int at = x;
      for (int code : codes) m.at(at++, y) = {static_cast<std::uint8_t>(code), attr};
      return m;
    };
  };
  terminal_caps sgr0_keeps_set = capsof("xterm-256color");
  sgr0_keeps_set.sgr0 = "\x1b[m";
  terminal_caps no_acsc = capsof("xterm-256color");
  no_acsc.acsc.clear();
  const struct {
    const char* name;
    terminal_caps caps;
    std::function<screen_model()> after;
    std::string bytes;  // of the frame after a blank one
  } cases[] = {
      {"a frame's top and a title", capsof("xterm-256color"),
       lines(1, 2, {218, 196, 196, 191, 'a', 'b'}, 0x17), "\x1b[A\x1b[44m\x1b(0lqqk\x1b(Bab"},
      {"a blank between two lines needs no switch", capsof("xterm-256color"),
       lines(1, 2, {179, ' ', 179}, 0x17), "\x1b[A\x1b[44m\x1b(0x x\x1b(B"},
      {"double lines as single ones", capsof("xterm-256color"), lines(1, 2, {201, 205, 187}, 0x17),
       "\x1b[A\x1b[44m\x1b(0lqk\x1b(B"},
      {"a run of shade is repeated inside the set", capsof("xterm-256color"),
       lines(1, 2, std::vector<int>(10, 176), 0x17), "\x1b[A\x1b[44m\x1b(0a\x1b[9b\x1b(B"},
      {"the Linux console: SO and SI", capsof("linux"), lines(1, 2, {196, 196, 'a'}, 0x17),
       "\x1b[A\x1b[44m\x0eqq\x0f"
       "a"},
      {"no acsc: ASCII and no switch", no_acsc, lines(1, 2, {218, 196, 191, 176, 240}, 0x17),
       "\x1b[A\x1b[44m+-+.="},
      {"a reset that keeps the set", sgr0_keeps_set, lines(1, 2, {196}, 0x17),
       "\x1b[A\x1b[44m\x1b(0q\x1b(B"},
  };
  for (const auto& c : cases) {
    terminal_caps caps = c.caps;
    caps.utf8 = false;
    renderer r(caps, 10, 3);
    r.frame(blankscreen(10, 3));
    EXPECT_EQ(visible(r.frame(c.after())), visible(c.bytes)) << c.name;
  }
}

TEST(Renderer, LineDrawingAcrossAnAttributeReset) {
  terminal_caps caps = capsof("linux");
  caps.utf8 = false;
  renderer r(caps, 10, 3);
  r.frame(blankscreen(10, 3));
  screen_model m = blankscreen(10, 3);
  m.at(1, 2) = {196, 0x1F};  // bright: bold
  m.at(2, 2) = {196, 0x17};  // not bright: the reset, which ends the set
  // The Linux console's reset (its sgr0) ends with SI, which leaves the set.
  EXPECT_EQ(visible(r.frame(m)),
            visible("\x1b[A\x1b[1;44m\x0eq\x1b[m\x0f\x1b[37m\x1b[44m\x0eq\x0f"));
}

// The set is made the line-drawing one where the terminal needs telling,
// and left on the way out where sgr0 does not leave it.
TEST(Renderer, LineDrawingSetOnTheWayInAndOut) {
  terminal_caps linux = capsof("linux");
  linux.utf8 = false;
  EXPECT_NE(renderer(linux, 80, 25).enter_string().find("\x1b)0"), std::string::npos);
  terminal_caps utf8 = capsof("linux");
  EXPECT_EQ(renderer(utf8, 80, 25).enter_string().find("\x1b)0"), std::string::npos);

  terminal_caps keeps = capsof("xterm-256color");
  keeps.utf8 = false;
  keeps.sgr0 = "\x1b[m";
  renderer r(keeps, 10, 3);
  EXPECT_EQ(r.leave_string().rfind("\x1b(B", 0), 0u) << visible(r.leave_string());
  // The first frame starts from the normal set, whatever was on before.
  EXPECT_EQ(visible(r.frame(blankscreen(10, 3))).rfind(visible("\x1b[m\x1b(B\x1b[H\x1b[2J"), 0),
            0u);
}
