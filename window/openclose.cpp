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
constexpr unsigned char topleft = 0xDA;
constexpr unsigned char topright = 0xBF;
constexpr unsigned char bottomleft = 0xC0;
constexpr unsigned char bottomright = 0xD9;
constexpr unsigned char horizontal = 0xC4;
constexpr unsigned char vertical = 0xB3;
constexpr unsigned char titlestart = 0xB4;
constexpr unsigned char titleend = 0xC3;

// Dark grey on black, what a shadow shows the covered characters in.
constexpr char shadowattribute = 8;

void darken(char* cells, int count) {
  for (int i = 0; i < count; ++i) cells[2 * i + 1] = shadowattribute;
}

// Blanks the rectangle in the current colours and draws the single-line
// frame round it, the title (already cut to fit) set into the top line.
void drawframe(const windowareas::area& box, const char* title, int titlelength) {
  const int width = box.right - box.left + 1;
  windowout::clear(box.left, box.top, box.right, box.bottom);

  gotoxy(box.left, box.top);
  windowout::put(topleft);
  windowout::put(horizontal);
  if (titlelength > 0) {
    windowout::put(titlestart);
    windowout::put(title);
    windowout::put(titleend);
  } else {
    windowout::repeat(horizontal, 2);
  }
  windowout::repeat(horizontal, width - 5 - titlelength);
  windowout::put(topright);

  for (int row = box.bottom - box.top - 1; row >= 1; --row) {
    gotoxy(box.left, box.top + row);
    windowout::put(vertical);
    gotoxy(box.right, box.top + row);
    windowout::put(vertical);
  }

  gotoxy(box.left, box.bottom);
  windowout::put(bottomleft);
  windowout::repeat(horizontal, width - 2);
  windowout::put(bottomright);
}

}  // namespace

void twindow::winsavescreen() {
  using namespace windowareas;
  (assert)(winstatus != winopened, "twindow::winsavescreen", errcode::savewhileopen, nullptr);
  // Buffers of an earlier save that nobody restored would be lost otherwise.
  freeheap(winunder);
  freeheap(winrshadow);
  freeheap(winrshadowd);
  freeheap(winbshadow);
  freeheap(winbshadowd);
  winrshadow = winrshadowd = winbshadow = winbshadowd = nullptr;

  winunder = allocatecells(winheight * winwidth, "twindow::savesscreen");
  gettext(whole(*this), winunder);
  if (hasrightshadow(*this)) {
    const area strip = rightshadow(*this);
    winrshadow = allocatecells(winheight - 1, "twindow::open");
    gettext(strip, winrshadow);
    winrshadowd = allocatecells(winheight - 1, "twindow::open");
    gettext(strip, winrshadowd);
    darken(winrshadowd, winheight - 1);
  }
  if (hasbottomshadow(*this)) {
    const area strip = bottomshadow(*this);
    // Room for winwidth cells even when the strip is one cell shorter.
    winbshadow = allocatecells(winwidth, "twindow::open");
    winbshadowd = allocatecells(winwidth, "twindow::open");
    gettext(strip, winbshadow);
    gettext(strip, winbshadowd);
    darken(winbshadowd, winwidth);
  }
}

void twindow::winrestorescreen() {
  using namespace windowareas;
  (assert)(winstatus == winopened, "twindow::winrestorescreen", errcode::restorenotopen, nullptr);
  puttext(whole(*this), winunder);
  freeheap(winunder);
  winunder = nullptr;
  if (hasrightshadow(*this)) {
    puttext(rightshadow(*this), winrshadow);
    freeheap(winrshadow);
    freeheap(winrshadowd);
    winrshadow = winrshadowd = nullptr;
  }
  if (hasbottomshadow(*this)) {
    puttext(bottomshadow(*this), winbshadow);
    freeheap(winbshadow);
    freeheap(winbshadowd);
    winbshadow = winbshadowd = nullptr;
  }
}

void twindow::winopen() {
  using namespace windowareas;
  (assert)(winstatus == winclosed, "twindow::winopen", errcode::winopened, nullptr);
  _setcursortype(_NOCURSOR);
  winsavescreen();
  textbackground(winbackcolor);
  textcolor(winforecolor);

  // The title is cut on a copy so that the application's string stays as it is.
  char* title = nullptr;
  int titlelength = 0;
  if (wintitle) {
    title = getheap(static_cast<std::uint32_t>(hstrlen(wintitle) + 1));
    (assert)(title != nullptr, "twindow::winopen", errcode::bytesmemory, nullptr);
    hstrcpy(title, wintitle);
    if (hstrlen(title) > static_cast<std::size_t>(winwidth - 6)) title[winwidth - 6] = '\0';
    titlelength = static_cast<int>(hstrlen(title));
  }

  if (onscreen(*this)) drawframe(whole(*this), title, titlelength);
  if (hasrightshadow(*this)) puttext(rightshadow(*this), winrshadowd);
  if (hasbottomshadow(*this)) puttext(bottomshadow(*this), winbshadowd);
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
