// The word-wrapped pages of twindow::wintext, over any text source: the
// text viewer and the file viewer share them, so a file looks page for page
// like the same text handed over as a string.
#pragma once

#include "orvalith/window.h"
#include "textsource.h"

namespace orvalith::text_view {

// Shows the text from source in the open window w with its " PgDown" and
// "  Esc" buttons, page by page, as wintext describes; fore is the normal
// colour (-1: the window's), high the highlight colour, helpflag 0 reads
// raw keys instead of button input.
void show_pages(twindow& w, text_source& source, int fore, int high, int helpflag);

}  // namespace orvalith::text_view
