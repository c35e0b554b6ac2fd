// The editing rules of one input field: which keys insert, end, delete and
// move, and how the view over a long answer scrolls. No console here; the
// field editor (fieldinput.cpp) reads the keys and draws.
#pragma once

#include <cstddef>

#include "orvalith/window.h"

namespace orvalith::field_editing {

class editor {
 public:
  // The insertion point starts behind the answer's last character, with the
  // end of the answer in view.
  explicit editor(tfield& field);

  // A typed key through every rule, in order: insertion, exit, Backspace,
  // Left, Right, Delete. Whether one of them accepted it.
  bool typed(int code);
  // A pasted character through the insertion rule alone: it never ends the
  // editing, deletes or moves.
  bool pasted(int code);
  // pasted() for each of n pasted characters in turn; whether any went in.
  bool pasted(const unsigned char* codes, std::size_t n);
  // A click on the field's cell `cell` (from 0): the insertion point goes to
  // the character shown there, or behind the answer's end.
  void place(int cell);
  // Ends the editing with result, as a key that leaves the field would:
  // refused (false) where an empty answer may not be left.
  bool finish(int result);

  int fieldpos() const { return field_pos_; }    // index shown in the first cell
  int cursorpos() const { return cursor_pos_; }  // cell of the cursor, 0..fieldlength
  int length() const { return length_; }
  bool ended() const { return ended_; }
  int result() const { return result_; }  // 13, 27, 9 or 271 once ended

 private:
  int insertion_point() const { return field_pos_ + cursor_pos_; }
  // The code as the answer would store it: upper-cased under the caps flag.
  int stored(int code) const;
  bool insert(int code);
  bool exit(int code);
  bool backspace();
  bool left();
  bool right();
  bool del();
  // Whether the answer is empty or holds nothing but blanks.
  bool only_blanks() const;
  // After the cursor stepped right: if it went past the last cell, the view
  // moves on one character and the cursor goes back into the last cell. At
  // the capacity the view cannot move, and the cursor stays, hidden, behind
  // the full answer.
  void keep_in_view();

  tfield& field_;
  int field_pos_;
  int cursor_pos_;
  int length_;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace orvalith::field_editing
