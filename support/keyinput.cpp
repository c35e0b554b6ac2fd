/*
 * Feeds the backend's input to the decoder and hands out key codes one at a time, queued keys
 * first. Peeking and reading share the queue and the pending scan code, so a key found by kbhit()
 * is still there for getch(). Both show the screen before they look for new input.
 */
#include "keyinput.h"

#include <algorithm>

#include "backend.h"
#include "screen.h"

namespace orvalith::detail {

keyinput& keyinput::instance() {
  static keyinput input;
  return input;
}

void keyinput::reset() {
  decoder_ = keydecoder(keydecoder::escdelayfromenv());
  // The fresh decoder has no added sequences, so configure() must run again.
  configured_ = false;
  keys_.clear();
  pendingscan_ = -1;
}

void keyinput::configure() {
  if (configured_) return;
  configured_ = true;
  for (const auto& [sequence, key] : currentbackend().keysequences())
    decoder_.addsequence(sequence, key);
}

int keyinput::nextkey(bool wait) {
  backend& be = currentbackend();
  configure();
  for (;;) {
    if (!keys_.empty()) {
      int key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (int key = decoder_.next(be.now())) return key;
    std::int64_t timeout = 0;
    if (wait) {
      std::int64_t due = decoder_.deadline();
      // No deadline gives -1, an unlimited wait; one already past gives 0.
      timeout = due < 0 ? -1 : std::max<std::int64_t>(0, due - be.now());
    }
    inputevent event;
    if (!be.waitinput(timeout, event)) {
      // Loops so that the decoder is asked again with the later time.
      if (wait) continue;
      return decoder_.next(be.now());
    }
    if (event.key) {
      // A key that comes already decoded is a keystroke of its own: bytes
      // still waiting in the decoder were typed before it.
      while (decoder_.deadline() >= 0)
        if (int earlier = decoder_.next(decoder_.deadline())) keys_.push_back(earlier);
      keys_.push_back(event.key);
    } else
      decoder_.feed(event.bytes.data(), event.bytes.size(), be.now());
  }
}

int keyinput::getch() {
  if (pendingscan_ >= 0) {
    int scan = pendingscan_;
    pendingscan_ = -1;
    return scan;
  }
  present();
  int key = nextkey(true);
  if (key >= 256) {
    // F1 as 256 + 0x3B returns 0 now and 59 on the next call.
    pendingscan_ = key - 256;
    return 0;
  }
  return key;
}

bool keyinput::kbhit() {
  if (pendingscan_ >= 0 || !keys_.empty()) return true;
  present();
  int key = nextkey(false);
  if (key == 0) return false;
  // To the front, since nextkey() may have left later keys queued.
  keys_.push_front(key);
  return true;
}

}  // namespace orvalith::detail
