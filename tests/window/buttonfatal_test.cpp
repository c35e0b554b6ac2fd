// Misuse of buttons stops the program with the operation's tag and the
// catalogue message of its code; the checks of buttoncreate run in a fixed
// order, so a call that breaks several rules reports the first of them.
#include <gtest/gtest.h>

#include <string>

#include "common/tablecases.h"
#include "common/windowmisuse.h"
#include "orvalith.h"

using namespace orvalith;

namespace {

// Open, 8 rows by 30 columns, with the button "  Esc" (key 27).
void withbutton(twindow& w) {
  // The size has to be set first: winsetsize on an open window is itself fatal.
  w.winsetsize(8, 30);
  w.winopen();
  w.buttoncreate(1, 1, "  Esc", 27, nullptr);
}

void opensized(twindow& w, int height, int width) {
  w.winsetsize(height, width);
  w.winopen();
}

using fatalcase = orvalithtest::windowmisuse;

const char* const create = "twindow::buttoncreate";
const char* const notopen = "Window must be opened before buttons can be created.";
const char* const lowwindow = "Height of window must be >= 4 if you want to create a button.";
const char* const narrowwindow = "Width of window must be >= 11 if you want to create a button.";
const char* const movementkey = "TAB, S-TAB and arrow keys are not allowed as button keys.";
const char* const samekey = "Identical button hotkeys are not permitted.";
const char* const nullname = "Button name must be a ptr to a NULL terminated string.";
const char* const emptyname = "Button name must have at least 1 character.";

// The texts are compared with what the program reports, so their wording has to stay as the
// catalogue has it, odd grammar included.
const fatalcase fatalcases[] = {
    {"setcolors after a button",
     [](twindow& w) {
       // The existing button is what makes this call a misuse; an open window that has no button
       // yet still accepts new colours.
       withbutton(w);
       w.buttonsetcolors(1, 15, 7, 14);
     },
     "twindow::buttonsetcolors", "Button default colors cannot be change after one is created."},
    {"create on a closed window before everything else",
     [](twindow& w) { w.buttoncreate(1, 1, nullptr, 9, nullptr); }, create, notopen},
    {"create on a hidden window",
     [](twindow& w) {
       opensized(w, 8, 30);
       // A hidden window counts as not open here and gives the same message as one that was never
       // opened.
       w.winhide();
       w.buttoncreate(1, 1, "Ok", 'O', nullptr);
     },
     create, notopen},
    {"height 3 before width and key",
     [](twindow& w) {
       // This breaks four rules at once: height 3 is below 4, width 6 is below 11, key 9 is the
       // tab and the name is null. The height must be the one reported.
       opensized(w, 3, 6);
       w.buttoncreate(1, 1, nullptr, 9, nullptr);
     },
     create, lowwindow},
    {"width 10 before the key",
     [](twindow& w) {
       // Height 4 just passes and width 10 is one short, so the width is reported although the key
       // and the name are wrong as well.
       opensized(w, 4, 10);
       w.buttoncreate(1, 1, nullptr, 9, nullptr);
     },
     create, narrowwindow},
    {"tab",
     [](twindow& w) {
       // 4 by 11 is the smallest window that may hold a button. The size checks pass at their
       // limits and the key is the only thing left to refuse.
       opensized(w, 4, 11);
       w.buttoncreate(1, 1, "Ok", keytab, nullptr);
     },
     create, movementkey},
    {"shift tab",
     [](twindow& w) {
       opensized(w, 4, 11);
       w.buttoncreate(1, 1, "Ok", keyshifttab, nullptr);
     },
     create, movementkey},
    {"up",
     [](twindow& w) {
       opensized(w, 4, 11);
       w.buttoncreate(1, 1, "Ok", keyup, nullptr);
     },
     create, movementkey},
    {"down",
     [](twindow& w) {
       opensized(w, 4, 11);
       w.buttoncreate(1, 1, "Ok", keydown, nullptr);
     },
     create, movementkey},
    {"left",
     [](twindow& w) {
       opensized(w, 4, 11);
       w.buttoncreate(1, 1, "Ok", keyleft, nullptr);
     },
     create, movementkey},
    {"right",
     [](twindow& w) {
       opensized(w, 4, 11);
       w.buttoncreate(1, 1, "Ok", keyright, nullptr);
     },
     create, movementkey},
    {"same key, other case, before the name",
     [](twindow& w) {
       opensized(w, 8, 30);
       // The key is compared without regard to case, so 'm' here already takes 'M'. The null name
       // of the second call would be fatal too, but that check comes later.
       w.buttoncreate(1, 1, "Move", 'm', nullptr);
       w.buttoncreate(4, 1, nullptr, 'M', nullptr);
     },
     create, samekey},
    {"same key as a code beyond 16 bits",
     [](twindow& w) {
       opensized(w, 8, 30);
       w.buttoncreate(1, 1, "Move", 'M', nullptr);
       // 0x10000 + 'm' is 65536 + 109 = 65645. Cut to 16 bits it is 109 again, which folds to 'M'
       // and meets the first button's key.
       w.buttoncreate(4, 1, "Again", 0x10000 + 'm', nullptr);
     },
     create, samekey},
    {"same extended key",
     [](twindow& w) {
       withbutton(w);
       // Keys that are not letters have to be unique as well; 27 is the key withbutton has used.
       w.buttoncreate(4, 1, "Again", 27, nullptr);
     },
     create, samekey},
    {"null name",
     [](twindow& w) {
       opensized(w, 8, 30);
       // Size and key are valid here, so the check of the name is reached.
       w.buttoncreate(1, 1, nullptr, 'O', nullptr);
     },
     create, nullname},
    {"empty name",
     [](twindow& w) {
       opensized(w, 8, 30);
       // The pointer is valid but the text has no characters, which has a message of its own.
       w.buttoncreate(1, 1, "", 'O', nullptr);
     },
     create, emptyname},
    {"setavail of no button",
     [](twindow& w) {
       withbutton(w);
       w.buttonsetavail('X', 0);
     },
     "twindow::buttonsetavail", "You tried to set avail flag of a button who do not exist."},
    {"draw of no button",
     [](twindow& w) {
       withbutton(w);
       // The window's only button has key 27, so the search for 13 finds nothing.
       w.buttondraw(13, 1, 0);
     },
     "twindow::buttondraw", "You tried to draw a button who do not exist."},
    {"draw in a window without buttons", [](twindow& w) { w.buttondraw(27, 1, 0); },
     "twindow::buttondraw", "You tried to draw a button who do not exist."},
};

class ButtonMisuse : public ::testing::TestWithParam<fatalcase> {};

TEST_P(ButtonMisuse, IsFatal) {
  orvalithtest::expectfatal(GetParam());
}

// Each table entry becomes a test of its own, so one failing misuse does not hide the others.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonMisuse, ::testing::ValuesIn(fatalcases),
                         orvalithtest::casename());

}  // namespace
