// Push buttons: records, drawing, availability and look-up.
#include "areas.h"
#include "buttonkeys.h"
#include "clickareas.h"
#include "clamping.h"
#include "consolewrite.h"
#include "orvalith/console.h"
#include "orvalith/fatal.h"
#include "orvalith/keycodes.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "recordlist.h"
#include "support/errorcodes.h"

namespace orvalith {

namespace {

constexpr int face_width = click_areas::button_face_width;

// Movement keys of button input, which therefore cannot name a button.
bool is_movement_key(int key) {
  return key == keytab || key == keyshifttab || key == keyup || key == keydown || key == keyleft ||
         key == keyright;
}

}  // namespace

void twindow::buttonsetcolors(int back, int foreon, int foreoff, int high) {
  (assert)(buttonfirst == nullptr, "twindow::buttonsetcolors", errcode::button_colors, nullptr);
  buttonbackcolor = static_cast<std::int16_t>(back);
  buttonforecoloron = static_cast<std::int16_t>(foreon);
  buttonforecoloroff = static_cast<std::int16_t>(foreoff);
  buttonhighcolor = static_cast<std::int16_t>(high);
}

void twindow::buttoncreate(int row, int col, const char* name, int buttonkey, const char* sltext) {
  const char* tag = "twindow::buttoncreate";
  const int key = button_keys::fold(buttonkey);
  (assert)(winstatus == winopened, tag, errcode::button_not_open, nullptr);
  (assert)(winheight >= 4, tag, errcode::button_height, nullptr);
  (assert)(winwidth >= 11, tag, errcode::button_width, nullptr);
  (assert)(!is_movement_key(key), tag, errcode::button_key_reserved, nullptr);
  (assert)(buttonexist(key) == nullptr, tag, errcode::button_key_twice, nullptr);
  (assert)(name != nullptr, tag, errcode::button_name_null, nullptr);
  (assert)(*name != '\0', tag, errcode::button_name_empty, nullptr);

  row = window_clamp::clamp_into(row, 1, winheight - 3);
  col = window_clamp::clamp_into(col, 1, winwidth - 10);

  auto* button = static_cast<tbutton*>(static_cast<void*>(getheap(sizeof(tbutton))));
  (assert)(button != nullptr, tag, errcode::struct_memory, nullptr);
  button->buttonname = name;
  button->buttonkey = static_cast<std::int16_t>(key);
  button->buttonrow = static_cast<std::int16_t>(row);
  button->buttoncol = static_cast<std::int16_t>(col);
  button->buttonavail = 1;
  button->buttonsltext = sltext;
  record_list::append(buttonfirst, buttonlast, button, &tbutton::buttonnext,
                      &tbutton::buttonprevious);

  // Only the window's default button, the first one, wears the focus look.
  buttondraw(button->buttonkey, button->buttonkey == buttonfirst->buttonkey, 0);
}

tbutton* twindow::buttonexist(int buttonkey) {
  const int key = button_keys::fold(buttonkey);
  for (tbutton* button = buttonfirst; button; button = button->buttonnext)
    if (button->buttonkey == key) return button;
  return nullptr;
}

void twindow::buttonsetavail(int buttonkey, int state) {
  tbutton* button = buttonexist(buttonkey);
  (assert)(button != nullptr, "twindow::buttonsetavail", errcode::button_avail_missing, nullptr);
  // Not redrawn: available and unavailable buttons look the same.
  button->buttonavail = static_cast<std::int16_t>(state);
}

void twindow::buttondraw(int buttonkey, int alive, int pushed) {
  const tbutton* button = buttonexist(buttonkey);
  (assert)(button != nullptr, "twindow::buttondraw", errcode::button_draw_missing, nullptr);
  _setcursortype(_NOCURSOR);
  // A hidden window is not on the screen: drawing there would leave cells
  // that nothing puts back. Its buttons show again with its image.
  if (winstatus != winopened || !window_areas::on_screen(*this)) return;

  const int x = wincol + button->buttoncol;
  const int y = winrow + button->buttonrow;
  const int label_color = alive ? buttonforecoloron : buttonforecoloroff;
  gotoxy(x, y);
  // The blank left of a pushed face keeps the text colour the caller left;
  // only its background shows.
  if (pushed) {
    textbackground(winbackcolor);
    putch(' ');
  }

  textbackground(buttonbackcolor);
  textcolor(label_color);
  bool highlighted = false;
  int written = 0;
  for (const char* p = button->buttonname; *p && written < face_width; ++p, ++written) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!highlighted && button_keys::fold(c) == button->buttonkey) {
      highlighted = true;
      textcolor(buttonhighcolor);
      putch(window_out::one_cell(c));
      textcolor(label_color);
    } else {
      putch(window_out::one_cell(c));
    }
  }
  for (; written < face_width; ++written) putch(' ');

  if (!pushed) {
    textbackground(winbackcolor);
    putch(' ');
  }

  // The shadow under an up button; the window's colour under a pushed one.
  gotoxy(x + 1, y + 1);
  textbackground(pushed ? winbackcolor : 0);
  cputs("        ");
}

}  // namespace orvalith
