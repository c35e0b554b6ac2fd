// The characters the text pages show, one at a time, from a string or from
// a file read in blocks as the pages need them: a file of any size costs one
// block of memory and shows its first page at once.
#pragma once

#include <cstddef>
#include <cstdio>

namespace orvalith::textview {

// What next() answers besides characters 0..255.
constexpr int endoftext = -1;
// A character decoded from UTF-8 comes as glyphbase + its code page 437
// byte: it is shown as that glyph and never acts as a blank, newline or
// highlight switch, even where its byte is a control code (U+263A is 1).
constexpr int glyphbase = 256;

class textsource {
 public:
  // A zero-terminated string, byte by byte; null is an empty text.
  explicit textsource(const char* text);
  // An open file, read from where it stands; the caller closes it. Line
  // ends (CR LF) arrive as one newline. A file whose first
  // block holds non-ASCII bytes that are all valid UTF-8 is decoded as
  // UTF-8 (a character without a code page 437 glyph becomes '?', a
  // leading byte order mark is dropped); any other file is taken byte for
  // byte. A NUL byte is a character like any other control code. If a read
  // fails, the text ends with readfailtext on lines of its own.
  textsource(std::FILE* file, const char* readfailtext);
  ~textsource();
  textsource(const textsource&) = delete;
  textsource& operator=(const textsource&) = delete;

  // Whether the file's block could be allocated; a file source without it
  // delivers nothing.
  bool ready() const;
  // The next character, or endoftext. Reading on after the end stays there.
  int next();

  // The size of the block a file is read in, and of the start that decides
  // whether it is UTF-8.
  static constexpr std::size_t blocksize = 64 * 1024;

 private:
  int peekbyte();
  int takebyte();
  bool refill();
  int decodeutf8(int lead);
  int fromfile();

  const unsigned char* text_ = nullptr;  // string source
  std::FILE* file_ = nullptr;            // file source
  unsigned char* block_ = nullptr;
  std::size_t length_ = 0;  // bytes in block_
  std::size_t at_ = 0;      // next byte of block_
  bool started_ = false;    // the first block has been read
  bool utf8_ = false;
  bool delivered_ = false;  // a character has come from the file
  bool eof_ = false;        // no more bytes will come
  bool failed_ = false;     // a read failed
  const char* failtext_ = nullptr;
  const char* pending_ = nullptr;  // the read failure's text, once it is due
  int pendingbreaks_ = 0;          // newlines still to come before it
};

}  // namespace orvalith::textview
