// The key reader of a field being edited.
#pragma once

#include <cstddef>

namespace orvalith {
class twindow;
}

namespace orvalith::detail {

// One key for a field: a key exactly as getkey(0, helptext) gives it (F1
// shows the help and is never returned, type-ahead is dropped), or one
// character of text the user pasted. A pasted character is a code page 437
// code (0..255) and is meant only as text: it never ends, moves or deletes
// anything, so a line end or an Esc inside a paste does nothing.
struct field_key {
  int code;
  bool pasted;
};

field_key get_field_key(const char* helptext);

// Up to max pasted characters that are already waiting and come next, into
// out: what as many get_field_key() calls would give right now, since
// between pasted characters nothing else is read. 0 when the next input is
// anything else.
std::size_t take_pasted_run(unsigned char* out, std::size_t max);

// w.fieldinput(fieldnb), and for a form: start_cell (from 0; -1: none) is
// the field's cell that was clicked to get there, and with in_form a click
// on another field of the window or on an available button ends the
// editing as Tab would (trailing blanks, empty answers) and is returned as
// keyclick, for the form to act on.
int edit_field(twindow& w, int fieldnb, int start_cell, bool in_form);

}  // namespace orvalith::detail
