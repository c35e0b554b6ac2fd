// The status line: two parts of the last row, drawn through the console with
// the caller's cursor put back afterwards.
#include "orvalith/statusline.h"

#include "orvalith/console.h"
#include "orvalith/support.h"

namespace orvalith {

namespace {

constexpr int separator = 179;  // a single vertical line in code page 437

// Writes the first `visible` shown characters of text at the cursor, then
// blanks up to `visible`; each '~' switches between fore and high and takes
// no column. Nothing behind the shown characters is read.
void draw_marked_up(const char* text, int visible, int fore, int high) {
  bool highlight = false;
  int i = 0;
  int k = 1;
  while (k <= visible) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '~') {
      highlight = !highlight;
      textcolor(highlight ? high : fore);
      ++i;
    } else if (ch != '\0') {
      putch(ch);
      ++k;
      ++i;
    } else {
      for (; k <= visible; ++k) putch(' ');
    }
  }
}

// A status line made for a larger screen than the current one would write a
// part at wherever the cursor stands, or wrap and scroll the screen; a part
// is drawn only when its row and its last column are on the screen.
bool fits_screen(int row, int last_column) {
  text_info ti;
  gettextinfo(&ti);
  return row >= 1 && row <= ti.screenheight && last_column <= ti.screenwidth;
}

}  // namespace

tstatusline::tstatusline() {
  text_info ti;
  gettextinfo(&ti);
  screenheight = ti.screenheight;
  screenwidth = ti.screenwidth;
  bool narrow = screenwidth < 10;
  leftlength = narrow ? screenwidth : 10;
  leftbackground = 7;
  leftforeground = 0;
  lefthighlight = 4;
  leftmessage = nullptr;
  rightlength = narrow ? 0 : static_cast<std::int16_t>(screenwidth - 10);
  rightbackground = 7;
  rightforeground = 0;
  righthighlight = 4;
  rightmessage = nullptr;
}

void tstatusline::setleftcolors(int back, int fore, int high) {
  leftbackground = static_cast<std::int16_t>(back);
  leftforeground = static_cast<std::int16_t>(fore);
  lefthighlight = static_cast<std::int16_t>(high);
}

void tstatusline::setrightcolors(int back, int fore, int high) {
  rightbackground = static_cast<std::int16_t>(back);
  rightforeground = static_cast<std::int16_t>(fore);
  righthighlight = static_cast<std::int16_t>(high);
}

void tstatusline::displayleft(const char* text) {
  cur_info ci;
  savecursor(&ci);
  textbackground(leftbackground);
  textcolor(leftforeground);
  leftmessage = text;
  if (fits_screen(screenheight, leftlength)) {
    gotoxy(1, screenheight);
    putch(' ');
    draw_marked_up(text ? text : "", leftlength - 2, leftforeground, lefthighlight);
    textcolor(leftforeground);
    // Without a right part the row ends here; clreol fills the last column
    // so that the screen never scrolls.
    if (screenwidth == leftlength)
      clreol();
    else
      putch(separator);
  }
  restorecursor(&ci);
}

void tstatusline::displayright(const char* text) {
  // No right part: nothing is drawn and nothing remembered.
  if (rightlength == 0) return;
  cur_info ci;
  savecursor(&ci);
  textbackground(rightbackground);
  textcolor(rightforeground);
  rightmessage = text;
  if (fits_screen(screenheight, leftlength + rightlength)) {
    gotoxy(leftlength + 1, screenheight);
    putch(' ');
    draw_marked_up(text ? text : "", rightlength - 2, rightforeground, righthighlight);
    clreol();
  }
  restorecursor(&ci);
}

void tstatusline::refresh() {
  displayleft(leftmessage);
  displayright(rightmessage);
}

}  // namespace orvalith
