// A headless screen with a status line and a menu bar, which can take the
// demonstration program's own menus.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/headlesstest.h"
#include "demomenus.h"
#include "orvalith.h"

namespace menutest {

namespace hl = orvalith::headless;

using orvalithtest::capture;
using orvalithtest::look;
using orvalithtest::screenshot;
using orvalithtest::statusright;

// The clock shows this time whenever it redraws.
inline bool fixedtime(orvalith::clocktime& t) {
  t = {12, 34, 56};
  return true;
}

class MenuTest : public orvalithtest::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    orvalith::setclocktimesource(fixedtime);
    statusline = std::make_unique<orvalith::tstatusline>();
    menubar = std::make_unique<orvalith::tmenubar>();
  }
  void TearDown() override {
    menubar.reset();  // stops the clock
    orvalith::setclocktimesource(nullptr);
  }

  // The menus of the demonstration program, with the fixture's status line.
  void adddemomenus() {
    menubar->setslptr(statusline.get());
    orvalith::demo::add_menus(*menubar);
  }

  // Scripts keys; each `look` captures the screen into shots while the
  // program waits there.
  void script(const std::vector<int>& keys) { orvalithtest::script(keys, shots); }

  std::unique_ptr<orvalith::tstatusline> statusline;
  std::unique_ptr<orvalith::tmenubar> menubar;
  std::vector<screenshot> shots;
};

}  // namespace menutest
