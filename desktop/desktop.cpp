// The desktop: saving and restoring the user's screen, and painting the
// title row and the texture.
#include "orvalith/desktop.h"

#include <cstring>

#include "deskfollow.h"
#include "orvalith/fatal.h"
#include "orvalith/statusline.h"
#include "support/errorcodes.h"
#include "console/screen.h"

namespace orvalith {

namespace {

constexpr unsigned char title_mark = 240;  // three horizontal bars in code page 437

// deskstatus
constexpr std::int16_t desk_closed_state = 0;
constexpr std::int16_t desk_open_state = 1;

}  // namespace

tdesktop::tdesktop()
    : deskbackcolor(7),
      deskforecolor(1),
      desktexture(176),
      desktitle(nullptr),
      desktitlebackcolor(7),
      desktitleforecolor(1),
      desktextmode(3),
      deskti{},
      deskci{},
      desksavedscr(nullptr),
      deskslptr(nullptr),
      deskmbptr(nullptr),
      deskstatus(desk_closed_state),
      screenheight(0),
      screenwidth(0),
      deskmbrepaint(nullptr) {}

tdesktop::~tdesktop() {
  if (deskstatus == desk_open_state) close();
}

void tdesktop::settextmode(int mode) {
  desktextmode = static_cast<std::int16_t>(mode);
}

void tdesktop::setdeskcolors(int back, int fore) {
  deskbackcolor = static_cast<std::int16_t>(back);
  deskforecolor = static_cast<std::int16_t>(fore);
  if (!desktitle) {
    desktitlebackcolor = deskbackcolor;
    desktitleforecolor = deskforecolor;
  }
}

void tdesktop::settexture(unsigned char asciicode) {
  // Control codes would act on the console instead of showing.
  (assert)(asciicode >= 32, "tdesktop::settexture", errcode::desktexture, nullptr);
  desktexture = asciicode;
}

void tdesktop::settitle(const char* text, int back, int fore) {
  desktitle = text;
  desktitlebackcolor = static_cast<std::int16_t>(back == -1 ? deskbackcolor : back);
  desktitleforecolor = static_cast<std::int16_t>(fore == -1 ? deskforecolor : fore);
}

void tdesktop::open() {
  // Checked before the save, so that a second open keeps the first save.
  (assert)(deskstatus != desk_open_state, "tdesktop::display", errcode::desk_opened, nullptr);
  textmode(LASTMODE);
  savevideo(&deskti, &desksavedscr);
  savecursor(&deskci);
  textmode(desktextmode);
  directvideo = 1;
  text_info ti;
  gettextinfo(&ti);
  screenheight = ti.screenheight;
  screenwidth = ti.screenwidth;
  display();
  deskstatus = desk_open_state;
  if (ti.currmode == CTERM) detail::desktop_follow(*this);
}

void tdesktop::close() {
  (assert)(deskstatus != desk_closed_state, "tdesktop::erase", errcode::desk_closed, nullptr);
  detail::desktop_unfollow(*this);
  restorevideo(&deskti, &desksavedscr);
  restorecursor(&deskci);
  deskstatus = desk_closed_state;
}

void tdesktop::insert(tstatusline* slptr) {
  deskslptr = slptr;
}

void tdesktop::refresh() {
  (assert)(deskstatus == desk_open_state, "tdesktop::refresh", errcode::desk_not_open, nullptr);
  // A redraw also repairs a terminal that another program wrote over: it
  // is sent the whole screen, not only what changed.
  detail::forget_terminal_picture();
  display();
  if (deskslptr) deskslptr->refresh();
  if (deskmbptr && deskmbrepaint) deskmbrepaint(deskmbptr);
}

void tdesktop::display() {
  const int width = screenwidth;
  const int height = screenheight;
  _setcursortype(_NOCURSOR);
  textbackground(deskbackcolor);
  textcolor(deskforecolor);
  clrscr();

  // One string of texture from row 2 to the end of row height - 1: it wraps
  // at the right edge and stops short of the last row, so nothing scrolls.
  const std::uint32_t cells = height > 2 ? static_cast<std::uint32_t>(width * (height - 2)) : 0;
  char* texture = getheap(cells + 1);
  (assert)(texture != nullptr, "tdesktop::display", errcode::class_memory, nullptr);
  std::memset(texture, desktexture, cells);
  texture[cells] = '\0';
  gotoxy(1, 2);
  cputs(texture);
  freeheap(texture);
  detail::draw_title_row(*this);
}

namespace detail {

void draw_title_row(const tdesktop& desk) {
  const int width = desk.screenwidth;
  // Too narrow for the mark and a title: row 1 keeps the desk colours.
  if (width < 9) return;
  textbackground(desk.desktitlebackcolor);
  textcolor(desk.desktitleforecolor);
  gotoxy(1, 1);
  clreol();
  const char* desktitle = desk.desktitle;
  if (!desktitle) return;

  // At most width - 8 characters, so that a long title starts right after
  // the mark and ends short of the last columns.
  char* title = getheap(static_cast<std::uint32_t>(width) + 1);
  (assert)(title != nullptr, "tdesktop::display", errcode::class_memory, nullptr);
  int length = 0;
  while (length < width && desktitle[length] != '\0') {
    title[length] = desktitle[length];
    ++length;
  }
  title[length] = '\0';
  title[width - 8] = '\0';
  gotoxy(3, 1);
  putch(title_mark);
  length = static_cast<int>(std::strlen(title));
  gotoxy((width - 2 - length) / 2 + 1, 1);
  cputs(title);
  freeheap(title);
}

}  // namespace detail

}  // namespace orvalith
