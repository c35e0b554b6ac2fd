// The file viewer on a real terminal: a file full of terminal control
// sequences is shown as text, and not one of them reaches the terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;

namespace {

const char* const program = ORVALITH_PROGRAM_textfile_e2e_program;

// Sequences a hostile file might carry, and what each would do if it got
// through: set the title, make a hyperlink, write the clipboard, ask for a
// report that comes back as typed input, leave the alternate screen, reset
// the terminal, query it, switch to line-drawing characters, ring the bell.
const char* const hostile[] = {
    "\x1b]0;pwned\x07",
    "\x1b]8;;http://example.invalid/\x1b\\link\x1b]8;;\x1b\\",
    "\x1b]52;c;cHduZWQ=\x07",
    "\x1b[6n",
    "\x1b[?1049l",
    "\033c",
    "\x1bP1$r\x1b\\",
    "\x0e\x1b(0",
    "\x07\x07",
};

// The 8-bit forms of CSI, OSC, DCS and ST: raw bytes, and encoded as UTF-8.
const char* const hostilebytes[] = {
    "\x9b"
    "6n",
    "\x9d"
    "0;pwned\x9c",
    "\x90q\x9c"};
const char* const hostileutf8[] = {
    "\xc2\x9b"
    "6n",
    "\xc2\x9d"
    "0;pwned\xc2\x9c",
    "\xc2\x90q\xc2\x9c"};

std::string hostilefile(bool utf8) {
  std::string text = utf8 ? "caf\xc3\xa9 \xc2\x9b\xc2\x9d " : "";
  text += "first-marker\r\n";
  for (const char* s : hostile) text += std::string("<") + s + "> ";
  for (const char* s : utf8 ? hostileutf8 : hostilebytes) text += std::string("<") + s + "> ";
  text += "\nlast-marker\n";
  return text;
}

// Introducers of the hostile sequences, none of which a screen update needs.
const char* const forbidden[] = {"\x1b]", "\x1bP", "\x1b[6n", "\x1b[?1049l",
                                 "\033c", "\x0e",  "\x1b(0"};

// The output read as UTF-8: "" when it holds no C1 control (U+0080 to
// U+009F), no byte outside a valid sequence, and no C0 control besides ESC,
// BS, CR and LF; otherwise what was found where.
std::string badcodes(const std::string& out) {
  for (std::size_t i = 0; i < out.size();) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    if (b < 0x80) {
      if (b < 0x20 && b != 0x1b && b != 8 && b != 13 && b != 10)
        return "C0 control " + std::to_string(b) + " at " + std::to_string(i);
      ++i;
      continue;
    }
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > out.size())
      return "stray byte " + std::to_string(b) + " at " + std::to_string(i);
    char32_t cp = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char c = static_cast<unsigned char>(out[i + k]);
      if ((c & 0xC0) != 0x80) return "broken sequence at " + std::to_string(i);
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp >= 0x80 && cp <= 0x9F) return "C1 control at " + std::to_string(i);
    i += length;
  }
  return "";
}

class TextfileE2E : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvalith-e2e-textfile-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    path_ = pattern;
    const std::string text = hostilefile(GetParam());
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

TEST_P(TextfileE2E, HostileSequencesAreShownNotSent) {
  const bool utf8 = GetParam();
  orvalith::e2e::options opts;
  opts.args = {path_};
  ptyprogram p(program, opts);
  ASSERT_TRUE(p.waitfortext("last-marker")) << p.screen();
  p.settle();
  // Shown as text from screen column 3 of row 4: ESC and BEL bytes as
  // blanks, C1 characters of a UTF-8 file as '?', the rest as glyphs.
  if (utf8) {
    EXPECT_EQ(p.text(3, 4, 22, 4), "café ?? first-marker") << p.screen();
    EXPECT_NE(p.screen().find("<?6n>"), std::string::npos) << p.screen();
  } else {
    EXPECT_EQ(p.text(3, 4, 14, 4), "first-marker") << p.screen();
    EXPECT_NE(p.screen().find("<¢6n>"), std::string::npos) << p.screen();  // 0x9B
  }
  EXPECT_NE(p.screen().find("< ]0;pwned >"), std::string::npos) << p.screen();
  EXPECT_NE(p.screen().find("< [6n>"), std::string::npos) << p.screen();
  EXPECT_EQ(p.title(), "");
  EXPECT_EQ(p.bells(), 0);
  EXPECT_TRUE(p.altscreen());
  // Everything written while the file is shown: the way out does leave the
  // alternate screen.
  const std::string shown = p.output();
  for (const char* s : forbidden)
    EXPECT_EQ(shown.find(s), std::string::npos) << "sent to the terminal: " << s + 1;

  p.press(key::escape);
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_EQ(badcodes(p.output()), "");
}

INSTANTIATE_TEST_SUITE_P(BytesAndUTF8, TextfileE2E, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "UTF8" : "Bytes"; });

}  // namespace

// A named pipe whose writer keeps it open and never writes: Esc still ends
// the viewer at once.
TEST(TextfileE2EPipe, EscEndsTheViewerWhileThePipeIsSilent) {
  char dir[] = "/tmp/orvalith-pipe-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  orvalith::e2e::options o;
  o.args = {path};
  ptyprogram p(program, o);
  EXPECT_TRUE(p.waitfortext("File")) << p.screen();
  p.settle(100);
  p.send("\x1b");
  EXPECT_TRUE(p.waitexit(3000)) << "Esc did not end the viewer:\n" << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_FALSE(p.altscreen());
  close(writer);
  unlink(path.c_str());
  rmdir(dir);
}
