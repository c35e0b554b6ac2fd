// Word-wrapped, paged text inside an open window.
#include "orvalith/fatal.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"
#include "textpager.h"
#include "textsource.h"

namespace orvalith {

void twindow::wintext(const char* textptr, int fore, int high, int helpflag) {
  (assert)(winstatus == winopened, "twindow::wintext", errcode::text_not_open, nullptr);
  // Null returns before a source is built: text_source would take it for an empty text, and
  // show_pages would still run on the window.
  if (!textptr) return;
  text_view::text_source source(textptr);
  text_view::show_pages(*this, source, fore, high, helpflag);
}

}  // namespace orvalith
