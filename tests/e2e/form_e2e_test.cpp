// A form on a real terminal: the editing keys as the terminal sends them,
// and the terminal's bracketed paste, which reaches only the field being
// edited, filtered as typing is, and whose line ends and Esc end nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;

namespace {

const char* const program = ORVALITH_PROGRAM_form_e2e_program;

// The window's interior starts at screen row 6, column 11; the text field's
// 20 cells at column 19 of row 7, the name field's at row 9.
constexpr int textrow = 7, namerow = 9, fieldcol = 19;

struct FormE2E : ::testing::Test {
  ptyprogram p{program};
  void SetUp() override {
    ASSERT_TRUE(p.waitfortext("Text:")) << p.screen();
    ASSERT_TRUE(p.bracketedpaste());
  }
  // A row of the window's interior (columns 11 to 58), trailing blanks cut.
  std::string line(int row) const {
    std::string text = p.text(11, row, 58, row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Pushes Ok and waits for the answers: row 12 shows the text field's,
  // row 13 the result and the name field's.
  void finish() {
    p.press(key::enter);
    ASSERT_TRUE(p.waitfortext("result")) << p.screen();
  }
};

// The editing keys as the terminal sends them.
TEST_F(FormE2E, TypedKeysEditAndMove) {
  p.send("abcd");
  p.press(key::left);
  p.press(key::left);
  p.press(key::backspace);
  p.press(key::del);
  p.send("X");
  p.press(key::down);  // the name field, capitals
  p.send("zz");
  ASSERT_TRUE(p.waitfortext("ZZ")) << p.screen();
  EXPECT_EQ(p.text(fieldcol, textrow, fieldcol + 3, textrow), "aXd ");
  finish();
  EXPECT_EQ(line(12), " [aXd]");
  EXPECT_EQ(line(13), " result 13 [ZZ]");
}

TEST_F(FormE2E, PasteFillsTheFieldAndItsLineEndsEndNothing) {
  p.paste("one two\r\nthree\x1b[A\x1b");
  // Still editing the first field, behind the pasted text.
  ASSERT_TRUE(p.waituntil([&] { return p.cursor_x() == fieldcol + 14; })) << p.screen();
  EXPECT_EQ(p.text(fieldcol, textrow, fieldcol + 19, textrow), "one twothree[A      ");
  EXPECT_EQ(p.cursor_y(), textrow);
  EXPECT_TRUE(p.cursorvisible());
  p.send("!");
  finish();
  EXPECT_EQ(line(12), " [one twothree[A!]");
}

TEST_F(FormE2E, PasteLongerThanTheFieldKeepsWhatFits) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += "0123456789";
  p.paste(text);
  // Full, with the insertion point at its end: the cursor goes.
  ASSERT_TRUE(p.waituntil([&] { return !p.cursorvisible(); })) << p.screen();
  EXPECT_EQ(p.text(fieldcol, textrow, fieldcol + 19, textrow), text.substr(20, 20));
  finish();
  EXPECT_EQ(line(12), " [" + text.substr(0, 40) + "]");
}

TEST_F(FormE2E, PasteIsFilteredAndCapitalisedAsTyping) {
  p.press(key::tab);
  p.paste("ab1 c-d\xc3\xa9");
  ASSERT_TRUE(p.waitfortext("AB CD")) << p.screen();
  EXPECT_EQ(p.text(fieldcol, namerow, fieldcol + 9, namerow), "AB CD     ");
  finish();
  EXPECT_EQ(line(13), " result 13 [AB CD]");
}

TEST_F(FormE2E, AccentedLettersArriveAsTheirGlyphs) {
  p.paste("caf\xc3\xa9 \xe2\x94\x80");
  ASSERT_TRUE(p.waitfortext("caf\xc3\xa9 \xe2\x94\x80")) << p.screen();
  finish();
  EXPECT_EQ(line(12), " [caf\xc3\xa9 \xe2\x94\x80]");
}

// In the C locale an 8-bit terminal types Latin-1: é arrives as code page
// 437's é (shown as e, its stand-in), ± as ± (from the line-drawing set);
// ¤, which the code page lacks, and the two bytes of a UTF-8 é are dropped.
TEST(FormE2ELatin1, TypedBytesAreReadInTheLocalesCodeset) {
  orvalith::e2e::options opts;
  opts.env = {{"LANG", "C"}};
  ptyprogram p(program, opts);
  ASSERT_TRUE(p.waitfortext("Text:")) << p.screen();
  p.send("caf\xe9\xb1\xa4\xc3\xa9!");
  ASSERT_TRUE(p.waitfortext("cafe\xc2\xb1!")) << p.screen();
  p.press(key::enter);
  ASSERT_TRUE(p.waitfortext("result")) << p.screen();
  EXPECT_NE(p.row(12).find("[cafe\xc2\xb1!]"), std::string::npos) << p.screen();
  for (unsigned char b : p.output()) ASSERT_LT(b, 0x80);
}

TEST_F(FormE2E, PasteOnAButtonIsIgnored) {
  p.send("x");
  p.press(key::tab);  // the name field
  p.press(key::tab);  // Ok
  p.press(key::tab);  // Esc
  p.paste("\r");
  p.settle(300);
  EXPECT_FALSE(p.waitfortext("result", 200)) << p.screen();
  p.press(key::enter);  // pushes Esc
  ASSERT_TRUE(p.waitfortext("result 27")) << p.screen();
  EXPECT_EQ(line(12), " [x]");
}

// While a long paste comes in, the terminal driver's signal keys are off;
// Ctrl-C and Ctrl-Z typed right behind the paste act all the same, as
// signals, and the paste before them is kept.
TEST_F(FormE2E, SignalKeysRightBehindALongPasteStillAct) {
  std::string text;
  while (text.size() < (256u << 10)) text += "0123456789";
  p.paste(text);
  p.send("\x1a");
  ASSERT_TRUE(p.waituntil([&] { return p.stopped(); })) << "Ctrl-Z did not stop it";
  p.settle(30);
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_FALSE(p.altscreen());
  p.signal(SIGCONT);
  ASSERT_TRUE(p.waituntil([&] {
    return p.altscreen() &&
           p.text(fieldcol, textrow, fieldcol + 19, textrow) == text.substr(20, 20);
  })) << p.screen();
  EXPECT_NE(p.modedifference(), "") << "the program's mode is back";
  p.paste(text);
  p.send("\x03");
  ASSERT_TRUE(p.waitexit()) << "Ctrl-C did not end it";
  EXPECT_EQ(p.termsignal(), SIGINT);
  EXPECT_EQ(p.modedifference(), "");
  EXPECT_FALSE(p.altscreen());
}

// A paste whose end never comes: after the decoder's pause the signal keys
// are the driver's again, and what is typed then is no paste.
TEST_F(FormE2E, SignalKeysComeBackWhenAPastesEndNeverComes) {
  p.send("\x1b[200~" + std::string(64u << 10, 'x'));
  ASSERT_TRUE(p.waituntil([&] { return !p.cursorvisible(); })) << p.screen();
  p.settle(1500, 5000);
  p.send("y");  // typing again, and not pasted
  p.settle(100);
  p.send("\x03");
  ASSERT_TRUE(p.waitexit()) << "Ctrl-C did not end it";
  EXPECT_EQ(p.termsignal(), SIGINT);
  EXPECT_EQ(p.modedifference(), "");
}

}  // namespace

// A paste larger than the memory left is cut, not fatal: the field keeps
// what fits and the keys typed behind the paste still act.
TEST(FormE2ELittleMemory, APasteTooLargeToHoldIsCut) {
#if ORVALITH_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit here";
#endif
  const std::string text(16 << 20, 'a');
  int came_up = 0;
  for (std::size_t kb : {12000, 16000, 24000}) {
    SCOPED_TRACE(std::to_string(kb) + " KB");
    orvalith::e2e::options o;
    o.addressspacekb = kb;
    ptyprogram p(ORVALITH_PROGRAM_form_e2e_program, o);
    if (!p.waitfortext("Text:", 3000)) continue;
    ++came_up;
    p.settle(20);
    p.paste(text);
    p.send("\t\r");
    ASSERT_TRUE(p.waitfortext("result 13", 30000)) << p.screen();
    EXPECT_NE(p.screen().find("[" + std::string(40, 'a') + "]"), std::string::npos) << p.screen();
    p.send("x");
    ASSERT_TRUE(p.waitexit());
    EXPECT_EQ(p.exitcode(), 0);
  }
  EXPECT_GT(came_up, 0) << "the form never started within the limits";
}
