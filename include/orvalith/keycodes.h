// The key codes that getkey() and the console's getch() report.
#pragma once

namespace orvalith {

// Key codes: 1..255 for keys the console reports as one character, 256 plus
// the PC scan code for extended keys.
constexpr int keybackspace = 8;
constexpr int keytab = 9;
constexpr int keyenter = 13;
constexpr int keyesc = 27;
constexpr int keyshifttab = 271;
constexpr int keyf1 = 315;
constexpr int keyf10 = 324;
constexpr int keyup = 328;
constexpr int keyleft = 331;
constexpr int keyright = 333;
constexpr int keydown = 336;
constexpr int keypgdn = 337;
constexpr int keydel = 339;
// Alt with a letter: 256 plus the letter key's scan code.
constexpr int keyalta = 286;
constexpr int keyaltb = 304;
constexpr int keyaltc = 302;
constexpr int keyaltd = 288;
constexpr int keyalte = 274;
constexpr int keyaltf = 289;
constexpr int keyaltg = 290;
constexpr int keyalth = 291;
constexpr int keyalti = 279;
constexpr int keyaltj = 292;
constexpr int keyaltk = 293;
constexpr int keyaltl = 294;
constexpr int keyaltm = 306;
constexpr int keyaltn = 305;
constexpr int keyalto = 280;
constexpr int keyaltp = 281;
constexpr int keyaltq = 272;
constexpr int keyaltr = 275;
constexpr int keyalts = 287;
constexpr int keyaltt = 276;
constexpr int keyaltu = 278;
constexpr int keyaltv = 303;
constexpr int keyaltw = 273;
constexpr int keyaltx = 301;
constexpr int keyalty = 277;
constexpr int keyaltz = 300;

/// A click of the left mouse button. Mouse codes lie above 511, beyond every
/// key, and reach only a program that called mouseon(1); mousepos() gives
/// the cell of the last one.
constexpr int keyclick = 512;
/// The mouse wheel turned up (away from the user).
constexpr int keywheelup = 513;
/// The mouse wheel turned down (towards the user).
constexpr int keywheeldown = 514;

}  // namespace orvalith
