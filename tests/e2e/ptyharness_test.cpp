// The harness itself: what a program writes reaches the emulator whole,
// however the pseudo-terminal cuts it into reads.
#include <gtest/gtest.h>

#include "ptyharness.h"

namespace {

using orvalith::e2e::ptyprogram;

// A frame larger than one read of the pseudo-terminal is cut wherever the
// read ends, often inside a glyph's UTF-8 bytes; fed so to libvterm 0.1.4
// after other text, such a glyph shows as broken cells that shift the rest
// of the screen.
TEST(PtyHarness, AGlyphCutBetweenTwoReadsShowsWhole) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"after its first byte", "printf 'a\\342'; sleep 0.2; printf '\\226\\221x'"},
      {"after its second byte", "printf 'a\\342\\226'; sleep 0.2; printf '\\221x'"},
  };
  for (const auto& c : cases) {
    orvalith::e2e::options opts;
    opts.args = {"-c", std::string(c.script) + "; sleep 5"};
    ptyprogram p("/bin/sh", opts);
    EXPECT_TRUE(p.waitfortext("x", 2000)) << c.what << "\n" << p.screen();
    EXPECT_EQ(p.text(1, 1, 4, 1), "a\u2591x ") << c.what << "\n" << p.screen();
  }
}

}  // namespace
