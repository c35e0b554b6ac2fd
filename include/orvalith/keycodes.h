/// \file
/// The key codes that getkey() and the console's getch() report.
#pragma once

namespace orvalith {

// Key codes: 1..255 for keys the console reports as one character, 256 plus
// the PC scan code for extended keys.
constexpr int keybackspace = 8;   ///< Backspace (8)
constexpr int keytab = 9;         ///< Tab (9)
constexpr int keyenter = 13;      ///< Enter (13)
constexpr int keyesc = 27;        ///< Esc (27)
constexpr int keyshifttab = 271;  ///< Shift-Tab
constexpr int keyf1 = 315;        ///< F1: never returned by getkey(), which shows the help
constexpr int keyf10 = 324;       ///< F10
constexpr int keyup = 328;        ///< Up arrow
constexpr int keyleft = 331;      ///< Left arrow
constexpr int keyright = 333;     ///< Right arrow
constexpr int keydown = 336;      ///< Down arrow
constexpr int keypgdn = 337;      ///< PgDn
constexpr int keydel = 339;       ///< Delete
// Alt with a letter: 256 plus the letter key's scan code.
constexpr int keyalta = 286;  ///< Alt-A
constexpr int keyaltb = 304;  ///< Alt-B
constexpr int keyaltc = 302;  ///< Alt-C
constexpr int keyaltd = 288;  ///< Alt-D
constexpr int keyalte = 274;  ///< Alt-E
constexpr int keyaltf = 289;  ///< Alt-F
constexpr int keyaltg = 290;  ///< Alt-G
constexpr int keyalth = 291;  ///< Alt-H
constexpr int keyalti = 279;  ///< Alt-I
constexpr int keyaltj = 292;  ///< Alt-J
constexpr int keyaltk = 293;  ///< Alt-K
constexpr int keyaltl = 294;  ///< Alt-L
constexpr int keyaltm = 306;  ///< Alt-M
constexpr int keyaltn = 305;  ///< Alt-N
constexpr int keyalto = 280;  ///< Alt-O
constexpr int keyaltp = 281;  ///< Alt-P
constexpr int keyaltq = 272;  ///< Alt-Q
constexpr int keyaltr = 275;  ///< Alt-R
constexpr int keyalts = 287;  ///< Alt-S
constexpr int keyaltt = 276;  ///< Alt-T
constexpr int keyaltu = 278;  ///< Alt-U
constexpr int keyaltv = 303;  ///< Alt-V
constexpr int keyaltw = 273;  ///< Alt-W
constexpr int keyaltx = 301;  ///< Alt-X
constexpr int keyalty = 277;  ///< Alt-Y
constexpr int keyaltz = 300;  ///< Alt-Z

// Codes from 512 up are the library's own events, not keys; getkey()
// returns them, the console's getch() and kbhit() never do.

/// The screen took a new size (text mode CTERM only, after the terminal was
/// resized): the desktop, status line and menu bar are drawn at the new size
/// already; an application may lay its own windows out again. getkey()
/// returns it once per resize.
constexpr int keyresize = 515;

/// A click of the left mouse button. Mouse codes lie above 511, beyond every
/// key, and reach only a program that called mouseon(1); mousepos() gives
/// the cell of the last one.
constexpr int keyclick = 512;
/// The mouse wheel turned up (away from the user).
constexpr int keywheelup = 513;
/// The mouse wheel turned down (towards the user).
constexpr int keywheeldown = 514;

}  // namespace orvalith
