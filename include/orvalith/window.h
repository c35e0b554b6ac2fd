// Framed, shadowed text windows.
//
// A twindow is set up while it is closed (position, size, colours, title),
// opened onto the screen, written into, moved, and closed again; closing puts
// back exactly the cells it covered and returns every setting to its default.
// Positions of the window itself are screen positions of its top-left frame
// corner; every position inside it is window-relative: row 1, column 1 is the
// first cell inside the frame.
#pragma once

#include <cstdint>

namespace orvalith {

class tstatusline;

// twindow::winstatus
constexpr std::int16_t winclosed = 0;
constexpr std::int16_t winopened = 1;
constexpr std::int16_t winhidden = 2;  // open, but its cells are off the screen

// The format argument of twindow::winwrite and winswrite.
constexpr int winwriteatcol = 0;    // from the given column
constexpr int winwriteleft = 1;     // from column 1
constexpr int winwritecentred = 2;  // centred in the row
constexpr int winwriteright = 3;    // ending at the last column

// Shown by twindow::wintextfile when the file cannot be opened; read at each
// call, so an application may point it at its own text.
extern const char* filenotfoundtext;

// One remembered call of twindow::winswrite, arguments exactly as passed.
struct ttext {
  std::int16_t row;
  std::int16_t col;
  const char* text;  // the caller's string, not copied
  std::int16_t format;
  std::int16_t fore;
  std::int16_t back;
  ttext* textnext;
};

// One push button of a window.
struct tbutton {
  const char* buttonname;  // the caller's string; at most 8 characters shown
  std::int16_t buttonkey;  // key code; 0..255 stored upper-cased
  std::int16_t buttonrow;  // window-relative
  std::int16_t buttoncol;
  std::int16_t buttonavail;
  const char* buttonsltext;  // status-line help while focused; may be null
  tbutton* buttonnext;
  tbutton* buttonprevious;
};

// One input field of a window.
struct tfield {
  std::int16_t fieldnumber;  // 1 for the first field of the window, then 2, 3...
  char* fieldanswer;         // owned, fieldanswerlength + 1 bytes, terminated
  std::int16_t fieldanswerlength;
  std::int16_t fieldlength;  // visible cells
  std::int16_t fieldrow;     // window-relative
  std::int16_t fieldcol;
  std::int16_t fieldbackcolor;
  std::int16_t fieldforecoloron;
  std::int16_t fieldforecoloroff;
  std::int16_t fieldftr;
  const char* fieldxtraftr;  // never null
  std::int16_t fieldcapsflag;
  std::int16_t fieldrestoreflag;
  std::int16_t fieldnullflag;
  const char* fieldsltext;  // may be null
  tfield* fieldnext;
  tfield* fieldprevious;
};

class twindow {
 public:
  // Cell buffers: cells in row order, character byte then attribute byte.
  char* winunder;     // what the window's rectangle covered
  char* winrshadow;   // what the right-shadow column covered
  char* winrshadowd;  // the same cells darkened: what the right shadow shows
  char* winbshadow;   // what the bottom-shadow row covered
  char* winbshadowd;  // the same cells darkened
  char* winfront;     // the window's own cells while it is hidden
  const char* wintitle;
  const char* winhelp;
  ttext* wintextfirst;
  ttext* wintextlast;
  twindow* winnext;  // kept null; no operation uses these links
  twindow* winprevious;
  tstatusline* winslptr;  // not owned
  std::int16_t winrow;    // screen row of the top frame line
  std::int16_t wincol;    // screen column of the left frame line
  std::int16_t winheight;
  std::int16_t winwidth;
  std::int16_t winbackcolor;
  std::int16_t winforecolor;
  std::int16_t wincurrow;  // row of the next current-row write
  std::int16_t winstatus;  // winclosed, winopened or winhidden
  // Settings that new fields take.
  std::int16_t dfieldanswerlength;
  std::int16_t dfieldlength;
  std::int16_t dfieldbackcolor;
  std::int16_t dfieldforecoloron;
  std::int16_t dfieldforecoloroff;
  std::int16_t dfieldftr;
  const char* dfieldxtraftr;
  std::int16_t dfieldcapsflag;
  std::int16_t dfieldrestoreflag;
  std::int16_t dfieldnullflag;
  std::int16_t fieldcount;
  tfield* fieldfirst;
  tfield* fieldlast;
  // Colours shared by the window's buttons.
  std::int16_t buttonbackcolor;
  std::int16_t buttonforecoloron;
  std::int16_t buttonforecoloroff;
  std::int16_t buttonhighcolor;
  tbutton* buttonfirst;
  tbutton* buttonlast;
  std::int16_t screenheight;  // read from the console at construction
  std::int16_t screenwidth;

  // Defined in window/, as is every group below that waits for no key.
  twindow();
  ~twindow();
  // The window owns its save buffers and records.
  twindow(const twindow&) = delete;
  twindow& operator=(const twindow&) = delete;

  // Defined in window/: the settings and their clamping.
  int wingetscreenheight();
  int wingetscreenwidth();
  void winsetpos(int row, int col);
  int wingetrow();
  int wingetcol();
  void winsetsize(int height, int width);
  int wingetheight();
  int wingetwidth();
  void winsetcolors(int back, int fore);
  void winsettitle(const char* title);
  void winsethelp(const char* ptrtohelp);
  void winsetslptr(tstatusline* slptr);

  // Defined in window/: they only save, draw and put back screen cells.
  void winopen();
  void winclose();
  void winsavescreen();
  void winrestorescreen();

  // Defined in window/: output into the window, which waits for no key.
  void winclear(int left, int top, int right, int bottom);
  // format: winwriteatcol, winwriteleft, winwritecentred or winwriteright
  // (0 to 3); row -1: the current row;
  // fore/back -1: the window's colours.
  void winwrite(const char* text, int row, int col, int format, int fore, int back);
  void winswrite(const char* text, int row, int col, int format, int fore, int back);

  // Defined in window/: they only move screen cells.
  void winhide();
  void winunhide();
  void winmove(int row, int col);
  void winscroll(char direction);  // 'U', 'D', 'L' or 'R', either case

  // Defined in window/: the button records and their drawing, which read no keys.
  // Push buttons. Keys 0..255 are folded to upper case wherever they are
  // passed, so 'm' and 'M' name the same button.
  void buttonsetcolors(int back, int foreon, int foreoff, int high);
  void buttoncreate(int row, int col, const char* name, int buttonkey, const char* sltext);
  // alive: the label in the focus colour; pushed: the face one cell to the
  // right and no shadow.
  // Hides the cursor; a hidden window's buttons are not drawn.
  void buttondraw(int buttonkey, int alive, int pushed);
  void buttonsetavail(int buttonkey, int state);
  tbutton* buttonexist(int buttonkey);
  // Defined in input/: they wait for keys, and key input sits above windows (F1 help is a window).
  // Handles inchar (0: none) as if typed, then reads keys with getkey (F1
  // shows winhelp). Returns the pushed button's key, or 9 / 271 when tabexit
  // lets the focus leave past the last / first button. A keyclick on an
  // available button pushes it as its key would.
  int buttoninput(int inchar, int first, int tabexit);
  // The push alone: 200 ms pushed in, then up again; a key of no button is
  // ignored.
  void buttonpush(int buttonkey);

  // Defined in window/: the field records and their drawing, which read no keys.
  // Input fields. The setters change the defaults that later fieldcreate
  // calls copy; fields already made keep their own settings. Fields are
  // numbered 1, 2, 3 ... in creation order, until the window is closed.
  // answer: capacity (at least 1); field: visible cells (at least 1, at most
  // the interior width), cut to the capacity.
  void fieldsetlengths(int answer, int field);
  // back -1: the window's background colour at the time of the call.
  void fieldsetcolors(int back, int foreon, int foreoff);
  // ftrtype 0: codes 32 to 255; 1: letters; 2: digits; 3: letters and digits;
  // 4: only the extra characters. extra (may be null) is accepted by every
  // type, compared with the key upper-cased; it must stay valid while the
  // window is open.
  void fieldsetftr(int ftrtype, const char* extra);
  // caps: letters are stored upper-cased; restore: after editing the field
  // shows again what it showed before; empty: the field may be left with an
  // empty answer. Without it, the keys that end the editing are refused
  // while the answer is empty or only blanks (the blanks would be cut).
  void fieldsetattrib(int caps, int restore, int empty);
  // Window-relative position, clamped into the interior; the default answer
  // (null: empty) is cut to the capacity; sltext is shown on the status line
  // while the field is edited (may be null).
  void fieldcreate(int row, int col, const char* defaultasw, const char* sltext);
  // Replaces the answer (null: empty), cut to the capacity; not redrawn.
  void fieldsetasw(const char* answer, int fieldnb);
  // Writes all capacity + 1 characters of dest, the answer NUL-filled; a null
  // dest is left alone.
  void fieldgetasw(char* dest, int fieldnb);
  // Defined in input/: they wait for keys, and key input sits above windows (F1 help is a window).
  // Edits the field in place until Enter (13), Esc (27), Tab or Down (9),
  // Shift-Tab or Up (271) ends it, and returns that code. Trailing blanks of
  // the answer are removed at the end. A keyclick on the field moves the
  // insertion point to the clicked character (or behind the answer).
  int fieldinput(int fieldnb);
  // The whole form: the fields in their order, then the buttons. Returns the
  // pushed button's key, or 13 / 27 in a window without buttons. A keyclick
  // on a field moves the editing there (the field left is finished as Tab
  // finishes it), on an available button pushes it.
  int wininput();

  // Defined in input/: they wait for keys, and key input sits above windows (F1 help is a window).
  // Word-wrapped, paged text with " PgDown" and "  Esc" buttons. fore -1 is
  // the window's text colour; helpflag 0 reads raw keys (no F1 help).
  // PgUp and the wheel up go back a page, Home to the first; the wheel down
  // turns the page as PgDown does but never ends the text; a click pushes
  // the button under it.
  void wintext(const char* textptr, int fore, int high, int helpflag);
  void wintextfile(const char* path, int fore, int high);

 private:
  // Defined in window/, beside the construction and the closing that use them.
  void setdefaults();
  void freerecords();
};

}  // namespace orvalith
