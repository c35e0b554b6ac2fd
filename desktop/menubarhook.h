// The desktop's refresh repaints the menu bar, which lives in a layer above
// the desktop's; the menu bar's layer hands its repaint in through this hook,
// so that the desktop's library needs nothing from above. Internal.
#pragma once

namespace orvalith {
class tmenubar;
}

namespace orvalith::detail {

using menubarrepaint = void (*)(tmenubar* menubar);

// Set by the menu bar (e.g. in its constructor); until then a desktop
// refresh leaves an inserted menu bar alone.
void setmenubarrepaint(menubarrepaint repaint);

}  // namespace orvalith::detail
