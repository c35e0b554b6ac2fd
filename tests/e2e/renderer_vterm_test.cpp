// The renderer's frames played into a terminal emulator (libvterm), frame
// after frame of random changes: whatever the renderer assumed about the
// cursor (pending wraps, moves, save and restore), the pen (a blank left in
// another foreground, repeats, erases) and rows the terminal shifted itself
// (deleted and inserted lines), the emulator must show exactly the model,
// on terminals with 256, 88 and 8 colours and without colours.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "model/glyphs.h"
#include "terminal/glyphencoder.h"
#include "terminal/renderer.h"
#include "model/screenmodel.h"
#include "terminal/terminfocaps.h"

namespace {

using orvalith::detail::cell;
using orvalith::detail::expand_cap;
using orvalith::detail::glyph_encoder;
using orvalith::detail::glyph_set;
using orvalith::detail::renderer;
using orvalith::detail::screen_model;
using orvalith::detail::terminal_caps;

int ansi(int pc) {
  return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2);
}

bool blank(std::uint8_t ch) {
  return ch == ' ' || ch == 0;
}

// Letters and signs, not blanks, shades, lines or blocks: what underline
// marks on a terminal without colours.
bool text_glyph(std::uint8_t ch) {
  return !blank(ch) && ch != 255 && (ch < 176 || ch > 223);
}

int colourof(const VTermColor& c) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : -2;
}

// The VT100's line-drawing set from 0x60 to 0x7E, as the emulator shows it.
// (libvterm shows ≤ and ≥ as their slanted forms.)
constexpr char32_t line_drawing[] = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│⩽⩾π≠£·";

// The glyph a terminal shows for code page 437 byte ch: its UTF-8 glyph, or
// outside UTF-8 what the encoder's byte means in the set it is written in.
char32_t shown(const terminal_caps& caps, const glyph_encoder& encoder, std::uint8_t ch) {
  if (!caps.utf8) {
    const auto& g = encoder.glyph(ch);
    unsigned char b = static_cast<unsigned char>(g.bytes[0]);
    if (g.set == glyph_set::alternate && b >= 0x60 && b <= 0x7E) return line_drawing[b - 0x60];
    return b;
  }
  char32_t want = blank(ch) ? U' ' : orvalith::detail::cp437_glyphs[ch];
  if (want < 0x20 || (want >= 0x7F && want < 0xA0)) want = U'?';
  return want;
}

// What is wrong with the emulator's cell for model cell c ("" when right).
std::string wrongcell(const terminal_caps& caps, const glyph_encoder& encoder, const cell& c,
                      const VTermScreenCell& got) {
  std::string what;
  char32_t want = shown(caps, encoder, c.ch);
  if ((got.chars[0] ? got.chars[0] : U' ') != want) what += "glyph ";
  int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
  bool ink = !blank(c.ch);
  if (caps.colors >= 8) {
    if (colourof(got.bg) != ansi(bg)) what += "background ";
    if (ink && colourof(got.fg) != (caps.colors >= 16 ? ansi(fg & 7) + (fg & 8) : ansi(fg & 7)))
      what += "foreground ";
    if (ink && caps.colors < 16 && (got.attrs.bold != 0) != ((fg & 8) != 0)) what += "bold ";
    if (got.attrs.reverse || got.attrs.underline) what += "reverse or underline ";
  } else {
    int hue = fg & 7;
    if ((got.attrs.reverse != 0) != (bg == 7)) what += "reverse ";
    if (ink && (got.attrs.bold != 0) != (fg >= 9)) what += "bold ";
    bool underline = text_glyph(c.ch) && ((hue >= 1 && hue <= 6) || fg == 8);
    if ((got.attrs.underline != 0) != underline) what += "underline ";
  }
  if (ink && !caps.blink.empty() && (got.attrs.blink != 0) != ((c.attr & 0x80) != 0))
    what += "blink ";
  return what;
}

// Random changes of the kinds screens make: rectangles of one glyph and
// colour, blanks whose foreground alone changes, backgrounds alone, and
// noise of any glyph in any attribute.
void change(screen_model& m, std::mt19937& rng) {
  static const std::uint8_t glyphs[] = {' ', ' ', 0,   'A', 'a', '-', 176,
                                        177, 196, 205, 255, 219, 7};
  auto pick = [&] { return glyphs[rng() % sizeof glyphs]; };
  int left = 1 + static_cast<int>(rng() % m.cols), top = 1 + static_cast<int>(rng() % m.rows);
  int width = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? m.cols : 8));
  int height = 1 + static_cast<int>(rng() % (rng() % 3 == 0 ? m.rows : 3));
  int kind = static_cast<int>(rng() % 5);
  auto attr = static_cast<std::uint8_t>(rng());
  std::uint8_t ch = pick();
  for (int y = top; y < top + height && y <= m.rows; ++y) {
    for (int x = left; x < left + width && x <= m.cols; ++x) {
      cell& c = m.at(x, y);
      switch (kind) {
        case 0:
          c = {ch, attr};
          break;
        case 1:
          c = {' ', static_cast<std::uint8_t>((c.attr & 0xF0) | (rng() % 16))};
          break;
        case 2:
          c = {pick(), attr};
          break;
        case 3:
          c.attr = static_cast<std::uint8_t>((c.attr & 0x0F) | (attr & 0xF0));
          break;
        default:
          c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
      }
    }
  }
}

struct emulator {
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt;
  VTermScreen* screen;
  emulator(int cols, int rows) : vt(vterm_new(rows, cols), vterm_free) {
    vterm_set_utf8(vt.get(), 1);
    screen = vterm_obtain_screen(vt.get());
    vterm_screen_reset(screen, 1);
  }
  void write(const std::string& bytes) { vterm_input_write(vt.get(), bytes.data(), bytes.size()); }
};

// The first difference after any frame of the run ("" when none).
std::string run(const terminal_caps& caps, int term_cols, int term_rows, unsigned seed) {
  std::mt19937 rng(seed);
  renderer r(caps, term_cols, term_rows);
  const glyph_encoder encoder(caps);
  emulator term(term_cols, term_rows);
  term.write(r.enter_string());
  screen_model m;
  for (int frame = 1; frame <= 40; ++frame) {
    for (int k = 1 + static_cast<int>(rng() % 6); k > 0; --k) change(m, rng);
    m.cursor_x = 1 + static_cast<int>(rng() % m.cols);
    m.cursor_y = 1 + static_cast<int>(rng() % m.rows);
    m.cursor_shape = rng() % 4 == 0 ? 0x2000 : 0x0607;
    if (rng() % 15 == 0) r.forget_picture();
    const std::string& bytes = r.frame(m);
    if (!caps.utf8)
      for (unsigned char b : bytes)
        if (b >= 0x80) return "frame " + std::to_string(frame) + ": a byte from 0x80 up";
    term.write(bytes);
    for (int y = 1; y <= m.rows; ++y) {
      for (int x = 1; x <= m.cols; ++x) {
        VTermScreenCell got;
        vterm_screen_get_cell(term.screen, VTermPos{y - 1, x - 1}, &got);
        std::string what = wrongcell(caps, encoder, m.at(x, y), got);
        if (!what.empty())
          return "frame " + std::to_string(frame) + ", cell " + std::to_string(x) + "," +
                 std::to_string(y) + ": " + what;
      }
    }
    if (m.cursor_shape == 0x0607) {
      VTermPos at;
      vterm_state_get_cursorpos(vterm_obtain_state(term.vt.get()), &at);
      if (at.col != m.cursor_x - 1 || at.row != m.cursor_y - 1)
        return "frame " + std::to_string(frame) + ": cursor at " + std::to_string(at.col + 1) +
               "," + std::to_string(at.row + 1);
    }
  }
  // Whatever the frames did, the terminal is left in its normal set.
  term.write("\x1b[Hq");
  VTermScreenCell first;
  vterm_screen_get_cell(term.screen, VTermPos{0, 0}, &first);
  if (first.chars[0] != U'q') return "after the frames: the line-drawing set still on";
  return "";
}

TEST(RendererInEmulator, ShowsTheModelAfterEveryFrameOfRandomChanges) {
  const struct {
    const char* term;
    int cols, rows;
  } cases[] = {
      {"xterm-256color", 80, 25},  // repeat, erase in the background colour
      {"xterm-256color", 90, 27},  // a terminal larger than the screen
      {"xterm", 80, 25},           // eight colours, bright through bold
      {"linux", 80, 25},           // erase by count, no repeat
      {"screen", 80, 25},          // no background colour erase
      {"rxvt-unicode", 80, 25},    // 88 colours
      {"vt100", 80, 25},           // no colours
      {"vt220", 80, 25},           // no colours, erase by count
  };
  for (const auto& c : cases) {
    terminal_caps caps;
    ASSERT_TRUE(orvalith::detail::read_terminfo(c.term, caps)) << c.term;
    for (unsigned seed = 1; seed <= 30; ++seed) {
      std::string failure = run(caps, c.cols, c.rows, seed);
      if (!failure.empty()) {
        ADD_FAILURE() << c.term << " " << c.cols << "x" << c.rows << ", seed " << seed << ", "
                      << failure;
        break;
      }
    }
  }
}

// Outside UTF-8 the same, through the line-drawing set where the entry has
// one (switched by SO and SI on the Linux console, the VT100 and screen),
// in ASCII where it has none.
TEST(RendererInEmulator, ShowsTheModelThroughTheLineDrawingSet) {
  for (const char* term :
       {"xterm-256color", "xterm", "linux", "screen", "rxvt-unicode", "vt100", "vt220"}) {
    terminal_caps caps;
    ASSERT_TRUE(orvalith::detail::read_terminfo(term, caps)) << term;
    caps.utf8 = false;
    for (unsigned seed = 1; seed <= 30; ++seed) {
      std::string failure = run(caps, 80, 25, seed);
      if (!failure.empty()) {
        ADD_FAILURE() << term << ", seed " << seed << ", " << failure;
        break;
      }
    }
  }
}

// A desktop of one texture with a menu row and a status row, and a framed
// window of distinct rows at left, top, as a window move leaves them.
screen_model desktop(int left, int top, std::mt19937& rng) {
  screen_model m;
  for (int y = 1; y <= m.rows; ++y)
    for (int x = 1; x <= m.cols; ++x)
      m.at(x, y) = y == 1 || y == m.rows ? cell{' ', 0x70} : cell{176, 0x17};
  for (int y = top; y < top + 13 && y < m.rows; ++y)
    for (int x = left; x < left + 40 && x <= m.cols; ++x) {
      bool edge = y == top || y == top + 12 || x == left || x == left + 39;
      std::uint8_t ch = edge ? 196 : static_cast<std::uint8_t>('a' + (y - top + x) % 26);
      m.at(x, y) = {ch, static_cast<std::uint8_t>(edge ? 0x1F : 0x2E)};
    }
  // A field or a button that changed as the window moved.
  if (rng() % 2) m.at(left + 3, top + 2) = {'X', 0x4F};
  return m;
}

// Frames that move the window a few rows up or down (and now and then to
// another place), each checked cell by cell and for the cursor; the cells
// of a terminal larger than the screen must stay blank in its own colours.
// Returns the first difference ("" when none); moved counts the frames in
// which the terminal deleted lines.
std::string runmoves(const terminal_caps& caps, int term_cols, int term_rows, unsigned seed,
                     int& moved) {
  std::mt19937 rng(seed);
  renderer r(caps, term_cols, term_rows);
  const glyph_encoder encoder(caps);
  emulator term(term_cols, term_rows);
  term.write(r.enter_string());
  int left = 20, top = 7;
  const std::string deleting = caps.dl1.empty() ? expand_cap(caps.dl, 1) : caps.dl1;
  for (int frame = 1; frame <= 30; ++frame) {
    int step = static_cast<int>(rng() % 7) - 3;
    if (rng() % 6 == 0) left = 1 + static_cast<int>(rng() % 40);
    top = std::clamp(top + step, 2, 12);
    screen_model m = desktop(left, top, rng);
    m.cursor_shape = rng() % 2 ? 0x2000 : 0x0607;
    m.cursor_x = left + 2, m.cursor_y = top + 1;
    const std::string bytes = r.frame(m);
    if (bytes.find(deleting) != std::string::npos) ++moved;
    term.write(bytes);
    for (int y = 1; y <= term_rows; ++y)
      for (int x = 1; x <= term_cols; ++x) {
        VTermScreenCell got;
        vterm_screen_get_cell(term.screen, VTermPos{y - 1, x - 1}, &got);
        std::string what;
        if (x <= m.cols && y <= m.rows)
          what = wrongcell(caps, encoder, m.at(x, y), got);
        else if (got.chars[0] > U' ' || colourof(got.bg) != -1)
          what = "not blank in the terminal's colours";
        if (!what.empty())
          return "frame " + std::to_string(frame) + ", cell " + std::to_string(x) + "," +
                 std::to_string(y) + ": " + what;
      }
    VTermPos at;
    vterm_state_get_cursorpos(vterm_obtain_state(term.vt.get()), &at);
    if (m.cursor_shape == 0x0607 && (at.col != m.cursor_x - 1 || at.row != m.cursor_y - 1))
      return "frame " + std::to_string(frame) + ": cursor at " + std::to_string(at.col + 1) + "," +
             std::to_string(at.row + 1);
  }
  return "";
}

TEST(RendererInEmulator, RowsTheTerminalShiftedShowTheModel) {
  const struct {
    const char* term;
    int cols, rows;
    bool bce;          // as the entry says; false: taken as without
    bool utf8 = true;  // false: lines through the line-drawing set
  } cases[] = {
      {"xterm-256color", 80, 25, true},   // inserted lines in the background colour
      {"xterm-256color", 90, 27, true},   // and beyond the screen's columns and rows
      {"xterm-256color", 80, 25, false},  // in the terminal's colours
      {"xterm-256color", 90, 27, false},
      {"linux", 80, 25, true},  // no repeat
      {"linux", 80, 25, false},
      {"screen", 80, 25, true},  // an entry without bce
      {"vt220", 80, 25, true},   // no colours
      {"xterm-256color", 90, 27, true, false},
      {"linux", 80, 25, true, false},
  };
  for (const auto& c : cases) {
    terminal_caps caps;
    ASSERT_TRUE(orvalith::detail::read_terminfo(c.term, caps)) << c.term;
    if (!c.bce) caps.bce = false;
    caps.utf8 = c.utf8;
    int moved = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
      std::string failure = runmoves(caps, c.cols, c.rows, seed, moved);
      if (!failure.empty()) {
        ADD_FAILURE() << c.term << " " << c.cols << "x" << c.rows << (c.bce ? "" : " without bce")
                      << ", seed " << seed << ", " << failure;
        break;
      }
    }
    // The moves were made by the terminal, not by writing the rows again.
    EXPECT_GT(moved, 50) << c.term << " " << c.cols << "x" << c.rows;
  }
}

}  // namespace
