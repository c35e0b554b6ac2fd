// The terminal driver's signal keys (Ctrl-C, Ctrl-\ and Ctrl-Z, or whatever
// the user's mode names) are switched off while the terminal's own paste
// comes in: with them on, the driver looks at every byte of a long paste
// before any reader sees it, which costs more than the reading. Bytes the
// driver took while they were off are read here: inside the paste they are
// text; after its end marker a signal key is the signal the driver would
// have raised.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace orvalith::detail {

class paste_signal_keys {
 public:
  paste_signal_keys() = default;  // no signal keys at all
  explicit paste_signal_keys(const termios& mode);

  struct outcome {
    std::size_t keep = 0;  // the bytes of the chunk to pass on
    int signal = 0;        // raise this after them; the rest of the chunk goes
  };
  // Follows the paste markers through a chunk just read, and finds the
  // first signal key outside a paste.
  outcome scan(std::string_view bytes);
  // Whether the chunks so far end inside a paste.
  bool inside_paste() const { return inside_; }
  // The paste's end never came (the key decoder gives up on it too).
  void give_up() { inside_ = false, held_.clear(); }

 private:
  unsigned char keys_[3] = {};
  int signals_[3] = {};
  int key_count_ = 0;
  bool inside_ = false;
  // The end of the last chunk, where a marker may have been cut off.
  std::string held_;
};

}  // namespace orvalith::detail
