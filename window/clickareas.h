// Which of a window's buttons and fields a screen cell belongs to, for the
// mouse in the layer above: a click acts on what is drawn under it.
#pragma once

#include "orvalith/window.h"

namespace orvalith::click_areas {

// Cells of a button's face; the footprint is one more column and a shadow row.
inline constexpr int button_face_width = 8;

// The button whose face (as drawn when it is up) holds screen cell col,
// row; null elsewhere, and while the window is not shown.
tbutton* button_at(const twindow& w, int col, int row);

// The number of the field whose cells hold screen cell col, row, and in
// cell which of them (from 0); 0 elsewhere, and while the window is not
// shown.
int field_at(const twindow& w, int col, int row, int& cell);

}  // namespace orvalith::click_areas
