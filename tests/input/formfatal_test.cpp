// Misuse of field editing and forms stops the program with the operation's
// tag and the catalogue message of its code.
#include <gtest/gtest.h>

#include "common/tablecases.h"
#include "common/windowmisuse.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

// The size is set before winopen; ten rows leave room for the button that two cases put in row 5.
void opened(twindow& w) {
  w.winsetsize(10, 30);
  w.winopen();
}

// Leaves exactly one field, number 1, so that asking for field 2 is the smallest number out of
// range. fieldcreate takes no lengths itself, so they are set first.
void withfield(twindow& w) {
  opened(w);
  w.fieldsetlengths(10, 5);
  w.fieldcreate(1, 1, "one", nullptr);
}

using fatalcase = orvalithtest::windowmisuse;

const char* const edit = "twindow::fieldinput";

// Each case starts by opening the window through opened or withfield, so the misuse is the last
// call in it.
const fatalcase fatalcases[] = {
    {"editing without fields",
     [](twindow& w) {
       opened(w);
       w.fieldinput(1);
     },
     edit, "You must create a field before doing a 'fieldinput'."},
    {"editing field 2 of 1",
     [](twindow& w) {
       withfield(w);
       w.fieldinput(2);
     },
     edit, "Requested field number does not exist."},
    {"a form with buttons but no field",
     [](twindow& w) {
       opened(w);
       w.buttoncreate(5, 1, "   Ok", keyenter, nullptr);
       w.wininput();
     },
     "twindow::wininput", "You must have at least 1 input field to do a 'wininput'."},
    {"a form whose buttons are all unavailable",
     [](twindow& w) {
       withfield(w);
       w.buttoncreate(5, 1, "   Ok", keyenter, nullptr);
       w.buttonsetavail(keyenter, 0);
       // The field gets the focus first: 'a' goes into it and Tab leaves it for the buttons.
       // Without the Tab the form would not reach buttoninput, whose tag is expected here.
       hl::typekeys({'a', keytab});
       w.wininput();
     },
     "twindow::buttoninput", "You made a buttoninput and declared ALL buttons unavailable."},
};

class FormMisuse : public ::testing::TestWithParam<fatalcase> {};

TEST_P(FormMisuse, IsFatal) {
  orvalithtest::expectfatal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fields, FormMisuse, ::testing::ValuesIn(fatalcases),
                         orvalithtest::casename());

}  // namespace
