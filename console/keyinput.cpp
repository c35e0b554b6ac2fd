#include "keyinput.h"

#include <algorithm>

#include "backendchoice.h"
#include "screen.h"

namespace orvalith::detail {

keyinput& keyinput::instance() {
  static keyinput input;
  return input;
}

void keyinput::reset() {
  decoder_ = keydecoder(keydecoder::escdelayfromenv());
  configured_ = false;
  keys_.clear();
  pasted_.clear();
  pastedtaken_ = 0;
  pastingtime_ = 0;
  lastpastedtake_ = nopaste;
  bytesarrived_ = 0;
  lastlook_ = 0;
  pendingscan_ = -1;
}

void keyinput::configure() {
  if (configured_) return;
  configured_ = true;
  for (const auto& [sequence, key] : currentbackend().keysequences())
    decoder_.addsequence(sequence, key);
}

void keyinput::queue(int code, std::int64_t arrived) {
  if (ispasted(code)) {
    pasted_.push_back(static_cast<unsigned char>(pastedcode(code)));
  } else {
    keys_.push_back({code, arrived, pastedqueued(), pastingtime_});
  }
}

void keyinput::takedecoded(std::int64_t now) {
  while (int key = decoder_.next(now)) queue(key, bytesarrived_);
}

void keyinput::accept(const inputevent& event, std::int64_t arrived) {
  backend& be = currentbackend();
  if (event.key) {
    // A key that comes already decoded is a keystroke of its own: bytes
    // still waiting in the decoder were typed before it.
    while (decoder_.deadline() >= 0)
      if (int earlier = decoder_.next(decoder_.deadline())) queue(earlier, bytesarrived_);
    queue(event.key, arrived);
    return;
  }
  // The decoder keeps its own time for the escape delay; the keys it
  // completes from these bytes arrived with them.
  decoder_.feed(event.bytes.data(), event.bytes.size(), be.now());
  bytesarrived_ = arrived;
}

bool keyinput::receive(std::int64_t timeout) {
  backend& be = currentbackend();
  inputevent event;
  bool got = be.waitinput(timeout, event);
  std::int64_t now = be.now();
  if (got) {
    // Only waitforkey() waits, and only after a quick look found nothing,
    // so what a wait brings came just now.
    std::int64_t estimate = timeout == 0 ? lastlook_ : now;
    accept(event, event.arrived.value_or(estimate));
  }
  lastlook_ = now;
  return got;
}

void keyinput::gather() {
  configure();
  while (receive(0)) {
  }
  takedecoded(currentbackend().now());
}

void keyinput::waitforkey() {
  backend& be = currentbackend();
  for (;;) {
    gather();
    if (waiting() != 0) return;
    // Nothing complete: wait for more, or until the decoder can decide the
    // bytes it holds (a lone Esc).
    std::int64_t due = decoder_.deadline();
    std::int64_t timeout = due < 0 ? -1 : std::max<std::int64_t>(0, due - be.now());
    if (timeout != 0) receive(timeout);
  }
}

bool keyinput::pastedfirst() const {
  return !pasted_.empty() && (keys_.empty() || pastedtaken_ < keys_.front().pastedbefore);
}

bool keyinput::skippasted() {
  const std::uint64_t upto = keys_.empty() ? pastedqueued() : keys_.front().pastedbefore;
  pasted_.erase(pasted_.begin(),
                pasted_.begin() + static_cast<std::ptrdiff_t>(upto - pastedtaken_));
  pastedtaken_ = upto;
  return !keys_.empty();
}

int keyinput::getch() {
  if (pendingscan_ >= 0) {
    int scan = pendingscan_;
    pendingscan_ = -1;
    return scan;
  }
  present();
  do waitforkey();
  while (!skippasted());
  lastpastedtake_ = nopaste;
  int key = keys_.front().code;
  keys_.pop_front();
  if (key >= 256) {
    pendingscan_ = key - 256;
    return 0;
  }
  return key;
}

int keyinput::takeinput() {
  if (pendingscan_ >= 0) {
    int scan = pendingscan_;
    pendingscan_ = -1;
    return 256 + scan;
  }
  // What is already here is read without a look at the terminal, and the
  // screen is shown only once the program is about to wait: not for every
  // character of a paste.
  if (waiting() == 0) {
    present();
    waitforkey();
  }
  if (pastedfirst()) {
    const int code = pasted(pasted_.front());
    pasted_.pop_front();
    ++pastedtaken_;
    // Since the pasted character before, the field was taking this paste.
    const std::int64_t now = currentbackend().now();
    if (lastpastedtake_ != nopaste) pastingtime_ += now - lastpastedtake_;
    lastpastedtake_ = now;
    return code;
  }
  lastpastedtake_ = nopaste;
  int code = keys_.front().code;
  keys_.pop_front();
  return code;
}

bool keyinput::kbhit() {
  if (pendingscan_ >= 0 || skippasted()) return true;
  present();
  gather();
  return skippasted();
}

void keyinput::droptypeahead(bool takespaste) {
  pendingscan_ = -1;
  // While a field is taking a paste, every key not yet read is behind it and
  // so not type-ahead yet: no need to look at the terminal for each
  // character.
  if (takespaste && lastpastedtake_ != nopaste && pastedfirst()) return;
  gather();
  const std::int64_t now = currentbackend().now();
  // A key typed behind a paste has not waited while a field was taking the
  // paste, only before and after: the program was busy with what the user
  // gave it, not with something else.
  std::erase_if(keys_, [&](const timedkey& k) {
    // Judged once the paste in front of it is taken; a reader that takes
    // nothing of a paste reads the key next.
    if (takespaste && k.pastedbefore > pastedtaken_) return false;
    const std::int64_t waited = now - k.arrived - (pastingtime_ - k.pastingtime);
    return waited > typeaheadlimit_ms;
  });
}

}  // namespace orvalith::detail
