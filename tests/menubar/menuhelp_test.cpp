// F1 inside the menus: the help window opens over a pulled-down menu with the
// menu bar's help text, and closing it leaves every cell, the cursor and the
// attribute as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menufixture.h"

using namespace orvalith;
using menutest::MenuTest;
namespace hl = orvalith::headless;

namespace {

struct consolestate {
  menutest::screenshot screen;
  int x, y;
  std::uint16_t shape;
  unsigned char attribute;
  bool operator==(const consolestate&) const = default;
};

void PrintTo(const consolestate& s, std::ostream* out) {
  *out << "cursor " << s.x << "," << s.y << " shape " << std::hex << s.shape << " attribute "
       << int(s.attribute) << std::dec << "\n";
  PrintTo(s.screen, out);
}

consolestate takestate() {
  text_info ti;
  gettextinfo(&ti);
  return {menutest::capture(), wherex(), wherey(), getcursorshape(), ti.attribute};
}

TEST_F(MenuTest, HelpOverAPullDownLeavesItAsItWas) {
  adddemomenus();
  menubar->sethelp("Menu help text.");
  std::vector<consolestate> states;
  const auto record = [&] { states.push_back(takestate()); };
  // The clock has drawn its (fixed) time by the first look.
  hl::pause(1000);
  hl::look(record);  // the Demo menu pulled down
  hl::typekeys({keyf1});
  hl::look(record);  // the help window over it
  hl::typekeys({keyesc});
  hl::look(record);  // the help closed again
  hl::typekeys({keyenter});
  EXPECT_EQ(menubar->trough(keyaltd), keyaltv);
  ASSERT_EQ(states.size(), 3u);
  const consolestate& before = states[0];
  const consolestate& help = states[1];
  const consolestate& after = states[2];
  EXPECT_EQ(before.screen.row(2, 4, 8), "┌────");
  EXPECT_NE(help.screen, before.screen);
  EXPECT_NE(help.screen.text().find("Menu help text."), std::string::npos);
  EXPECT_EQ(after, before);
}

}  // namespace
