// A headless screen with a status line and a menu bar, and a way to look at
// the screen while the menus wait for a key: the clock reads the time on its
// redraws inside those waits, so a time source that records the screen shows
// what the user would see at that moment.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvalith.h"

namespace menutest {

namespace hl = orvalith::headless;

struct shot {
  std::string text;  // rows 1 to 25, '\n' between them
  std::vector<std::uint8_t> attrs;

  std::string row(int y, int left = 1, int right = 80) const {
    std::size_t start = 0;
    for (int i = 1; i < y; ++i) start = text.find('\n', start) + 1;
    std::string line = text.substr(start, text.find('\n', start) - start);
    // Glyphs are UTF-8: walk by characters, not bytes.
    std::string out;
    int column = 1;
    for (std::size_t i = 0; i < line.size();) {
      std::size_t n = 1;
      const unsigned char lead = static_cast<unsigned char>(line[i]);
      if (lead >= 0xF0)
        n = 4;
      else if (lead >= 0xE0)
        n = 3;
      else if (lead >= 0xC0)
        n = 2;
      if (column >= left && column <= right) out += line.substr(i, n);
      i += n;
      ++column;
    }
    return out;
  }
  std::uint8_t attr(int x, int y) const { return attrs[(y - 1) * 80 + (x - 1)]; }
};

inline shot takeshot() {
  return {hl::screentext(1, 1, 80, 25), hl::screenattrs(1, 1, 80, 25)};
}

// The screens recorded during waits, keyed by the scripted inputs still
// pending at that moment (so later looks have smaller keys).
inline std::map<std::size_t, shot, std::greater<>>& recorded() {
  static std::map<std::size_t, shot, std::greater<>> shots;
  return shots;
}

inline bool recordingsource(orvalith::clocktime& t) {
  recorded()[hl::pending()] = takeshot();
  t = {12, 34, 56};
  return true;
}

// The right part of the status line as shown, without trailing blanks.
inline std::string statusright() {
  std::string text = hl::screentext(12, 25, 80, 25);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::enable();
    recorded().clear();
    orvalith::setclocktimesource(recordingsource);
    statusline = std::make_unique<orvalith::tstatusline>();
    menubar = std::make_unique<orvalith::tmenubar>();
  }
  void TearDown() override {
    menubar.reset();  // stops the clock
    orvalith::setclocktimesource(nullptr);
  }

  // The menus of the demonstration program.
  void adddemomenus() {
    static const char systemname[] = {static_cast<char>(240), '\0'};
    orvalith::tmenubar& mb = *menubar;
    mb.addmenu(systemname, 'S', "System menu");
    mb.additem("Redraw desktop  Alt-R", 'R', 275, "Redraw the screen");
    mb.additem("", 0, 0, nullptr);
    mb.additem("About...        Alt-A", 'A', 286, "Show version and copyright informations");
    mb.addmenu("Demo", 'D', "Orvalith demonstrations");
    mb.additem("View file...  Alt-V", 'V', 303, "View a text file");
    mb.additem("Open window   Alt-O", 'O', 280, "Show an Orvalith window");
    mb.additem("", 0, 0, nullptr);
    mb.additem("Exit demo     Alt-X", 'E', 301, "Exit Orvalith demo");
    mb.addmenu("Examples", 'E', "Just an example menu");
    mb.additem("Dummy off item...  ", 'Z', 286, "Menu items can be 'offline'");
    mb.additem("Do nothing item... ", 'Y', 277, "This is just an example");
    mb.itemsetavail('E', 'Z', 0);
    mb.setslptr(statusline.get());
  }

  // Scripts keys; a look (-1) lets a second pass while the menus wait, so
  // the clock's redraw records the screen at that point.
  static constexpr int look = -1;
  static void script(const std::vector<int>& keys) {
    for (int key : keys) {
      if (key == look)
        hl::pause(1000);
      else
        hl::typekeys({key});
    }
  }
  // The recorded screens in the order of the looks.
  static std::vector<shot> looks() {
    std::vector<shot> out;
    for (auto& entry : recorded()) out.push_back(entry.second);
    return out;
  }

  std::unique_ptr<orvalith::tstatusline> statusline;
  std::unique_ptr<orvalith::tmenubar> menubar;
};

}  // namespace menutest
