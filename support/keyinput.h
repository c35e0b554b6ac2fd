// The console's key pipeline: raw bytes through the decoder, decoded keys
// queued, and getch()'s two-step report of extended keys.
#pragma once

#include <deque>

#include "keydecoder.h"

namespace orvalith::detail {

class keyinput {
 public:
  static keyinput& instance();

  int getch();
  bool kbhit();
  // Forgets everything waiting (used when the console is reset).
  void reset();

 private:
  // The next key code; 0 when wait is false and none is ready.
  int nextkey(bool wait);
  // Gives the decoder the backend's own key strings, once per reset.
  void configure();

  keydecoder decoder_{keydecoder::escdelayfromenv()};
  bool configured_ = false;
  std::deque<int> keys_;
  int pendingscan_ = -1;  // the second half of an extended key
};

}  // namespace orvalith::detail
