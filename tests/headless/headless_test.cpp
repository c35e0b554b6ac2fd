// The headless console's script: raw bytes and key codes in the order they
// were typed, bursts of them, and input scripted from another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/headlesstest.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class HeadlessTest : public orvalithtest::HeadlessTest {};

std::vector<int> readkeys(int count) {
  std::vector<int> got;
  for (int i = 0; i < count; ++i) got.push_back(getch());
  return got;
}

TEST_F(HeadlessTest, RawBytesGoThroughTheKeyDecoderInTypedOrder) {
  struct {
    const char* name;
    std::vector<std::string> bytes;  // one typebytes() each, then 'k' as a key code
    std::vector<int> getch;          // what getch() reports, in order
  } cases[] = {
      {"cursor up", {"\x1b[A"}, {0, 0x48, 'k'}},
      {"a sequence in two writes", {"\x1b[", "B"}, {0, 0x50, 'k'}},
      {"Alt-X", {"\x1bx"}, {0, 0x2D, 'k'}},
      {"a lone Esc before a key code", {"\x1b"}, {27, 'k'}},
      {"half a sequence before a key code", {"\x1bO"}, {0, 0x18, 'k'}},
      {"UTF-8 to code page 437", {"\xc3\xa9"}, {0x82, 'k'}},
  };
  for (const auto& c : cases) {
    hl::enable();
    for (const auto& b : c.bytes) hl::typebytes(b);
    hl::typekeys({'k'});
    EXPECT_EQ(readkeys(static_cast<int>(c.getch.size())), c.getch) << c.name;
    EXPECT_EQ(hl::pending(), 0u) << c.name;
  }
}

TEST_F(HeadlessTest, ALoneEscIsDecidedAfterTheEscapeDelayOfVirtualTime) {
  hl::typebytes("\x1b");
  auto start = hl::now();
  EXPECT_EQ(getch(), 27);
  EXPECT_GT(hl::now(), start);
  EXPECT_LE(hl::now() - start, 10000);
}

TEST_F(HeadlessTest, ABurstArrivesWholeWhenTheProgramWaits) {
  hl::typekeys({'a', hl::key(0x44)});
  hl::typekeys({'c'});
  EXPECT_EQ(hl::pending(), 3u);
  EXPECT_EQ(kbhit(), 0);  // nothing comes before the program waits
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(hl::pending(), 2u);  // F10 waits in the console, c in the script
  EXPECT_NE(kbhit(), 0);
  EXPECT_EQ(readkeys(2), (std::vector<int>{0, 0x44}));
  EXPECT_EQ(kbhit(), 0);  // the next burst comes at the next wait
  EXPECT_EQ(getch(), 'c');
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(HeadlessTest, ClearedInputIsGone) {
  hl::typekeys({'a', 'b'});
  hl::typeahead({'c'});
  hl::pause(10);
  EXPECT_EQ(hl::pending(), 4u);
  hl::clearinput();
  EXPECT_EQ(hl::pending(), 0u);
  EXPECT_EQ(kbhit(), 0);
  EXPECT_THROW(getch(), hl::inputexhausted);

  // Also what the console has taken in but not handed out.
  hl::typekeys({'a', 'b'});
  EXPECT_EQ(getch(), 'a');
  hl::clearinput();
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(HeadlessTest, ALookRunsWhereItStandsInTheScriptWhileTheProgramWaits) {
  std::vector<std::string> seen;
  std::int64_t start = 0;
  hl::typekeys({'a'});
  hl::look([&] { seen.push_back("look 1 " + hl::screentext(1, 1, 2, 1)); });
  hl::pause(100);
  hl::look([&] {
    seen.push_back("look 2 after " + std::to_string(hl::now() - start) + " ms");
    hl::typekeys({'c'});  // a look may script what follows
  });
  hl::typekeys({'b'});
  EXPECT_EQ(hl::pending(), 5u);

  EXPECT_EQ(getch(), 'a');
  EXPECT_TRUE(seen.empty());
  cputs("xy");
  // Only looking for a key is not waiting: the look stays in the script.
  EXPECT_EQ(kbhit(), 0);
  EXPECT_TRUE(seen.empty());
  start = hl::now();
  EXPECT_EQ(getch(), 'b');
  EXPECT_EQ(hl::now() - start, 100);
  EXPECT_EQ(getch(), 'c');
  EXPECT_EQ(seen, (std::vector<std::string>{"look 1 xy", "look 2 after 100 ms"}));
  EXPECT_EQ(hl::pending(), 0u);
}

// A script without a lock of its own shows here as a data race under
// ThreadSanitizer (-DORVALITH_SANITIZE=thread), and at worst as lost keys.
TEST_F(HeadlessTest, KeysTypedFromAnotherThreadAllArriveInOrder) {
  constexpr int count = 5000;
  std::thread typist([] {
    for (int i = 0; i < count; ++i) hl::typeahead({'a' + i % 26});
  });
  std::vector<int> got;
  while (static_cast<int>(got.size()) < count)
    if (kbhit()) got.push_back(getch());
  typist.join();
  for (int i = 0; i < count; ++i) ASSERT_EQ(got[static_cast<std::size_t>(i)], 'a' + i % 26) << i;
}

}  // namespace
