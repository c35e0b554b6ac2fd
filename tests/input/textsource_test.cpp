// The file source of the text pages when a read fails part way: what was
// read stays, and the notice follows on lines of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "input/textsource.h"

using orvalith::text_view::end_of_text;
using orvalith::text_view::text_source;

namespace {

// A stream that gives its text in pieces of at most 3 bytes and then fails.
struct failing {
  std::string text;
  std::size_t at = 0;
};

ssize_t readfailing(void* cookie, char* buffer, std::size_t size) {
  auto* f = static_cast<failing*>(cookie);
  if (f->at == f->text.size()) {
    errno = EIO;
    return -1;
  }
  const std::size_t n = std::min({size, std::size_t{3}, f->text.size() - f->at});
  std::memcpy(buffer, f->text.data() + f->at, n);
  f->at += n;
  return static_cast<ssize_t>(n);
}

std::string readall(const std::string& before) {
  failing f{before};
  cookie_io_functions_t io{};
  io.read = readfailing;
  std::FILE* file = fopencookie(&f, "r", io);
  EXPECT_NE(file, nullptr);
  std::string out;
  {
    text_source source(file, "Read failed.");
    for (int c = source.next(); c != end_of_text; c = source.next()) out += static_cast<char>(c);
    EXPECT_EQ(source.next(), end_of_text);
  }
  std::fclose(file);
  return out;
}

TEST(TextSource, FailedReadEndsTheTextWithTheNotice) {
  EXPECT_EQ(readall(""), "Read failed.");
  EXPECT_EQ(readall("abc def\r\nghi"), "abc def\nghi\n\nRead failed.");
}

}  // namespace
