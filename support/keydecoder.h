// Turns terminal input bytes into PC key codes. A plain object fed bytes and
// elapsed time; it does no I/O of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
  // Adds a sequence (from the terminal's terminfo entry, say).
  void addsequence(const std::string& sequence, int key);

 private:
  std::string pending_;
  std::int64_t pendingsince_ = 0;
  int escdelay_;
};

}  // namespace orvalith::detail
