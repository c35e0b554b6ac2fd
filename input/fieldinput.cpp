// Field editing: one input field of a window edited in place until a key
// that ends it, with the cursor at the insertion point, the field's help
// text on the status line, and the cursor and colours given back.
#include <cstring>
#include <memory>

#include "buttonloop.h"
#include "fieldediting.h"
#include "fieldkeys.h"
#include "focusstatus.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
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
  return detail::edit_field(*this, fieldnb, -1, false);
}

namespace {

// What a click does while field fieldnb is edited: in the field it moves the
// insertion point; in a form, on another field or an available button, it
// ends the editing. Whether it did anything.
bool clicked(twindow& w, field_editing::editor& editor, int fieldnb, bool in_form) {
  int cell = 0;
  const int target = detail::clicked_field(w, cell);
  if (target == fieldnb) {
    editor.place(cell);
    return true;
  }
  if (in_form && (target != 0 || detail::clicked_button(w) != nullptr))
    return editor.finish(keyclick);
  return false;
}

}  // namespace

int detail::edit_field(twindow& w, int fieldnb, int start_cell, bool in_form) {
  const char* tag = "twindow::fieldinput";
  (assert)(w.fieldfirst != nullptr, tag, errcode::no_field_for_input, nullptr);
  tfield* field = field_view::find(w, fieldnb);
  (assert)(field != nullptr, tag, errcode::no_field_number, nullptr);
  tfield& f = *field;

  cur_info ci;
  savecursor(&ci);
  const int x = field_view::screen_col(w, f), y = field_view::screen_row(w, f);
  const int right = x + f.fieldlength - 1;
  // What the field showed before, for the restore flag; zeroed, so that a
  // window off the screen never gets stale heap bytes put back.
  // Owned, so that a key wait that throws does not lose it.
  const auto bytes = static_cast<std::uint32_t>(f.fieldlength) * 2u;
  const std::unique_ptr<char, void (*)(void*)> under(getheap(bytes), freeheap);
  char* const fieldunder = under.get();
  (assert)(fieldunder != nullptr, tag, errcode::bytes_memory, nullptr);
  std::memset(fieldunder, 0, bytes);
  const bool was_shown = field_view::shown(w);
  if (was_shown) orvalith::gettext(x, y, right, y, fieldunder);

  field_editing::editor editor(f);
  if (start_cell >= 0) editor.place(start_cell);
  show_status(w.winslptr, f.fieldsltext);
  _setcursortype(_NOCURSOR);
  field_view::draw(w, f, editor.fieldpos(), f.fieldforecoloron);
  if (was_shown) place_cursor(w, f, editor.cursorpos());

  while (!editor.ended()) {
    bool accepted = false;
    while (!accepted) {
      const detail::field_key key = detail::get_field_key(w.winhelp);
      // Pasted text is only ever text: a line end or an Esc inside a paste
      // is inserted where the filter takes it, or ignored.
      if (key.pasted) {
        accepted = editor.pasted(key.code);
        // The rest of the paste already here goes in at once, each character
        // still through the filter, and the field is drawn once for all of
        // them: nothing between them is shown.
        unsigned char run[4096];
        while (const std::size_t n = detail::take_pasted_run(run, sizeof run))
          accepted |= editor.pasted(run, n);
      } else if (key.code == keyclick)
        accepted = clicked(w, editor, fieldnb, in_form);
      else
        accepted = editor.typed(key.code);
    }
    redraw(w, f, editor);
  }

  restorecursor(&ci);
  if (f.fieldrestoreflag && field_view::shown(w)) orvalith::puttext(x, y, right, y, fieldunder);
  trim_trailing_blanks(f);
  show_status(w.winslptr, "");
  return editor.result();
}

}  // namespace orvalith
