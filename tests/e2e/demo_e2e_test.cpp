// The demonstration program in a pseudo-terminal of 80 x 25, read back
// through a terminal emulator: its screens, its menus and its ways out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <string>
#include <vector>

#include "demoscreen.h"
#include "ptyharness.h"

using orvalith::e2e::key;
using orvalith::e2e::options;
using orvalith::e2e::ptyprogram;
using namespace orvalith::e2e::demoscreen;

namespace {

struct pulldown {
  int left, right, bottom;
  std::vector<std::string> lines;  // inside the frame
  int unavailable;                 // row of a dark grey item, 0 for none
};

void expectpulldown(ptyprogram& p, const pulldown& d) {
  ASSERT_TRUE(p.waitfortext(d.lines[0])) << p.screen();
  p.settle();
  EXPECT_EQ(p.text(d.left, 2, d.left, 2), "┌") << p.screen();
  EXPECT_EQ(p.text(d.right, 2, d.right, 2), "┐");
  EXPECT_EQ(p.text(d.left, d.bottom, d.left, d.bottom), "└");
  EXPECT_EQ(p.text(d.right, d.bottom, d.right, d.bottom), "┘");
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    const int y = 3 + static_cast<int>(i);
    EXPECT_EQ(p.text(d.left + 1, y, d.right - 1, y), d.lines[i]) << "row " << y;
  }
  // The first item is highlighted on green; the others are on light grey.
  const int firstfg = d.unavailable == 3 ? 8 : 0;
  expectcolours(p, d.left + 3, 3, firstfg, 2);
  expectcolours(p, d.left + 3, 4, d.unavailable == 4 ? 8 : 0, 7);
  expectcolours(p, d.left, 2, 0, 7);
  // The shadow darkens what lies right of the window.
  expectcolours(p, d.right + 1, 3, 8, 0);
}

TEST(DemoProgram, StartScreen) {
  ptyprogram p(program);
  expecttopscreen(p);
  EXPECT_TRUE(p.altscreen());
  // The texture's rows go out as one glyph and a repeat each.
  EXPECT_NE(p.output().find("░\x1b[79b"), std::string::npos);
  EXPECT_LT(p.bytesread(), 1500u);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoProgram, MenusPullDown) {
  ptyprogram p(program);
  expecttopscreen(p);

  p.press(key::f10);
  ASSERT_TRUE(p.waitfortext("System menu")) << p.screen();
  p.settle();
  for (int x = 2; x <= 4; ++x) expectcolours(p, x, 1, 0, 2);
  EXPECT_EQ(p.row(2), repeat("░", 80));  // only the title is highlighted

  p.alt('s');
  expectpulldown(
      p, {1, 25, 6, {" Redraw desktop  Alt-R ", repeat("─", 23), " About...        Alt-A "}, 0});
  EXPECT_TRUE(p.waitfortext("Redraw the screen"));

  p.alt('d');
  expectpulldown(p, {4,
                     26,
                     7,
                     {" View file...  Alt-V ", " Open window   Alt-O ", repeat("─", 21),
                      " Exit demo     Alt-X "},
                     0});
  expectcolours(p, 6, 1, 4, 2);  // the D of the highlighted title
  expectcolours(p, 2, 1, 0, 7);  // the system menu's title is normal again
  EXPECT_TRUE(p.waitfortext("View a text file"));

  p.alt('e');
  expectpulldown(p, {10, 32, 5, {" Dummy off item...   ", " Do nothing item...  "}, 3});
  EXPECT_TRUE(p.waitfortext("Menu items can be 'offline'"));

  p.press(key::escape);
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

// The menus by clicks, as the terminal reports them (SGR): a title pulls
// its menu down, an unavailable item and a separator do nothing, another
// title switches, a click elsewhere leaves the menus as Esc does.
TEST(DemoProgram, MenusByClicks) {
  ptyprogram p(program);
  expecttopscreen(p);
  p.click(14, 1);  // Examples
  expectpulldown(p, {10, 32, 5, {" Dummy off item...   ", " Do nothing item...  "}, 3});
  p.click(15, 3);  // Dummy, unavailable
  p.settle(150);
  expectpulldown(p, {10, 32, 5, {" Dummy off item...   ", " Do nothing item...  "}, 3});
  p.click(3, 1);  // the mark
  expectpulldown(
      p, {1, 25, 6, {" Redraw desktop  Alt-R ", repeat("─", 23), " About...        Alt-A "}, 0});
  p.click(10, 4);  // the separator
  p.settle(150);
  EXPECT_TRUE(p.waitfortext("Redraw the screen")) << "still in the System menu";
  p.click(60, 12);
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

TEST(DemoProgram, AltRRepaints) {
  ptyprogram p(program);
  expecttopscreen(p);
  // Right after a redraw of the clock, so that the next one is a second
  // away: the repaint blanks the clock's cells until then.
  const std::string shown = p.text(73, 1, 80, 1);
  ASSERT_TRUE(p.waituntil([&] { return p.text(73, 1, 80, 1) != shown; }, 3000)) << p.screen();
  p.alt('r');
  ASSERT_TRUE(p.waituntil([&] { return p.text(73, 1, 80, 1) == "        "; }, 2000)) << p.screen();
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

TEST(DemoProgram, F1ShowsTheHelpAndEscGivesTheScreenBack) {
  ptyprogram p(program);
  expecttopscreen(p);
  const screencells top = takecells(p);
  p.press(key::f1);
  expecthelpwindow(p);
  EXPECT_EQ(p.row(25), " F1 Help │ Welcome to Orvalith !" + std::string(48, ' '));
  p.press(key::pagedown);
  ASSERT_TRUE(p.waitfortext("Move with the arrow keys, choose with Enter or with")) << p.screen();
  p.press(key::escape);
  ASSERT_TRUE(p.waituntil([&] { return takecells(p) == top; })) << p.screen();
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoProgram, F1InAPullDownMenu) {
  ptyprogram p(program);
  expecttopscreen(p);
  p.alt('d');
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.settle();
  const screencells menu = takecells(p);
  p.press(key::f1);
  expecthelpwindow(p);
  EXPECT_EQ(p.text(4, 2, 26, 2), "┌" + repeat("─", 21) + "┐");  // the menu above it
  p.press(key::escape);
  ASSERT_TRUE(p.waituntil([&] { return takecells(p) == menu; })) << p.screen();
  // The menu is still pulled down and answers keys.
  p.press(key::down);
  ASSERT_TRUE(p.waitfortext("Show an Orvalith window")) << p.screen();
  p.press(key::escape);
  expecttopscreen(p);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

TEST(DemoProgram, AltRRepairsATerminalThatAnotherProgramWroteOver) {
  ptyprogram p(program);
  expecttopscreen(p);
  // Cleared, written over in colours, the cursor shown: none of it through
  // the program.
  p.writebehind("\x1b[0m\x1b[2J\x1b[5;5H\x1b[41;33mjunk from elsewhere\x1b[0m\x1b[?25h\r\nmore");
  ASSERT_TRUE(p.waitfortext("junk from elsewhere")) << p.screen();
  p.alt('r');
  ASSERT_TRUE(p.waituntil([&] { return p.row(5).find("junk") == std::string::npos; }, 3000))
      << p.screen();
  expecttopscreen(p);
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; x += 13) expectcolours(p, x, y, 1, 7);
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

// Every cell but the clock's: glyphs, and (with colours) the colours of the
// ones with ink.
std::string screendifference(const ptyprogram& a, const ptyprogram& b, bool colours) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= (y == 1 ? 72 : 80); ++x) {
      const auto ca = a.cell(x, y), cb = b.cell(x, y);
      bool ink = ca.glyph != " ";
      if (ca.glyph != cb.glyph || (colours && (ca.bg != cb.bg || (ink && ca.fg != cb.fg))))
        return "cell " + std::to_string(x) + "," + std::to_string(y) + ": \"" + ca.glyph + "\" " +
               std::to_string(ca.fg) + "/" + std::to_string(ca.bg) + " against \"" + cb.glyph +
               "\" " + std::to_string(cb.fg) + "/" + std::to_string(cb.bg);
    }
  return "";
}

// Terminals without rep (the Linux console), without colours or erase by
// count (vt100), with eight colours (xterm): the same screens as
// xterm-256color.
// The cells that show the terminal's own colours instead of the PC's: a
// background left to the terminal, or a glyph in its foreground ("" when
// there are none).
std::string terminalcoloured(const ptyprogram& p) {
  std::string found;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      const auto c = p.cell(x, y);
      if (c.bg == -1 || (c.glyph != " " && c.fg == -1)) {
        // Piece by piece: g++ 12 at -O3 takes " " + std::to_string(x) for
        // an overlapping copy (-Wrestrict).
        found += ' ';
        found += std::to_string(x);
        found += ',';
        found += std::to_string(y);
      }
    }
  return found;
}

// A PC attribute looks one way wherever it is: every cell is sent its
// colours, those the screen was cleared to as well, so that a terminal with
// a light background of its own shows exactly what a dark one shows, from
// the first frame on, around the help window, after a resize and after a
// suspend.
TEST(DemoProgram, EveryCellHasItsPcColoursOnATerminalWithALightBackground) {
  options light;
  light.lightbackground = true;
  ptyprogram p(program, light), dark(program);
  std::vector<ptyprogram*> both = {&p, &dark};
  auto alike = [&](const char* when) {
    for (ptyprogram* t : both) t->settle();
    EXPECT_EQ(terminalcoloured(p), "") << when << "\n" << p.screen();
    EXPECT_TRUE(takecells(p) == takecells(dark)) << when << "\n" << p.screen();
  };
  for (ptyprogram* t : both) expecttopscreen(*t);
  const screencells top = takecells(p);
  alike("at the start");
  for (ptyprogram* t : both) {
    t->alt('o');
    ASSERT_TRUE(t->waitfortext("Demo Window")) << t->screen();
  }
  alike("with the demonstration window");
  for (ptyprogram* t : both) t->settle();
  const screencells window = takecells(p);
  for (ptyprogram* t : both) {
    t->press(key::f1);
    ASSERT_TRUE(t->waitfortext("┤Help├")) << t->screen();
  }
  alike("with the help window over it");
  for (ptyprogram* t : both) {
    t->press(key::escape);
    ASSERT_TRUE(t->waituntil([&] { return takecells(*t) == window; })) << t->screen();
  }
  alike("after the help window closed");
  for (ptyprogram* t : both) {
    t->press(key::escape);
    ASSERT_TRUE(t->waituntil([&] { return takecells(*t) == top; })) << t->screen();
    t->resize(60, 20);
    ASSERT_TRUE(t->waitfortext("The terminal is too small")) << t->screen();
    t->resize(80, 25);
    ASSERT_TRUE(t->waituntil([&] { return takecells(*t) == top; })) << t->screen();
  }
  alike("after a resize");
  for (ptyprogram* t : both) {
    t->send("\x1a");
    ASSERT_TRUE(t->waituntil([&] { return t->stopped(); }));
    t->signal(SIGCONT);
    ASSERT_TRUE(t->waituntil([&] { return t->altscreen() && !t->stopped(); }));
    ASSERT_TRUE(t->waituntil([&] { return takecells(*t) == top; })) << t->screen();
  }
  alike("after a suspend");
  for (ptyprogram* t : both) {
    t->alt('x');
    ASSERT_TRUE(t->waitexit()) << t->screen();
  }
}

TEST(DemoProgram, OtherTerminalsShowTheSameScreens) {
  const struct {
    const char* term;
    bool colours, rep;
  } terms[] = {{"linux", true, false},
               {"vt100", false, false},
               {"vt220", false, false},
               {"xterm", true, true}};
  for (const auto& t : terms) {
    SCOPED_TRACE(t.term);
    orvalith::e2e::options opts;
    opts.term = t.term;
    ptyprogram other(program, opts), xterm(program);
    expecttopscreen(xterm);
    ASSERT_TRUE(other.waitfortext("Welcome to Orvalith !")) << other.screen();
    other.settle();
    EXPECT_EQ(other.output().find("\x1b[79b") != std::string::npos, t.rep);
    EXPECT_EQ(screendifference(other, xterm, t.colours), "") << other.screen();
    const struct {
      const char* name;
      key k;
    } steps[] = {{"F10", key::f10},   {"Right", key::right}, {"Down", key::down},
                 {"Down", key::down}, {"Left", key::left},   {"Esc", key::escape}};
    for (const auto& step : steps) {
      SCOPED_TRACE(step.name);
      other.press(step.k);
      xterm.press(step.k);
      other.settle(150);
      xterm.settle(150);
      EXPECT_EQ(screendifference(other, xterm, t.colours), "") << other.screen();
    }
  }
}

// With TERM=vt100 (no colours) the parts of the menus that only colour
// told apart on the PC differ in bold, underline or reverse video.
TEST(DemoProgram, TerminalWithoutColoursKeepsTheMenusReadable) {
  orvalith::e2e::options opts;
  opts.term = "vt100";
  ptyprogram p(program, opts);
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  p.settle();
  struct look {
    int x, y;
    bool reverse, underline, bold;
  };
  auto expectlooks = [&](const char* what, std::initializer_list<look> looks) {
    for (const look& l : looks) {
      const auto c = p.cell(l.x, l.y);
      EXPECT_EQ(c.reverse, l.reverse) << what << ": reverse at " << l.x << "," << l.y << "\n"
                                      << p.screen();
      EXPECT_EQ(c.underline, l.underline) << what << ": underline at " << l.x << "," << l.y;
      EXPECT_EQ(c.bold, l.bold) << what << ": bold at " << l.x << "," << l.y;
    }
  };
  expectlooks("top level", {
                               {5, 1, true, false, false},   // the bar
                               {6, 1, true, true, false},    // D, a hotkey
                               {7, 1, true, false, false},   // e
                               {1, 2, true, false, false},   // the texture
                               {2, 25, true, true, false},   // F1 on the status line
                               {5, 25, true, false, false},  // Help
                               {74, 1, false, false, true},  // the clock, white on red
                           });
  p.press(key::f10);
  ASSERT_TRUE(p.waitfortext("System menu")) << p.screen();
  p.settle();
  expectlooks("title highlighted", {{3, 1, false, false, false}, {6, 1, true, true, false}});
  p.alt('d');
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.settle();
  expectlooks("menu D", {
                            {6, 1, false, true, false},   // D of the highlighted title
                            {7, 1, false, false, false},  // e
                            {2, 1, true, false, false},   // the system menu's title
                            {6, 3, false, true, false},   // V of the highlighted item
                            {7, 3, false, false, false},  // i
                            {6, 4, true, true, false},    // O of the next item
                            {7, 4, true, false, false},   // p
                        });
  p.alt('e');
  ASSERT_TRUE(p.waitfortext("Menu items can be 'offline'")) << p.screen();
  p.press(key::down);
  ASSERT_TRUE(p.waitfortext("This is just an example")) << p.screen();
  p.settle();
  expectlooks("menu E", {
                            {12, 3, true, true, false},    // the unavailable item
                            {12, 4, false, false, false},  // the highlighted item
                        });
  p.press(key::escape);
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

TEST(DemoProgram, WaysOutGiveTheTerminalBack) {
  struct wayout {
    const char* name;
    std::vector<std::string> keys;  // sent one after the other
  };
  const std::string down = "\x1b[B", enter = "\r";
  const std::vector<wayout> ways = {
      {"Alt-X", {"\x1bx"}},
      {"the Exit item",
       {"\x1b"
        "d",
        down, down, enter}},
      {"E in menu D",
       {"\x1b"
        "d",
        "e"}},
  };
  for (const wayout& w : ways) {
    SCOPED_TRACE(w.name);
    ptyprogram p(program);
    expecttopscreen(p);
    for (const std::string& bytes : w.keys) {
      p.send(bytes);
      p.settle(150);
    }
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_EQ(p.exitcode(), 0);
    EXPECT_FALSE(p.altscreen());
    EXPECT_EQ(p.modedifference(), "");
    EXPECT_TRUE(p.pendefault());
    EXPECT_TRUE(p.cursorvisible());
    EXPECT_FALSE(p.bracketedpaste());
    EXPECT_FALSE(p.mousereports());
  }
}

// Bracketed paste is on while the program runs where the terminal has it,
// and never sent to a terminal without it.
TEST(DemoProgram, BracketedPasteWhereTheTerminalHasIt) {
  const struct {
    const char* term;
    bool haspaste;
  } terms[] = {
      {"xterm-256color", true}, {"tmux-256color", true}, {"linux", false}, {"screen", false}};
  for (const auto& t : terms) {
    SCOPED_TRACE(t.term);
    orvalith::e2e::options opts;
    opts.term = t.term;
    ptyprogram p(program, opts);
    ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
    p.settle();
    EXPECT_EQ(p.bracketedpaste(), t.haspaste);
    p.alt('x');
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_FALSE(p.bracketedpaste());
    EXPECT_EQ(p.output().find("\x1b[?2004") != std::string::npos, t.haspaste);
  }
}

// The mouse reports are on while the program runs, with SGR coordinates,
// where the terminal speaks xterm's mouse protocol; a terminal without it,
// or a user who set ORVALITH_MOUSE=0, is never sent any mouse mode.
TEST(DemoProgram, MouseReportsWhereTheTerminalHasThem) {
  const struct {
    const char* term;
    const char* mouseenv;
    bool hasmouse;
  } terms[] = {{"xterm-256color", nullptr, true},
               {"tmux-256color", nullptr, true},
               {"linux", nullptr, true},
               {"vt100", nullptr, false},
               {"xterm-256color", "0", false}};
  for (const auto& t : terms) {
    SCOPED_TRACE(std::string(t.term) + (t.mouseenv ? " with ORVALITH_MOUSE=0" : ""));
    orvalith::e2e::options opts;
    opts.term = t.term;
    if (t.mouseenv) opts.env.emplace_back("ORVALITH_MOUSE", t.mouseenv);
    ptyprogram p(program, opts);
    ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
    p.settle();
    EXPECT_EQ(p.mousereports(), t.hasmouse);
    if (t.hasmouse) {
      EXPECT_TRUE(p.mousesgr());
    }
    p.alt('x');
    ASSERT_TRUE(p.waitexit()) << p.screen();
    EXPECT_FALSE(p.mousereports());
    EXPECT_EQ(p.output().find("\x1b[?1000") != std::string::npos, t.hasmouse);
  }
}

// Under the too-small notice a click could only act unseen: the reports
// are off until the screen shows again.
TEST(DemoProgram, MouseReportsOffWhileTheTerminalIsTooSmall) {
  ptyprogram p(program);
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  p.settle();
  ASSERT_TRUE(p.mousereports());
  p.resize(60, 20);
  ASSERT_TRUE(p.waitfortext("The terminal is too small")) << p.screen();
  p.settle();
  EXPECT_FALSE(p.mousereports());
  p.resize(80, 25);
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  p.settle();
  EXPECT_TRUE(p.mousereports());
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
}

// A paste while a menu is open chooses nothing, pushes nothing, ends
// nothing: "e" would choose Exit in the Demo menu if it were typed, and
// Enter would choose View file.
TEST(DemoProgram, APasteInTheMenusDoesNothing) {
  ptyprogram p(program);
  expecttopscreen(p);
  p.alt('d');
  ASSERT_TRUE(p.waitfortext("View a text file")) << p.screen();
  p.settle();
  const std::string menu = p.screen();
  for (const char* text : {"e", "\r", "x\r\x1b[B\x1bx"}) {
    SCOPED_TRACE(text);
    p.paste(text);
    p.settle(150);
    EXPECT_FALSE(p.exited());
    EXPECT_EQ(p.screen(), menu);
  }
  // Keys typed after a paste still act: Esc closes the menu, Alt-X ends.
  p.press(key::escape);
  ASSERT_TRUE(p.waitfortext("Welcome to Orvalith !")) << p.screen();
  p.alt('x');
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
}

// A multiplexer or a script sends several keys in one write; the keys after
// the first arrive while the program is still handling it, and must not be
// taken for type-ahead: Alt-D opens the Demo menu, Down twice steps over the
// separator onto Exit, and Enter chooses it.
TEST(DemoProgram, KeysSentInOneWriteAreAllHandled) {
  ptyprogram p(program);
  expecttopscreen(p);
  p.send(
      "\x1b"
      "d\x1b[B\x1b[B\r");
  ASSERT_TRUE(p.waitexit()) << p.screen();
  EXPECT_EQ(p.exitcode(), 0);
  EXPECT_FALSE(p.altscreen());
}

}  // namespace
