// Button input with a way out for the readers that share a window with
// buttons: the form leaves the buttons for a clicked field, the text pages
// turn back on PgUp. twindow::buttoninput is this without a way out.
#pragma once

#include <functional>

#include "orvalith/window.h"

namespace orvalith::detail {

// As w.buttoninput(inchar, first, tabexit), except that a key for which
// leave(key) holds (inchar too) ends the input at once, pushes nothing and
// is returned. A null leave leaves by no key.
int button_input(twindow& w, int inchar, int first, int tabexit,
                 const std::function<bool(int)>& leave);

// The window's available button under the last click, or null.
tbutton* clicked_button(const twindow& w);

// The number of the window's field under the last click (0: none), and in
// cell which of its cells (from 0).
int clicked_field(const twindow& w, int& cell);

}  // namespace orvalith::detail
