// Button input: moving the focus over a window's buttons and pushing one,
// with the keys or the mouse.
#include "buttonloop.h"
#include "focusstatus.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/keys.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"
#include "window/buttonkeys.h"
#include "window/clickareas.h"

namespace orvalith {

namespace {

// How long a pushed button stays pushed in.
constexpr unsigned push_milliseconds = 200;

bool is_forward(int key) {
  return key == keytab || key == keyright || key == keydown;
}

bool is_backward(int key) {
  return key == keyshifttab || key == keyleft || key == keyup;
}

}  // namespace

int twindow::buttoninput(int inchar, int first, int tabexit) {
  return detail::button_input(*this, inchar, first, tabexit, nullptr);
}

tbutton* detail::clicked_button(const twindow& w) {
  int col = 0, row = 0;
  mousepos(&col, &row);
  tbutton* b = click_areas::button_at(w, col, row);
  return b && b->buttonavail ? b : nullptr;
}

int detail::clicked_field(const twindow& w, int& cell) {
  int col = 0, row = 0;
  mousepos(&col, &row);
  return click_areas::field_at(w, col, row, cell);
}

int detail::button_input(twindow& w, int inchar, int first, int tabexit,
                         const std::function<bool(int)>& leave) {
  (assert)(w.buttonfirst != nullptr, "twindow::buttoninput", errcode::no_buttons, nullptr);
  tbutton* current = first ? w.buttonfirst : w.buttonlast;
  while (current && !current->buttonavail)
    current = first ? current->buttonnext : current->buttonprevious;
  (assert)(current != nullptr, "twindow::buttoninput", errcode::all_buttons_unavailable, nullptr);

  if (current != w.buttonfirst) w.buttondraw(w.buttonfirst->buttonkey, 0, 0);
  w.buttondraw(current->buttonkey, 1, 0);
  show_status(w.winslptr, current->buttonsltext);

  int key = button_keys::fold(inchar);
  bool ended = false;
  int result = 0;
  // The focus moves to the next available button one way; past the end of
  // the list it goes on from the other end and, with tabexit, the input ends
  // with Tab or Shift-Tab. At least one button is available, so the search
  // always ends.
  const auto step = [&](bool forward) {
    w.buttondraw(current->buttonkey, 0, 0);
    do {
      current = forward ? current->buttonnext : current->buttonprevious;
      if (!current) {
        current = forward ? w.buttonfirst : w.buttonlast;
        if (tabexit) {
          ended = true;
          result = forward ? keytab : keyshifttab;
        }
      }
    } while (!current->buttonavail);
  };
  for (;;) {
    if (leave && leave(key)) {
      w.buttondraw(current->buttonkey, 0, 0);
      result = key;
      break;
    }
    if (is_forward(key)) {
      step(true);
    } else if (is_backward(key)) {
      step(false);
    } else if (key == keyenter) {
      // Enter pushes the focused button, even when another one has key 13.
      ended = true;
      result = current->buttonkey;
      w.buttonpush(result);
    }
    if (!ended) {
      // A click pushes the available button under it, as its key would.
      tbutton* hot = key == keyclick ? clicked_button(w) : w.buttonexist(key);
      if (hot && hot->buttonavail) {
        w.buttondraw(current->buttonkey, 0, 0);
        current = hot;
        ended = true;
        result = hot->buttonkey;
        w.buttonpush(result);
      }
    }
    if (ended) break;
    w.buttondraw(current->buttonkey, 1, 0);
    show_status(w.winslptr, current->buttonsltext);
    key = button_keys::fold(getkey(0, w.winhelp));
  }

  // Between inputs the window's first button wears the focus look.
  w.buttondraw(w.buttonfirst->buttonkey, 1, 0);
  show_status(w.winslptr, "");
  return result;
}

void twindow::buttonpush(int buttonkey) {
  const tbutton* pushed = buttonexist(buttonkey);
  if (!pushed) return;
  const int key = pushed->buttonkey;
  const int firstkey = buttonfirst->buttonkey;
  if (firstkey != key) buttondraw(firstkey, 0, 0);
  show_status(winslptr, pushed->buttonsltext);
  buttondraw(key, 1, 1);
  // delay() sends the screen to the terminal before it sleeps, so the user
  // sees the button pushed in for the whole time.
  delay(push_milliseconds);
  buttondraw(key, 0, 0);
  buttondraw(firstkey, 1, 0);
}

}  // namespace orvalith
