// Turns the screen model into the bytes that bring a terminal from what it
// shows (the front buffer) to what the model holds, for one terminal's
// capabilities. No I/O: the backend sends what it returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen.h"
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
  // The terminal was someone else's for a while (a suspend): the next frame
  // clears it and sends every cell and the cursor's visibility.
  void forgetpicture();

  // The bytes of the next frame; empty when the terminal already shows the
  // model. Valid until the next call.
  const std::string& frame(const screenmodel& m);

 private:
  // What one attribute byte needs on this terminal.
  struct pen {
    bool bold = false, blink = false, reverse = false;
    std::string fg, bg;  // colour strings
  };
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

  pen penfor(std::uint8_t attr) const;
  void setattribute(std::uint8_t attr);
  // The shortest way to move the cursor to x, y from where it is.
  std::string movestring(int x, int y, const screenmodel& m) const;
  void moveto(int x, int y, const screenmodel& m);
  void putcell(int x, const cell& c);
  void drawrow(int y, const screenmodel& m);
  bool eraserun(int x, int y, const screenmodel& m, int& length);
  void drawnotice();
  void placecursor(const screenmodel& m, const framestart& frame);

  terminalcaps caps_;
  std::string enter_, leave_;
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

}  // namespace orvalith::detail
