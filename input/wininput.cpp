// Form input: a window's fields edited in their order and its buttons
// reached from the last field (and from the first, backwards), until a
// button is pushed or, without buttons, a field is left with Enter or Esc.
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

int twindow::wininput() {
  (assert)(fieldfirst != nullptr, "twindow::wininput", errcode::no_fields_for_wininput, nullptr);
  // The form starts as if Tab had been pressed: at field 1, going forward.
  int key = keytab;
  while (key == keytab || key == keyshifttab) {
    int n = key == keytab ? 1 : fieldcount;
    while (n >= 1 && n <= fieldcount) {
      key = fieldinput(n);
      if (key == keyenter || key == keyesc) break;
      n += key == keytab ? 1 : -1;
    }
    if (!buttonfirst) continue;  // Tab and Shift-Tab go round the fields
    if (key == keytab)
      key = buttoninput(0, 1, 1);
    else if (key == keyshifttab)
      key = buttoninput(0, 0, 1);
    else
      key = buttoninput(key, 1, 0);  // Enter or Esc, as if typed; a button's key ends the form
  }
  return key;
}

}  // namespace orvalith
