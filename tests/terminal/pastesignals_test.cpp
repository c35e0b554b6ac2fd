// The signal keys read while the driver's own are off: text inside the
// terminal's paste, the driver's signal outside it, with the paste markers
// followed across the chunks the terminal is read in.
#include "terminal/pastesignals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using orvalith::detail::paste_signal_keys;

termios usermode() {
  termios mode{};
  mode.c_cc[VINTR] = 0x03;
  mode.c_cc[VQUIT] = 0x1C;
  mode.c_cc[VSUSP] = 0x1A;
  return mode;
}

struct scancase {
  const char* what;
  std::vector<std::string> chunks;
  std::string passed;  // the bytes passed on, all chunks together
  int signal;          // of the last chunk
  bool inside;         // after the last chunk
};

TEST(PasteSignalKeys, TextInsideAPasteSignalsOutside) {
  const std::vector<scancase> cases = {
      {"typing", {"ab\x1b[A"}, "ab\x1b[A", 0, false},
      {"Ctrl-C",
       {"ab\x03"
        "cd"},
       "ab",
       SIGINT,
       false},
      {"Ctrl-\\", {"\x1c"}, "", SIGQUIT, false},
      {"Ctrl-Z", {"x\x1ay"}, "x", SIGTSTP, false},
      {"keys inside a paste",
       {"\x1b[200~a\x03\x1a\x1b[201~b"},
       "\x1b[200~a\x03\x1a\x1b[201~b",
       0,
       false},
      {"a paste over two chunks, a key behind it",
       {"\x1b[200~abc",
        "d\x03\x1b[201~e\x1a"
        "f"},
       "\x1b[200~abcd\x03\x1b[201~e",
       SIGTSTP,
       false},
      {"a start marker cut in two", {"x\x1b[20", "0~\x03"}, "x\x1b[200~\x03", 0, true},
      {"an end marker cut in two",
       {"\x1b[200~a\x1b[2", "01~\x03"},
       "\x1b[200~a\x1b[201~",
       SIGINT,
       false},
      {"a start marker a byte at a time",
       {"\x1b", "[", "2", "0", "0", "~", "\x03"},
       "\x1b[200~\x03",
       0,
       true},
      {"a paste still coming", {"\x1b[200~abc"}, "\x1b[200~abc", 0, true},
  };
  for (const auto& c : cases) {
    paste_signal_keys keys(usermode());
    std::string passed;
    int signal = 0;
    for (const auto& chunk : c.chunks) {
      paste_signal_keys::outcome o = keys.scan(chunk);
      passed += chunk.substr(0, o.keep);
      signal = o.signal;
    }
    EXPECT_EQ(passed, c.passed) << c.what;
    EXPECT_EQ(signal, c.signal) << c.what;
    EXPECT_EQ(keys.inside_paste(), c.inside) << c.what;
  }
}

TEST(PasteSignalKeys, OnlyTheKeysTheUsersModeNames) {
  termios mode = usermode();
  mode.c_cc[VINTR] = _POSIX_VDISABLE;  // Ctrl-C is a key like any other
  mode.c_cc[VQUIT] = 'q';
  paste_signal_keys keys(mode);
  paste_signal_keys::outcome o = keys.scan("\x03\x1cxq");
  EXPECT_EQ(o.keep, 3u);
  EXPECT_EQ(o.signal, SIGQUIT);
}

TEST(PasteSignalKeys, APasteGivenUpOnIsOver) {
  paste_signal_keys keys(usermode());
  keys.scan("\x1b[200~abc\x1b[20");
  keys.give_up();
  EXPECT_FALSE(keys.inside_paste());
  // Nor does the cut-off marker's rest end anything.
  paste_signal_keys::outcome o = keys.scan("1~\x03");
  EXPECT_EQ(o.keep, 2u);
  EXPECT_EQ(o.signal, SIGINT);
}

}  // namespace
