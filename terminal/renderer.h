// Turns the screen model into the bytes that bring a terminal from what it
// shows (the front buffer) to what the model holds, for one terminal's
// capabilities. No I/O: the backend sends what it returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/screenmodel.h"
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
  void draw_row(int y, const screen_model& m);
  void draw_notice();
  void place_cursor(const screen_model& m, const frame_start& frame);

  terminal_caps caps_;
  std::string enter_, leave_;
  std::string sgr_reset_;    // resets the attributes inside a frame
  std::string glyphs_[256];  // UTF-8 of every code page 437 byte
  pen pens_[512];            // by attribute; + 256: the pen for text glyphs
  bool colour_ = false;      // the terminal has eight colours or more
  bool use_rep_ = false;     // rep repeats the glyph just written
  std::string out_;

  int term_rows_ = 0, term_cols_ = 0;
  // What the terminal shows: the front buffer and its state.
  std::vector<cell> front_;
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
};

}  // namespace orvalith::detail
