#include "fieldediting.h"

#include <cstring>
#include <iterator>

#include "orvalith/keys.h"
#include "window/fieldview.h"

namespace orvalith::field_editing {

namespace {

// The characters each filter type accepts besides the extra ones; type 0
// takes every code from 32 on instead, type 4 only the extra characters.
const char* const filterdef[] = {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890",
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890", ""};
constexpr int any_code = 0;

// fieldsetftr refuses a type outside 0..4, but tfield is a public struct
// and fieldftr may be set to anything by hand; such a type then accepts
// only the extra characters.
const char* filter_text(int ftr) {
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

editor::editor(tfield& field) : field_(field), length_(field_view::length(field)) {
  field_pos_ = field_view::first_visible(length_, field.fieldlength, field.fieldanswerlength);
  cursor_pos_ = length_ - field_pos_;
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

bool editor::pasted(const unsigned char* codes, std::size_t n) {
  bool accepted = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Pasted characters only ever go in: once the answer is full, the rest
    // of the run is refused, every character of it.
    if (length_ >= field_.fieldanswerlength) break;
    accepted |= pasted(codes[i]);
  }
  return accepted;
}

int editor::stored(int code) const {
  return field_.fieldcapsflag ? upcase(code) : code;
}

bool editor::insert(int inchar) {
  const int upinchar = upcase(inchar);
  // A NUL would end the answer where it stands.
  if (inchar <= 0 || inchar > 255) return false;
  if (length_ >= field_.fieldanswerlength) return false;
  const bool filtered = among(filter_text(field_.fieldftr), upinchar) ||
                        among(field_.fieldxtraftr, upinchar) ||
                        (field_.fieldftr == any_code && inchar >= ' ');
  if (!filtered) return false;
  // An answer never starts with a blank typed into it.
  if (length_ == 0 && inchar == ' ') return false;

  char* at = field_.fieldanswer + insertion_point();
  std::memmove(at + 1, at, static_cast<std::size_t>(length_ - insertion_point() + 1));
  *at = static_cast<char>(inchar);
  ++length_;
  ++cursor_pos_;
  keep_in_view();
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
  return finish(result);
}

bool editor::finish(int result) {
  // Trailing blanks are cut when the editing ends, so an answer of blanks
  // only would end up empty; where empty answers are not allowed, the key
  // that would end the editing is refused.
  if (!field_.fieldnullflag && only_blanks()) return false;
  ended_ = true;
  result_ = result;
  return true;
}

void editor::place(int cell) {
  if (cell < 0) cell = 0;
  const int index = field_pos_ + cell < length_ ? field_pos_ + cell : length_;
  cursor_pos_ = index - field_pos_;
}

bool editor::backspace() {
  if (insertion_point() == 0) return false;
  char* at = field_.fieldanswer + insertion_point();
  std::memmove(at - 1, at, static_cast<std::size_t>(length_ - insertion_point() + 1));
  --length_;
  // The cursor steps left, except while part of the answer lies left of the
  // view and the cursor is in a cell: then the view moves back one character
  // instead. A cursor hidden behind a full answer thus comes back into the
  // last cell.
  if (field_pos_ > 0 && cursor_pos_ < field_.fieldlength)
    --field_pos_;
  else
    --cursor_pos_;
  return true;
}

bool editor::left() {
  if (insertion_point() == 0) return false;
  if (cursor_pos_ > 0)
    --cursor_pos_;
  else
    --field_pos_;
  return true;
}

bool editor::right() {
  if (insertion_point() >= length_) return false;
  ++cursor_pos_;
  keep_in_view();
  return true;
}

bool editor::del() {
  if (insertion_point() >= length_) return false;
  char* at = field_.fieldanswer + insertion_point();
  std::memmove(at, at + 1, static_cast<std::size_t>(length_ - insertion_point()));
  --length_;
  return true;
}

bool editor::only_blanks() const {
  for (int i = 0; i < length_; ++i)
    if (field_.fieldanswer[i] != ' ') return false;
  return true;
}

void editor::keep_in_view() {
  if (cursor_pos_ == field_.fieldlength &&
      field_pos_ + field_.fieldlength < field_.fieldanswerlength) {
    ++field_pos_;
    --cursor_pos_;
  }
}

}  // namespace orvalith::field_editing
