// getkey on the headless console with scripted keys.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/headlesstest.h"
#include "input/fieldkeys.h"
#include "headless/headlessprobe.h"
#include "orvalith.h"

using namespace orvalith;
namespace hl = orvalith::headless;

namespace {

class GetkeyTest : public orvalithtest::HeadlessTest {};

TEST_F(GetkeyTest, ExtendedKeysBecomeOneCode) {
  struct Case {
    int typed;
    int code;
  };
  const std::vector<Case> cases = {
      {'a', 97},
      {13, 13},
      {27, 27},
      {255, 255},
      {hl::key(0x3C), 316},  // F2: no role, still returned
      {hl::key(0x48), keyup},
      {hl::key(0x44), keyf10},
      {hl::key(0x2D), keyaltx},
      {hl::key(0x0F), keyshifttab},
  };
  for (const Case& c : cases) {
    hl::typekeys({c.typed});
    EXPECT_EQ(getkey(0, nullptr), c.code) << "typed " << c.typed;
  }
}

TEST_F(GetkeyTest, KeysTypedBeforeTheCallAreDropped) {
  hl::typeahead({'x', hl::key(0x3C), 'y'});
  hl::typekeys({'z'});
  EXPECT_EQ(getkey(0, nullptr), 'z');
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(GetkeyTest, TypeAheadIsDroppedOnlyOnEntry) {
  // Keys that come while getkey waits for its filter are read one by one,
  // not drained: the Enter after the swallowed keys is found.
  hl::typekeys({'a', 27, 13, 'b'});
  EXPECT_EQ(getkey(13, nullptr), 13);
  EXPECT_EQ(getkey(0, nullptr), 'b');
}

// Whether a waiting key is type-ahead depends only on how long it has waited
// when getkey looks: up to 100 ms it is kept, beyond that dropped.
TEST_F(GetkeyTest, AWaitingKeyIsDroppedOnlyWhenItWaitedOver100Ms) {
  struct Case {
    const char* name;
    std::function<void()> makewait;  // leaves 'x' waiting
    bool kept;
  };
  const std::vector<Case> cases = {
      {"typed 50 ms before", [] { hl::typeahead({'x'}, 50); }, true},
      {"typed 100 ms before", [] { hl::typeahead({'x'}, 100); }, true},
      {"typed 101 ms before", [] { hl::typeahead({'x'}, 101); }, false},
      {"typed 150 ms before", [] { hl::typeahead({'x'}, 150); }, false},
      {"typed long before", [] { hl::typeahead({'x'}); }, false},
      {"with the key just read, then 50 ms of work",
       [] {
         hl::typekeys({'a', 'x'});
         EXPECT_EQ(getkey(0, nullptr), 'a');
         hl::advance(50);
       },
       true},
      {"with the key just read, then 150 ms of work",
       [] {
         hl::typekeys({'a', 'x'});
         EXPECT_EQ(getkey(0, nullptr), 'a');
         hl::advance(150);
       },
       false},
      {"with the key just read, after a 300 ms pause before them",
       [] {
         hl::pause(300);
         hl::typekeys({'a', 'x'});
         EXPECT_EQ(getkey(0, nullptr), 'a');
       },
       true},
      // As during a button push: the program pauses 200 ms and reads on.
      {"as a 200 ms delay begins",
       [] {
         hl::typeahead({'x'}, 0);
         delay(200);
       },
       false},
      {"30 ms before a 50 ms delay",
       [] {
         hl::typeahead({'x'}, 30);
         delay(50);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hl::enable();
    c.makewait();
    hl::typekeys({'y'});
    if (c.kept) {
      EXPECT_EQ(getkey(0, nullptr), 'x');
    }
    EXPECT_EQ(getkey(0, nullptr), 'y');
    EXPECT_EQ(hl::pending(), 0u);
  }
}

TEST_F(GetkeyTest, KeysOfOneBurstAreReturnedInOrder) {
  // Alt-D, Down, Down, Enter sent together, as a multiplexer sends them.
  hl::typekeys({keyaltd, keydown, keydown, keyenter});
  EXPECT_EQ(kbhit(), 0);  // a burst comes when the program waits
  EXPECT_EQ(getkey(0, nullptr), keyaltd);
  EXPECT_NE(kbhit(), 0);  // the rest of it is waiting
  hl::advance(20);        // the program draws the menu
  EXPECT_EQ(getkey(0, nullptr), keydown);
  EXPECT_EQ(getkey(0, nullptr), keydown);
  EXPECT_EQ(getkey(0, nullptr), keyenter);
  EXPECT_EQ(kbhit(), 0);

  // Raw bytes in one write decode to the same keys, all kept.
  hl::typebytes(
      "\x1b"
      "d\x1b[B\x1bOB\r");
  for (int expected : {keyaltd, keydown, keydown, keyenter})
    EXPECT_EQ(getkey(0, nullptr), expected);
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(GetkeyTest, OnlyTheStaleKeysOfAQueueAreDropped) {
  // Keys typed half a second ago, then two typed just now: the old ones go,
  // the new ones stay in order.
  hl::typeahead({'x', 'y'}, 500);
  hl::typeahead({'b', 'c'}, 20);
  EXPECT_EQ(getkey(0, nullptr), 'b');
  EXPECT_EQ(getkey(0, nullptr), 'c');
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(GetkeyTest, HalfAnExtendedKeyLeftByGetchIsDropped) {
  hl::typekeys({keyf10, 'q'});
  EXPECT_EQ(getch(), 0);  // F10's scan code is left unread
  EXPECT_EQ(getkey(0, nullptr), 'q');
}

TEST_F(GetkeyTest, F1IsNeverReturned) {
  // Each F1 opens the help, which the next Esc or Enter closes.
  hl::typekeys({keyf1, keyesc, keyf1, keyesc, 'q'});
  EXPECT_EQ(getkey(0, "help"), 'q');
  hl::typekeys({keyf1, keyenter, keyenter});
  EXPECT_EQ(getkey(keyenter, nullptr), keyenter);
  EXPECT_EQ(hl::pending(), 0u);
}

TEST_F(GetkeyTest, FilterComparesExactCodes) {
  hl::typekeys({'y', hl::key(0x15), 'Y'});  // y, Alt-Y, Y
  EXPECT_EQ(getkey('Y', nullptr), 'Y');
  hl::typekeys({27, hl::key(0x1C), 'n', hl::key(0x50)});
  EXPECT_EQ(getkey(keydown, nullptr), keydown);
}

TEST_F(GetkeyTest, WaitsForTheFilterUntilInputRunsOut) {
  hl::typekeys({27, 'a'});
  EXPECT_THROW(getkey(13, nullptr), hl::inputexhausted);
}

// The field's reader takes a paste as text, in order with the typed keys,
// however long it waited; everything else is read as getkey reads it.
TEST_F(GetkeyTest, FieldReaderTakesPastedText) {
  using read = std::pair<int, bool>;  // code, pasted
  struct Case {
    const char* name;
    std::function<void()> script;
    std::vector<read> reads;
  };
  const std::vector<Case> cases = {
      {"a paste, then a typed Enter",
       [] {
         hl::paste("ab\r\x1b[A\xc3\xa9");
         hl::typekeys({keyenter});
       },
       {{'a', true},
        {'b', true},
        {13, true},
        {27, true},
        {'[', true},
        {'A', true},
        {130, true},
        {keyenter, false}}},
      {"a paste that waited is not type-ahead",
       [] {
         hl::typebytes("q\x1b[200~xy\x1b[201~r");
         EXPECT_EQ(getkey(0, nullptr), 'q');
         hl::advance(500);
         hl::typekeys({'z'});
       },
       {{'x', true}, {'y', true}, {'z', false}}},
      {"Enter behind a paste the field took slowly",
       [] {
         hl::typebytes("\x1b[200~abc\x1b[201~\r");
         EXPECT_EQ(detail::get_field_key(nullptr).code, 'a');
         hl::advance(150);
         EXPECT_EQ(detail::get_field_key(nullptr).code, 'b');
         hl::advance(150);
       },
       {{'c', true}, {keyenter, false}}},
      {"a key typed while the program was busy after a paste",
       [] {
         hl::paste("a");
         EXPECT_EQ(detail::get_field_key(nullptr).code, 'a');
         hl::advance(300);
         hl::typeahead({'x'}, 200);
         hl::typekeys({'z'});
       },
       {{'z', false}}},
      {"typed type-ahead is dropped",
       [] {
         hl::typeahead({'x', keyf10});
         hl::typekeys({'z'});
       },
       {{'z', false}}},
      {"extended keys in one code",
       [] {
         hl::typekeys({keyf10, keyshifttab});
       },
       {{keyf10, false}, {keyshifttab, false}}},
      {"F1 shows the help, which ignores a paste",
       [] {
         hl::typekeys({keyf1});
         hl::paste("x");
         hl::typekeys({keyesc});
         hl::paste("y");
       },
       {{'y', true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hl::enable();
    c.script();
    std::vector<read> got;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      detail::field_key k = detail::get_field_key("help");
      got.emplace_back(k.code, k.pasted);
    }
    EXPECT_EQ(got, c.reads);
    EXPECT_EQ(hl::pending(), 0u);
  }
}

// A paste of a megabyte, as a user may drop a whole file into a field, with
// a typed key behind it: every character in order, each at about the cost of
// a typed key, and then the key. The screen is shown and the terminal looked
// at when the program waits, not for each character that is already here.
TEST_F(GetkeyTest, FieldReaderTakesAMegabytePasteQuickly) {
  std::string text(1 << 20, 'x');
  for (std::size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
  hl::paste(text);
  hl::typekeys({keyenter});
  const auto start = std::chrono::steady_clock::now();
  std::size_t wrong = 0;
  for (unsigned char c : text) {
    const detail::field_key k = detail::get_field_key(nullptr);
    wrong += k.code != c || !k.pasted;
  }
  const detail::field_key enter = detail::get_field_key(nullptr);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(enter.code, keyenter);
  EXPECT_FALSE(enter.pasted);
  EXPECT_LT(took.count(), 5.0) << "seconds for the paste";
  EXPECT_LE(detail::headless_presents(), 4);
  EXPECT_LE(detail::headless_looks(), 8);
}

TEST_F(GetkeyTest, EveryOtherReaderIgnoresAPaste) {
  struct Case {
    const char* name;
    std::function<int()> read;
  };
  const std::vector<Case> cases = {
      {"getkey", [] { return getkey(0, nullptr); }},
      {"getkey with a filter", [] { return getkey('k', nullptr); }},
      {"getch", [] { return getch(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hl::enable();
    hl::paste("k\r\x1b[21~");
    hl::typekeys({'k'});
    EXPECT_EQ(c.read(), 'k');
    EXPECT_EQ(hl::pending(), 0u);
  }
  // A key typed behind a paste while the program was busy is type-ahead for
  // getkey, which takes nothing of the paste in front of it.
  hl::typebytes("q\x1b[200~k\x1b[201~x");
  EXPECT_EQ(getkey(0, nullptr), 'q');
  hl::advance(500);
  hl::typekeys({'z'});
  EXPECT_EQ(getkey(0, nullptr), 'z');
  EXPECT_EQ(hl::pending(), 0u);
  // kbhit sees no key in a paste, and discards it.
  hl::typebytes("q\x1b[200~k\x1b[201~");
  EXPECT_EQ(getch(), 'q');
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(hl::pending(), 0u);
}

}  // namespace
