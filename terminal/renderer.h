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
  renderer(const terminalcaps& caps, int termcols, int termrows);

  // What puts the terminal into our screen and takes it back out (the
  // alternate screen, auto margins): sent by the backend around the frames.
  const std::string& enterstring() const { return enter_; }
  const std::string& leavestring() const { return leave_; }

  // The terminal's size changed: the next frame repaints everything.
  void resize(int termcols, int termrows);
  // What the terminal shows is not known (after a suspend, or another
  // program wrote to it): the next frame clears it and sends every cell and
  // the cursor's visibility.
  void forgetpicture();

  // The bytes of the next frame; empty when the terminal already shows the
  // model. Valid until the next call.
  const std::string& frame(const screenmodel& m);

 private:
  // How a cell is drawn on this terminal.
  struct pen {
    bool bold = false, blink = false, reverse = false, underline = false;
    std::string fg, bg;  // colour strings
    bool operator==(const pen&) const = default;
  };
  // Where a frame's cells begin in the output, and the cursor and pen then:
  // the cells can be wrapped in a cursor save and restore.
  struct framestart {
    std::size_t at = 0;
    bool known = false;  // the cursor's place is known and no wrap waits
    int x = 0, y = 0;
    pen drawing;
    bool penknown = false;
  };

  pen makepen(std::uint8_t attr, bool text) const;
  const pen& penfor(const cell& c) const;
  // Drawn with pen p, cell c looks as it should.
  bool showsas(const cell& c, const pen& p) const;
  void setpen(const pen& want);
  // Sets the pen for c, or keeps the current one where c looks the same.
  void penforcell(const cell& c);
  // The cell needs drawing: it differs from what the terminal shows.
  bool changed(std::size_t i, const screenmodel& m) const;
  // The shortest way to move the cursor to x, y from where it is; printing:
  // a glyph is written next (which a pending wrap takes to the next row).
  std::string movestring(int x, int y, const screenmodel& m, bool printing) const;
  bool vertical(int from, int to, std::string& out) const;
  bool horizontal(int from, int to, int y, const screenmodel& m, std::string& out) const;
  void moveto(int x, int y, const screenmodel& m, bool printing);
  // The cursor after glyphs were written up to column last.
  void written(int last);
  std::string repeat(int count) const;
  void drawrow(int y, const screenmodel& m);
  void drawnotice();
  void placecursor(const screenmodel& m, const framestart& frame);

  terminalcaps caps_;
  std::string enter_, leave_;
  std::string sgrreset_;     // resets the attributes inside a frame
  std::string glyphs_[256];  // UTF-8 of every code page 437 byte
  pen pens_[512];            // by attribute, and + 256 for text glyphs
  bool colour_ = false;      // the terminal has eight colours or more
  bool userep_ = false;      // rep repeats the glyph just written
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
  pen pen_;
  bool skipcorner_ = false;  // writing the last cell would scroll
};

}  // namespace orvalith::detail
