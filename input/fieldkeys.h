// The key reader of a field being edited.
#pragma once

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

}  // namespace orvalith::detail
