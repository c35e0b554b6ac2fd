// The characters the text pages show, one at a time, from a string or from
// a file read in blocks as the pages need them: a file of any size costs one
// block of memory and shows its first page at once.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

namespace orvalith::text_view {

// What next() answers besides characters 0..255.
constexpr int end_of_text = -1;
// A character decoded from UTF-8 comes as glyph_base + its code page 437
// byte: it is shown as that glyph and never acts as a blank, newline or
// highlight switch, even where its byte is a control code (U+263A is 1).
constexpr int glyph_base = 256;

class text_source {
 public:
  // A zero-terminated string, byte by byte; null is an empty text.
  explicit text_source(const char* text);
  // An open file, read from where it stands; the caller closes it. Line
  // ends (CR LF) arrive as one newline. A file whose first
  // block holds non-ASCII bytes that are all valid UTF-8 is decoded as
  // UTF-8 (a character without a code page 437 glyph becomes '?', a
  // leading byte order mark is dropped); any other file is taken byte for
  // byte. A NUL byte is a character like any other control code. If a read
  // fails, the text ends with read_fail_text on lines of its own.
  text_source(std::FILE* file, const char* read_fail_text);
  ~text_source();
  text_source(const text_source&) = delete;
  text_source& operator=(const text_source&) = delete;

  // Whether the file's block could be allocated; a file source without it
  // delivers nothing.
  bool ready() const;
  // A file that has no data yet but is not at its end (a named pipe whose
  // writer keeps it open) is waited for through wait(fd): true when data
  // may have come, false to end the text there. Without it, reading waits.
  void wait_with(std::function<bool(int fd)> wait) { wait_ = std::move(wait); }
  // The text ended because wait() said so, not at the file's end.
  bool stopped() const { return stopped_; }
  // The next character, or end_of_text. Reading on after the end stays there.
  int next();
  // Passes over the characters c ahead, as next() would deliver them one by
  // one, and answers how many there were; c is an ASCII character other than
  // NUL and CR (others pass nothing). A file's block is searched for the
  // first other byte, which for a long run is many times faster than next().
  // A read failure's notice is not passed over.
  std::size_t skip(int c);

  // Where the text stands, to come back to: the text pages keep the start
  // of each page seen. A file is read again from there.
  struct position {
    const unsigned char* text = nullptr;
    long long offset = 0;
  };
  // Whether seek() can come back: a string, or a file that can be read
  // again from a place (not a pipe).
  bool can_go_back() const { return text_ || (block_ && seekable_); }
  position tell() const;
  // Back to a position that tell() gave; the characters come again from
  // there as they came the first time. False when the file could not be
  // set there (it then goes on where it stood).
  bool seek(const position& p);

  // The size of the block a file is read in, and of the start that decides
  // whether it is UTF-8.
  static constexpr std::size_t block_size = 64 * 1024;

 private:
  int peek_byte();
  int take_byte();
  bool refill();
  bool wait_for_data();
  int decode_utf8(int lead);
  int from_file();

  const unsigned char* text_ = nullptr;  // string source
  std::FILE* file_ = nullptr;            // file source
  unsigned char* block_ = nullptr;
  std::size_t length_ = 0;  // bytes in block_
  std::size_t at_ = 0;      // next byte of block_
  bool started_ = false;    // the first block has been read
  bool utf8_ = false;
  bool delivered_ = false;    // a character has come from the file
  bool eof_ = false;          // no more bytes will come
  bool failed_ = false;       // a read failed
  bool stopped_ = false;      // the wait for data ended the text
  bool seekable_ = false;     // a regular file, read from a known offset
  long long start_ = 0;       // the file offset the text began at
  long long read_total_ = 0;  // the file offset behind the block's last byte
  std::function<bool(int fd)> wait_;
  const char* fail_text_ = nullptr;
  const char* first_fail_text_ = nullptr;
  const char* pending_ = nullptr;  // the read failure's text, once it is due
  int pending_breaks_ = 0;         // newlines still to come before it
};

}  // namespace orvalith::text_view
