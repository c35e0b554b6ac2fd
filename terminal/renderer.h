// Turns the screen model into the bytes that bring a terminal from what it
// shows (the front buffer) to what the model holds, for one terminal's
// capabilities. No I/O: the backend sends what it returns.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "glyphencoder.h"
#include "model/screenmodel.h"
#include "scrollplan.h"
#include "terminfocaps.h"

namespace orvalith::detail {

class renderer {
 public:
  // The terminal starts with an unknown picture and cursor.
  renderer(const terminal_caps& caps, int term_cols, int term_rows);

  // What puts the terminal into our screen and takes it back out (the
  // alternate screen, auto margins): sent by the backend around the frames.
  const std::string& enter_string() const { return enter_; }
  const std::string& leave_string() const { return leave_; }

  // The terminal's size changed: the next frame repaints everything.
  void resize(int term_cols, int term_rows);
  // What the terminal shows is not known (after a suspend, or another
  // program wrote to it): the next frame clears it and sends every cell and
  // the cursor's visibility.
  void forget_picture();

  // The bytes of the next frame; empty when the terminal already shows the
  // model. Valid until the next call.
  const std::string& frame(const screen_model& m);
  // The last frame showed the notice of a terminal too small for the screen.
  bool showing_notice() const { return notice_shown_; }

 private:
  // How a cell is drawn on this terminal.
  struct pen {
    bool bold = false, blink = false, reverse = false, underline = false;
    std::string fg, bg;  // colour strings
    bool operator==(const pen&) const = default;
  };
  // The output position, cursor and pen where a frame's cells begin, kept so
  // that place_cursor() can wrap those cells in a cursor save and restore.
  struct frame_start {
    std::size_t at = 0;
    bool known = false;  // the cursor's place is known and no wrap waits
    int x = 0, y = 0;
    pen drawing;
    bool pen_known = false;
  };
  // What the renderer believes the terminal shows, kept so that a frame can
  // be drawn more than one way and the shortest kept: every member that
  // drawing a frame changes belongs here.
  struct drawing_state {
    std::vector<cell> front;
    int stale_top, stale_bottom;
    bool cursor_known, wrap_pending;
    int cursor_x, cursor_y, cursor_visible;
    bool pen_known;
    pen drawing;
    bool alternate_on;
  };

  pen make_pen(std::uint8_t attr, bool text) const;
  const pen& pen_for(const cell& c) const;
  // Drawn with pen p, cell c looks as it should.
  bool shows_as(const cell& c, const pen& p) const;
  void set_pen(const pen& want);
  // Sets the pen for c, or keeps the current one where c looks the same.
  void pen_for_cell(const cell& c);
  // The cell needs drawing: it differs from what the terminal shows.
  bool changed(std::size_t i, const screen_model& m) const;
  // The shortest way to move the cursor to x, y from where it is. printing:
  // a glyph is written next, so a pending wrap may make the move itself.
  std::string move_string(int x, int y, const screen_model& m, bool printing) const;
  bool vertical(int from, int to, std::string& out) const;
  bool horizontal(int from, int to, int y, const screen_model& m, std::string& out) const;
  void move_to(int x, int y, const screen_model& m, bool printing);
  // The cursor after glyphs were written up to column last.
  void written(int last);
  std::string repeat(int count) const;
  std::string expanded(const std::string& cap, int a) const;
  std::string expanded(const std::string& cap, int a, int b) const;
  std::string expanded_as(const std::string& cap, int params, int a, int b) const;
  // Switches to the character set a glyph is written in, where it differs
  // from the current one; switch_cost() is what that takes in bytes.
  void select_set(glyph_set set);
  std::size_t switch_cost(glyph_set set) const;
  // A glyph of that set can be written without a switch.
  bool in_current_set(glyph_set set) const {
    return set == glyph_set::either || (set == glyph_set::alternate) == alternate_on_;
  }
  // After sgr0 (a clear, the notice): the normal character set, for sure.
  void normal_set_after_sgr0();
  void draw_row(int y, const screen_model& m);
  // Every row, then the cursor.
  void draw_cells(const screen_model& m, const frame_start& frame);
  // Has the terminal shift rows by deleting and inserting lines.
  void move_rows(const row_move& move, const screen_model& m);
  std::string lines(const std::string& one, const std::string& many, int n) const;
  drawing_state saved() const;
  void restore(const drawing_state& s);
  void draw_notice();
  void place_cursor(const screen_model& m, const frame_start& frame);

  terminal_caps caps_;
  std::string enter_, leave_;
  std::string sgr_reset_;    // resets the attributes inside a frame
  glyph_encoder encodings_;  // the bytes of every code page 437 byte
  pen pens_[512];            // by attribute; + 256: the pen for text glyphs
  bool colour_ = false;      // the terminal has eight colours or more
  bool use_rep_ = false;     // rep repeats the glyph just written
  // The terminal draws from its alternate character set now. Between frames
  // it never does, so the terminal is in its normal set whenever something
  // else writes to it (the way out, a signal, another program).
  bool alternate_on_ = false;
  bool reset_ends_alternate_ = false;  // sgr_reset_ switches it off too
  std::string out_;
  // Lines can be deleted and inserted.
  bool can_move_rows_ = false;

  int term_rows_ = 0, term_cols_ = 0;
  // What the terminal shows: the front buffer and its state.
  std::vector<cell> front_;
  // The rows a move uncovered in this frame (none when the top is past the
  // bottom): what they show is not known.
  int stale_top_ = 1, stale_bottom_ = 0;
  int front_rows_ = 0, front_cols_ = 0;
  bool full_repaint_ = true;
  bool notice_shown_ = false;
  int notice_rows_ = 0, notice_cols_ = 0;
  bool cursor_known_ = false, wrap_pending_ = false;
  int cursor_x_ = 1, cursor_y_ = 1;
  int cursor_visible_ = -1;  // -1: not known
  bool pen_known_ = false;
  pen pen_;
  bool skip_corner_ = false;  // writing the last cell would scroll
  // Capabilities already expanded, by capability and parameters: finding
  // the shortest move tries several for every run of changed cells, and
  // terminfo's expansion costs far more than looking one up.
  struct expansion {
    std::string text;
    bool fixed;  // the same at every use
  };
  mutable std::unordered_map<std::uint64_t, expansion> expanded_;
};

}  // namespace orvalith::detail
