// The console's key pipeline: raw bytes through the decoder, decoded keys
// queued with the time they arrived, and getch()'s two-step report of
// extended keys.
//
// Pasted characters (see keydecoder.h) keep their place among the keys, but
// only the reader of a field being edited takes them (take_input()):
// getch() and kbhit() skip and discard them, so a paste anywhere else is
// ignored whole and can never choose or push anything.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <deque>
#include <string_view>

#include "model/keydecoder.h"

namespace orvalith::detail {

struct input_event;

// How long a key may wait before getkey takes it for type-ahead and drops
// it. The keys of a burst (a multiplexer or a script sending several at
// once, a slow line delivering them in clumps) wait only while the program
// handles the ones before them: well under a millisecond each here, tens on
// a loaded machine or a slow line. A key pressed while the program was
// visibly busy (a 200 ms button push, a file loading) waits longer. 100 ms
// lies between the two, and a key that waited no longer still acts without
// a delay a person would notice, so it never acts "later".
inline constexpr std::int64_t typeahead_limit_ms = 100;

class key_input {
 public:
  static key_input& instance();

  // A typed key, passing over pasted characters. Library events (codes
  // from 512, keyresize) are not keys: getch() and kbhit() leave them to
  // read_key() and take_input().
  int getch();
  bool kbhit();
  // kbhit(), after waiting up to timeout_ms for input to come.
  bool kbhit_within(std::int64_t timeout_ms);
  // The next typed key or library event as one code (1..255, 256 + scan
  // code, 512 up), passing over pasted characters; waits for one. An event
  // comes before the keys waiting: it happened while they waited.
  int read_key();
  // The next typed key or library event as one code, or pasted character
  // (pasted(code)), waiting for one.
  int take_input();
  // Takes up to max pasted characters at once into out, as that many calls
  // of take_input() in a row would: the ones queued next, up to the first
  // typed key. Never looks at the terminal; 0 when no pasted character is
  // next (a typed key, an event, or nothing waiting).
  std::size_t take_pasted(unsigned char* out, std::size_t max);
  // Drops every typed key waiting now that arrived more than
  // typeahead_limit_ms ago, and the second half of an extended key whose
  // first half was read; newer keys stay, in order. Pasted characters always
  // stay: a paste is meant, however long it waited. The time a field spends
  // taking a paste does not count as waiting for the keys behind it.
  // takes_paste: the caller is a field's reader, which takes pasted
  // characters; a key behind a paste is then judged only once that paste is
  // taken.
  void drop_typeahead(bool takes_paste = false);
  // Whole keys and pasted characters taken in but not yet read.
  std::size_t waiting() const { return keys_.size() + pasted_.size(); }
  // Forgets everything waiting (used when the console is reset).
  void reset();

  // Whether mouse events are taken: without it they are dropped as they
  // come, so none ever reaches the program. Turning it off also drops the
  // ones waiting.
  void set_mouse(bool on);
  bool mouse() const { return mouse_; }
  // The cell of the last mouse event handed out (0, 0 before the first).
  int mouse_col() const { return mouse_col_; }
  int mouse_row() const { return mouse_row_; }

 private:
  // A typed key. pasted_before, the count of pasted characters queued before
  // it since the last reset, places it among them.
  struct timed_key {
    int code;
    std::int64_t arrived;
    std::uint64_t pasted_before;
    std::int64_t pasting_time;  // pasting_time_ when it was queued
  };

  // Takes in, without waiting, the input that has come (up to gather_limit
  // waiting), and decodes what is complete.
  void gather();
  // Waits until at least one whole key is queued, or with events, until an
  // event is owed.
  void wait_for_key(bool events);
  // Takes the library event owed, if any.
  bool take_event(int& code);
  // Takes what is owed before any wait: the second half of a key getch()
  // split, or the library event.
  bool take_owed(int& code);
  // Hands out the first queued typed key (skip_pasted() left one).
  int take_key();
  // Discards the pasted characters queued before the first typed key; true
  // when a typed key is left.
  bool skip_pasted();
  // True when the next input in order is a pasted character.
  bool pasted_first() const;
  // Pasted characters queued since the reset, taken or not.
  std::uint64_t pasted_queued() const { return pasted_taken_ + pasted_.size(); }
  // Queues a decoded key or pasted character.
  void queue(int code, std::int64_t arrived);
  // Queues pasted plain text, one character a byte.
  void queue_pasted(std::string_view text);
  // One look at the backend, waiting up to timeout ms; true when input came.
  bool receive(std::int64_t timeout);
  void accept(const input_event& event, std::int64_t arrived);
  // Queues every key the decoder can complete at now.
  void take_decoded(std::int64_t now);
  // Gives the decoder the backend's own key strings, once per reset.
  void configure();

  key_decoder decoder_{key_decoder::esc_delay_from_env()};
  bool configured_ = false;
  // Typed keys and pasted characters wait in two queues, their order kept by
  // pasted_before: dropping type-ahead then looks only at the few typed
  // keys, however long a paste is, and a pasted character takes one byte.
  std::deque<timed_key> keys_;
  std::deque<unsigned char> pasted_;
  static constexpr std::size_t gather_limit = 16384;
  bool cutting_paste_ = false;      // memory ran out in this paste: its rest is dropped
  std::uint64_t pasted_taken_ = 0;  // pasted characters taken or discarded since the reset
  // How long fields have spent taking pastes: from one pasted character to
  // the next one taken right after it.
  std::int64_t pasting_time_ = 0;
  static constexpr std::int64_t no_paste = INT64_MIN;
  std::int64_t last_pasted_take_ = no_paste;  // when the last input taken was pasted
  std::int64_t bytes_arrived_ = 0;            // when the bytes last fed to the decoder came
  // When the program last looked at the input. Where the backend cannot
  // tell when input arrived, what a quick look finds is dated from the look
  // before: the longest it can have waited. It starts at the clock's start,
  // so what was typed before the program first read input is type-ahead.
  std::int64_t last_look_ = 0;
  int pending_scan_ = -1;  // the second half of an extended key
  // The screen took a new size that read_key() or take_input() has not
  // reported yet. A flag, not a queued key: it is never type-ahead, and
  // several resizes before a read are reported once.
  bool resize_owed_ = false;
  // A mouse event as the code getkey gives it (keyclick ...), remembering
  // its cell; other codes pass unchanged.
  int hand_out(int code);
  bool mouse_ = false;
  int mouse_col_ = 0, mouse_row_ = 0;
};

}  // namespace orvalith::detail
