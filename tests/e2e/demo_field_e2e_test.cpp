// The demonstration's dialogs as a user meets them on a terminal that
// changes under them: a resize or a suspension while a dialog is open, and
// the typing that follows.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>

#include "demoscreen.h"
#include "ptyharness.h"

using orvalith::e2e::ptyprogram;
using namespace orvalith::e2e::demoscreen;

namespace {

// The path field of the file dialog: row 12, columns 30 to 49 on 80 x 25.
std::string pathfield(const ptyprogram& p) {
  return p.text(30, 12, 49, 12);
}

void opendialog(ptyprogram& p) {
  ASSERT_TRUE(p.waituntil([&] { return clockshown(p); })) << p.screen();
  p.alt('v');
  ASSERT_TRUE(p.waitfortext("Enter path of file to view:")) << p.screen();
  p.settle();
}

// A burst typed a while after the terminal was repainted (more than the
// type-ahead limit of 100 ms later) was typed after the repaint: every key
// of it is meant and must reach the field.
TEST(DemoDialogsOnChangingTerminal, BurstAfterRepaintReachesField) {
  struct change {
    const char* what;
    std::function<void(ptyprogram&)> apply;
  };
  const change changes[] = {
      {"a resize to 100 x 30 and back",
       [](ptyprogram& p) {
         p.resize(100, 30);
         p.settle(300);
         p.resize(80, 25);
       }},
      {"Ctrl-Z and continue",
       [](ptyprogram& p) {
         p.send("\x1a");
         ASSERT_TRUE(p.waituntil([&] { return p.stopped(); }));
         p.signal(SIGCONT);
         ASSERT_TRUE(p.waituntil([&] { return p.altscreen() && !p.stopped(); }));
       }},
  };
  for (const change& c : changes) {
    SCOPED_TRACE(c.what);
    ptyprogram p(program);
    opendialog(p);
    p.send("ab");
    ASSERT_TRUE(p.waituntil([&] { return pathfield(p).starts_with("ab "); })) << p.screen();
    c.apply(p);
    ASSERT_TRUE(p.waitfortext("Enter path of file to view:")) << p.screen();
    p.settle(400);
    // Backspace, then letters: one write, one burst.
    p.send(
        "\x7f"
        "cd/e");
    const std::string typed = "acd/e               ";
    p.waituntil([&] { return pathfield(p) == typed; }, 2000);
    EXPECT_EQ(pathfield(p), typed) << p.screen();
    p.send("\x1b");
    ASSERT_TRUE(p.waituntil([&] { return p.row(25).find("Welcome") != std::string::npos; }))
        << p.screen();
  }
}

}  // namespace
