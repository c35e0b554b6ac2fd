// The key pipeline: input from the backend decoded, dated and queued, and
// handed out to getch(), kbhit() and the key readers above.
#include "keyinput.h"

#include <algorithm>
#include <new>

#include "backendchoice.h"
#include "orvalith/keycodes.h"
#include "screen.h"
#include "terminalsize.h"

namespace orvalith::detail {

key_input& key_input::instance() {
  static key_input input;
  return input;
}

void key_input::reset() {
  decoder_ = key_decoder(key_decoder::esc_delay_from_env());
  configured_ = false;
  keys_.clear();
  pasted_.clear();
  cutting_paste_ = false;
  pasted_taken_ = 0;
  pasting_time_ = 0;
  last_pasted_take_ = no_paste;
  bytes_arrived_ = 0;
  last_look_ = 0;
  pending_scan_ = -1;
  resize_owed_ = false;
}

void key_input::set_mouse(bool on) {
  mouse_ = on;
  if (!on) std::erase_if(keys_, [](const timed_key& k) { return is_mouse(k.code); });
  if (backend_created()) current_backend().set_mouse(on);
}

int key_input::hand_out(int code) {
  if (!is_mouse(code)) return code;
  mouse_col_ = detail::mouse_col(code);
  mouse_row_ = detail::mouse_row(code);
  return keyclick + static_cast<int>(mouse_event_kind(code));
}

void key_input::configure() {
  if (configured_) return;
  configured_ = true;
  // The backend may have been made after the mouse was asked for.
  if (mouse_) current_backend().set_mouse(true);
  for (const auto& [sequence, key] : current_backend().key_sequences())
    decoder_.add_sequence(sequence, key);
}

void key_input::queue(int code, std::int64_t arrived) {
  if (is_mouse(code)) {
    // Off, or on no cell of the screen: as if it never came.
    if (!mouse_) return;
    model_lock lock(model_mutex());
    const screen_model& m = model();
    if (detail::mouse_col(code) > m.cols || detail::mouse_row(code) > m.rows) return;
  }
  if (is_pasted(code)) {
    if (cutting_paste_) return;
    try {
      pasted_.push_back(static_cast<unsigned char>(pasted_code(code)));
    } catch (const std::bad_alloc&) {
      // A paste too large to hold is cut here: what came before stays,
      // the rest of it is dropped, up to the next typed key.
      cutting_paste_ = true;
    }
  } else {
    cutting_paste_ = false;
    keys_.push_back({code, arrived, pasted_queued(), pasting_time_});
  }
}

void key_input::queue_pasted(std::string_view text) {
  if (cutting_paste_ || text.empty()) return;
  const std::size_t before = pasted_.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  try {
    pasted_.insert(pasted_.end(), bytes, bytes + text.size());
    return;
  } catch (const std::bad_alloc&) {
    pasted_.resize(before);
  }
  // Too large to hold whole: as much of it as fits, one by one.
  for (const unsigned char c : text) queue(pasted(c), 0);
}

void key_input::take_decoded(std::int64_t now) {
  for (;;) {
    // A paste's plain text goes into the queue in one piece, not a key at a
    // time.
    queue_pasted(decoder_.next_pasted_text());
    const int key = decoder_.next(now);
    if (!key) return;
    queue(key, bytes_arrived_);
  }
}

void key_input::accept(const input_event& event, std::int64_t arrived) {
  backend& be = current_backend();
  if (event.resized) {
    // The screen is laid out anew and shown at once, before any key that
    // came after the resize is read.
    if (follow_terminal_size()) {
      resize_owed_ = true;
      present();
    }
    return;
  }
  if (event.key) {
    // A key that comes already decoded is a keystroke of its own: bytes
    // still waiting in the decoder were typed before it.
    while (decoder_.deadline() >= 0)
      if (int earlier = decoder_.next(decoder_.deadline())) queue(earlier, bytes_arrived_);
    queue(event.key, arrived);
    return;
  }
  // The decoder keeps its own time for the escape delay; the keys it
  // completes from these bytes arrived with them.
  decoder_.feed(event.bytes.data(), event.bytes.size(), be.now());
  bytes_arrived_ = arrived;
}

bool key_input::receive(std::int64_t timeout) {
  backend& be = current_backend();
  input_event event;
  bool got = be.wait_input(timeout, event);
  std::int64_t now = be.now();
  if (got) {
    // Only wait_for_key() waits, and only after a quick look found nothing,
    // so what a wait brings came just now.
    std::int64_t estimate = timeout == 0 ? last_look_ : now;
    accept(event, event.arrived.value_or(estimate));
  }
  last_look_ = now;
  return got;
}

void key_input::gather() {
  configure();
  // A paste may bring megabytes at once. Each read is decoded as it comes,
  // and taking in stops once plenty waits to be read: the rest stays in the
  // terminal until the reader has taken this, so memory stays small
  // whatever is pasted.
  while (waiting() < gather_limit && receive(0)) take_decoded(current_backend().now());
  take_decoded(current_backend().now());
}

void key_input::wait_for_key(bool events) {
  backend& be = current_backend();
  for (;;) {
    gather();
    if (waiting() != 0 || (events && resize_owed_)) return;
    // Nothing complete: wait for more, or until the decoder can decide the
    // bytes it holds (a lone Esc).
    std::int64_t due = decoder_.deadline();
    std::int64_t timeout = due < 0 ? -1 : std::max<std::int64_t>(0, due - be.now());
    if (timeout != 0) receive(timeout);
  }
}

bool key_input::pasted_first() const {
  return !pasted_.empty() && (keys_.empty() || pasted_taken_ < keys_.front().pasted_before);
}

bool key_input::skip_pasted() {
  const std::uint64_t up_to = keys_.empty() ? pasted_queued() : keys_.front().pasted_before;
  pasted_.erase(pasted_.begin(),
                pasted_.begin() + static_cast<std::ptrdiff_t>(up_to - pasted_taken_));
  pasted_taken_ = up_to;
  return !keys_.empty();
}

int key_input::getch() {
  if (pending_scan_ >= 0) {
    int scan = pending_scan_;
    pending_scan_ = -1;
    return scan;
  }
  configure();  // before the screen first goes out: the mouse with it
  present();
  do wait_for_key(false);
  while (!skip_pasted());
  const int key = take_key();
  if (key >= 256) {
    pending_scan_ = key - 256;
    return 0;
  }
  return key;
}

bool key_input::take_event(int& code) {
  if (!resize_owed_) return false;
  resize_owed_ = false;
  code = keyresize;
  return true;
}

bool key_input::take_owed(int& code) {
  if (pending_scan_ >= 0) {
    code = 256 + pending_scan_;
    pending_scan_ = -1;
    return true;
  }
  return take_event(code);
}

int key_input::take_key() {
  last_pasted_take_ = no_paste;
  const int code = hand_out(keys_.front().code);
  keys_.pop_front();
  return code;
}

int key_input::read_key() {
  int code = 0;
  if (take_owed(code)) return code;
  configure();  // before the screen first goes out: the mouse with it
  present();
  for (;;) {
    wait_for_key(true);
    if (take_event(code)) return code;
    if (skip_pasted()) break;
  }
  return take_key();
}

int key_input::take_input() {
  int code = 0;
  if (take_owed(code)) return code;
  // What is already here is read without a look at the terminal, and the
  // screen is shown only once the program is about to wait: not for every
  // character of a paste.
  if (waiting() == 0) {
    configure();
    present();
    wait_for_key(true);
    if (take_event(code)) return code;
  }
  if (pasted_first()) {
    code = pasted(pasted_.front());
    pasted_.pop_front();
    ++pasted_taken_;
    // Since the pasted character before, the field was taking this paste.
    // The clock is read at the first character, every few hundred after it
    // and at the last one queued, not for each: the time between two
    // readings counts whole, so nothing is lost, and a megabyte's paste
    // does not spend its time reading the clock.
    if (last_pasted_take_ == no_paste || (pasted_taken_ & 255) == 0 || !pasted_first()) {
      const std::int64_t now = current_backend().now();
      if (last_pasted_take_ != no_paste) pasting_time_ += now - last_pasted_take_;
      last_pasted_take_ = now;
    }
    return code;
  }
  return take_key();
}

std::size_t key_input::take_pasted(unsigned char* out, std::size_t max) {
  if (pending_scan_ >= 0 || resize_owed_ || !pasted_first()) return 0;
  const std::uint64_t up_to = keys_.empty() ? pasted_queued() : keys_.front().pasted_before;
  const std::size_t n = std::min<std::uint64_t>(max, up_to - pasted_taken_);
  const auto end = pasted_.begin() + static_cast<std::ptrdiff_t>(n);
  std::copy(pasted_.begin(), end, out);
  pasted_.erase(pasted_.begin(), end);
  pasted_taken_ += n;
  // The clock as take_input() reads it, once for the whole run: the time
  // between two readings counts whole.
  const std::int64_t now = current_backend().now();
  if (last_pasted_take_ != no_paste) pasting_time_ += now - last_pasted_take_;
  last_pasted_take_ = now;
  return n;
}

bool key_input::kbhit_within(std::int64_t timeout_ms) {
  if (kbhit()) return true;
  receive(timeout_ms);
  return kbhit();
}

bool key_input::kbhit() {
  if (pending_scan_ >= 0 || skip_pasted()) return true;
  configure();
  present();
  gather();
  return skip_pasted();
}

void key_input::drop_typeahead(bool takes_paste) {
  pending_scan_ = -1;
  // While a field is taking a paste, every key not yet read is behind it and
  // so not type-ahead yet: no need to look at the terminal for each
  // character.
  if (takes_paste && last_pasted_take_ != no_paste && pasted_first()) return;
  gather();
  const std::int64_t now = current_backend().now();
  // A key typed behind a paste has not waited while a field was taking the
  // paste, only before and after: the program was busy with what the user
  // gave it, not with something else.
  std::erase_if(keys_, [&](const timed_key& k) {
    // Judged once the paste in front of it is taken; a reader that takes
    // nothing of a paste reads the key next.
    if (takes_paste && k.pasted_before > pasted_taken_) return false;
    const std::int64_t waited = now - k.arrived - (pasting_time_ - k.pasting_time);
    return waited > typeahead_limit_ms;
  });
}

}  // namespace orvalith::detail
