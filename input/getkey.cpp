#include <cstdlib>
#include <cstring>

#include "orvalith/console.h"
#include "orvalith/keys.h"
#include "fieldkeys.h"
#include "console/keyinput.h"

namespace orvalith {

int getkey(int filter, const char* helptext) {
  // Keys pressed while the program was busy must not act later by surprise;
  // keys that arrived together with the one just handled are still meant.
  detail::key_input& input = detail::key_input::instance();
  input.drop_typeahead();
  for (;;) {
    // Whole codes, not getch()'s two steps: an extended key, or an event of
    // the library (keyresize), in one.
    int code = input.read_key();
    if (code == keyf1) {
      onlinehelp(helptext);
      continue;
    }
    if (filter != 0 && code != filter) continue;
    if (code != 0) return code;
  }
}

void mouseon(int flag) {
  // The user's say goes first: with the mouse on, most terminals select
  // text only with Shift held.
  const char* env = std::getenv("ORVALITH_MOUSE");
  const bool refused = env && std::strcmp(env, "0") == 0;
  detail::key_input::instance().set_mouse(flag != 0 && !refused);
}

void mousepos(int* col, int* row) {
  const detail::key_input& input = detail::key_input::instance();
  if (col) *col = input.mouse_col();
  if (row) *row = input.mouse_row();
}

namespace detail {

// getkey(0, helptext), except that pasted characters come through as text.
field_key get_field_key(const char* helptext) {
  key_input& input = key_input::instance();
  input.drop_typeahead(true);
  for (;;) {
    int code = input.take_input();
    if (is_pasted(code)) return {pasted_code(code), true};
    if (code == keyf1) {
      onlinehelp(helptext);
      continue;
    }
    if (code != 0) return {code, false};
  }
}

std::size_t take_pasted_run(unsigned char* out, std::size_t max) {
  return key_input::instance().take_pasted(out, max);
}

}  // namespace detail

}  // namespace orvalith
