// A headless screen with a status line and the demonstration's menus.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orvalith.h"
#include "screenlooks.h"

namespace menutest {

namespace hl = orvalith::headless;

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
    afternextlook() = nullptr;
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

  std::unique_ptr<orvalith::tstatusline> statusline;
  std::unique_ptr<orvalith::tmenubar> menubar;
};

}  // namespace menutest
