#include "fieldediting.h"

#include <cstring>
#include <iterator>

#include "orvalith/keys.h"
#include "window/fieldview.h"

namespace orvalith::fieldediting {

namespace {

// The characters each filter type accepts besides the extra ones; type 0
// takes every code from 32 on instead, type 4 only the extra characters.
const char* const filterdef[] = {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890",
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890", ""};
constexpr int anycode = 0;

// fieldsetftr refuses a type outside 0..4, but tfield is a public struct
// and fieldftr may be set to anything by hand; such a type then accepts
// only the extra characters.
const char* filtertext(int ftr) {
  return ftr >= 0 && ftr < static_cast<int>(std::size(filterdef)) ? filterdef[ftr] : "";
}

// Letters a..z only: codes above 127 are code page 437 characters, which a
// locale's case mapping would get wrong.
int upcase(int code) {
  return code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code;
}

bool among(const char* text, int code) {
  if (!text) return false;
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) == code) return true;
  return false;
}

}  // namespace

editor::editor(tfield& field) : field_(field), length_(fieldview::length(field)) {
  fieldpos_ = fieldview::firstvisible(length_, field.fieldlength, field.fieldanswerlength);
  cursorpos_ = length_ - fieldpos_;
}

bool editor::typed(int code) {
  const int inchar = stored(code);
  // Every rule runs, not only the first that takes the key, each on the
  // answer as the ones before left it: an extra character that is also
  // Enter, Tab or Backspace is inserted first and then acts as that key.
  bool accepted = insert(inchar);
  accepted |= exit(inchar);
  if (inchar == keybackspace) accepted |= backspace();
  if (inchar == keyleft) accepted |= left();
  if (inchar == keyright) accepted |= right();
  if (inchar == keydel) accepted |= del();
  return accepted;
}

bool editor::pasted(int code) {
  return insert(stored(code));
}

int editor::stored(int code) const {
  return field_.fieldcapsflag ? upcase(code) : code;
}

bool editor::insert(int inchar) {
  const int upinchar = upcase(inchar);
  // A NUL would end the answer where it stands.
  if (inchar <= 0 || inchar > 255) return false;
  if (length_ >= field_.fieldanswerlength) return false;
  const bool filtered = among(filtertext(field_.fieldftr), upinchar) ||
                        among(field_.fieldxtraftr, upinchar) ||
                        (field_.fieldftr == anycode && inchar >= ' ');
  if (!filtered) return false;
  // An answer never starts with a blank typed into it.
  if (length_ == 0 && inchar == ' ') return false;

  char* at = field_.fieldanswer + insertionpoint();
  std::memmove(at + 1, at, static_cast<std::size_t>(length_ - insertionpoint() + 1));
  *at = static_cast<char>(inchar);
  ++length_;
  ++cursorpos_;
  keepinview();
  return true;
}

bool editor::exit(int inchar) {
  int result;
  switch (inchar) {
    case keyenter:
    case keyesc:
    case keytab:
    case keyshifttab:
      result = inchar;
      break;
    case keyup:
      result = keyshifttab;
      break;
    case keydown:
      result = keytab;
      break;
    default:
      return false;
  }
  // Trailing blanks are cut when the editing ends, so an answer of blanks
  // only would end up empty; where empty answers are not allowed, the key
  // that would end the editing is refused.
  if (!field_.fieldnullflag && onlyblanks()) return false;
  ended_ = true;
  result_ = result;
  return true;
}

bool editor::backspace() {
  if (insertionpoint() == 0) return false;
  char* at = field_.fieldanswer + insertionpoint();
  std::memmove(at - 1, at, static_cast<std::size_t>(length_ - insertionpoint() + 1));
  --length_;
  // The cursor steps left, except while part of the answer lies left of the
  // view and the cursor is in a cell: then the view moves back one character
  // instead. A cursor hidden behind a full answer thus comes back into the
  // last cell.
  if (fieldpos_ > 0 && cursorpos_ < field_.fieldlength)
    --fieldpos_;
  else
    --cursorpos_;
  return true;
}

bool editor::left() {
  if (insertionpoint() == 0) return false;
  if (cursorpos_ > 0)
    --cursorpos_;
  else
    --fieldpos_;
  return true;
}

bool editor::right() {
  if (insertionpoint() >= length_) return false;
  ++cursorpos_;
  keepinview();
  return true;
}

bool editor::del() {
  if (insertionpoint() >= length_) return false;
  char* at = field_.fieldanswer + insertionpoint();
  std::memmove(at, at + 1, static_cast<std::size_t>(length_ - insertionpoint()));
  --length_;
  return true;
}

bool editor::onlyblanks() const {
  for (int i = 0; i < length_; ++i)
    if (field_.fieldanswer[i] != ' ') return false;
  return true;
}

void editor::keepinview() {
  if (cursorpos_ == field_.fieldlength &&
      fieldpos_ + field_.fieldlength < field_.fieldanswerlength) {
    ++fieldpos_;
    --cursorpos_;
  }
}

}  // namespace orvalith::fieldediting
