// How a field shows its answer: the cells it occupies, the first character
// of the answer that its first cell shows, and the drawing of the whole
// field. Field creation and field editing share them, so that a field looks
// the same whether it was just made or just edited.
#pragma once

#include "orvalith/window.h"

namespace orvalith::field_view {

// The field with this number, walking the list from its head; null if none.
tfield* find(const twindow& w, int fieldnb);

// The answer's length: its characters before the first NUL.
int length(const tfield& f);

// Index of the answer's character shown in the field's first cell when the
// insertion point stands behind the answer's last character: the end of the
// answer is in view, and the view never reaches past the capacity.
int first_visible(int length, int fieldlength, int answer_length);
int first_visible(const tfield& f);

// Screen position of cell `cell` (from 0) of the field.
int screen_col(const twindow& w, const tfield& f, int cell = 0);
int screen_row(const twindow& w, const tfield& f);

// Whether the window's cells are on the screen now; a hidden window, or one
// the screen no longer holds, gets no field drawn (nothing would put the
// cells back).
bool shown(const twindow& w);

// One cell of the answer: characters the console treats as movements (bell,
// backspace, line feed, return) show as blanks, so that each character takes
// exactly one cell.
void put_cell(unsigned char c);

// The whole field in its background and the given text colour: blanks in
// every cell, then the answer from index `first` to its end.
void draw(const twindow& w, const tfield& f, int first, int fore_color);

}  // namespace orvalith::field_view
