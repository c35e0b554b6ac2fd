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
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvalith::detail {

class keydecoder {
 public:
  // escdelay_ms: how long a lone ESC waits for the rest of a sequence.
  explicit keydecoder(int escdelay_ms = 50);

  // The escape delay from the ESCDELAY environment variable, else 50 ms.
  static int escdelayfromenv();

  void feed(const char* bytes, std::size_t n, std::int64_t now);
  // The next key: 1..255, or 256 + scan code; 0 when none is complete yet.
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
  // What an incomplete front becomes when no more bytes come in time.
  step expire() const;
  // A sequence added with addsequence() at the front: a full match, or
  // length 0 while the front is still a prefix of one.
  bool matchadded(step& result) const;

  // Drops the rest of an overlong sequence; false once it is over.
  bool skipoverlong();

  std::string pending_;
  std::int64_t pendingsince_ = 0;  // when the last bytes arrived
  bool overlong_ = false;          // inside a sequence too long to be a key
  int escdelay_;
  std::vector<std::pair<std::string, int>> added_;
};

}  // namespace orvalith::detail
