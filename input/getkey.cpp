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

}  // namespace detail

}  // namespace orvalith
