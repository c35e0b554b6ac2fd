// What a terminal can do, read from its terminfo entry: plain strings and
// numbers, so that nothing else in the library needs the curses headers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvalith::detail {

struct terminal_caps {
  // Without padding.
  std::string smcup, rmcup, civis, cnorm, sgr0, bold, blink, rev, smul, el, clear, bel, rmam, smam,
      sc, rc, home, cub1, cuf1, cuu1, cud1, il1, dl1;
  // Parameterised, as terminfo writes them (padding dropped once expanded).
  std::string cup, hpa, vpa, cuf, cub, cuu, cud, ech, rep, setaf, setab, setf, setb, il, dl;
  // Bracketed paste on and off (the extended capabilities BE and BD); both
  // empty when the terminal lacks it or marks a paste otherwise than the
  // key decoder knows (PS, PE).
  std::string paste_on, paste_off;
  // The alternate character set: its switches (smacs, rmacs), the string
  // that makes it available (enacs), and which line-drawing characters it
  // has (acsc: pairs of the VT100's character and the one to send for it).
  std::string smacs, rmacs, enacs, acsc;
  // xterm's mouse reports of button presses with SGR coordinates (modes 1000
  // and 1006) on and off; both empty for a terminal without the protocol.
  std::string mouse_on, mouse_off;
  int colors = 0;  // 0 or less: no colours
  bool am = false, xenl = false, bce = false;
  // The terminal shows UTF-8. Not from terminfo but from the user's locale
  // (usercodeset.h): otherwise no byte from 0x80 up is ever sent to it.
  bool utf8 = true;
  // The entry's key strings (escape sequences only) and their key codes.
  std::vector<std::pair<std::string, int>> keys;
};

// Reads the entry of the terminal type term (nullptr: $TERM); false when the
// type is not known here.
bool read_terminfo(const char* term, terminal_caps& caps);

// Whether a terminal speaks xterm's mouse protocol: its entry names the
// mouse's key string (kmous, what xterm, tmux, screen, rxvt and the Linux
// console with gpm send), or its type is one of the families that report
// the mouse this way whatever their entry says (xterm..., tmux..., screen...,
// rxvt...). A terminal that knows mode 1000 but not 1006 reports in the
// older X10 form, which the key decoder reads as well.
bool speaks_xterm_mouse(const char* term, const std::string& kmous);

// True when the environment names a terminal whose repeat control (rep)
// cannot be trusted although its terminfo entry offers it: terminals that
// claim to be xterm without its REP, and multiplexers that pass it on
// wrongly for characters outside ASCII. env looks a variable up (nullptr:
// not set).
bool rep_unreliable(const char* (*env)(const char*));

// A parameterised string with its arguments filled in, without padding; ""
// for an empty string.
std::string expand_cap(const std::string& s, int a);
std::string expand_cap(const std::string& s, int a, int b);

// Drops terminfo padding ("$<5>", "$<2*/>"): it is meant for hardware
// terminals and would otherwise be sent literally.
std::string without_padding(const char* s);

}  // namespace orvalith::detail
