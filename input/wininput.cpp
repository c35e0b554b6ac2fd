// Form input: a window's fields edited in their order and its buttons
// reached from the last field (and from the first, backwards), until a
// button is pushed or, without buttons, a field is left with Enter or Esc.
// A click moves the editing to the field under it, from a field or from the
// buttons, and pushes the available button under it.
#include "buttonloop.h"
#include "fieldkeys.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

int twindow::wininput() {
  (assert)(fieldfirst != nullptr, "twindow::wininput", errcode::no_fields_for_wininput, nullptr);
  const auto on_field = [this](int key) {
    int cell = 0;
    return key == keyclick && detail::clicked_field(*this, cell) != 0;
  };
  // The form starts as if Tab had been pressed: at field 1, going forward.
  int key = keytab;
  int n = 1;
  int cell = -1;  // the cell clicked in field n, if a click led there
  for (;;) {
    while (n >= 1 && n <= fieldcount) {
      key = detail::edit_field(*this, n, cell, true);
      cell = -1;
      if (key == keyclick) {
        const int target = detail::clicked_field(*this, cell);
        if (target == 0) break;  // a button
        n = target;
        continue;
      }
      if (key == keyenter || key == keyesc) break;
      n += key == keytab ? 1 : -1;
    }
    if (buttonfirst) {
      if (key == keytab)
        key = detail::button_input(*this, 0, 1, 1, on_field);
      else if (key == keyshifttab)
        key = detail::button_input(*this, 0, 0, 1, on_field);
      else  // Enter, Esc or a click, as if typed; a button's key ends the form
        key = detail::button_input(*this, key, 1, 0, on_field);
      if (key == keyclick) {
        n = detail::clicked_field(*this, cell);
        continue;
      }
    }
    // Tab and Shift-Tab go round the fields (without buttons) or come back
    // to them from the buttons.
    if (key == keytab)
      n = 1;
    else if (key == keyshifttab)
      n = fieldcount;
    else
      return key;
  }
}

}  // namespace orvalith
