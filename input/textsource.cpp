#include "textsource.h"

#include <cstring>

#include "orvalith/support.h"
#include "model/glyphs.h"

namespace orvalith::textview {

namespace {

// Whether a file's first block is UTF-8 text that needs decoding: it holds
// non-ASCII bytes, all of them in valid sequences. A sequence cut by the
// block's end counts as valid when the file goes on.
bool needsutf8(const unsigned char* p, std::size_t n, bool filegoeson) {
  bool nonascii = false;
  for (std::size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    nonascii = true;
    char32_t cp;
    const int length = detail::utf8sequence(p + i, n - i, cp);
    if (length < 0) return false;
    if (length == 0) return filegoeson;
    i += static_cast<std::size_t>(length);
  }
  return nonascii;
}

}  // namespace

textsource::textsource(const char* text) : text_(reinterpret_cast<const unsigned char*>(text)) {
  if (!text_) text_ = reinterpret_cast<const unsigned char*>("");
}

textsource::textsource(std::FILE* file, const char* readfailtext)
    : file_(file), failtext_(readfailtext) {
  block_ = reinterpret_cast<unsigned char*>(getheap(blocksize));
}

textsource::~textsource() {
  freeheap(block_);
}

bool textsource::ready() const {
  return text_ || block_;
}

int textsource::next() {
  if (text_) return *text_ ? *text_++ : endoftext;
  if (!block_) return endoftext;
  const int c = fromfile();
  if (c != endoftext) delivered_ = true;
  return c;
}

int textsource::fromfile() {
  if (pending_) {
    if (pendingbreaks_ > 0) {
      --pendingbreaks_;
      return '\n';
    }
    if (*pending_) return static_cast<unsigned char>(*pending_++);
    return endoftext;
  }
  const int b = takebyte();
  if (b < 0) {
    if (failed_ && failtext_) {
      // The text read so far stays; the notice follows after an empty line.
      pending_ = failtext_;
      pendingbreaks_ = delivered_ ? 2 : 0;
      failtext_ = nullptr;
      return fromfile();
    }
    return endoftext;
  }
  // CR LF is one newline; a lone CR stays a control character (a blank).
  if (b == '\r' && peekbyte() == '\n') {
    takebyte();
    return '\n';
  }
  if (utf8_ && b >= 0x80) return decodeutf8(b);
  return b;
}

int textsource::decodeutf8(int lead) {
  // Up to three continuation bytes may follow: read on until the block
  // holds them, unless the file ends first.
  while (length_ - at_ < 3 && refill()) {
  }
  char32_t cp = 0;
  unsigned char sequence[4] = {static_cast<unsigned char>(lead)};
  const std::size_t avail = length_ - at_ < 3 ? length_ - at_ : 3;
  std::memcpy(sequence + 1, block_ + at_, avail);
  const int length = detail::utf8sequence(sequence, avail + 1, cp);
  if (length <= 0) return '?';  // a stray byte; the ones after it are read anew
  at_ += static_cast<std::size_t>(length - 1);
  const int code = detail::unicodetocp437(cp);
  return code < 0 ? '?' : glyphbase + code;
}

int textsource::peekbyte() {
  if (at_ == length_ && !refill()) return -1;
  return block_[at_];
}

int textsource::takebyte() {
  if (at_ == length_ && !refill()) return -1;
  return block_[at_++];
}

bool textsource::refill() {
  if (eof_) return false;
  // Bytes not read yet move to the front, so that a sequence cut by the end
  // of one read is whole after the next.
  const std::size_t kept = length_ - at_;
  std::memmove(block_, block_ + at_, kept);
  at_ = 0;
  length_ = kept;
  const std::size_t got = std::fread(block_ + kept, 1, blocksize - kept, file_);
  length_ += got;
  if (std::ferror(file_)) failed_ = true;
  if (got == 0 || failed_) eof_ = true;
  if (!started_) {
    started_ = true;
    utf8_ = needsutf8(block_, length_, length_ == blocksize);
    if (utf8_ && length_ >= 3 && std::memcmp(block_, "\xEF\xBB\xBF", 3) == 0) at_ = 3;
  }
  return got > 0;
}

}  // namespace orvalith::textview
