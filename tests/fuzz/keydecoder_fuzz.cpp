// Fuzzes the key decoder: arbitrary bytes, cut into arbitrary pieces and
// spread over arbitrary time, never crash it, never make it loop, always
// give valid key codes, pasted characters or mouse events on a cell, and
// are always consumed once enough time passes (the escape delay, or the pause that ends a paste
// whose end marker never comes). Cutting the same bytes differently, with no time passing (and an
// escape delay to wait for the rest of a sequence), changes nothing, except where a paste's end
// marker has another behind it: whether the first is pasted text depends on whether the second had
// already come. Taking a paste's plain text in one piece gives the same keys as next() one by one.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/keydecoder.h"

using orvalith::detail::is_mouse;
using orvalith::detail::is_pasted;
using orvalith::detail::key_decoder;
using orvalith::detail::mouse_col;
using orvalith::detail::mouse_row;
using orvalith::detail::paste_pause_ms;

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// A few strings a terminfo entry might add, some overlapping the built-in
// sequences, one a prefix of another.
void addterminfo(key_decoder& d) {
  d.add_sequence("\x1bOP", 315);
  d.add_sequence("\x1b[11~", 315);
  d.add_sequence("\x1b[Z", 271);
  d.add_sequence("\x1b[2", 338);
  d.add_sequence("\x1b[25~", 340);
}

// Drains every key available at now; the count is bounded by the bytes fed.
// With bulk, a paste's plain text is taken as a whole first, byte by byte the
// pasted characters next() would give.
void drain(key_decoder& d, std::int64_t now, std::size_t fed, std::vector<int>& keys,
           bool bulk = false) {
  for (;;) {
    if (bulk)
      for (const char c : d.next_pasted_text()) {
        const auto byte = static_cast<unsigned char>(c);
        check(byte != 0 && byte != 0x1B && byte < 0x7F);
        keys.push_back(orvalith::detail::pasted(byte));
      }
    check(keys.size() <= fed);
    int key = d.next(now);
    if (key == 0) return;
    check((key >= 1 && key <= 255) || (key >= 256 && key <= 511) || is_pasted(key) ||
          (is_mouse(key) && mouse_col(key) >= 1 && mouse_row(key) >= 1));
    keys.push_back(key);
    check(keys.size() <= fed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  int escdelay = data[0] % 64;
  bool added = data[1] & 1;
  bool timepasses = data[1] & 2;
  bool bulk = data[1] & 4;
  data += 2;
  size -= 2;

  // Pieces: a length byte (low 4 bits + 1) and a time step (high 4 bits).
  key_decoder pieces(escdelay);
  if (added) addterminfo(pieces);
  std::vector<int> piecekeys;
  std::vector<std::uint8_t> bytes;
  std::int64_t now = 0;
  std::size_t fed = 0;
  for (std::size_t i = 0; i < size;) {
    std::uint8_t control = data[i++];
    std::size_t length = (control & 0x0F) + 1;
    if (length > size - i) length = size - i;
    if (timepasses) now += (control >> 4) * 10;
    pieces.feed(reinterpret_cast<const char*>(data + i), length, now);
    bytes.insert(bytes.end(), data + i, data + i + length);
    fed += length;
    i += length;
    drain(pieces, now, fed, piecekeys, bulk);
  }
  now += escdelay + paste_pause_ms + 1;
  drain(pieces, now, fed, piecekeys, bulk);
  check(pieces.deadline() == -1);
  check(pieces.next(now + 1000) == 0);

  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t firstend = all.find("\x1b[201~");
  const bool twoends = firstend != std::string_view::npos &&
                       all.find("\x1b[201~", firstend + 1) != std::string_view::npos;
  if (!timepasses && escdelay > 0 && !twoends) {
    key_decoder whole(escdelay);
    if (added) addterminfo(whole);
    std::vector<int> wholekeys;
    whole.feed(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0);
    drain(whole, 0, fed, wholekeys);
    drain(whole, escdelay + paste_pause_ms + 1, fed, wholekeys);
    check(whole.deadline() == -1);
    check(wholekeys == piecekeys);
  }
  return 0;
}
