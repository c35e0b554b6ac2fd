// How a key names a button: plain codes fold to upper case so that 'm' and
// 'M' are the same hotkey; extended codes stay as they are.
#pragma once

namespace orvalith::buttonkeys {

inline int fold(int key) {
  return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
}

}  // namespace orvalith::buttonkeys
