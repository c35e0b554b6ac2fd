// Misuse of input fields stops the program with the operation's tag and the
// catalogue message of its code.
#include <gtest/gtest.h>

#include "common/tablecases.h"
#include "common/windowmisuse.h"
#include "orvalith.h"

using namespace orvalith;

namespace {

// Open, 10 rows by 30 columns, with two fields.
void withtwofields(twindow& w) {
  // Size, open, lengths, then fields: fieldcreate stops the program on a closed window and takes
  // the lengths set before it. The fields get the numbers 1 and 2, so 0 and 3 are the nearest
  // numbers that do not exist.
  w.winsetsize(10, 30);
  w.winopen();
  w.fieldsetlengths(10, 5);
  w.fieldcreate(1, 1, "one", nullptr);
  w.fieldcreate(2, 1, "two", nullptr);
}

// A width of 30 leaves 28 columns inside the frame, so 28 is the longest visible length that fits
// and 29 the first that does not.
void opened(twindow& w) {
  w.winsetsize(10, 30);
  w.winopen();
}

using fatalcase = orvalithtest::windowmisuse;

const char* const lengths = "twindow::fieldsetlengths";
const char* const create = "twindow::fieldcreate";
// Writing and reading answers report under the editing's tag.
const char* const answers = "twindow::fieldinput";
const char* const notopen = "Window must be opened before you can create an input field.";
const char* const nonumber = "Requested field number does not exist.";

// Static storage, so the captureless lambdas below can name it. Its 64 characters exceed the 11
// that fieldgetasw writes for a capacity of 10.
char dest[64];

// Each row gives a name, the misuse, the expected tag and the expected message. A row keeps its
// other arguments valid, or breaks two rules to pin which check comes first.
const fatalcase fatalcases[] = {
    {"capacity 0",
     [](twindow& w) {
       opened(w);
       w.fieldsetlengths(0, 1);
     },
     lengths, "Answer length must be at least 1 character."},
    {"capacity 0 before a length that does not fit", [](twindow& w) { w.fieldsetlengths(0, 99); },
     lengths, "Answer length must be at least 1 character."},
    {"visible length 0",
     [](twindow& w) {
       opened(w);
       w.fieldsetlengths(5, 0);
     },
     lengths, "Input field length must be at least 1 character long."},
    // The requested length is tested, not the one cut to the capacity.
    {"visible length 29 in 30 columns",
     [](twindow& w) {
       opened(w);
       // Cut to the capacity of 5 it would fit, so this row fails if the cut is made before the
       // test.
       w.fieldsetlengths(5, 29);
     },
     lengths, "Input field must fit in window."},
    {"visible length too wide for a closed window",
     [](twindow& w) {
       // The limit comes from the size set, without opening: 20 columns leave 18 inside, one fewer
       // than the 19 asked for.
       w.winsetsize(10, 20);
       w.fieldsetlengths(40, 19);
     },
     lengths, "Input field must fit in window."},
    {"filter 5", [](twindow& w) { w.fieldsetftr(5, "x"); }, "twindow::fieldsetftr",
     "Input field filter types are 0 trough 4."},
    {"filter -1", [](twindow& w) { w.fieldsetftr(-1, nullptr); }, "twindow::fieldsetftr",
     "Input field filter types are 0 trough 4."},
    {"create on a closed window", [](twindow& w) { w.fieldcreate(1, 1, "a", nullptr); }, create,
     notopen},
    {"create on a hidden window",
     [](twindow& w) {
       opened(w);
       // A hidden window still holds its image, but creating a field treats it like a closed one.
       w.winhide();
       w.fieldcreate(1, 1, "a", nullptr);
     },
     create, notopen},
    {"set answer without fields",
     [](twindow& w) {
       opened(w);
       w.fieldsetasw("a", 1);
     },
     answers, "You must create a field before doing a 'fieldsetasw'."},
    {"set answer of field 3 of 2",
     [](twindow& w) {
       withtwofields(w);
       w.fieldsetasw("a", 3);
     },
     answers, nonumber},
    {"set answer of field 0",
     [](twindow& w) {
       withtwofields(w);
       w.fieldsetasw("a", 0);
     },
     answers, nonumber},
    {"get answer without fields",
     [](twindow& w) {
       opened(w);
       w.fieldgetasw(dest, 1);
     },
     answers, "You must create a field before doing a 'fieldgetasw'."},
    {"get answer of field 3 of 2",
     [](twindow& w) {
       withtwofields(w);
       w.fieldgetasw(dest, 3);
     },
     answers, nonumber},
    {"get answer of a closed window's field",
     [](twindow& w) {
       withtwofields(w);
       // Closing drops the fields, so the message is the one for no fields at all, not the one for
       // a wrong number.
       w.winclose();
       w.fieldgetasw(dest, 1);
     },
     answers, "You must create a field before doing a 'fieldgetasw'."},
};

class FieldMisuse : public ::testing::TestWithParam<fatalcase> {};

TEST_P(FieldMisuse, IsFatal) {
  orvalithtest::expectfatal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldMisuse, ::testing::ValuesIn(fatalcases),
                         orvalithtest::casename());

}  // namespace
