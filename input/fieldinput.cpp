// Field editing: one input field of a window edited in place until a key
// that ends it, with the cursor at the insertion point, the field's help
// text on the status line, and the cursor and colours given back.
#include <cstring>
#include <memory>

#include "fieldediting.h"
#include "fieldkeys.h"
#include "focusstatus.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"
#include "window/fieldview.h"

namespace orvalith {

namespace {

// The cursor in the field's cell `cell`; behind a full answer (the cell
// past the last) it stays hidden.
void place_cursor(const twindow& w, const tfield& f, int cell) {
  gotoxy(field_view::screen_col(w, f, cell), field_view::screen_row(w, f));
  if (cell < f.fieldlength) _setcursortype(_NORMALCURSOR);
}

// After each accepted key: the answer from the first visible character, one
// blank behind its end where a character was taken away, and the cursor at
// the insertion point, hidden behind a full answer.
void redraw(const twindow& w, const tfield& f, const field_editing::editor& e) {
  _setcursortype(_NOCURSOR);
  if (!field_view::shown(w)) return;
  textbackground(f.fieldbackcolor);
  textcolor(e.ended() ? f.fieldforecoloroff : f.fieldforecoloron);
  gotoxy(field_view::screen_col(w, f), field_view::screen_row(w, f));
  int cells = 0;
  for (int i = e.fieldpos(); i < e.length() && cells < f.fieldlength; ++i, ++cells)
    field_view::put_cell(static_cast<unsigned char>(f.fieldanswer[i]));
  if (cells < f.fieldlength) putch(' ');
  place_cursor(w, f, e.cursorpos());
}

// Blanks at the answer's end become NULs; leading and inner ones stay.
void trim_trailing_blanks(tfield& f) {
  for (int i = static_cast<int>(std::strlen(f.fieldanswer)) - 1; i >= 0 && f.fieldanswer[i] == ' ';
       --i)
    f.fieldanswer[i] = '\0';
}

}  // namespace

int twindow::fieldinput(int fieldnb) {
  const char* tag = "twindow::fieldinput";
  (assert)(fieldfirst != nullptr, tag, errcode::no_field_for_input, nullptr);
  tfield* field = field_view::find(*this, fieldnb);
  (assert)(field != nullptr, tag, errcode::no_field_number, nullptr);
  tfield& f = *field;

  cur_info ci;
  savecursor(&ci);
  const int x = field_view::screen_col(*this, f), y = field_view::screen_row(*this, f);
  const int right = x + f.fieldlength - 1;
  // What the field showed before, for the restore flag; zeroed, so that a
  // window off the screen never gets stale heap bytes put back.
  // Owned, so that a key wait that throws does not lose it.
  const auto bytes = static_cast<std::uint32_t>(f.fieldlength) * 2u;
  const std::unique_ptr<char, void (*)(void*)> under(getheap(bytes), freeheap);
  char* const fieldunder = under.get();
  (assert)(fieldunder != nullptr, tag, errcode::bytes_memory, nullptr);
  std::memset(fieldunder, 0, bytes);
  const bool was_shown = field_view::shown(*this);
  if (was_shown) orvalith::gettext(x, y, right, y, fieldunder);

  field_editing::editor editor(f);
  show_status(winslptr, f.fieldsltext);
  _setcursortype(_NOCURSOR);
  field_view::draw(*this, f, editor.fieldpos(), f.fieldforecoloron);
  if (was_shown) place_cursor(*this, f, editor.cursorpos());

  while (!editor.ended()) {
    bool accepted = false;
    while (!accepted) {
      const detail::field_key key = detail::get_field_key(winhelp);
      // Pasted text is only ever text: a line end or an Esc inside a paste
      // is inserted where the filter takes it, or ignored.
      accepted = key.pasted ? editor.pasted(key.code) : editor.typed(key.code);
    }
    redraw(*this, f, editor);
  }

  restorecursor(&ci);
  if (f.fieldrestoreflag && field_view::shown(*this)) orvalith::puttext(x, y, right, y, fieldunder);
  trim_trailing_blanks(f);
  show_status(winslptr, "");
  return editor.result();
}

}  // namespace orvalith
