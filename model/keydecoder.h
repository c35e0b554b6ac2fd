// Turns terminal input bytes into PC key codes. A plain object fed bytes and
// elapsed time; it does no I/O of its own.
//
// It knows the sequences of xterm-like terminals (CSI and SS3, with xterm's
// modifier parameter), the Linux console and rxvt, plus any added with
// addsequence() (the terminal's own terminfo key strings). Alt with a letter
// arrives as ESC and the letter; ESC and a digit give F1..F10 (0 is F10); a
// lone ESC becomes Esc once the escape delay has passed without more bytes.
// A sequence it does not know is dropped whole; UTF-8 characters become
// their code page 437 code or are dropped.
//
// Bracketed paste: between ESC [ 200 ~ and ESC [ 201 ~ the bytes are text,
// never keys. Each pasted character comes out as pasted(code): UTF-8 as its
// code page 437 code (dropped when it has none), an ESC as 27, other control
// bytes as their own code below 32 (CR stays 13, LF 10, Tab 9); NUL and DEL
// are dropped. An end marker with another one already behind it was copied
// text and stays text; a start marker adds nothing. No escape delay
// applies inside a paste. A terminal sends a paste in one go, so when the
// end marker has not come after pastepause_ms without input, the paste is
// over and the bytes after it are keys again: a stray start marker cannot
// leave the keyboard dead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvalith::detail {

// A pasted character is pastedbase + its code page 437 code (0..255): above
// every key code (1..255, 256 + scan code), so it can never be taken for one.
inline constexpr int pastedbase = 0x10000;
constexpr int pasted(int code) {
  return pastedbase + code;
}
constexpr bool ispasted(int code) {
  return code >= pastedbase && code < pastedbase + 256;
}
constexpr int pastedcode(int code) {
  return code - pastedbase;
}

// The markers a terminal puts around a paste in bracketed paste mode.
inline constexpr std::string_view pastestart = "\x1b[200~";
inline constexpr std::string_view pasteend = "\x1b[201~";

// How long an open paste waits for more bytes before it is taken as over.
inline constexpr std::int64_t pastepause_ms = 1000;

class keydecoder {
 public:
  // escdelay_ms: how long a lone ESC waits for the rest of a sequence.
  explicit keydecoder(int escdelay_ms = 50);

  // The escape delay from the ESCDELAY environment variable, else 50 ms.
  static int escdelayfromenv();

  void feed(const char* bytes, std::size_t n, std::int64_t now);
  // The next key: 1..255, 256 + scan code, or a pasted() character; 0 when
  // none is complete yet.
  int next(std::int64_t now);
  // When a pending prefix will be decided without more bytes (-1: nothing
  // pending).
  std::int64_t deadline() const;
  // Adds a sequence (from the terminal's terminfo entry, say); it takes
  // precedence over the built-in decoding of the same bytes.
  void addsequence(const std::string& sequence, int key);

 private:
  // What the front of the pending bytes holds.
  struct step {
    std::size_t length = 0;  // bytes it covers (0: more bytes needed)
    int key = 0;             // the key, or 0 when those bytes are dropped
  };

  step decodefront() const;
  step decodeescape() const;
  step decodecsi() const;
  step decodess3() const;
  step decodeutf8(std::size_t at) const;
  // The front of the pending bytes inside a paste.
  step decodepasted() const;
  // What an incomplete front becomes when no more bytes come in time.
  step expire() const;
  // A sequence added with addsequence() at the front: a full match, or
  // length 0 while the front is still a prefix of one.
  bool matchadded(step& result) const;

  // Drops the rest of an overlong sequence; false once it is over.
  bool skipoverlong();

  // The bytes not yet decoded: buffer_ from head_ on.
  std::string_view pending() const { return std::string_view(buffer_).substr(head_); }
  void consume(std::size_t n);

  std::string buffer_;
  std::size_t head_ = 0;
  std::int64_t pendingsince_ = 0;  // when the last bytes arrived
  bool overlong_ = false;          // inside a sequence too long to be a key
  bool pasting_ = false;           // between the paste markers
  int escdelay_;
  std::vector<std::pair<std::string, int>> added_;
};

}  // namespace orvalith::detail
