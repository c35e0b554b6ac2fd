#include "keydecoder.h"

#include <algorithm>
#include <cstdlib>

#include "glyphs.h"
#include "orvalith/keycodes.h"

namespace orvalith::detail {

namespace {

constexpr char esc = '\x1b';
constexpr int extended = 256;
constexpr int altletterO = extended + 0x18;
// Longer runs without a final byte are not a key; they are dropped up to
// and including their final byte.
constexpr std::size_t longestsequence = 32;
constexpr int overlongmark = -1;
// The markers around a paste, as steps of their own.
constexpr int pastestartmark = -2;
constexpr int pasteendmark = -3;
constexpr std::size_t pasteendlength = pasteend.size();

// The PC keys that terminals send as sequences, with their scan codes
// plain and with Shift, Ctrl and Alt (Shift leaves the grey keys plain).
enum class basekey {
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

struct scancodes {
  int plain, shift, ctrl, alt;
};

constexpr scancodes keyscans[] = {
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
constexpr int modshift = 1, modalt = 2, modctrl = 4, modmeta = 8;

int pccode(basekey key, int mods) {
  if (key == basekey::none) return 0;
  const scancodes& s = keyscans[static_cast<int>(key)];
  if (mods & modctrl) return extended + s.ctrl;
  if (mods & (modalt | modmeta)) return extended + s.alt;
  if (mods & modshift) return extended + s.shift;
  return extended + s.plain;
}

basekey fkey(int index) {
  return static_cast<basekey>(index);
}

// Scan codes of the letter keys, a to z: Alt with a letter.
constexpr int letterscans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

int altletter(char c) {
  if (c >= 'a' && c <= 'z') return extended + letterscans[c - 'a'];
  if (c >= 'A' && c <= 'Z') return extended + letterscans[c - 'A'];
  return 0;
}

bool isletter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isdigit(char c) {
  return c >= '0' && c <= '9';
}

// The key of a VT220-style "CSI n ~" number (xterm, Linux console, rxvt).
basekey tildekey(int n) {
  switch (n) {
    case 1:
    case 7:
      return basekey::home;
    case 2:
      return basekey::ins;
    case 3:
      return basekey::del;
    case 4:
    case 8:
      return basekey::end;
    case 5:
      return basekey::pgup;
    case 6:
      return basekey::pgdn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return fkey(n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return fkey(n - 12);
    case 23:
      return basekey::f11;
    case 24:
      return basekey::f12;
    default:
      return basekey::none;
  }
}

// Final letters shared by CSI and SS3: cursor keys, Home, End, F1..F4.
basekey letterkey(char final) {
  switch (final) {
    case 'A':
      return basekey::up;
    case 'B':
      return basekey::down;
    case 'C':
      return basekey::right;
    case 'D':
      return basekey::left;
    case 'H':
      return basekey::home;
    case 'F':
      return basekey::end;
    case 'P':
      return basekey::f1;
    case 'Q':
      return basekey::f2;
    case 'R':
      return basekey::f3;
    case 'S':
      return basekey::f4;
    default:
      return basekey::none;
  }
}

// rxvt's lower-case cursor finals: Shift after CSI, Ctrl after SS3.
basekey rxvtarrow(char final) {
  switch (final) {
    case 'a':
      return basekey::up;
    case 'b':
      return basekey::down;
    case 'c':
      return basekey::right;
    case 'd':
      return basekey::left;
    default:
      return basekey::none;
  }
}

// Parameters "n;m;..." into numbers (an empty one is -1); false when they
// hold anything else (private markers, intermediates, sub-parameters).
bool parseparams(std::string_view text, int* numbers, int capacity, int& count) {
  count = 0;
  int value = -1;
  for (char c : text) {
    if (isdigit(c)) {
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
int modifierbits(int parameter) {
  if (parameter < 0 || parameter == 1) return 0;
  if (parameter < 1 || parameter > 16) return -1;
  return parameter - 1;
}

int csikey(std::string_view params, char final) {
  int numbers[4];
  int count = 0;
  if (!parseparams(params, numbers, 4, count)) return 0;
  int first = count > 0 ? numbers[0] : -1;
  int mods = modifierbits(count > 1 ? numbers[1] : -1);
  if (mods < 0 || count > 2) return 0;
  if (final == '~' && first == 200 && count == 1) return pastestartmark;
  switch (final) {
    case '~':
      return pccode(tildekey(first), mods);
    case '^':  // rxvt: Ctrl
      return count == 1 ? pccode(tildekey(first), modctrl) : 0;
    case '$':  // rxvt: Shift
      return count == 1 ? pccode(tildekey(first), modshift) : 0;
    case '@':  // rxvt: Ctrl and Shift
      return count == 1 ? pccode(tildekey(first), modctrl | modshift) : 0;
    case 'Z':
      return keyshifttab;
    default:
      break;
  }
  if (count == 0)
    if (basekey k = rxvtarrow(final); k != basekey::none) return pccode(k, modshift);
  // Cursor keys and F1..F4 take no number but 1 before the modifier.
  if (first != -1 && first != 1) return 0;
  return pccode(letterkey(final), mods);
}

int ss3key(std::string_view params, char final) {
  int numbers[2];
  int count = 0;
  if (!parseparams(params, numbers, 2, count)) return 0;
  // Older xterms put the modifier alone after SS3 ("ESC O 5 P").
  int mods = modifierbits(count > 0 ? numbers[count - 1] : -1);
  if (mods < 0) return 0;
  if (basekey k = letterkey(final); k != basekey::none) return pccode(k, mods);
  if (basekey k = rxvtarrow(final); k != basekey::none) return pccode(k, modctrl);
  // The keypad in application mode.
  if (final == 'M') return keyenter;
  if (final == 'X') return '=';
  if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
  return 0;
}

}  // namespace

keydecoder::keydecoder(int escdelay_ms) : escdelay_(escdelay_ms < 0 ? 0 : escdelay_ms) {}

int keydecoder::escdelayfromenv() {
  const char* env = std::getenv("ESCDELAY");
  if (env && *env) {
    char* end = nullptr;
    long v = std::strtol(env, &end, 10);
    if (*end == '\0' && v >= 0 && v <= 10000) return static_cast<int>(v);
  }
  return 50;
}

void keydecoder::feed(const char* bytes, std::size_t n, std::int64_t now) {
  if (n == 0) return;
  // A pause ends an overlong sequence: what comes after it is typed anew.
  if (overlong_ && now - pendingsince_ >= escdelay_) overlong_ = false;
  // What was consumed goes only now, in one move: erasing each key's bytes
  // from the front as it came out would make a long paste quadratic.
  buffer_.erase(0, head_);
  head_ = 0;
  buffer_.append(bytes, n);
  pendingsince_ = now;
}

void keydecoder::addsequence(const std::string& sequence, int key) {
  if (sequence.empty() || key <= 0) return;
  for (auto& entry : added_)
    if (entry.first == sequence) {
      entry.second = key;
      return;
    }
  added_.emplace_back(sequence, key);
}

std::int64_t keydecoder::deadline() const {
  if (pasting_) return pendingsince_ + pastepause_ms;
  return pending().empty() ? -1 : pendingsince_ + escdelay_;
}

void keydecoder::consume(std::size_t n) {
  head_ += n;
  if (head_ == buffer_.size()) buffer_.clear(), head_ = 0;
}

bool keydecoder::skipoverlong() {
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

int keydecoder::next(std::int64_t now) {
  for (;;) {
    if (pasting_) {
      step s = decodepasted();
      if (s.length == 0) {
        if (now - pendingsince_ < pastepause_ms) return 0;
        pasting_ = false;  // the end marker never came
        continue;
      }
      consume(s.length);
      if (s.key == pasteendmark) pasting_ = false;
      if (s.key > 0) return s.key;
      continue;
    }
    if (pending().empty()) return 0;
    if (overlong_ && (skipoverlong() || pending().empty())) return 0;
    step s = decodefront();
    if (s.length == 0) {
      if (now - pendingsince_ < escdelay_) return 0;
      s = expire();
    }
    consume(s.length);
    if (s.key == overlongmark) {
      overlong_ = true;
      continue;
    }
    if (s.key == pastestartmark) {
      pasting_ = true;
      continue;
    }
    if (s.key) return s.key;
  }
}

bool keydecoder::matchadded(step& result) const {
  std::size_t best = 0;
  int bestkey = 0;
  bool prefix = false;
  for (const auto& [sequence, key] : added_) {
    if (sequence.size() <= pending().size() &&
        pending().compare(0, sequence.size(), sequence) == 0) {
      if (sequence.size() > best) best = sequence.size(), bestkey = key;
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
  result = step{best, bestkey};
  return true;
}

keydecoder::step keydecoder::decodefront() const {
  if (step added; matchadded(added)) return added;
  unsigned char b = static_cast<unsigned char>(pending()[0]);
  switch (b) {
    case 0x1B:
      return decodeescape();
    case 0x7F:
    case 0x08:
      return {1, 8};  // Backspace, whichever the terminal sends
    case 0x0D:
      return {1, 13};
    case 0x00:
      return {1, extended + 3};  // Ctrl-@, as the PC reports Ctrl-2
    default:
      if (b < 0x80) return {1, b};
      return decodeutf8(0);
  }
}

keydecoder::step keydecoder::decodeescape() const {
  if (pending().size() < 2) return {};
  char c = pending()[1];
  if (c == '[') return decodecsi();
  if (c == 'O') return decodess3();
  if (c == esc) return {1, 27};  // the first of two is a lone Esc
  if (isletter(c)) return {2, altletter(c)};
  if (isdigit(c)) return {2, pccode(fkey(c == '0' ? 9 : c - '1'), 0)};
  if (static_cast<unsigned char>(c) >= 0x80) {
    // Alt with a non-ASCII character: no PC code, dropped whole.
    step s = decodeutf8(1);
    return s.length == 0 ? step{} : step{s.length, 0};
  }
  return {2, 0};  // Alt with a key that has no code here
}

keydecoder::step keydecoder::decodecsi() const {
  std::size_t size = pending().size();
  if (size < 3) return {};
  if (pending()[2] == '[') {  // Linux console: ESC [ [ A .. E are F1 .. F5
    if (size < 4) return {};
    char final = pending()[3];
    if (final >= 'A' && final <= 'E') return {4, pccode(fkey(final - 'A'), 0)};
    if (final >= 0x40 && final <= 0x7E) return {4, 0};
    return {3, 0};
  }
  bool number = false;  // the bytes so far are one number, as in rxvt's keys
  for (std::size_t j = 2; j < size; ++j) {
    unsigned char c = static_cast<unsigned char>(pending()[j]);
    // rxvt ends its Shift keys with '$' right after the number; anywhere
    // else (a terminal's report, say) '$' is an intermediate byte.
    if ((c == '$' && number) || (c >= 0x40 && c <= 0x7E))
      return {j + 1, csikey(pending().substr(2, j - 2), static_cast<char>(c))};
    if (c < 0x20 || c > 0x7E) return {j, 0};  // broken off: drop the part
    if (j - 2 >= longestsequence) return {j, overlongmark};
    number = (j == 2 || number) && isdigit(static_cast<char>(c));
  }
  return {};
}

keydecoder::step keydecoder::decodess3() const {
  std::size_t size = pending().size();
  std::size_t j = 2;
  while (j < size && (isdigit(pending()[j]) || pending()[j] == ';')) {
    if (j - 2 >= longestsequence) return {j, overlongmark};
    ++j;
  }
  if (j == size) return {};
  unsigned char c = static_cast<unsigned char>(pending()[j]);
  if (c >= 0x40 && c <= 0x7E)
    return {j + 1, ss3key(pending().substr(2, j - 2), static_cast<char>(c))};
  // Nothing that continues SS3: the user typed Alt-O (Alt-Shift-o).
  if (j == 2) return {2, altletterO};
  return {j, 0};
}

keydecoder::step keydecoder::decodeutf8(std::size_t at) const {
  const auto* p = reinterpret_cast<const unsigned char*>(pending().data()) + at;
  char32_t cp;
  const int length = utf8sequence(p, pending().size() - at, cp);
  if (length == 0) return {};
  // A stray or invalid byte goes alone; the bytes after it are read anew.
  if (length < 0) return {at + 1, 0};
  int code = unicodetocp437(cp);
  return {at + static_cast<std::size_t>(length), code > 0 ? code : 0};
}

keydecoder::step keydecoder::decodepasted() const {
  if (pending().empty()) return {};
  unsigned char b = static_cast<unsigned char>(pending()[0]);
  if (b == 0x1B) {
    // The end marker, or a prefix of it waiting for the rest; any other ESC
    // is text.
    const std::string_view front = pending();
    // A start marker here adds nothing: the text goes on.
    if (front.substr(0, pastestart.size()) == pastestart) return {pastestart.size(), 0};
    std::size_t n = std::min(front.size(), pasteendlength);
    if (front.compare(0, n, pasteend.substr(0, n)) != 0) {
      if (n < pasteendlength && pastestart.substr(0, n) == front) return {};
      return {1, pasted(27)};
    }
    if (n < pasteendlength) return {};
    const std::string_view after = front.substr(pasteendlength);
    // The next paste straight behind this one: the text just goes on.
    if (after.substr(0, pastestart.size()) == pastestart)
      return {pasteendlength + pastestart.size(), 0};
    // Copied text may hold the end marker itself, which a terminal passes
    // on unchanged. When another end marker has already come behind it,
    // this one is text: otherwise what follows it would act as keys.
    if (after.find(pasteend) != std::string_view::npos) return {1, pasted(27)};
    return {n, pasteendmark};
  }
  if (b == 0x00 || b == 0x7F) return {1, 0};
  if (b < 0x80) return {1, pasted(b)};
  step s = decodeutf8(0);
  if (s.key) s.key = pasted(s.key);
  return s;
}

keydecoder::step keydecoder::expire() const {
  // An added sequence matched in full wins over a longer one never finished.
  std::size_t best = 0;
  int bestkey = 0;
  for (const auto& [sequence, key] : added_)
    if (sequence.size() <= pending().size() && sequence.size() > best &&
        pending().compare(0, sequence.size(), sequence) == 0)
      best = sequence.size(), bestkey = key;
  if (best) return {best, bestkey};
  if (pending()[0] == esc) {
    if (pending().size() == 1) return {1, 27};
    if (pending().size() == 2 && pending()[1] == 'O') return {2, altletterO};
  }
  // Without the added sequences the front may already be complete.
  if (!added_.empty()) {
    keydecoder plain(escdelay_);
    plain.buffer_ = std::string(pending());
    step s = plain.decodefront();
    if (s.length) return s;
    return plain.expire();
  }
  return {pending().size(), 0};  // an unfinished sequence: dropped whole
}

}  // namespace orvalith::detail
