// An open desktop in the terminal-sized text mode: at each resize of the
// screen it draws itself, its status line and its menu bar at the new size,
// around the open windows, which keep their place and their cells.
#include "deskfollow.h"

#include <algorithm>
#include <vector>

#include "console/terminalsize.h"
#include "orvalith/console.h"
#include "orvalith/desktop.h"
#include "orvalith/statusline.h"
#include "orvalith/support.h"

namespace orvalith::detail {

void (*menubar_follow)(tmenubar* mbptr, bool repaint) = nullptr;

namespace {

// The desktop that follows the screen; one at a time, as there is one
// screen.
tdesktop* following = nullptr;

void fill(int left, int top, int right, int bottom, unsigned char ch, int attr) {
  if (left > right || top > bottom) return;
  std::vector<unsigned char> cells(static_cast<std::size_t>((right - left + 1) * 2));
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ch;
    cells[i + 1] = static_cast<unsigned char>(attr);
  }
  for (int y = top; y <= bottom; ++y) puttext(left, y, right, y, cells.data());
}

void on_resize(const screen_resize& change) {
  tdesktop& desk = *following;
  text_info ti;
  gettextinfo(&ti);
  const int width = ti.screenwidth, height = ti.screenheight;
  // Every cell held now, shown or not.
  const int held_cols = std::max(change.held_cols, width);
  const int held_rows = std::max(change.held_rows, height);
  cur_info ci;
  savecursor(&ci);
  desk.screenwidth = static_cast<std::int16_t>(width);
  desk.screenheight = static_cast<std::int16_t>(height);

  const int texture = desk.deskforecolor + desk.deskbackcolor * 16;
  const int title = desk.desktitleforecolor + desk.desktitlebackcolor * 16;
  // The status line's old row gets back what it covered; under the row it
  // had when the desktop was opened lies nothing but the desktop.
  if (!uncover_row())
    fill(1, change.old_rows, change.held_cols, change.old_rows, desk.desktexture, texture);
  // Cells never held before are the desktop's: texture, and row 1 blank.
  fill(change.held_cols + 1, 1, held_cols, 1, ' ', title);
  fill(change.held_cols + 1, 2, held_cols, held_rows, desk.desktexture, texture);
  fill(1, change.held_rows + 1, change.held_cols, held_rows, desk.desktexture, texture);
  // A window made at a larger size may reach the new last row: its cells
  // there stay under the status line, for when the row is free again.
  cover_row(height);

  if (desk.deskslptr) {
    statusline_follow(*desk.deskslptr);
    desk.deskslptr->refresh();
  } else {
    // The desktop's own last row: blanks in the desk colours.
    textattr(texture);
    gotoxy(1, height);
    clreol();
  }
  // The menu bar covers the whole title row; it is drawn in the colours it
  // finds, which are the title row's when the desktop is refreshed.
  if (desk.deskmbptr && menubar_follow) {
    textattr(title);
    menubar_follow(desk.deskmbptr, true);
  } else {
    draw_title_row(desk);
  }
  restorecursor(&ci);
}

}  // namespace

void statusline_follow(tstatusline& sl) {
  text_info ti;
  gettextinfo(&ti);
  sl.screenheight = ti.screenheight;
  sl.screenwidth = ti.screenwidth;
  if (sl.rightlength != 0)
    sl.rightlength = static_cast<std::int16_t>(std::max(0, ti.screenwidth - sl.leftlength));
}

void desktop_follow(tdesktop& desk) {
  following = &desk;
  // Made before the desktop was opened, they read the screen of the mode
  // before.
  if (desk.deskslptr) statusline_follow(*desk.deskslptr);
  if (desk.deskmbptr && menubar_follow) menubar_follow(desk.deskmbptr, false);
  set_resize_hook(on_resize);
}

void desktop_unfollow(tdesktop& desk) {
  if (following != &desk) return;
  set_resize_hook(nullptr);
  following = nullptr;
  uncover_row();
}

}  // namespace orvalith::detail
