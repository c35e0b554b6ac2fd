// The file source of the text pages: passing over runs of a character, and
// a read that fails part way (what was read stays, and the notice follows on
// lines of its own).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/tablecases.h"
#include "input/textsource.h"

using orvalith::text_view::end_of_text;
using orvalith::text_view::glyph_base;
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

// Everything the source delivers; `skipped` is the blanks passed over first.
std::string readall(const std::string& before, std::size_t* skipped = nullptr) {
  failing f{before};
  cookie_io_functions_t io{};
  io.read = readfailing;
  std::FILE* file = fopencookie(&f, "r", io);
  EXPECT_NE(file, nullptr);
  std::string out;
  {
    text_source source(file, "Read failed.");
    if (skipped) *skipped = source.skip(' ');
    for (int c = source.next(); c != end_of_text; c = source.next()) out += static_cast<char>(c);
    EXPECT_EQ(source.next(), end_of_text);
  }
  std::fclose(file);
  return out;
}

TEST(TextSource, FailedReadEndsTheTextWithTheNotice) {
  EXPECT_EQ(readall(""), "Read failed.");
  EXPECT_EQ(readall("abc def\r\nghi"), "abc def\nghi\n\nRead failed.");
  // Blanks passed over count as text read: the notice has its empty line.
  std::size_t skipped = 0;
  EXPECT_EQ(readall("       ", &skipped), "\n\nRead failed.");
  EXPECT_EQ(skipped, 7u);
}

// A file's content, the character passed over, how many of them skip(c)
// answers, and what next() delivers after it.
struct skipcase {
  const char* name;
  std::string content;
  int c;
  std::size_t passed;
  std::vector<int> rest;
};

const skipcase skipcases[] = {
    {"blanks over four blocks", std::string(200000, ' ') + "x ", ' ', 200000, {'x', ' '}},
    {"no blank ahead", "x  ", ' ', 0, {'x', ' ', ' '}},
    {"newlines to the end of the file", std::string(65536, '\n'), '\n', 65536, {}},
    {"CR LF pairs as newlines, one split by the block boundary",
     std::string(65535, '\n') + "\r\n\r\nx",
     '\n',
     65537,
     {'x'}},
    {"lone CR at the end of the file", "\n\r\n\r", '\n', 2, {'\r'}},
    {"lone CR before a CR LF", "\n\r\r\n", '\n', 1, {'\r', '\n'}},
    {"CR itself is not passed over", "\r\r\nx", '\r', 0, {'\r', '\n', 'x'}},
    {"NUL is not passed over", std::string(3, '\0'), 0, 0, {0, 0, 0}},
    {"highlight switches", "~~~~~a~", '~', 5, {'a', '~'}},
    {"byte order mark and UTF-8 around the run",
     "\xef\xbb\xbf   \xc3\xa9 ",
     ' ',
     3,
     {glyph_base + 0x82, ' '}},
};

void PrintTo(const skipcase& c, std::ostream* os) {
  *os << c.name;
}

class Skip : public ::testing::TestWithParam<skipcase> {};

TEST_P(Skip, PassesOverTheRunOnly) {
  const skipcase& c = GetParam();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(c.content.data(), 1, c.content.size(), file), c.content.size());
  std::rewind(file);
  std::vector<int> rest;
  {
    text_source source(file, "Read failed.");
    EXPECT_EQ(source.skip(c.c), c.passed);
    for (int k = source.next(); k != end_of_text; k = source.next()) rest.push_back(k);
  }
  std::fclose(file);
  EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(TextSource, Skip, ::testing::ValuesIn(skipcases),
                         orvalithtest::casename());

TEST(TextSource, StringSkipStopsAtItsEnd) {
  text_source blanks("   x");
  EXPECT_EQ(blanks.skip(' '), 3u);
  EXPECT_EQ(blanks.next(), 'x');
  text_source empty("");
  EXPECT_EQ(empty.skip(0), 0u);
  EXPECT_EQ(empty.next(), end_of_text);
}

}  // namespace
