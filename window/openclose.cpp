// Putting a window on the screen and taking it off: the saves of what it
// covers, the frame with its title, the shadow, and the reset on closing.
#include "areas.h"
#include "consolewrite.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "support/errorcodes.h"

namespace orvalith {

namespace {

// Frame characters of code page 437 (single-line box drawing).
constexpr unsigned char top_left = 0xDA;
constexpr unsigned char top_right = 0xBF;
constexpr unsigned char bottom_left = 0xC0;
constexpr unsigned char bottom_right = 0xD9;
constexpr unsigned char horizontal = 0xC4;
constexpr unsigned char vertical = 0xB3;
constexpr unsigned char title_start = 0xB4;
constexpr unsigned char title_end = 0xC3;

// Dark grey on black, what a shadow shows the covered characters in.
constexpr char shadow_attribute = 8;

void darken(char* cells, int count) {
  for (int i = 0; i < count; ++i) cells[2 * i + 1] = shadow_attribute;
}

// Blanks the rectangle in the current colours and draws the single-line
// frame round it, the title (already cut to fit) set into the top line.
void draw_frame(const window_areas::area& box, const char* title, int title_length) {
  const int width = box.right - box.left + 1;
  window_out::clear(box.left, box.top, box.right, box.bottom);

  gotoxy(box.left, box.top);
  window_out::put(top_left);
  window_out::put(horizontal);
  if (title_length > 0) {
    window_out::put(title_start);
    window_out::put(title);
    window_out::put(title_end);
  } else {
    window_out::repeat(horizontal, 2);
  }
  window_out::repeat(horizontal, width - 5 - title_length);
  window_out::put(top_right);

  for (int row = box.bottom - box.top - 1; row >= 1; --row) {
    gotoxy(box.left, box.top + row);
    window_out::put(vertical);
    gotoxy(box.right, box.top + row);
    window_out::put(vertical);
  }

  gotoxy(box.left, box.bottom);
  window_out::put(bottom_left);
  window_out::repeat(horizontal, width - 2);
  window_out::put(bottom_right);
}

}  // namespace

void twindow::winsavescreen() {
  using namespace window_areas;
  (assert)(winstatus != winopened, "twindow::winsavescreen", errcode::save_while_open, nullptr);
  // Buffers of an earlier save that nobody restored would be lost otherwise.
  freeheap(winunder);
  freeheap(winrshadow);
  freeheap(winrshadowd);
  freeheap(winbshadow);
  freeheap(winbshadowd);
  winrshadow = winrshadowd = winbshadow = winbshadowd = nullptr;

  winunder = allocate_cells(winheight * winwidth, "twindow::savesscreen");
  gettext(whole(*this), winunder);
  if (has_right_shadow(*this)) {
    const area strip = right_shadow(*this);
    winrshadow = allocate_cells(winheight - 1, "twindow::open");
    gettext(strip, winrshadow);
    winrshadowd = allocate_cells(winheight - 1, "twindow::open");
    gettext(strip, winrshadowd);
    darken(winrshadowd, winheight - 1);
  }
  if (has_bottom_shadow(*this)) {
    const area strip = bottom_shadow(*this);
    // Room for winwidth cells even when the strip is one cell shorter.
    winbshadow = allocate_cells(winwidth, "twindow::open");
    winbshadowd = allocate_cells(winwidth, "twindow::open");
    gettext(strip, winbshadow);
    gettext(strip, winbshadowd);
    darken(winbshadowd, winwidth);
  }
}

void twindow::winrestorescreen() {
  using namespace window_areas;
  (assert)(winstatus == winopened, "twindow::winrestorescreen", errcode::restore_not_open, nullptr);
  puttext(whole(*this), winunder);
  freeheap(winunder);
  winunder = nullptr;
  if (has_right_shadow(*this)) {
    puttext(right_shadow(*this), winrshadow);
    freeheap(winrshadow);
    freeheap(winrshadowd);
    winrshadow = winrshadowd = nullptr;
  }
  if (has_bottom_shadow(*this)) {
    puttext(bottom_shadow(*this), winbshadow);
    freeheap(winbshadow);
    freeheap(winbshadowd);
    winbshadow = winbshadowd = nullptr;
  }
}

void twindow::winopen() {
  using namespace window_areas;
  (assert)(winstatus == winclosed, "twindow::winopen", errcode::winopened, nullptr);
  _setcursortype(_NOCURSOR);
  winsavescreen();
  textbackground(winbackcolor);
  textcolor(winforecolor);

  // The title is cut on a copy so that the application's string stays as it is.
  char* title = nullptr;
  int title_length = 0;
  if (wintitle) {
    title = getheap(static_cast<std::uint32_t>(hstrlen(wintitle) + 1));
    (assert)(title != nullptr, "twindow::winopen", errcode::bytes_memory, nullptr);
    hstrcpy(title, wintitle);
    if (hstrlen(title) > static_cast<std::size_t>(winwidth - 6)) title[winwidth - 6] = '\0';
    title_length = static_cast<int>(hstrlen(title));
  }

  if (on_screen(*this)) draw_frame(whole(*this), title, title_length);
  if (has_right_shadow(*this)) puttext(right_shadow(*this), winrshadowd);
  if (has_bottom_shadow(*this)) puttext(bottom_shadow(*this), winbshadowd);
  winstatus = winopened;
  freeheap(title);
}

void twindow::freerecords() {
  for (ttext* text = wintextfirst; text;) {
    ttext* next = text->textnext;
    freeheap(text);
    text = next;
  }
  for (tbutton* button = buttonfirst; button;) {
    tbutton* next = button->buttonnext;
    freeheap(button);
    button = next;
  }
  for (tfield* field = fieldfirst; field;) {
    tfield* next = field->fieldnext;
    freeheap(field->fieldanswer);
    freeheap(field);
    field = next;
  }
}

void twindow::winclose() {
  (assert)(winstatus == winopened, "twindow::winclose", errcode::winclosed, nullptr);
  winrestorescreen();
  freerecords();
  setdefaults();
}

}  // namespace orvalith
