#include "textsource.h"

#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "orvalith/support.h"
#include "model/glyphs.h"

namespace orvalith::text_view {

namespace {

// Whether a file's first block is UTF-8 text that needs decoding: it holds
// non-ASCII bytes, all of them in valid sequences. A sequence cut by the
// block's end counts as valid when the file goes on.
bool needs_utf8(const unsigned char* p, std::size_t n, bool file_goes_on) {
  bool non_ascii = false;
  for (std::size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    non_ascii = true;
    char32_t cp;
    const int length = detail::utf8_sequence(p + i, n - i, cp);
    if (length < 0) return false;
    if (length == 0) return file_goes_on;
    i += static_cast<std::size_t>(length);
  }
  return non_ascii;
}

// The first byte from p on, before end, that is not b; end if there is none.
const unsigned char* first_other(const unsigned char* p, const unsigned char* end,
                                 unsigned char b) {
  // Eight bytes at a time while all of them are b, then byte by byte.
  std::uint64_t all;
  std::memset(&all, b, sizeof all);
  for (; end - p >= 8; p += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    if (eight != all) break;
  }
  while (p != end && *p == b) ++p;
  return p;
}

}  // namespace

text_source::text_source(const char* text) : text_(reinterpret_cast<const unsigned char*>(text)) {
  if (!text_) text_ = reinterpret_cast<const unsigned char*>("");
}

text_source::text_source(std::FILE* file, const char* read_fail_text)
    : file_(file), fail_text_(read_fail_text), first_fail_text_(read_fail_text) {
  block_ = reinterpret_cast<unsigned char*>(getheap(block_size));
  struct stat st;
  const long start = std::ftell(file);
  seekable_ = start >= 0 && fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
  start_ = read_total_ = seekable_ ? start : 0;
}

text_source::position text_source::tell() const {
  if (text_) return {text_, 0};
  return {nullptr, read_total_ - static_cast<long long>(length_ - at_)};
}

bool text_source::seek(const position& p) {
  if (text_) {
    if (p.text) text_ = p.text;
    return p.text != nullptr;
  }
  if (!can_go_back() || std::fseek(file_, static_cast<long>(p.offset), SEEK_SET) != 0) return false;
  std::clearerr(file_);
  read_total_ = p.offset;
  length_ = at_ = 0;
  eof_ = failed_ = false;
  fail_text_ = first_fail_text_;
  pending_ = nullptr;
  pending_breaks_ = 0;
  // From the start, the first block decides about UTF-8 and a byte order
  // mark again, exactly as the first time.
  if (p.offset == start_) started_ = false;
  return true;
}

text_source::~text_source() {
  freeheap(block_);
}

bool text_source::ready() const {
  return text_ || block_;
}

int text_source::next() {
  if (text_) return *text_ ? *text_++ : end_of_text;
  if (!block_) return end_of_text;
  const int c = from_file();
  if (c != end_of_text) delivered_ = true;
  return c;
}

std::size_t text_source::skip(int c) {
  std::size_t n = 0;
  if (c <= 0 || c >= 0x80 || c == '\r') return n;
  if (text_) {
    for (; *text_ == c; ++text_) ++n;
    return n;
  }
  if (!block_ || pending_) return 0;
  const auto b = static_cast<unsigned char>(c);
  for (;;) {
    if (at_ == length_ && !refill()) break;
    const unsigned char* other = first_other(block_ + at_, block_ + length_, b);
    n += static_cast<std::size_t>(other - (block_ + at_));
    at_ = static_cast<std::size_t>(other - block_);
    if (at_ == length_) continue;
    // A newline may also come as CR LF, whose LF may be in the next read.
    if (c != '\n' || block_[at_] != '\r') break;
    if (at_ + 1 == length_ && !refill()) break;
    if (block_[at_ + 1] != '\n') break;
    at_ += 2;
    ++n;
  }
  if (n > 0) delivered_ = true;
  return n;
}

int text_source::from_file() {
  if (pending_) {
    if (pending_breaks_ > 0) {
      --pending_breaks_;
      return '\n';
    }
    if (*pending_) return static_cast<unsigned char>(*pending_++);
    return end_of_text;
  }
  const int b = take_byte();
  if (b < 0) {
    if (failed_ && fail_text_) {
      // The text read so far stays; the notice follows after an empty line.
      pending_ = fail_text_;
      pending_breaks_ = delivered_ ? 2 : 0;
      fail_text_ = nullptr;
      return from_file();
    }
    return end_of_text;
  }
  // CR LF is one newline; a lone CR stays a control character (a blank).
  if (b == '\r' && peek_byte() == '\n') {
    take_byte();
    return '\n';
  }
  if (utf8_ && b >= 0x80) return decode_utf8(b);
  return b;
}

int text_source::decode_utf8(int lead) {
  // Up to three continuation bytes may follow: read on until the block
  // holds them, unless the file ends first.
  while (length_ - at_ < 3 && refill()) {
  }
  char32_t cp = 0;
  unsigned char sequence[4] = {static_cast<unsigned char>(lead)};
  const std::size_t avail = length_ - at_ < 3 ? length_ - at_ : 3;
  std::memcpy(sequence + 1, block_ + at_, avail);
  const int length = detail::utf8_sequence(sequence, avail + 1, cp);
  if (length <= 0) return '?';  // a stray byte; the ones after it are read anew
  at_ += static_cast<std::size_t>(length - 1);
  const int code = detail::unicode_to_cp437(cp);
  return code < 0 ? '?' : glyph_base + code;
}

int text_source::peek_byte() {
  if (at_ == length_ && !refill()) return -1;
  return block_[at_];
}

int text_source::take_byte() {
  if (at_ == length_ && !refill()) return -1;
  return block_[at_++];
}

bool text_source::wait_for_data() {
  const int fd = fileno(file_);
  if (wait_) return wait_(fd);
  pollfd p{fd, POLLIN, 0};
  ::poll(&p, 1, -1);
  return true;
}

bool text_source::refill() {
  if (eof_) return false;
  // Bytes not read yet move to the front, so that a sequence cut by the end
  // of one read is whole after the next.
  const std::size_t kept = length_ - at_;
  std::memmove(block_, block_ + at_, kept);
  at_ = 0;
  length_ = kept;
  std::size_t got = 0;
  for (;;) {
    const std::size_t n = std::fread(block_ + length_, 1, block_size - length_, file_);
    length_ += n;
    read_total_ += static_cast<long long>(n);
    got += n;
    if (!std::ferror(file_)) break;  // as much as asked for, or the end
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      failed_ = true;
      break;
    }
    // A pipe whose writer has nothing more yet: what came is enough to go
    // on with, but the first block, which decides about UTF-8, is read
    // whole, as from a file.
    std::clearerr(file_);
    if ((got > 0 && started_) || length_ == block_size) break;
    if (!wait_for_data()) {
      stopped_ = true;
      break;
    }
  }
  if (got == 0 || failed_ || stopped_) eof_ = true;
  if (!started_) {
    started_ = true;
    utf8_ = needs_utf8(block_, length_, length_ == block_size);
    if (utf8_ && length_ >= 3 && std::memcmp(block_, "\xEF\xBB\xBF", 3) == 0) at_ = 3;
  }
  return got > 0;
}

}  // namespace orvalith::text_view
