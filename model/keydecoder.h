// Turns terminal input bytes into PC key codes. A plain object fed bytes and
// elapsed time; it does no I/O of its own.
//
// It knows the sequences of xterm-like terminals (CSI and SS3, with xterm's
// modifier parameter), the Linux console and rxvt, plus any added with
// add_sequence() (the terminal's own terminfo key strings). Alt with a letter
// arrives as ESC and the letter; ESC and a digit give F1..F10 (0 is F10); a
// lone ESC becomes Esc once the escape delay has passed without more bytes.
// A sequence it does not know is dropped whole; UTF-8 characters become
// their code page 437 code or are dropped.
//
// Bracketed paste: between ESC [ 200 ~ and ESC [ 201 ~ the bytes are text,
// never keys. Each pasted character comes out as pasted(code): UTF-8 as its
// code page 437 code (dropped when it has none), an ESC as 27, other control
// bytes as their own code below 32 (CR stays 13, LF 10, Tab 9); NUL and DEL
// are dropped. An end marker with a second one already behind it is text
// (the copied text held it), and a start marker inside a paste is dropped.
// No escape delay applies inside a paste. A terminal sends a paste in one
// go, so when the end marker has not come after paste_pause_ms without
// input, the paste is over and the bytes after it are keys again: a stray
// start marker cannot leave the keyboard dead.
//
// Mouse reports, in xterm's SGR form (ESC [ < b ; x ; y M or m) and in the
// older X10 form (ESC [ M and three bytes), come out as mouse_event() codes
// for a press of the left button and a turn of the wheel; releases, motion
// and the other buttons are dropped, and so is a report cut short or
// malformed, whole: no part of a report is ever taken for keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvalith::detail {

// A pasted character is pasted_base + its code page 437 code (0..255): above
// every key code (1..255, 256 + scan code), so it can never be taken for one.
inline constexpr int pasted_base = 0x10000;
constexpr int pasted(int code) {
  return pasted_base + code;
}
constexpr bool is_pasted(int code) {
  return code >= pasted_base && code < pasted_base + 256;
}
constexpr int pasted_code(int code) {
  return code - pasted_base;
}

// A mouse event is mouse_base + its kind, row and column (both from 1, up to
// mouse_limit - 1): above the pasted characters, so never taken for a key.
enum class mouse_kind { click = 0, wheel_up = 1, wheel_down = 2 };
inline constexpr int mouse_base = 0x1000000;
inline constexpr int mouse_limit = 2048;
constexpr int mouse_event(mouse_kind kind, int col, int row) {
  return mouse_base + (static_cast<int>(kind) << 22) + (row << 11) + col;
}
constexpr bool is_mouse(int code) {
  return code >= mouse_base && code < mouse_base + (3 << 22);
}
constexpr mouse_kind mouse_event_kind(int code) {
  return static_cast<mouse_kind>((code - mouse_base) >> 22);
}
constexpr int mouse_col(int code) {
  return (code - mouse_base) & (mouse_limit - 1);
}
constexpr int mouse_row(int code) {
  return ((code - mouse_base) >> 11) & (mouse_limit - 1);
}

// The markers a terminal puts around a paste in bracketed paste mode.
inline constexpr std::string_view paste_start = "\x1b[200~";
inline constexpr std::string_view paste_end = "\x1b[201~";

// How long an open paste waits for more bytes before it is taken as over.
inline constexpr std::int64_t paste_pause_ms = 1000;

class key_decoder {
 public:
  // escdelay_ms: how long a lone ESC waits for the rest of a sequence.
  explicit key_decoder(int escdelay_ms = 50);

  // The escape delay from the ESCDELAY environment variable, else 50 ms.
  static int esc_delay_from_env();

  void feed(const char* bytes, std::size_t n, std::int64_t now);
  // The next key: 1..255, 256 + scan code, a pasted() character or a
  // mouse_event(); 0 when none is complete yet.
  int next(std::int64_t now);
  // Inside a paste, the plain text at the front of the pending bytes, taken
  // at once: the bytes below 0x80 but NUL, ESC and DEL, each of which next()
  // would give as pasted(byte) one call at a time. Empty when the front is
  // anything else, or outside a paste. The view holds until the next call
  // of any other member.
  std::string_view next_pasted_text();
  // When a pending prefix will be decided without more bytes (-1: nothing
  // pending).
  std::int64_t deadline() const;
  // Adds a sequence (from the terminal's terminfo entry, say); it takes
  // precedence over the built-in decoding of the same bytes.
  void add_sequence(const std::string& sequence, int key);

 private:
  // What the front of the pending bytes holds.
  struct step {
    std::size_t length = 0;  // bytes it covers (0: more bytes needed)
    int key = 0;             // the key, or 0 when those bytes are dropped
  };

  step decode_front() const;
  step decode_escape() const;
  step decode_csi() const;
  step decode_ss3() const;
  // ESC [ M and its three bytes, or ESC [ < parameters M / m.
  step decode_x10_mouse() const;
  step decode_sgr_mouse() const;
  step decode_utf8(std::size_t at) const;
  // The front of the pending bytes inside a paste.
  step decode_pasted() const;
  // What an incomplete front becomes when no more bytes come in time.
  step expire() const;
  // Whether the front holds a sequence added with add_sequence(): result is
  // then the longest full match, or length 0 while the front is still a
  // prefix of a longer one.
  bool match_added(step& result) const;

  // Drops the rest of an overlong sequence; false once it is over.
  bool skip_overlong();
  // Drops what comes late of a mouse report whose start was dropped as cut
  // short; false once it is over.
  bool skip_mouse_tail(std::int64_t now);

  // The bytes not yet decoded: buffer_ from head_ on.
  std::string_view pending() const { return std::string_view(buffer_).substr(head_); }
  void consume(std::size_t n);

  std::string buffer_;
  std::size_t head_ = 0;
  std::int64_t pending_since_ = 0;  // when the last bytes arrived
  bool overlong_ = false;           // inside a sequence too long to be a key
  bool pasting_ = false;            // between the paste markers
  // The rest of a mouse report cut short may still come: -1 the numbers and
  // final of an SGR report, n > 0 the last n bytes of an X10 one.
  int mouse_tail_ = 0;
  int escdelay_;
  std::vector<std::pair<std::string, int>> added_;
};

}  // namespace orvalith::detail
