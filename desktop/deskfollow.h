// How an open desktop in the terminal-sized text mode (CTERM) follows the
// screen's size: itself, its status line and its menu bar.
#pragma once

namespace orvalith {
class tdesktop;
class tmenubar;
class tstatusline;
}  // namespace orvalith

namespace orvalith::detail {

// Set by the menu bar's library when a menu bar is inserted, so that this
// room needs nothing from above: the menu bar takes the screen's current
// size (its limits and the clock's place in the last eight columns of row
// 1) and, with repaint, draws row 1 at that size, the clock included.
extern void (*menubar_follow)(tmenubar* mbptr, bool repaint);

// The status line takes the screen's current size: its row, and the right
// part's width, which keeps the two parts across the whole row.
void statusline_follow(tstatusline& sl);

// From open() in CTERM until close(): the desktop, its status line and its
// menu bar take the screen's size now and at each resize.
void desktop_follow(tdesktop& desk);
void desktop_unfollow(tdesktop& desk);

// The title row: the mark and the centred title in the title colours.
void draw_title_row(const tdesktop& desk);

}  // namespace orvalith::detail
