// The key decoder on the byte sequences terminals send.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "orvalith.h"
#include "model/keydecoder.h"

using orvalith::detail::key_decoder;
using orvalith::detail::mouse_event;
using orvalith::detail::mouse_kind;
using orvalith::detail::pasted;

namespace {

// Feeds bytes and made-up times in milliseconds to a key_decoder and compares the key codes that
// come out. Bytes enter through feed(), next() hands out one key per call or 0 while nothing is
// decided, and deadline() is the time at which waiting ends, or -1 with nothing pending. Tables of
// sequences run through decode(), while the tests about pauses and pasted text drive the decoder
// step by step. Two tests near the end go through the headless console instead, where the same
// bytes arrive as getch() codes.
constexpr int escdelay = 50;

// Every key decoded from the bytes: first at once, then after the escape
// delay has passed. byte_by_byte feeds one byte per call; with bulk, a
// paste's plain text is taken in one piece before each key.
std::vector<int> decode(const std::string& bytes, bool byte_by_byte, std::int64_t* atonce = nullptr,
                        bool bulk = false) {
  key_decoder decoder(escdelay);
  std::vector<int> keys;
  // Empties the decoder at one point in time. In bulk mode next_pasted_text() is asked before
  // next() on each round; outside a paste it returns an empty string, so the loop then works as it
  // does without bulk. Its characters are wrapped in pasted() to make both ways give the same
  // list.
  auto drain = [&](std::int64_t now) {
    for (;;) {
      if (bulk)
        for (char c : decoder.next_pasted_text())
          keys.push_back(pasted(static_cast<unsigned char>(c)));
      const int key = decoder.next(now);
      if (key == 0) return;
      keys.push_back(key);
    }
  };
  // Draining after each byte shows whether the decoder decides too early: the ESC of ESC [ A must
  // not come out as 27 while the rest is still to come.
  if (byte_by_byte) {
    for (char c : bytes) {
      decoder.feed(&c, 1, 0);
      drain(0);
    }
  } else {
    decoder.feed(bytes.data(), bytes.size(), 0);
    drain(0);
  }
  // Counted before the second drain, so it holds just the keys that needed no waiting.
  if (atonce) *atonce = static_cast<std::int64_t>(keys.size());
  // The bytes were fed at time 0, so a time of escdelay is the first moment at which a lone ESC is
  // due. After this nothing may be left, and deadline() has to be -1 even for sequences that were
  // cut short and gave no key.
  drain(escdelay);
  EXPECT_EQ(decoder.deadline(), -1) << "bytes left pending";
  return keys;
}

// One row of the table. Plain characters stand for themselves, and a key that getch() reports in
// two steps is 256 plus its second code: Up is 256 + 0x48 = 328, Alt-X is 256 + 0x2D = 301. Pasted
// characters and mouse events have codes of their own, built by pasted() and mouse_event().
struct sequencecase {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
  bool waits;  // the last key needs the escape delay to be decided
};

// A literal is cut in two where a hex digit follows a \x escape, because the escape would swallow
// it: "\x1b" "1" is ESC and 1, "\x1b1" is not. A NUL is added as std::string(1, '\0'), since a
// string built from a plain literal ends there. In the X10 rows 32 is taken off each byte: in
// "\x1b[M !%" the space is button 0, '!' (33) column 1 and '%' (37) row 5. Rows that expect
// nothing from a sequence often end in an ordinary letter, which shows that the decoder picks up
// again right behind it.
const std::vector<sequencecase> sequences = {
    {"letter", "a", {'a'}, false},
    {"capital", "Q", {'Q'}, false},
    {"CR is Enter", "\r", {13}, false},
    {"LF is Ctrl-J", "\n", {10}, false},
    {"Tab", "\t", {9}, false},
    {"DEL is Backspace", "\x7f", {8}, false},
    {"BS is Backspace", "\b", {8}, false},
    {"Ctrl-A", "\x01", {1}, false},
    {"NUL is Ctrl-2", std::string(1, '\0'), {259}, false},
    {"lone Esc", "\x1b", {27}, true},
    {"two Escs", "\x1b\x1b", {27, 27}, true},
    {"Esc before a cursor key", "\x1b\x1b[A", {27, 328}, false},
    {"Alt-x", "\x1bx", {301}, false},
    {"Alt-X", "\x1bX", {301}, false},
    {"Alt-O alone", "\x1bO", {280}, true},
    {"Alt-O then Enter", "\x1bO\r", {280, 13}, false},
    {"Shift-Tab", "\x1b[Z", {271}, false},
    {"F1 xterm", "\x1bOP", {315}, false},
    {"F2 xterm", "\x1bOQ", {316}, false},
    {"F4 xterm", "\x1bOS", {318}, false},
    {"F1 rxvt", "\x1b[11~", {315}, false},
    {"F1 Linux console", "\x1b[[A", {315}, false},
    {"F5 Linux console", "\x1b[[E", {319}, false},
    {"F5", "\x1b[15~", {319}, false},
    {"F6", "\x1b[17~", {320}, false},
    {"F10", "\x1b[21~", {324}, false},
    {"F11", "\x1b[23~", {389}, false},
    {"F12", "\x1b[24~", {390}, false},
    {"Up", "\x1b[A", {328}, false},
    {"Down", "\x1b[B", {336}, false},
    {"Right", "\x1b[C", {333}, false},
    {"Left", "\x1b[D", {331}, false},
    {"Up, application mode", "\x1bOA", {328}, false},
    {"Left, application mode", "\x1bOD", {331}, false},
    {"Home", "\x1b[H", {327}, false},
    {"Home, application mode", "\x1bOH", {327}, false},
    {"Home VT220", "\x1b[1~", {327}, false},
    {"Home rxvt", "\x1b[7~", {327}, false},
    {"End", "\x1b[F", {335}, false},
    {"End VT220", "\x1b[4~", {335}, false},
    {"End rxvt", "\x1b[8~", {335}, false},
    {"PgUp", "\x1b[5~", {329}, false},
    {"PgDn", "\x1b[6~", {337}, false},
    {"Ins", "\x1b[2~", {338}, false},
    {"Del", "\x1b[3~", {339}, false},
    {"Shift-Up is Up", "\x1b[1;2A", {328}, false},
    {"Ctrl-Up", "\x1b[1;5A", {397}, false},
    {"Alt-Left", "\x1b[1;3D", {411}, false},
    {"Ctrl-PgUp", "\x1b[5;5~", {388}, false},
    {"Shift-F1", "\x1b[1;2P", {340}, false},
    {"Ctrl-F5", "\x1b[15;5~", {354}, false},
    {"Alt-F10", "\x1b[21;3~", {369}, false},
    {"Ctrl-F1 rxvt", "\x1b[11^", {350}, false},
    {"Shift-Del rxvt", "\x1b[3$", {339}, false},
    {"Ctrl-Left rxvt", "\x1bOd", {371}, false},
    {"Shift-Up rxvt", "\x1b[a", {328}, false},
    {"keypad Enter", "\x1bOM", {13}, false},
    {"Esc 1 is F1",
     "\x1b"
     "1",
     {315},
     false},
    {"Esc 9 is F9",
     "\x1b"
     "9",
     {323},
     false},
    {"Esc 0 is F10",
     "\x1b"
     "0",
     {324},
     false},
    {"UTF-8 e acute", "\xc3\xa9", {130}, false},
    {"UTF-8 light shade", "\xe2\x96\x91", {176}, false},
    {"UTF-8 box line", "\xe2\x94\x80", {196}, false},
    {"UTF-8 without a PC glyph",
     "\xe2\x82\xac"
     "x",
     {'x'},
     false},
    {"UTF-8 four bytes",
     "\xf0\x9f\x98\x80"
     "y",
     {'y'},
     false},
    {"UTF-8 cut short", "\xc3", {}, true},
    {"UTF-8 broken by ASCII",
     "\xc3"
     "a",
     {'a'},
     false},
    {"stray continuation byte",
     "\xa9"
     "b",
     {'b'},
     false},
    {"overlong UTF-8",
     "\xe0\x80\xaf"
     "c",
     {'c'},
     false},
    {"unknown tilde key", "\x1b[99~x", {'x'}, false},
    {"unknown modified key",
     "\x1b[1;5X"
     "x",
     {'x'},
     false},
    {"modifier out of range",
     "\x1b[1;99A"
     "x",
     {'x'},
     false},
    {"terminal report",
     "\x1b[?1;2c"
     "x",
     {'x'},
     false},
    {"report with a '$' inside",
     "\x1b[?1;2$y"
     "x",
     {'x'},
     false},
    {"paste is text, not keys",
     "\x1b[200~"
     "x\x1b[A"
     "\x1b[201~",
     {pasted('x'), pasted(27), pasted('['), pasted('A')},
     false},
    {"line ends in a paste",
     "\x1b[200~a\r\nb\x1b[201~",
     {pasted('a'), pasted(13), pasted(10), pasted('b')},
     false},
    {"UTF-8 in a paste",
     "\x1b[200~\xc3\xa9\xe2\x82\xac\xe2\x96\x91\x1b[201~",
     {pasted(130), pasted(176)},
     false},
    {"controls in a paste",
     "\x1b[200~\t\x01\x7f" + std::string(1, '\0') + "\b\x1b[201~",
     {pasted(9), pasted(1), pasted(8)},
     false},
    {"Esc and near end markers in a paste",
     "\x1b[200~\x1b\x1bOP\x1b[201\x1b[201x\x1b[201~",
     {pasted(27), pasted(27), pasted('O'), pasted('P'), pasted(27), pasted('['), pasted('2'),
      pasted('0'), pasted('1'), pasted(27), pasted('['), pasted('2'), pasted('0'), pasted('1'),
      pasted('x')},
     false},
    {"start marker in a paste adds nothing",
     "\x1b[200~a\x1b[200~b\x1b[201~",
     {pasted('a'), pasted('b')},
     false},
    {"near start markers in a paste",
     "\x1b[200~\x1b[20\x1b[200x\x1b[201~",
     {pasted(27), pasted('['), pasted('2'), pasted('0'), pasted(27), pasted('['), pasted('2'),
      pasted('0'), pasted('0'), pasted('x')},
     false},
    {"UTF-8 cut short by the end marker", "\x1b[200~\xc3\x1b[201~x", {'x'}, false},
    {"keys after a paste", "\x1b[200~q\x1b[201~\x1b[A\x1bx\r", {pasted('q'), 328, 301, 13}, false},
    {"empty paste", "\x1b[200~\x1b[201~\r", {13}, false},
    {"end marker alone is dropped",
     "\x1b[201~"
     "x",
     {'x'},
     false},
    {"unknown SS3",
     "\x1bOz"
     "x",
     {'x'},
     false},
    {"long CSI", "\x1b[" + std::string(40, '1') + "~x", {'x'}, false},
    {"CSI broken by a control", "\x1b[12\x01", {1}, false},
    {"CSI cut short", "\x1b[1;5", {}, true},
    {"CSI opener alone", "\x1b[", {}, true},
    {"Alt with a non-letter",
     "\x1b\x7f"
     "x",
     {'x'},
     false},
    {"Alt with a non-ASCII character",
     "\x1b\xc3\xa9"
     "x",
     {'x'},
     false},
    {"keys in a row", "\x1b[A\x1b[Bx\x1bOP", {328, 336, 'x', 315}, false},
    // Mouse reports: SGR (ESC [ < b ; x ; y M press, m release) and X10
    // (ESC [ M and three bytes of 32 + value).
    {"SGR left press", "\x1b[<0;12;5M", {mouse_event(mouse_kind::click, 12, 5)}, false},
    {"SGR release dropped", "\x1b[<0;12;5mx", {'x'}, false},
    {"SGR click: press and release",
     "\x1b[<0;80;25M\x1b[<0;80;25m",
     {mouse_event(mouse_kind::click, 80, 25)},
     false},
    {"SGR left press with Ctrl", "\x1b[<16;3;4M", {mouse_event(mouse_kind::click, 3, 4)}, false},
    {"SGR wheel up", "\x1b[<64;1;2M", {mouse_event(mouse_kind::wheel_up, 1, 2)}, false},
    {"SGR wheel down", "\x1b[<65;1;2M", {mouse_event(mouse_kind::wheel_down, 1, 2)}, false},
    {"SGR middle and right dropped", "\x1b[<1;1;1M\x1b[<2;1;1Mx", {'x'}, false},
    {"SGR motion dropped", "\x1b[<32;4;4M\x1b[<35;5;5Mx", {'x'}, false},
    {"SGR extra buttons dropped", "\x1b[<66;1;1M\x1b[<128;1;1Mx", {'x'}, false},
    {"SGR column 0 dropped", "\x1b[<0;0;3Mx", {'x'}, false},
    {"SGR with a sign dropped whole", "\x1b[<0;-1;3Mx", {'x'}, false},
    {"SGR far away dropped", "\x1b[<0;5000;3Mx", {'x'}, false},
    {"SGR too few numbers", "\x1b[<0;3Mx", {'x'}, false},
    {"SGR too many numbers", "\x1b[<0;3;4;5Mx", {'x'}, false},
    {"SGR wrong final", "\x1b[<0;3;4Ax", {'x'}, false},
    {"SGR cut short", "\x1b[<0;12", {}, true},
    {"SGR cut by a control", "\x1b[<0;12\x01", {1}, false},
    {"SGR opener alone", "\x1b[<", {}, true},
    {"SGR never Alt-[ and letters",
     "\x1b[<0;7;8M"
     "a",
     {mouse_event(mouse_kind::click, 7, 8), 'a'},
     false},
    {"long SGR", "\x1b[<" + std::string(40, '1') + "Mx", {'x'}, false},
    {"X10 left press", "\x1b[M !%", {mouse_event(mouse_kind::click, 1, 5)}, false},
    {"X10 release dropped", "\x1b[M#!%x", {'x'}, false},
    {"X10 wheel down", "\x1b[Ma\x30\x30", {mouse_event(mouse_kind::wheel_down, 16, 16)}, false},
    {"X10 beyond column 95", "\x1b[M \xff!", {mouse_event(mouse_kind::click, 223, 1)}, false},
    {"X10 cut short", "\x1b[M !", {}, true},
    {"X10 broken by a control", "\x1b[M \x1b[A", {328}, false},
    {"reports mixed with keys",
     "a\x1b[<0;2;3M\x1b[A\x1b[M !!\x1b[<65;4;4Mz\r",
     {'a', mouse_event(mouse_kind::click, 2, 3), 328, mouse_event(mouse_kind::click, 1, 1),
      mouse_event(mouse_kind::wheel_down, 4, 4), 'z', 13},
     false},
};

// Runs each row in four ways, whole or split and with or without bulk text, and wants the same
// keys from all of them. A new row therefore has to hold for bytes that trickle in as well as for
// a single read.
TEST(KeyDecoder, DecodesTerminalSequences) {
  for (const auto& c : sequences)
    for (bool split : {false, true})
      for (bool bulk : {false, true}) {
        std::int64_t atonce = 0;
        EXPECT_EQ(decode(c.bytes, split, &atonce, bulk), c.keys)
            << c.what << (split ? " (one byte at a time)" : "")
            << (bulk ? " (pasted text in one piece)" : "");
        // Of the keys in a waiting row just the last is held back: two Escs give {27, 27}, the
        // first at once and the second after the delay, so 2 - 1 = 1 is expected here.
        std::int64_t expected = static_cast<std::int64_t>(c.keys.size()) - (c.waits ? 1 : 0);
        // A row such as a cut CSI waits but ends in no key; without this line the count would be 0
        // - 1 = -1.
        if (c.waits && c.keys.empty()) expected = 0;
        EXPECT_EQ(atonce, expected) << c.what << ": keys decided before the escape delay";
      }
}

// An Esc in a paste with fewer bytes behind it than an end marker has, and
// none that could begin one, is text at once: nothing more is waited for.
TEST(KeyDecoder, EscNearTheEndOfWhatHasComeOfAPasteIsTextAtOnce) {
  key_decoder decoder(escdelay);
  decoder.feed("\x1b[200~a\x1bx", 10, 0);
  std::vector<int> keys;
  while (int k = decoder.next(0)) keys.push_back(k);
  // The time stays at 0 throughout, so an Esc held back for a possible end marker would be missing
  // from this list together with the x behind it.
  EXPECT_EQ(keys, (std::vector<int>{pasted('a'), pasted(27), pasted('x')}));
}

// Shows how the two calls share a paste. next() reads the markers and whatever needs decoding, and
// next_pasted_text() takes the run of plain bytes up to the next such place, so a caller has to
// alternate between them to get the text in order.
TEST(KeyDecoder, PastedPlainTextComesInOnePiece) {
  key_decoder decoder(escdelay);
  const std::string bytes =
      "x\x1b[200~two words\r\n\x1b[Ab\xc3\xa9"
      "c\x1b[201~y";
  decoder.feed(bytes.data(), bytes.size(), 0);
  EXPECT_EQ(decoder.next_pasted_text(), "") << "before the paste";
  EXPECT_EQ(decoder.next(0), 'x');
  EXPECT_EQ(decoder.next_pasted_text(), "") << "the start marker is not read yet";
  // This call reads the start marker and also returns the first character behind it, which is why
  // the run that follows begins with "wo".
  EXPECT_EQ(decoder.next(0), pasted('t'));
  // The line end belongs to the run, but the ESC stops it. The ESC then comes from next() as
  // pasted text, and "[Ab" is plain again because no cursor key is decoded inside a paste.
  EXPECT_EQ(decoder.next_pasted_text(), "wo words\r\n");
  EXPECT_EQ(decoder.next(0), pasted(27));
  EXPECT_EQ(decoder.next_pasted_text(), "[Ab");
  // The two bytes of the e acute have to be turned into the single code 130, so they too are left
  // to next().
  EXPECT_EQ(decoder.next(0), pasted(130));
  EXPECT_EQ(decoder.next_pasted_text(), "c");
  // Passes over the end marker and returns the typed y without pasted(), as the paste is over.
  EXPECT_EQ(decoder.next(0), 'y');
  EXPECT_EQ(decoder.next_pasted_text(), "") << "after the paste";
}

TEST(KeyDecoder, PastedPlainTextEndsAtTheFirstByteThatIsNoTextOfItsOwn) {
  // Every such byte, at every place of words read eight bytes at a time.
  for (const char end : {'\0', '\x1b', '\x7f', '\x80', '\xff'})
    for (std::size_t at = 0; at < 20; ++at) {
      key_decoder decoder(escdelay);
      std::string bytes = "\x1b[200~x" + std::string(20, 'a');
      // Index 7 skips the six bytes of the start marker and the x, so exactly as many letters as
      // the value of at stand before the changed byte: with at = 3 the run must be "aaa". The
      // letters behind it would show up in the result if the byte were overlooked.
      bytes[7 + at] = end;
      decoder.feed(bytes.data(), bytes.size(), 0);
      // The paste has to be opened by next() first; until the start marker is read there is no
      // pasted text to take.
      EXPECT_EQ(decoder.next(0), pasted('x'));
      EXPECT_EQ(decoder.next_pasted_text(), std::string(at, 'a'))
          << "byte " << static_cast<int>(static_cast<unsigned char>(end)) << " at " << at;
    }
}

// Every key the library gives a role, as each family of terminals sends it.
struct terminalkey {
  const char* key;
  int code;
  const char *xterm, *linuxconsole, *rxvt;
};

// A row has one code and three spellings, since programs should see the same key whatever the
// terminal. The families differ here in Backspace, F1 to F5, Home and End; the other rows repeat
// the same bytes. The entries are C strings, so a key sent as NUL can't be listed.
const std::vector<terminalkey> terminalkeys = {
    {"Backspace", 8, "\x7f", "\x7f", "\b"},
    {"Tab", 9, "\t", "\t", "\t"},
    {"Enter", 13, "\r", "\r", "\r"},
    {"Esc", 27, "\x1b", "\x1b", "\x1b"},
    {"A", 65, "A", "A", "A"},
    {"z", 122, "z", "z", "z"},
    {"Shift-Tab", 271, "\x1b[Z", "\x1b[Z", "\x1b[Z"},
    {"F1", 315, "\x1bOP", "\x1b[[A", "\x1b[11~"},
    {"F2", 316, "\x1bOQ", "\x1b[[B", "\x1b[12~"},
    {"F3", 317, "\x1bOR", "\x1b[[C", "\x1b[13~"},
    {"F4", 318, "\x1bOS", "\x1b[[D", "\x1b[14~"},
    {"F5", 319, "\x1b[15~", "\x1b[[E", "\x1b[15~"},
    {"F6", 320, "\x1b[17~", "\x1b[17~", "\x1b[17~"},
    {"F7", 321, "\x1b[18~", "\x1b[18~", "\x1b[18~"},
    {"F8", 322, "\x1b[19~", "\x1b[19~", "\x1b[19~"},
    {"F9", 323, "\x1b[20~", "\x1b[20~", "\x1b[20~"},
    {"F10", 324, "\x1b[21~", "\x1b[21~", "\x1b[21~"},
    {"F11", 389, "\x1b[23~", "\x1b[23~", "\x1b[23~"},
    {"F12", 390, "\x1b[24~", "\x1b[24~", "\x1b[24~"},
    {"Home", 327, "\x1b[H", "\x1b[1~", "\x1b[7~"},
    {"Up", 328, "\x1b[A", "\x1b[A", "\x1b[A"},
    {"PgUp", 329, "\x1b[5~", "\x1b[5~", "\x1b[5~"},
    {"Left", 331, "\x1b[D", "\x1b[D", "\x1b[D"},
    {"Right", 333, "\x1b[C", "\x1b[C", "\x1b[C"},
    {"End", 335, "\x1b[F", "\x1b[4~", "\x1b[8~"},
    {"Down", 336, "\x1b[B", "\x1b[B", "\x1b[B"},
    {"PgDn", 337, "\x1b[6~", "\x1b[6~", "\x1b[6~"},
    {"Ins", 338, "\x1b[2~", "\x1b[2~", "\x1b[2~"},
    {"Del", 339, "\x1b[3~", "\x1b[3~", "\x1b[3~"},
};

TEST(KeyDecoder, EveryKeyOfXtermLinuxConsoleAndRxvt) {
  for (const auto& k : terminalkeys)
    for (const char* family : {"xterm", "Linux console", "rxvt"}) {
      // The column is picked by the first letter of the label, and anything but x or L means rxvt.
      // A new family needs a label with another first letter and a branch here.
      const std::string bytes = family[0] == 'x'   ? k.xterm
                                : family[0] == 'L' ? k.linuxconsole
                                                   : k.rxvt;
      // Followed by a letter, which must come through on its own (after Esc
      // it would be Alt with that letter).
      const bool lone = k.code == 27;
      const std::vector<int> keys = lone ? std::vector<int>{27} : std::vector<int>{k.code, 'q'};
      for (bool split : {false, true})
        EXPECT_EQ(decode(lone ? bytes : bytes + "q", split), keys)
            << k.key << " on " << family << (split ? " (one byte at a time)" : "");
    }
}

TEST(KeyDecoder, AltWithEveryLetter) {
  // Alt codes in the order of the letters a to z.
  const int codes[26] = {286, 304, 302, 288, 274, 289, 290, 291, 279, 292, 293, 294, 306,
                         305, 280, 281, 272, 275, 287, 276, 278, 303, 273, 301, 277, 300};
  // The codes run along the rows of the keyboard, not through the alphabet: q is 272, w 273, e
  // 274, while a is 286. They can't be computed from the letter, so the table spells them out.
  // Both cases of a letter must give the same code.
  for (int i = 0; i < 26; ++i) {
    std::string lower = {'\x1b', static_cast<char>('a' + i)};
    std::string upper = {'\x1b', static_cast<char>('A' + i)};
    EXPECT_EQ(decode(lower, false), std::vector<int>{codes[i]}) << lower.substr(1);
    // Alt-Shift-O is the opener of SS3: it is Alt-O once nothing follows.
    EXPECT_EQ(decode(upper, false), std::vector<int>{codes[i]}) << upper.substr(1);
  }
}

// The limit itself counts as passed: with the byte fed at 100 the deadline is 150, so 149 still
// gives 0 and 150 gives 27. The Esc is handed out once, and later calls return 0.
TEST(KeyDecoder, LoneEscWaitsForTheEscapeDelay) {
  key_decoder decoder(escdelay);
  decoder.feed("\x1b", 1, 100);
  EXPECT_EQ(decoder.deadline(), 100 + escdelay);
  EXPECT_EQ(decoder.next(100 + escdelay - 1), 0);
  EXPECT_EQ(decoder.next(100 + escdelay), 27);
  EXPECT_EQ(decoder.deadline(), -1);
  EXPECT_EQ(decoder.next(1000), 0);
}

// An open paste is waited for with paste_pause_ms, counted from the last bytes: the feed at 900
// moves the end of the wait to 900 + paste_pause_ms. Without such a limit a lost end marker would
// turn all later typing into pasted text.
TEST(KeyDecoder, PasteWithoutItsEndIsOverAfterAPause) {
  using orvalith::detail::paste_pause_ms;
  key_decoder decoder(escdelay);
  decoder.feed("\x1b[200~ab", 8, 0);
  EXPECT_EQ(decoder.next(0), pasted('a'));
  EXPECT_EQ(decoder.next(0), pasted('b'));
  EXPECT_EQ(decoder.next(0), 0);
  EXPECT_EQ(decoder.deadline(), paste_pause_ms);
  // More bytes keep the paste open; an ESC in it waits for the end marker
  // without any escape delay.
  decoder.feed("\r\x1b", 2, 900);
  EXPECT_EQ(decoder.next(900), pasted(13));
  EXPECT_EQ(decoder.next(900 + escdelay), 0);
  EXPECT_EQ(decoder.next(900 + paste_pause_ms - 1), 0);
  // Then the paste is over, and what it held back is typed input again.
  EXPECT_EQ(decoder.next(900 + paste_pause_ms), 27);
  EXPECT_EQ(decoder.deadline(), -1);
  // The Enter comes out as 13 and not as pasted(13), which shows that the paste is really closed
  // and not just paused.
  decoder.feed("\r", 1, 3000);
  EXPECT_EQ(decoder.next(3000), 13);
}

// Copied text that holds the end marker itself: where the rest of the paste
// has already come, the marker is text and nothing after it acts as a key.
TEST(KeyDecoder, EndMarkerInsidePastedTextIsText) {
  auto text = [](const std::string& bytes) {
    std::vector<int> keys;
    for (unsigned char b : bytes) keys.push_back(pasted(b));
    return keys;
  };
  auto plus = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string end = "\x1b[201~";
  // An end marker counts as text when another one has already arrived behind it: in the first row
  // the marker after a is text, ESC x is not Alt-X, and just the last marker ends the paste, so
  // the Enter is a key. The last row is the exception: a start marker directly behind the end
  // marker means two pastes, and neither marker shows up as text.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"marker and Alt-X in the text", "\x1b[200~a" + end + "\x1bx" + end + "\r",
       plus(text("a" + end + "\x1bx"), {13})},
      {"two markers in the text", "\x1b[200~" + end + end + "q" + end, text(end + end + "q")},
      {"a new start marker after the marker in the text",
       "\x1b[200~a" + end + "\x1bx\x1b[200~b" + end + "\r", plus(text("a" + end + "\x1bxb"), {13})},
      {"two pastes in one read",
       "\x1b[200~a" + end + "\x1b[200~b" + end + "\r",
       {pasted('a'), pasted('b'), 13}},
  };
  // Fed whole only, because the rule depends on what has already come behind a marker; one byte at
  // a time, nothing would be there yet.
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes, false), c.keys) << c.what;
}

// A mouse report cut by a pause longer than the escape delay is dropped
// whole: its rest, when it comes soon after, is no typing either. After a
// long pause what comes is typing again.
TEST(KeyDecoder, TheLateRestOfACutMouseReportIsDropped) {
  // start is fed at time 0 and rest at restat. Between the two the escape delay runs out, so the
  // decoder has given up on the report before its rest comes.
  struct Case {
    const char* what;
    std::string start, rest;
    std::int64_t restat;
    std::vector<int> keys;
  };
  // In the first row the start is given up at 50, and ";5M" at 70 still belongs to the report, so
  // just the x is a key. X10 has no final byte and goes by number: after "\x1b[M " two bytes are
  // missing, so "!!" is dropped and y is typed. A control byte such as Enter ends the dropping and
  // counts as a key. At 2000 the report is forgotten, and 5 and M are typing.
  const std::vector<Case> cases = {
      {"SGR", "\x1b[<0;12", ";5Mx", 70, {'x'}},
      {"SGR, only its final late", "\x1b[<64;1;1", "mx", 70, {'x'}},
      {"SGR in two late pieces", "\x1b[<0;1", "2;", 70, {}},
      {"X10", "\x1b[M ", "!!y", 70, {'y'}},
      {"X10 with a key behind", "\x1b[M !", "!\x1b[A", 70, {328}},
      {"SGR, then a key instead", "\x1b[<0;12", "\r", 70, {13}},
      {"after a long pause: typing", "\x1b[<0;1", "5M", 2000, {'5', 'M'}},
  };
  for (const Case& c : cases) {
    key_decoder d(escdelay);
    d.feed(c.start.data(), c.start.size(), 0);
    EXPECT_EQ(d.next(0), 0) << c.what;
    // This call is needed for the test: it is the one made once the delay has run out, and it must
    // drop the start without giving out its bytes as keys.
    EXPECT_EQ(d.next(escdelay), 0) << c.what << ": the start is dropped";
    d.feed(c.rest.data(), c.rest.size(), c.restat);
    std::vector<int> keys;
    while (int k = d.next(c.restat + 2 * escdelay)) keys.push_back(k);
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(d.deadline(), -1) << c.what;
  }
}

TEST(KeyDecoder, SequenceArrivingWithinTheDelayIsOneKey) {
  key_decoder decoder(escdelay);
  decoder.feed("\x1b", 1, 0);
  EXPECT_EQ(decoder.next(30), 0);
  decoder.feed("[", 1, 30);
  // Time 70 is more than 50 after the ESC but just 40 after the '[', so the sequence is still open
  // until 80.
  EXPECT_EQ(decoder.next(70), 0) << "the delay counts from the last byte";
  decoder.feed("A", 1, 70);
  EXPECT_EQ(decoder.next(70), 328);
}

// With a delay of 0 an ESC that is alone at the moment of the call is the Esc key. A sequence that
// is fed in one piece is still recognised, as its bytes are there before next() looks.
TEST(KeyDecoder, ZeroDelayDecidesAtOnce) {
  key_decoder decoder(0);
  decoder.feed("\x1b", 1, 5);
  EXPECT_EQ(decoder.next(5), 27);
  decoder.feed("\x1b[A", 3, 5);
  EXPECT_EQ(decoder.next(5), 328);
}

TEST(KeyDecoder, EscapeDelayFromTheEnvironment) {
  struct envcase {
    const char* value;
    int delay;
  };
  // 0 is a valid delay and is kept, while text that is no number and negative numbers fall back to
  // 50, the value used when the variable is not set.
  for (auto c : {envcase{"200", 200}, envcase{"0", 0}, envcase{"abc", 50}, envcase{"-5", 50},
                 envcase{"", 50}}) {
    setenv("ESCDELAY", c.value, 1);
    EXPECT_EQ(key_decoder::esc_delay_from_env(), c.delay) << '"' << c.value << '"';
  }
  // The environment belongs to the whole process, so the variable is removed again; tests that run
  // later would otherwise see the last value.
  unsetenv("ESCDELAY");
  EXPECT_EQ(key_decoder::esc_delay_from_env(), 50);
}

// ESC Z is Alt-Z, and would be decided at once. Adding the longer ESC Z Z makes it a prefix, so it
// has to wait: fed at 20, it gives nothing until 70 and then 300, the usual code for Alt-Z.
TEST(KeyDecoder, AddedSequencesComeFirst) {
  key_decoder decoder(escdelay);
  decoder.add_sequence("\x1b[25~", 340);
  decoder.add_sequence("\x1bZZ", 316);
  decoder.feed("\x1b[25~", 5, 0);
  EXPECT_EQ(decoder.next(0), 340);
  // A prefix of an added sequence waits for the rest ...
  decoder.feed("\x1bZ", 2, 0);
  EXPECT_EQ(decoder.next(0), 0);
  decoder.feed("Z", 1, 10);
  EXPECT_EQ(decoder.next(10), 316);
  // ... and is decoded as usual when the rest never comes.
  decoder.feed("\x1bZ", 2, 20);
  EXPECT_EQ(decoder.next(20), 0);
  EXPECT_EQ(decoder.next(20 + escdelay), 300);
  EXPECT_EQ(decoder.deadline(), -1);
}

TEST(KeyDecoder, ConsoleTakesItsEscapeDelayFromTheEnvironment) {
  // ESC and x 100 ms apart: one Alt-X when the delay is longer, Esc and x
  // when it is the usual 50 ms.
  struct delaycase {
    const char* escdelay;  // nullptr: not set
    std::vector<int> got;
  };
  // The bytes are 100 ms apart. With 200 they are joined to Alt-X, which getch() reports as 0 and
  // then 0x2D; with the default of 50 the Esc is decided before the x comes. Both rows take two
  // calls of getch().
  for (const auto& c : {delaycase{"200", {0, 0x2D}}, delaycase{nullptr, {27, 'x'}}}) {
    if (c.escdelay)
      setenv("ESCDELAY", c.escdelay, 1);
    else
      unsetenv("ESCDELAY");
    // Enabled after the variable is set and before the bytes are typed, so that a fresh console
    // with this delay receives them.
    orvalith::headless::enable();
    orvalith::headless::typebytes("\x1b");
    orvalith::headless::pause(100);
    orvalith::headless::typebytes("x");
    std::vector<int> got;
    for (std::size_t i = 0; i < c.got.size(); ++i) got.push_back(orvalith::getch());
    EXPECT_EQ(got, c.got) << "ESCDELAY " << (c.escdelay ? c.escdelay : "not set");
  }
  unsetenv("ESCDELAY");
  orvalith::headless::enable();
}

TEST(KeyDecoder, RawBytesReachGetchAsTheTwoStepReport) {
  orvalith::headless::enable();
  orvalith::headless::typebytes("\x1b[A");
  orvalith::headless::typebytes("\x1bOP");
  orvalith::headless::typebytes("\xc3\xa9");
  orvalith::headless::typebytes("\x1b");
  orvalith::headless::typebytes("\x1bx");
  std::vector<int> got;
  // Eight calls for five keys: Up, F1 and Alt-X take two each, a 0 and then the code, while the e
  // acute (130) and Esc take one. The first of the two ESC bytes in a row is a key of its own, and
  // the second joins the x.
  for (int i = 0; i < 8; ++i) got.push_back(orvalith::getch());
  EXPECT_EQ(got, (std::vector<int>{0, 0x48, 0, 0x3B, 130, 27, 0, 0x2D}));
}

// The parameter is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 9 is Meta alone, 10 Meta
// with Shift, 11 Meta with Alt and 13 Meta with Ctrl. Shift adds nothing beside Meta: 10 with Left
// gives 411, the same as Alt-Left. With 13 Ctrl wins, and Up gives 397 as for Ctrl-Up.
TEST(KeyDecoder, MetaInXtermsModifierCountsAsAlt) {
  // xterm counts Meta apart from Alt (modifier 9 and up); a PC keyboard has
  // Alt only, so the two give the same codes, Ctrl still first.
  const sequencecase cases[] = {
      {"Meta-Up", "\x1b[1;9A", {408}, false},
      {"Meta-Shift-Left", "\x1b[1;10D", {411}, false},
      {"Meta-Alt-Right", "\x1b[1;11C", {413}, false},
      {"Meta-F1", "\x1b[1;9P", {360}, false},
      {"Meta-Ctrl-Up", "\x1b[1;13A", {397}, false},
  };
  for (const auto& c : cases)
    for (bool split : {false, true})
      EXPECT_EQ(decode(c.bytes, split), c.keys) << c.what << (split ? " (one byte at a time)" : "");
}

}  // namespace
