// Input fields: the defaults that new fields take, creating and drawing a
// field, and writing and reading its answer by number.
#include <cstdint>
#include <limits>

#include "clamping.h"
#include "fieldview.h"
#include "orvalith/fatal.h"
#include "orvalith/support.h"
#include "orvalith/window.h"
#include "recordlist.h"
#include "support/errorcodes.h"

namespace orvalith {

namespace {

const char no_extra[] = "";

// The highest filter type: 4 accepts only the extra characters.
constexpr int last_filter = 4;

// Copies at most `capacity` characters of text (null: an empty text) into
// dest and NUL-fills dest up to and including index `capacity`.
void copy_answer(char* dest, const char* text, int capacity) {
  int i = 0;
  if (text)
    for (; i < capacity && text[i] != '\0'; ++i) dest[i] = text[i];
  for (; i <= capacity; ++i) dest[i] = '\0';
}

}  // namespace

void twindow::fieldsetlengths(int answer, int field) {
  const char* tag = "twindow::fieldsetlengths";
  (assert)(answer >= 1, tag, errcode::fieldanswerlength, nullptr);
  // The record holds 16-bit lengths.
  if (answer > std::numeric_limits<std::int16_t>::max())
    answer = std::numeric_limits<std::int16_t>::max();
  dfieldanswerlength = static_cast<std::int16_t>(answer);
  (assert)(field >= 1, tag, errcode::fieldlength, nullptr);
  // The requested length must fit, even where the capacity cuts it shorter.
  (assert)(field <= winwidth - 2, tag, errcode::field_fit, nullptr);
  if (field > answer) field = answer;
  dfieldlength = static_cast<std::int16_t>(field);
}

void twindow::fieldsetcolors(int back, int foreon, int foreoff) {
  dfieldbackcolor = static_cast<std::int16_t>(back == -1 ? winbackcolor : back);
  dfieldforecoloron = static_cast<std::int16_t>(foreon);
  dfieldforecoloroff = static_cast<std::int16_t>(foreoff);
}

void twindow::fieldsetftr(int ftrtype, const char* extra) {
  (assert)(ftrtype >= 0 && ftrtype <= last_filter, "twindow::fieldsetftr", errcode::field_filter,
           nullptr);
  dfieldftr = static_cast<std::int16_t>(ftrtype);
  dfieldxtraftr = extra ? extra : no_extra;
}

void twindow::fieldsetattrib(int caps, int restore, int empty) {
  dfieldcapsflag = static_cast<std::int16_t>(caps);
  dfieldrestoreflag = static_cast<std::int16_t>(restore);
  dfieldnullflag = static_cast<std::int16_t>(empty);
}

void twindow::fieldcreate(int row, int col, const char* defaultasw, const char* sltext) {
  const char* tag = "twindow::fieldcreate";
  (assert)(winstatus == winopened, tag, errcode::field_not_open, nullptr);

  // A visible length set while the window was wider (the defaults outlive a
  // change of size while it is closed) is cut to the interior, so that the
  // field never covers the frame or cells outside the window.
  int length = dfieldlength;
  if (length > winwidth - 2) length = winwidth - 2;

  row = window_clamp::clamp_into(row, 1, winheight - 2);
  col = window_clamp::clamp_into(col, 1, winwidth - length - 1);

  auto* field = static_cast<tfield*>(static_cast<void*>(getheap(sizeof(tfield))));
  (assert)(field != nullptr, tag, errcode::struct_memory, nullptr);
  char* answer = getheap(static_cast<std::uint32_t>(dfieldanswerlength) + 1u);
  // The field is not in the list yet, so winclose would not free it.
  if (answer == nullptr) freeheap(field);
  (assert)(answer != nullptr, tag, errcode::struct_memory, nullptr);
  // The default answer is taken as it is: neither filtered nor upper-cased.
  copy_answer(answer, defaultasw, dfieldanswerlength);

  field->fieldnumber = static_cast<std::int16_t>(fieldcount + 1);
  field->fieldanswer = answer;
  field->fieldanswerlength = dfieldanswerlength;
  field->fieldlength = static_cast<std::int16_t>(length);
  field->fieldrow = static_cast<std::int16_t>(row);
  field->fieldcol = static_cast<std::int16_t>(col);
  field->fieldbackcolor = dfieldbackcolor;
  field->fieldforecoloron = dfieldforecoloron;
  field->fieldforecoloroff = dfieldforecoloroff;
  field->fieldftr = dfieldftr;
  field->fieldxtraftr = dfieldxtraftr;
  field->fieldcapsflag = dfieldcapsflag;
  field->fieldrestoreflag = dfieldrestoreflag;
  field->fieldnullflag = dfieldnullflag;
  field->fieldsltext = sltext;
  record_list::append(fieldfirst, fieldlast, field, &tfield::fieldnext, &tfield::fieldprevious);
  ++fieldcount;

  field_view::draw(*this, *field, field_view::first_visible(*field), field->fieldforecoloroff);
}

// Misuse of an answer by number is reported under the editor's tag, the
// one tag for everything done to a field's answer.
void twindow::fieldsetasw(const char* answer, int fieldnb) {
  const char* tag = "twindow::fieldinput";
  (assert)(fieldfirst != nullptr, tag, errcode::no_field_for_setasw, nullptr);
  tfield* field = field_view::find(*this, fieldnb);
  (assert)(field != nullptr, tag, errcode::no_field_number, nullptr);
  // Not redrawn: the field shows the new answer when it is next edited.
  copy_answer(field->fieldanswer, answer, field->fieldanswerlength);
}

void twindow::fieldgetasw(char* dest, int fieldnb) {
  const char* tag = "twindow::fieldinput";
  (assert)(fieldfirst != nullptr, tag, errcode::no_field_for_getasw, nullptr);
  const tfield* field = field_view::find(*this, fieldnb);
  (assert)(field != nullptr, tag, errcode::no_field_number, nullptr);
  if (dest) copy_answer(dest, field->fieldanswer, field->fieldanswerlength);
}

}  // namespace orvalith
