/// \file
/// Framed, shadowed text windows.
///
/// A twindow is set up while it is closed (position, size, colours, title),
/// opened onto the screen, written into, moved, and closed again; closing puts
/// back exactly the cells it covered and returns every setting to its default.
/// Positions of the window itself are screen positions of its top-left frame
/// corner; every position inside it is window-relative: row 1, column 1 is the
/// first cell inside the frame.
#pragma once

#include <cstdint>

#include "orvalith/export.h"

namespace orvalith {

class tstatusline;

// twindow::winstatus
constexpr std::int16_t winclosed = 0;  ///< not on the screen
constexpr std::int16_t winopened = 1;  ///< open and shown
constexpr std::int16_t winhidden = 2;  ///< open, but its cells are off the screen

// The format argument of twindow::winwrite and winswrite.
constexpr int winwriteatcol = 0;    ///< from the given column
constexpr int winwriteleft = 1;     ///< from column 1
constexpr int winwritecentred = 2;  ///< centred in the row
constexpr int winwriteright = 3;    ///< ending at the last column

/// Shown by twindow::wintextfile when the file cannot be opened; read at each
/// call, so an application may point it at its own text.
extern ORVALITH_API const char* filenotfoundtext;

/// One remembered call of twindow::winswrite, arguments exactly as passed.
struct ttext {
  std::int16_t row;     ///< window-relative row, or -1: the current row
  std::int16_t col;     ///< window-relative column
  const char* text;     ///< the caller's string, not copied
  std::int16_t format;  ///< winwriteatcol, winwriteleft, winwritecentred or winwriteright
  std::int16_t fore;    ///< -1: the window's text colour
  std::int16_t back;    ///< -1: the window's background colour
  ttext* textnext;      ///< the next remembered call; null for the last
};

/// One push button of a window.
struct tbutton {
  const char* buttonname;    ///< the caller's string; at most 8 characters shown
  std::int16_t buttonkey;    ///< key code; 0..255 stored upper-cased
  std::int16_t buttonrow;    ///< window-relative
  std::int16_t buttoncol;    ///< window-relative
  std::int16_t buttonavail;  ///< 0: unavailable, drawn but never focused or pushed
  const char* buttonsltext;  ///< status-line help while focused; may be null
  tbutton* buttonnext;       ///< the next button made; null for the last
  tbutton* buttonprevious;   ///< the button made before; null for the first
};

/// One input field of a window.
struct tfield {
  std::int16_t fieldnumber;        ///< 1 for the first field of the window, then 2, 3...
  char* fieldanswer;               ///< owned, fieldanswerlength + 1 bytes, terminated
  std::int16_t fieldanswerlength;  ///< capacity of the answer
  std::int16_t fieldlength;        ///< visible cells
  std::int16_t fieldrow;           ///< window-relative
  std::int16_t fieldcol;           ///< window-relative
  std::int16_t fieldbackcolor;     ///< background of the field's cells
  std::int16_t fieldforecoloron;   ///< text colour while the field is edited
  std::int16_t fieldforecoloroff;  ///< text colour otherwise
  std::int16_t fieldftr;           ///< filter type, 0 to 4 (see fieldsetftr())
  const char* fieldxtraftr;        ///< the filter's extra characters; never null
  std::int16_t fieldcapsflag;      ///< nonzero: letters stored upper-cased
  std::int16_t fieldrestoreflag;   ///< nonzero: after editing it shows what it showed before
  std::int16_t fieldnullflag;      ///< nonzero: may be left with an empty answer
  const char* fieldsltext;         ///< status-line help while edited; may be null
  tfield* fieldnext;               ///< the next field; null for the last
  tfield* fieldprevious;           ///< the field before; null for the first
};

/// A framed, shadowed window with its texts, push buttons and input fields.
class ORVALITH_API twindow {
 public:
  // Cell buffers: cells in row order, character byte then attribute byte.
  char* winunder;                   ///< what the window's rectangle covered
  char* winrshadow;                 ///< what the right-shadow column covered
  char* winrshadowd;                ///< the same cells darkened: what the right shadow shows
  char* winbshadow;                 ///< what the bottom-shadow row covered
  char* winbshadowd;                ///< the same cells darkened
  char* winfront;                   ///< the window's own cells while it is hidden
  const char* wintitle;             ///< in the top frame line; the caller's string, may be null
  const char* winhelp;              ///< the F1 text of its buttons and fields; not copied
  ttext* wintextfirst;              ///< the first remembered winswrite(); null without
  ttext* wintextlast;               ///< the last remembered winswrite()
  twindow* winnext;                 ///< kept null; no operation uses these links
  twindow* winprevious;             ///< kept null
  tstatusline* winslptr;            ///< not owned
  std::int16_t winrow;              ///< screen row of the top frame line
  std::int16_t wincol;              ///< screen column of the left frame line
  std::int16_t winheight;           ///< rows, frame included
  std::int16_t winwidth;            ///< columns, frame included
  std::int16_t winbackcolor;        ///< background colour
  std::int16_t winforecolor;        ///< frame and text colour
  std::int16_t wincurrow;           ///< row of the next current-row write
  std::int16_t winstatus;           ///< winclosed, winopened or winhidden
  std::int16_t dfieldanswerlength;  ///< new fields: capacity of the answer
  std::int16_t dfieldlength;        ///< new fields: visible cells
  std::int16_t dfieldbackcolor;     ///< new fields: background
  std::int16_t dfieldforecoloron;   ///< new fields: text colour while edited
  std::int16_t dfieldforecoloroff;  ///< new fields: text colour otherwise
  std::int16_t dfieldftr;           ///< new fields: filter type
  const char* dfieldxtraftr;        ///< new fields: the filter's extra characters
  std::int16_t dfieldcapsflag;      ///< new fields: letters upper-cased
  std::int16_t dfieldrestoreflag;   ///< new fields: shown as before after editing
  std::int16_t dfieldnullflag;      ///< new fields: empty answers allowed
  std::int16_t fieldcount;          ///< fields made since the window was opened
  tfield* fieldfirst;               ///< field 1; null without fields
  tfield* fieldlast;                ///< the field made last
  std::int16_t buttonbackcolor;     ///< background of every button
  std::int16_t buttonforecoloron;   ///< label of the focused button
  std::int16_t buttonforecoloroff;  ///< label of the other buttons
  std::int16_t buttonhighcolor;     ///< the hotkey letter of a label
  tbutton* buttonfirst;             ///< the first button made; null without buttons
  tbutton* buttonlast;              ///< the button made last
  std::int16_t screenheight;        ///< read from the console at construction
  std::int16_t screenwidth;         ///< read from the console at construction

  /// Defaults only; touches neither console nor screen.
  // Defined in window/, as is every group below that waits for no key.
  twindow();
  /// Closes an open window first.
  ~twindow();
  /// Not copyable: the window owns its save buffers and records.
  twindow(const twindow&) = delete;
  /// Not copyable: the window owns its save buffers and records.
  twindow& operator=(const twindow&) = delete;

  // Defined in window/: the settings and their clamping. They are made while
  // the window is closed; positions and sizes are clamped, so that the window
  // keeps row 1 and the last row free.

  /// The screen height read at construction.
  int wingetscreenheight();
  /// The screen width read at construction.
  int wingetscreenwidth();
  /// Screen row and column of the top-left frame corner.
  void winsetpos(int row, int col);
  /// Screen row of the top frame line.
  int wingetrow();
  /// Screen column of the left frame line.
  int wingetcol();
  /// Rows and columns, frame included.
  void winsetsize(int height, int width);
  /// Rows, frame included.
  int wingetheight();
  /// Columns, frame included.
  int wingetwidth();
  /// Background colour, and frame and text colour.
  void winsetcolors(int back, int fore);
  /// The title in the top frame line (null or empty: none); not copied.
  void winsettitle(const char* title);
  /// The F1 help text of the window's buttons and fields; not copied.
  void winsethelp(const char* ptrtohelp);
  /// The status line that shows the buttons' and fields' help lines.
  void winsetslptr(tstatusline* slptr);

  // Defined in window/: they only save, draw and put back screen cells.

  /// Saves the cells under the window and its shadow, then draws the frame,
  /// the title, the empty interior and the shadow.
  void winopen();
  /// Puts back the cells the window covered, frees its records and returns
  /// every setting to its default.
  void winclose();
  /// Saves the cells the window and its shadow are about to cover.
  void winsavescreen();
  /// Puts back the cells winsavescreen() saved.
  void winrestorescreen();

  // Defined in window/: output into the window, which waits for no key.

  /// Blanks a window-relative rectangle of the interior in the window's
  /// colours.
  void winclear(int left, int top, int right, int bottom);
  /// Writes text into one row of the interior, cut to its width; the next
  /// current-row write goes to the row below, and one past the last row
  /// scrolls the interior up. format: winwriteatcol, winwriteleft,
  /// winwritecentred or winwriteright (0 to 3); row -1: the current row;
  /// fore/back -1: the window's colours.
  void winwrite(const char* text, int row, int col, int format, int fore, int back);
  /// Writes as winwrite() does and remembers the call (a ttext record).
  void winswrite(const char* text, int row, int col, int format, int fore, int back);

  // Defined in window/: they only move screen cells.

  /// Takes the window off the screen, keeping its cells; the cells it
  /// covered come back.
  void winhide();
  /// Shows a hidden window again where it is placed.
  void winunhide();
  /// Moves an open window to another screen position, clamped.
  void winmove(int row, int col);
  /// Moves the window one cell: 'U', 'D', 'L' or 'R', either case.
  void winscroll(char direction);

  // Defined in window/: the button records and their drawing, which read no
  // keys. Keys 0..255 are folded to upper case wherever they are passed, so
  // 'm' and 'M' name the same button.

  /// The colours of the window's buttons: background, focused label, other
  /// labels, hotkey letter.
  void buttonsetcolors(int back, int foreon, int foreoff, int high);
  /// Makes a button at a window-relative position and draws it; sltext is its
  /// status-line help while focused (may be null).
  void buttoncreate(int row, int col, const char* name, int buttonkey, const char* sltext);
  /// Draws a button. alive: the label in the focus colour; pushed: the face
  /// one cell to the right and no shadow. Hides the cursor; a hidden
  /// window's buttons are not drawn.
  void buttondraw(int buttonkey, int alive, int pushed);
  /// Makes a button available (state nonzero) or unavailable; not redrawn.
  void buttonsetavail(int buttonkey, int state);
  /// The button with that key, or null.
  tbutton* buttonexist(int buttonkey);

  // Defined in input/: they wait for keys, and key input sits above windows
  // (F1 help is a window).

  /// Handles inchar (0: none) as if typed, then reads keys with getkey (F1
  /// shows winhelp), the focus starting at button first. Returns the pushed
  /// button's key, or 9 / 271 when tabexit lets the focus leave past the
  /// last / first button. A keyclick on an available button pushes it as
  /// its key would.
  int buttoninput(int inchar, int first, int tabexit);
  /// The push alone: 200 ms pushed in, then up again; a key of no button is
  /// ignored.
  void buttonpush(int buttonkey);

  // Defined in window/: the field records and their drawing, which read no
  // keys. The setters change the defaults that later fieldcreate calls copy;
  // fields already made keep their own settings. Fields are numbered 1, 2,
  // 3 ... in creation order, until the window is closed.

  /// answer: capacity (at least 1); field: visible cells (at least 1, at most
  /// the interior width), cut to the capacity.
  void fieldsetlengths(int answer, int field);
  /// Background, colour while edited, colour otherwise; back -1: the
  /// window's background colour at the time of the call.
  void fieldsetcolors(int back, int foreon, int foreoff);
  /// ftrtype 0: codes 32 to 255; 1: letters; 2: digits; 3: letters and digits;
  /// 4: only the extra characters. extra (may be null) is accepted by every
  /// type, compared with the key upper-cased; it must stay valid while the
  /// window is open.
  void fieldsetftr(int ftrtype, const char* extra);
  /// caps: letters are stored upper-cased; restore: after editing the field
  /// shows again what it showed before; empty: the field may be left with an
  /// empty answer. Without it, the keys that end the editing are refused
  /// while the answer is empty or only blanks (the blanks would be cut).
  void fieldsetattrib(int caps, int restore, int empty);
  /// Makes the next field at a window-relative position, clamped into the
  /// interior, and draws it; the default answer (null: empty) is cut to the
  /// capacity; sltext is shown on the status line while the field is edited
  /// (may be null).
  void fieldcreate(int row, int col, const char* defaultasw, const char* sltext);
  /// Replaces the answer (null: empty), cut to the capacity; not redrawn.
  void fieldsetasw(const char* answer, int fieldnb);
  /// Writes all capacity + 1 characters of dest, the answer NUL-filled; a null
  /// dest is left alone.
  void fieldgetasw(char* dest, int fieldnb);

  // Defined in input/: they wait for keys, and key input sits above windows
  // (F1 help is a window).

  /// Edits the field in place until Enter (13), Esc (27), Tab or Down (9),
  /// Shift-Tab or Up (271) ends it, and returns that code. Trailing blanks of
  /// the answer are removed at the end. A keyclick on the field moves the
  /// insertion point to the clicked character (or behind the answer).
  int fieldinput(int fieldnb);
  /// The whole form: the fields in their order, then the buttons. Returns the
  /// pushed button's key, or 13 / 27 in a window without buttons. A keyclick
  /// on a field moves the editing there (the field left is finished as Tab
  /// finishes it), on an available button pushes it.
  int wininput();

  /// Word-wrapped, paged text with " PgDown" and "  Esc" buttons. fore -1 is
  /// the window's text colour, high the colour between '~' marks; helpflag 0
  /// reads raw keys (no F1 help). PgUp and the wheel up go back a page, Home
  /// to the first; the wheel down turns the page as PgDown does but never
  /// ends the text; a click pushes the button under it.
  void wintext(const char* textptr, int fore, int high, int helpflag);
  /// A text file shown as wintext() shows a text, read as the pages need it;
  /// *filenotfoundtext when it cannot be opened.
  void wintextfile(const char* path, int fore, int high);

 private:
  // Defined in window/, beside the construction and the closing that use them.
  void setdefaults();
  void freerecords();
};

}  // namespace orvalith
