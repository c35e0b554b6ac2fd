// The window object: defaults, position and size with their clamping, and
// the settings that may only change while the window is off the screen.
#include "clamping.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

using window_clamp::clamp_into;

namespace {

// New fields accept no extra characters unless the application says so.
const char no_extra_filter[] = "";

}  // namespace

twindow::twindow() {
  text_info ti;
  gettextinfo(&ti);
  screenheight = ti.screenheight;
  screenwidth = ti.screenwidth;
  setdefaults();
}

twindow::~twindow() {
  if (winstatus != winclosed) winclose();
  // Buffers of a save the application made itself on a closed window.
  freeheap(winunder);
  freeheap(winrshadow);
  freeheap(winrshadowd);
  freeheap(winbshadow);
  freeheap(winbshadowd);
}

void twindow::setdefaults() {
  winunder = nullptr;
  winrshadow = nullptr;
  winrshadowd = nullptr;
  winbshadow = nullptr;
  winbshadowd = nullptr;
  winfront = nullptr;
  wintitle = nullptr;
  winhelp = nullptr;
  wintextfirst = nullptr;
  wintextlast = nullptr;
  winnext = nullptr;
  winprevious = nullptr;
  winslptr = nullptr;
  winrow = 2;
  wincol = 1;
  winheight = 3;
  winwidth = 6;
  winbackcolor = 7;
  winforecolor = 15;
  wincurrow = 1;
  winstatus = winclosed;
  dfieldanswerlength = 1;
  dfieldlength = 1;
  dfieldbackcolor = 1;
  dfieldforecoloron = 15;
  dfieldforecoloroff = 8;
  dfieldftr = 1;
  dfieldxtraftr = no_extra_filter;
  dfieldcapsflag = 0;
  dfieldrestoreflag = 0;
  dfieldnullflag = 1;
  fieldcount = 0;
  fieldfirst = nullptr;
  fieldlast = nullptr;
  buttonbackcolor = 2;
  buttonforecoloron = 15;
  buttonforecoloroff = 0;
  buttonhighcolor = 14;
  buttonfirst = nullptr;
  buttonlast = nullptr;
}

int twindow::wingetscreenheight() {
  return screenheight;
}

int twindow::wingetscreenwidth() {
  return screenwidth;
}

// The window keeps screen row 1 (the menu bar's) and the last row (the
// status line's) free.
void twindow::winsetpos(int row, int col) {
  (assert)(winstatus != winopened, "twindow::winsetpos", errcode::set_pos_open, nullptr);
  winrow = static_cast<std::int16_t>(clamp_into(row, 2, screenheight - winheight));
  wincol = static_cast<std::int16_t>(clamp_into(col, 1, screenwidth - winwidth + 1));
}

int twindow::wingetrow() {
  return winrow;
}

int twindow::wingetcol() {
  return wincol;
}

void twindow::winsetsize(int height, int width) {
  (assert)(winstatus == winclosed, "twindow::winsetsize", errcode::set_size_open, nullptr);
  winheight = static_cast<std::int16_t>(clamp_into(height, 3, screenheight - winrow));
  winwidth = static_cast<std::int16_t>(clamp_into(width, 6, screenwidth - wincol + 1));
}

int twindow::wingetheight() {
  return winheight;
}

int twindow::wingetwidth() {
  return winwidth;
}

void twindow::winsetcolors(int back, int fore) {
  (assert)(winstatus == winclosed, "twindow::winsetcolors", errcode::set_colors_open, nullptr);
  winbackcolor = static_cast<std::int16_t>(back);
  winforecolor = static_cast<std::int16_t>(fore);
}

void twindow::winsettitle(const char* title) {
  (assert)(winstatus == winclosed, "twindow::winsettitle", errcode::set_title_open, nullptr);
  wintitle = (title && *title) ? title : nullptr;
}

void twindow::winsethelp(const char* ptrtohelp) {
  winhelp = ptrtohelp;
}

void twindow::winsetslptr(tstatusline* slptr) {
  winslptr = slptr;
}

}  // namespace orvalith
