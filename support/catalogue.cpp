// The message catalogue of the fatal report, indexed by error code.
#include "orvalith/fatal.h"

namespace orvalith {

// Holds the text the fatal report prints for a numbered error: a string's position is its code, so
// errcode::winopened, 44, selects "Window was already open." The report looks here only for codes
// 1 to 80; code 0 takes the caller's own text and any other number gives "Undefined". Every slot
// counts, even those errcode has no name for: removing or inserting a line, or losing a comma so
// that two literals join, shifts each later message onto the wrong code and still compiles if the
// list comes out shorter, with null in the last slot. Codes past 80 need a larger array and a
// higher bound in (assert).
const char* const err[81] = {
    "",
    "Not enough memory to instantiate a class on the heap.",
    "Not enough memory to create a struct on the heap.",
    "Not enough memory to allocate the requested amount of bytes.",
    "Out of memory.",
    "File not found.",
    "Path not found.",
    "File access denied.",
    "Input/Output error.",
    "Unrecoverable fatal error.",
    "",  // 10
    "",
    "",
    "",
    "",
    "Desktop was already opened.",  // 15
    "Desktop was already closed.",
    "Desktop must be opened before doing a call to refresh.",
    "Desktop texture code must be greater or equal to 32 (' ').",
    "",
    "",  // 20
    "Text for item cannot be a NULL pointer.",
    "Name of menu must be at least 1 char in length.",
    "Tried to draw a menu that doesn't exist.",
    "Valid hotkeys for the menubar are 'A' to 'Z'.",
    "You must create a menu before you can add items.",  // 25
    "Not enough space on menubar to create new menu.",
    "Not enough space in menu to create a new item.",
    "Identical hotkeys on menubar are not permitted.",
    "Idendical hotkeys in the same menu are not permitted.",
    "Color changes must be made before the first menu is created.",  // 30
    "Valid hotkeys for the menu items are 'A' to 'Z'.",
    "Menu item's hotkey cannot be the same as their menu hotkey.",
    "First menu item cannot be a separator.",
    "Item return values 27-324-331-333-0 and A..Z are not allowed.",
    "This menu does not exist.",  // 35
    "This item does not exist in specified menu.",
    "DARKGRAY is reserved for unavailable menu items.",
    "",
    "",
    "Cannot use 'winsetpos' while it is open.  Use 'winmove'.",  // 40
    "Cannot use 'winsetsize' while it is open.",
    "Cannot use 'winsetcolors' while it is open.",
    "Cannot use 'winsettitle' while it is open.",
    "Window was already open.",
    "Window was already close.",  // 45
    "Window must be opened before it can be cleared.",
    "Window must be opened before it can be written to.",
    "Window must be opened before you can display a char array.",
    "Window must be opened before you can display a text file.",
    "Window must be opened before you can move it.",  // 50
    "Window must be opened before you can scroll it.",
    "Window must be opened before you can create an input field.",
    "Answer length must be at least 1 character.",
    "Input field length must be at least 1 character long.",
    "Input field must fit in window.",  // 55
    "Input field filter types are 0 trough 4.",
    "Button default colors cannot be change after one is created.",
    "Window must be opened before buttons can be created.",
    "Height of window must be >= 4 if you want to create a button.",
    "Width of window must be >= 11 if you want to create a button.",  // 60
    "Identical button hotkeys are not permitted.",
    "You cannot wait for a button input if no button exist.",
    "Cannot save under window if window is already open.",
    "Cannot restore screen if window is not open.",
    "Cannot hide window if it's not open.",  // 65
    "Cannot unhide window if it was not hidden before.",
    "Button name must be a ptr to a NULL terminated string.",
    "Button name must have at least 1 character.",
    "You must create a field before doing a 'fieldinput'.",
    "Requested field number does not exist.",  // 70
    "You must create a field before doing a 'fieldsetasw'.",
    "You must create a field before doing a 'fieldgetasw'.",
    "You tried to draw a button who do not exist.",
    "You made a buttoninput and declared ALL buttons unavailable.",
    "You tried to set avail flag of a button who do not exist.",  // 75
    "TAB, S-TAB and arrow keys are not allowed as button keys.",
    "You must have at least 1 input field to do a 'wininput'.",
    "",
    "",
    "",  // 80
};

}  // namespace orvalith
