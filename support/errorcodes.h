// The codes of the message catalogue err[] (catalogue.cpp), by name, for the
// library's own checks: (assert)(ok, tag, errcode::winopened, nullptr). The numbers
// are part of the interface (the fatal report shows the message they select)
// and never change.
#pragma once

namespace orvalith::errcode {

enum : int {
  // Heap and files
  classmemory = 1,   // "Not enough memory to instantiate a class on the heap."
  structmemory = 2,  // "Not enough memory to create a struct on the heap."
  bytesmemory = 3,   // "Not enough memory to allocate the requested amount of bytes."
  outofmemory = 4,
  filenotfound = 5,
  pathnotfound = 6,
  accessdenied = 7,
  inputoutput = 8,
  unrecoverable = 9,

  // Desktop
  deskopened = 15,
  deskclosed = 16,
  desknotopen = 17,
  desktexture = 18,

  // Menu bar
  itemtextnull = 21,
  menuname = 22,
  menudrawmissing = 23,
  menuhotkey = 24,
  nomenuforitem = 25,
  menubarfull = 26,
  menufull = 27,
  menuhotkeytwice = 28,
  itemhotkeytwice = 29,
  colorsafterfirstmenu = 30,
  itemhotkey = 31,
  itemhotkeyofmenu = 32,
  firstitemseparator = 33,
  reservedreturn = 34,
  nomenu = 35,
  noitem = 36,
  darkgrayreserved = 37,

  // Windows
  setposopen = 40,
  setsizeopen = 41,
  setcolorsopen = 42,
  settitleopen = 43,
  winopened = 44,
  winclosed = 45,
  clearnotopen = 46,
  writenotopen = 47,
  textnotopen = 48,
  textfilenotopen = 49,
  movenotopen = 50,
  scrollnotopen = 51,
  savewhileopen = 63,
  restorenotopen = 64,
  hidenotopen = 65,
  unhidenothidden = 66,

  // Input fields
  fieldnotopen = 52,
  fieldanswerlength = 53,
  fieldlength = 54,
  fieldfit = 55,
  fieldfilter = 56,
  nofieldforinput = 69,
  nofieldnumber = 70,
  nofieldforsetasw = 71,
  nofieldforgetasw = 72,
  nofieldsforwininput = 77,

  // Buttons
  buttoncolors = 57,
  buttonnotopen = 58,
  buttonheight = 59,
  buttonwidth = 60,
  buttonkeytwice = 61,
  nobuttons = 62,
  buttonnamenull = 67,
  buttonnameempty = 68,
  buttondrawmissing = 73,
  allbuttonsunavailable = 74,
  buttonavailmissing = 75,
  buttonkeyreserved = 76,
};

}  // namespace orvalith::errcode
