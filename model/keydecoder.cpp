// The key decoder: terminal bytes to PC key codes and pasted characters.
#include "keydecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "glyphs.h"
#include "orvalith/keycodes.h"

namespace orvalith::detail {

namespace {

constexpr char esc = '\x1b';
constexpr int extended = 256;
constexpr int altletterO = extended + 0x18;
// A CSI or SS3 run longer than this without its final byte is no key: it is
// dropped up to and including its final byte.
constexpr std::size_t longest_sequence = 32;
constexpr int overlong_mark = -1;
// The step keys of the paste markers: negative, so never taken for a key.
constexpr int paste_start_mark = -2;
constexpr int paste_end_mark = -3;
// A mouse report cut short, its start dropped: SGR, or X10 (whose step
// length tells how much of it came).
constexpr int sgr_cut_mark = -4;
constexpr int x10_cut_mark = -5;
constexpr std::size_t x10_length = 6;
constexpr std::size_t paste_end_length = paste_end.size();

// The PC keys that terminals send as sequences, with their scan codes
// plain and with Shift, Ctrl and Alt (Shift leaves the grey keys plain).
enum class base_key {
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  home,
  up,
  pgup,
  left,
  right,
  end,
  down,
  pgdn,
  ins,
  del,
  none
};

struct scan_codes {
  int plain, shift, ctrl, alt;
};

constexpr scan_codes key_scans[] = {
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x47, 0x47, 0x77, 0x97}, {0x48, 0x48, 0x8D, 0x98}, {0x49, 0x49, 0x84, 0x99},
    {0x4B, 0x4B, 0x73, 0x9B}, {0x4D, 0x4D, 0x74, 0x9D}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x50, 0x50, 0x91, 0xA0}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3},
};

// Modifier bits as xterm counts them in its parameter (value - 1).
constexpr int mod_shift = 1, mod_alt = 2, mod_ctrl = 4, mod_meta = 8;

int pc_code(base_key key, int mods) {
  if (key == base_key::none) return 0;
  const scan_codes& s = key_scans[static_cast<int>(key)];
  if (mods & mod_ctrl) return extended + s.ctrl;
  if (mods & (mod_alt | mod_meta)) return extended + s.alt;
  if (mods & mod_shift) return extended + s.shift;
  return extended + s.plain;
}

base_key f_key(int index) {
  return static_cast<base_key>(index);
}

// Scan codes of the letter keys, a to z: Alt with a letter.
constexpr int letter_scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                  0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                  0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

int alt_letter(char c) {
  if (c >= 'a' && c <= 'z') return extended + letter_scans[c - 'a'];
  if (c >= 'A' && c <= 'Z') return extended + letter_scans[c - 'A'];
  return 0;
}

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The key of a VT220-style "CSI n ~" number (xterm, Linux console, rxvt).
base_key tilde_key(int n) {
  switch (n) {
    case 1:
    case 7:
      return base_key::home;
    case 2:
      return base_key::ins;
    case 3:
      return base_key::del;
    case 4:
    case 8:
      return base_key::end;
    case 5:
      return base_key::pgup;
    case 6:
      return base_key::pgdn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return f_key(n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return f_key(n - 12);
    case 23:
      return base_key::f11;
    case 24:
      return base_key::f12;
    default:
      return base_key::none;
  }
}

// Final letters shared by CSI and SS3: cursor keys, Home, End, F1..F4.
base_key letter_key(char final) {
  switch (final) {
    case 'A':
      return base_key::up;
    case 'B':
      return base_key::down;
    case 'C':
      return base_key::right;
    case 'D':
      return base_key::left;
    case 'H':
      return base_key::home;
    case 'F':
      return base_key::end;
    case 'P':
      return base_key::f1;
    case 'Q':
      return base_key::f2;
    case 'R':
      return base_key::f3;
    case 'S':
      return base_key::f4;
    default:
      return base_key::none;
  }
}

// rxvt's lower-case cursor finals: Shift after CSI, Ctrl after SS3.
base_key rxvt_arrow(char final) {
  switch (final) {
    case 'a':
      return base_key::up;
    case 'b':
      return base_key::down;
    case 'c':
      return base_key::right;
    case 'd':
      return base_key::left;
    default:
      return base_key::none;
  }
}

// Parameters "n;m;..." into numbers (an empty one is -1); false when they
// hold anything else (private markers, intermediates, sub-parameters).
bool parse_params(std::string_view text, int* numbers, int capacity, int& count) {
  count = 0;
  int value = -1;
  for (char c : text) {
    if (is_digit(c)) {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) return false;
    } else if (c == ';') {
      if (count == capacity) return false;
      numbers[count++] = value;
      value = -1;
    } else {
      return false;
    }
  }
  if (text.empty()) return true;
  if (count == capacity) return false;
  numbers[count++] = value;
  return true;
}

// xterm's modifier parameter (2 = Shift ... 16) as modifier bits, or -1.
int modifier_bits(int parameter) {
  if (parameter < 0 || parameter == 1) return 0;
  if (parameter < 1 || parameter > 16) return -1;
  return parameter - 1;
}

int csi_key(std::string_view params, char final) {
  int numbers[4];
  int count = 0;
  if (!parse_params(params, numbers, 4, count)) return 0;
  int first = count > 0 ? numbers[0] : -1;
  int mods = modifier_bits(count > 1 ? numbers[1] : -1);
  if (mods < 0 || count > 2) return 0;
  if (final == '~' && first == 200 && count == 1) return paste_start_mark;
  switch (final) {
    case '~':
      return pc_code(tilde_key(first), mods);
    case '^':  // rxvt: Ctrl
      return count == 1 ? pc_code(tilde_key(first), mod_ctrl) : 0;
    case '$':  // rxvt: Shift
      return count == 1 ? pc_code(tilde_key(first), mod_shift) : 0;
    case '@':  // rxvt: Ctrl and Shift
      return count == 1 ? pc_code(tilde_key(first), mod_ctrl | mod_shift) : 0;
    case 'Z':
      return keyshifttab;
    default:
      break;
  }
  if (count == 0)
    if (base_key k = rxvt_arrow(final); k != base_key::none) return pc_code(k, mod_shift);
  // Cursor keys and F1..F4 carry no first number, or 1 when a modifier follows.
  if (first != -1 && first != 1) return 0;
  return pc_code(letter_key(final), mods);
}

// The event of a mouse report: button code b as xterm sends it (the low
// two bits the button, 4, 8 and 16 the modifiers, 32 motion, 64 the wheel),
// at column x and row y; 0 for what is dropped.
int mouse_code(int b, int x, int y, bool press) {
  if (!press || x < 1 || y < 1 || x >= mouse_limit || y >= mouse_limit) return 0;
  const int button = b & ~(4 | 8 | 16);  // a modifier held changes nothing
  if (button == 0) return mouse_event(mouse_kind::click, x, y);
  if (button == 64) return mouse_event(mouse_kind::wheel_up, x, y);
  if (button == 65) return mouse_event(mouse_kind::wheel_down, x, y);
  return 0;
}

int ss3_key(std::string_view params, char final) {
  int numbers[2];
  int count = 0;
  if (!parse_params(params, numbers, 2, count)) return 0;
  // Older xterms put the modifier alone after SS3 ("ESC O 5 P").
  int mods = modifier_bits(count > 0 ? numbers[count - 1] : -1);
  if (mods < 0) return 0;
  if (base_key k = letter_key(final); k != base_key::none) return pc_code(k, mods);
  if (base_key k = rxvt_arrow(final); k != base_key::none) return pc_code(k, mod_ctrl);
  // The keypad in application mode.
  if (final == 'M') return keyenter;
  if (final == 'X') return '=';
  if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
  return 0;
}

}  // namespace

key_decoder::key_decoder(int escdelay_ms) : escdelay_(escdelay_ms < 0 ? 0 : escdelay_ms) {}

int key_decoder::esc_delay_from_env() {
  const char* env = std::getenv("ESCDELAY");
  if (env && *env) {
    char* end = nullptr;
    long v = std::strtol(env, &end, 10);
    if (*end == '\0' && v >= 0 && v <= 10000) return static_cast<int>(v);
  }
  return 50;
}

void key_decoder::feed(const char* bytes, std::size_t n, std::int64_t now) {
  if (n == 0) return;
  // A pause ends an overlong sequence: what comes after it is typed anew.
  if (overlong_ && now - pending_since_ >= escdelay_) overlong_ = false;
  // The rest of a cut report comes soon or never: after a long pause the
  // bytes are typing again.
  if (mouse_tail_ && now - pending_since_ >= paste_pause_ms) mouse_tail_ = 0;
  // What was consumed goes only now, in one move: erasing each key's bytes
  // from the front as it came out would make a long paste quadratic.
  buffer_.erase(0, head_);
  head_ = 0;
  buffer_.append(bytes, n);
  pending_since_ = now;
}

void key_decoder::add_sequence(const std::string& sequence, int key) {
  if (sequence.empty() || key <= 0) return;
  for (auto& entry : added_)
    if (entry.first == sequence) {
      entry.second = key;
      return;
    }
  added_.emplace_back(sequence, key);
}

std::int64_t key_decoder::deadline() const {
  if (pasting_) return pending_since_ + paste_pause_ms;
  return pending().empty() ? -1 : pending_since_ + escdelay_;
}

void key_decoder::consume(std::size_t n) {
  head_ += n;
  if (head_ == buffer_.size()) buffer_.clear(), head_ = 0;
}

bool key_decoder::skip_overlong() {
  std::size_t n = 0;
  while (n < pending().size()) {
    unsigned char c = static_cast<unsigned char>(pending()[n]);
    if (c >= 0x20 && c <= 0x3F) {
      ++n;
      continue;
    }
    if (c == '$' || (c >= 0x40 && c <= 0x7E)) ++n;  // its final byte
    overlong_ = false;
    break;
  }
  consume(n);
  return overlong_;
}

bool key_decoder::skip_mouse_tail(std::int64_t now) {
  std::size_t n = 0;
  const std::string_view front = pending();
  if (mouse_tail_ < 0) {
    while (n < front.size() && (is_digit(front[n]) || front[n] == ';')) ++n;
    if (n < front.size()) {
      if (front[n] == 'M' || front[n] == 'm') ++n;
      mouse_tail_ = 0;
    }
  } else {
    while (n < front.size() && mouse_tail_ > 0 && static_cast<unsigned char>(front[n]) >= 0x20)
      ++n, --mouse_tail_;
    if (n < front.size()) mouse_tail_ = 0;
  }
  consume(n);
  if (mouse_tail_ && now - pending_since_ >= escdelay_) mouse_tail_ = 0;
  return mouse_tail_ != 0;
}

int key_decoder::next(std::int64_t now) {
  for (;;) {
    if (pasting_) {
      step s = decode_pasted();
      if (s.length == 0) {
        if (now - pending_since_ < paste_pause_ms) return 0;
        pasting_ = false;  // the end marker never came
        continue;
      }
      consume(s.length);
      if (s.key == paste_end_mark) pasting_ = false;
      if (s.key > 0) return s.key;
      continue;
    }
    if (pending().empty()) return 0;
    if (overlong_ && (skip_overlong() || pending().empty())) return 0;
    if (mouse_tail_ && (skip_mouse_tail(now) || pending().empty())) return 0;
    step s = decode_front();
    if (s.length == 0) {
      if (now - pending_since_ < escdelay_) return 0;
      s = expire();
    }
    consume(s.length);
    if (s.key == overlong_mark) {
      overlong_ = true;
      continue;
    }
    if (s.key == paste_start_mark) {
      pasting_ = true;
      continue;
    }
    if (s.key == sgr_cut_mark || s.key == x10_cut_mark) {
      mouse_tail_ = s.key == sgr_cut_mark ? -1 : static_cast<int>(x10_length - s.length);
      continue;
    }
    if (s.key) return s.key;
  }
}

std::string_view key_decoder::next_pasted_text() {
  if (!pasting_) return {};
  const std::string_view front = pending();
  std::size_t n = 0;
  // Eight bytes at a time while none of them ends the text. A byte from 0x7F
  // up sets its top bit in w | (w + ones): a carry into the next byte comes
  // only out of 0xFF, itself such a byte. A NUL or an ESC leaves a zero byte
  // in w or in w ^ (ones * 0x1B), which has_zero finds. Where a word holds
  // one, the bytes are looked at one by one to find where the text ends.
  constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  const auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  while (front.size() - n >= sizeof(std::uint64_t)) {
    std::uint64_t w;
    std::memcpy(&w, front.data() + n, sizeof w);
    if ((((w | (w + ones)) & highs) | has_zero(w) | has_zero(w ^ (ones * 0x1B))) != 0) break;
    n += sizeof w;
  }
  while (n < front.size()) {
    const unsigned char b = static_cast<unsigned char>(front[n]);
    if (b == 0x00 || b == 0x1B || b >= 0x7F) break;
    ++n;
  }
  // Not consume(): emptying the buffer would overwrite the text handed out.
  // feed() drops it with the rest of what was consumed.
  head_ += n;
  return front.substr(0, n);
}

bool key_decoder::match_added(step& result) const {
  std::size_t best = 0;
  int best_key = 0;
  bool prefix = false;
  for (const auto& [sequence, key] : added_) {
    if (sequence.size() <= pending().size() &&
        pending().compare(0, sequence.size(), sequence) == 0) {
      if (sequence.size() > best) best = sequence.size(), best_key = key;
    } else if (sequence.size() > pending().size() &&
               sequence.compare(0, pending().size(), pending()) == 0) {
      prefix = true;
    }
  }
  if (prefix) {
    result = step{};
    return true;
  }
  if (best == 0) return false;
  result = step{best, best_key};
  return true;
}

key_decoder::step key_decoder::decode_front() const {
  if (step added; match_added(added)) return added;
  unsigned char b = static_cast<unsigned char>(pending()[0]);
  switch (b) {
    case 0x1B:
      return decode_escape();
    case 0x7F:
    case 0x08:
      return {1, 8};  // Backspace, whichever the terminal sends
    case 0x0D:
      return {1, 13};
    case 0x00:
      return {1, extended + 3};  // Ctrl-@, as the PC reports Ctrl-2
    default:
      if (b < 0x80) return {1, b};
      return decode_utf8(0);
  }
}

key_decoder::step key_decoder::decode_escape() const {
  if (pending().size() < 2) return {};
  char c = pending()[1];
  if (c == '[') return decode_csi();
  if (c == 'O') return decode_ss3();
  if (c == esc) return {1, 27};  // the first of two is a lone Esc
  if (is_letter(c)) return {2, alt_letter(c)};
  if (is_digit(c)) return {2, pc_code(f_key(c == '0' ? 9 : c - '1'), 0)};
  if (static_cast<unsigned char>(c) >= 0x80) {
    // Alt with a non-ASCII character: no PC code, dropped whole.
    step s = decode_utf8(1);
    return s.length == 0 ? step{} : step{s.length, 0};
  }
  return {2, 0};  // Alt with a key that has no code here
}

key_decoder::step key_decoder::decode_csi() const {
  std::size_t size = pending().size();
  if (size < 3) return {};
  if (pending()[2] == '[') {  // Linux console: ESC [ [ A .. E are F1 .. F5
    if (size < 4) return {};
    char final = pending()[3];
    if (final >= 'A' && final <= 'E') return {4, pc_code(f_key(final - 'A'), 0)};
    if (final >= 0x40 && final <= 0x7E) return {4, 0};
    return {3, 0};
  }
  if (pending()[2] == 'M') return decode_x10_mouse();
  if (pending()[2] == '<') return decode_sgr_mouse();
  bool number = false;  // the bytes so far are one number, as in rxvt's keys
  for (std::size_t j = 2; j < size; ++j) {
    unsigned char c = static_cast<unsigned char>(pending()[j]);
    // rxvt ends its Shift keys with '$' right after the number; anywhere
    // else (a terminal's report, say) '$' is an intermediate byte.
    if ((c == '$' && number) || (c >= 0x40 && c <= 0x7E))
      return {j + 1, csi_key(pending().substr(2, j - 2), static_cast<char>(c))};
    if (c < 0x20 || c > 0x7E) return {j, 0};  // broken off: drop the part
    if (j - 2 >= longest_sequence) return {j, overlong_mark};
    number = (j == 2 || number) && is_digit(static_cast<char>(c));
  }
  return {};
}

key_decoder::step key_decoder::decode_x10_mouse() const {
  // Each of the three bytes is 32 + a value: the button, the column, the row.
  for (std::size_t j = 3; j < x10_length; ++j) {
    if (j == pending().size()) return {};
    // Not a report after all: what came of it goes, the rest is read anew.
    if (static_cast<unsigned char>(pending()[j]) < 0x20) return {j, 0};
  }
  const auto value = [this](std::size_t j) {
    return static_cast<unsigned char>(pending()[j]) - 32;
  };
  return {x10_length, mouse_code(value(3), value(4), value(5), true)};
}

key_decoder::step key_decoder::decode_sgr_mouse() const {
  const std::size_t size = pending().size();
  for (std::size_t j = 3; j < size; ++j) {
    const unsigned char u = static_cast<unsigned char>(pending()[j]);
    if (u >= 0x20 && u <= 0x3F) {  // numbers, separators, anything else as CSI has them
      if (j - 3 >= longest_sequence) return {j, overlong_mark};
      continue;
    }
    if (u < 0x20 || u > 0x7E) return {j, 0};  // broken off: drop the part
    // The final byte ends the report, well formed or not.
    int numbers[3];
    int count = 0;
    if ((u != 'M' && u != 'm') || !parse_params(pending().substr(3, j - 3), numbers, 3, count) ||
        count != 3 || numbers[0] < 0)
      return {j + 1, 0};
    return {j + 1, mouse_code(numbers[0], numbers[1], numbers[2], u == 'M')};
  }
  return {};
}

key_decoder::step key_decoder::decode_ss3() const {
  std::size_t size = pending().size();
  std::size_t j = 2;
  while (j < size && (is_digit(pending()[j]) || pending()[j] == ';')) {
    if (j - 2 >= longest_sequence) return {j, overlong_mark};
    ++j;
  }
  if (j == size) return {};
  unsigned char c = static_cast<unsigned char>(pending()[j]);
  if (c >= 0x40 && c <= 0x7E)
    return {j + 1, ss3_key(pending().substr(2, j - 2), static_cast<char>(c))};
  // Nothing that continues SS3: the user typed Alt-O (Alt-Shift-o).
  if (j == 2) return {2, altletterO};
  return {j, 0};
}

key_decoder::step key_decoder::decode_utf8(std::size_t at) const {
  const auto* p = reinterpret_cast<const unsigned char*>(pending().data()) + at;
  char32_t cp;
  const int length = utf8_sequence(p, pending().size() - at, cp);
  if (length == 0) return {};
  // A stray or invalid byte goes alone; the bytes after it are read anew.
  if (length < 0) return {at + 1, 0};
  int code = unicode_to_cp437(cp);
  return {at + static_cast<std::size_t>(length), code > 0 ? code : 0};
}

key_decoder::step key_decoder::decode_pasted() const {
  if (pending().empty()) return {};
  unsigned char b = static_cast<unsigned char>(pending()[0]);
  if (b == 0x1B) {
    // The end marker, or a prefix of it waiting for the rest; any other ESC
    // is text.
    const std::string_view front = pending();
    // A start marker here adds nothing: the text goes on.
    if (front.substr(0, paste_start.size()) == paste_start) return {paste_start.size(), 0};
    std::size_t n = std::min(front.size(), paste_end_length);
    if (front.compare(0, n, paste_end.substr(0, n)) != 0) {
      if (n < paste_end_length && paste_start.substr(0, n) == front) return {};
      return {1, pasted(27)};
    }
    if (n < paste_end_length) return {};
    const std::string_view after = front.substr(paste_end_length);
    // The next paste straight behind this one: the text just goes on.
    if (after.substr(0, paste_start.size()) == paste_start)
      return {paste_end_length + paste_start.size(), 0};
    // Copied text may hold the end marker itself, which a terminal passes
    // on unchanged. When another end marker has already come behind it,
    // this one is text: otherwise what follows it would act as keys.
    if (after.find(paste_end) != std::string_view::npos) return {1, pasted(27)};
    return {n, paste_end_mark};
  }
  if (b == 0x00 || b == 0x7F) return {1, 0};
  if (b < 0x80) return {1, pasted(b)};
  step s = decode_utf8(0);
  if (s.key) s.key = pasted(s.key);
  return s;
}

key_decoder::step key_decoder::expire() const {
  // An added sequence matched in full wins over a longer one never finished.
  std::size_t best = 0;
  int best_key = 0;
  for (const auto& [sequence, key] : added_)
    if (sequence.size() <= pending().size() && sequence.size() > best &&
        pending().compare(0, sequence.size(), sequence) == 0)
      best = sequence.size(), best_key = key;
  if (best) return {best, best_key};
  if (pending()[0] == esc) {
    if (pending().size() == 1) return {1, 27};
    if (pending().size() == 2 && pending()[1] == 'O') return {2, altletterO};
    // A mouse report cut short: dropped, and its rest too if it comes late.
    if (pending().size() >= 3 && pending()[1] == '[' && pending()[2] == '<')
      return {pending().size(), sgr_cut_mark};
    if (pending().size() >= 3 && pending()[1] == '[' && pending()[2] == 'M')
      return {pending().size(), x10_cut_mark};
  }
  // Without the added sequences the front may already be complete.
  if (!added_.empty()) {
    key_decoder plain(escdelay_);
    plain.buffer_ = std::string(pending());
    step s = plain.decode_front();
    if (s.length) return s;
    return plain.expire();
  }
  return {pending().size(), 0};  // an unfinished sequence: dropped whole
}

}  // namespace orvalith::detail
